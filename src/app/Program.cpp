#include "app/Program.h"

#include "app/AboutBox.h"
#include "app/KestrovaMainMenue.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "lang/system/LanguageSetting.h"
#include "lang/ui/ApplyLanguage.h"
#include "platform/system/Beep.h"
#include "platform/ui/Application.h"

#include <QApplication>

#include <initializer_list>
#include <utility>

namespace kestrova::app {

namespace {
void soundBeep(unsigned frequencyHz, unsigned durationMs) {
    platform::Beep(frequencyHz, durationMs, [] { QApplication::beep(); });
}
} // namespace

Program::Program() : Program(Options{}) {}

Program::Program(Options options) : m_options(std::move(options)) {
    if (!m_options.beep)
        m_options.beep = soundBeep;
}

// The windows go in the reverse order of their creation.
Program::~Program() {
    m_panoramaPlanner.reset();
    m_aboutBox.reset();
    m_hyperfocalCalc.reset();
    m_bracketingCal.reset();
    m_mainMenue.reset();
}

void Program::createMainWindow() {
    m_mainMenue = std::make_unique<TKestrovaMainMenue>(*this);
    platform::markAsWindow(m_mainMenue.get());
    // A failure here (a setting that is no number, a settings file that cannot be written)
    // is shown and skips the picture; start-up goes on.
    platform::runHandler([this] { m_mainMenue->FormCreate(); });
    m_mainMenue->showCentred();
}

void Program::createOtherWindows() {
    const platform::CalculatorLinks links{
        .language = [this] { return m_language; },
        .backToMenu = [this] { m_mainMenue->show(); },
        // The main window's closing ends the program.
        .closeProgram = [this] { m_mainMenue->close(); },
        .beep = m_options.beep,
    };
    m_bracketingCal = std::make_unique<TBracketingCal>(links);
    platform::markAsWindow(m_bracketingCal.get());
    m_hyperfocalCalc = std::make_unique<THyperfocalCalc_01>(links);
    platform::markAsWindow(m_hyperfocalCalc.get());
    m_aboutBox = std::make_unique<TAboutBox>();
    platform::markAsWindow(m_aboutBox.get());
    m_panoramaPlanner = std::make_unique<TPanoramaPlanner>(links);
    platform::markAsWindow(m_panoramaPlanner.get());

    m_mainMenue->shareShortcutsWith(
        {m_bracketingCal.get(), m_hyperfocalCalc.get(), m_aboutBox.get(), m_panoramaPlanner.get()});
}

void Program::createWindows() {
    createMainWindow();
    createOtherWindows();
}

QList<QWidget*> Program::forms() const {
    QList<QWidget*> result;
    for (QWidget* form : std::initializer_list<QWidget*>{m_mainMenue.get(), m_bracketingCal.get(),
                                                         m_hyperfocalCalc.get(), m_aboutBox.get(),
                                                         m_panoramaPlanner.get()})
        if (form)
            result.append(form);
    return result;
}

void Program::retextWindows(lang::Language language) {
    m_language = language;
    lang::ApplyLanguage(forms(), language.offset);
}

void Program::SaveLanguageSetting() const {
    lang::writeStoredOffset(lang::iniFilePath(), m_language.offset);
}

void Program::ApplyLanguage(int Offset) {
    retextWindows({Offset});
    SaveLanguageSetting();
}

void Program::LoadLanguageSetting() {
    ApplyLanguage(lang::readStoredOffset(lang::iniFilePath()));
}

void Program::endProgram() {
    m_ended = true;
    if (m_options.quit)
        m_options.quit();
}

} // namespace kestrova::app
