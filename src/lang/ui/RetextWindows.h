#pragma once
// The walk that re-texts windows: every component tagged in its .ui file gets the text table's
// text for its Tag in the chosen language.

#include "lang/core/Language.h"

#include <QList>
#include <QString>

class QWidget;

namespace kestrova::lang {

// Re-texts every tagged component of the windows (hidden ones included), in the order given and
// each window's components in the order of their definition. Window captions never change.
// It only re-texts: storing the language is the program's second step (Program::ApplyLanguage
// does both).
void retextWindows(const QList<QWidget*>& forms, Language language);

// The text for a component's Tag in the language: ID Tag + offset, from the language's own
// column where it brings one, else from the text table.
QString LoadTaggedText(int Tag, Language language);

} // namespace kestrova::lang
