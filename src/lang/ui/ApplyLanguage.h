#pragma once
// The walk that re-texts windows: every component tagged in its .ui file gets the text table's
// text for its Tag in the chosen language.

#include <QList>
#include <QString>

class QWidget;

namespace kestrova::lang {

// Re-texts every tagged component of the windows (hidden ones included), in the order given and
// each window's components in the order of their definition. Window captions never change.
void ApplyLanguage(const QList<QWidget*>& forms, int Offset);

// The text for a component's Tag in the language given by offset.
QString LoadTaggedText(int Tag, int Offset);

} // namespace kestrova::lang
