/*
 * Keeps Qt's own texts in step with the chosen language: follow() drops any installed translator,
 * then loads and installs qtbase_<code>, recording the code only when both succeed.
 */
#include "lang/ui/QtTranslations.h"

#include "lang/core/OwnTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace kestrova::lang {

void QtTranslations::follow(Language language) {
    const std::string code(language.own().code);
    // An empty code never counts as unchanged, so it still removes an installed translator.
    if (code == m_followedCode && !m_followedCode.empty())
        return;
    m_followedCode = code;
    if (!m_installedCode.empty()) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installedCode.clear();
    }
    // Qt's texts are English already; loading qtbase_en would only cost a file lookup.
    if (code.empty() || code == "en")
        return;
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (m_translator.load(QStringLiteral("qtbase_") + QString::fromStdString(code), directory) &&
        QCoreApplication::installTranslator(&m_translator))
        m_installedCode = code;
}

} // namespace kestrova::lang
