#pragma once
// Qt's own texts in the program's language: the file dialog, the message boxes' Yes and No,
// the edit fields' context menu. They come from Qt's translations (qtbase_<code>.qm in the
// system's Qt translations directory, Debian's qt6-translations-l10n), never from our text
// table, and they switch with the language like every window.

#include "lang/core/Language.h"

#include <QTranslator>

#include <string>

namespace kestrova::lang {

class QtTranslations {
public:
    // Installs the language's Qt translation in the application, replacing the one before;
    // English, and a language whose file is missing, leave Qt's own English texts. Loads
    // only when the language's code changed.
    void follow(Language language);

    // The code whose translation is installed ("de"), empty when none is.
    const std::string& installedCode() const { return m_installedCode; }

private:
    QTranslator m_translator;
    std::string m_followedCode;
    std::string m_installedCode;
};

} // namespace kestrova::lang
