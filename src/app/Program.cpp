#include "app/Program.h"

#include "app/AboutBox.h"
#include "app/KestrovaMainMenue.h"
#include "bracketing/core/BracketingSeries.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "dof/ui/ScenePlanner.h"
#include "lang/system/LanguageSetting.h"
#include "lang/ui/RetextWindows.h"
#include "platform/system/Beep.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace kestrova::app {

namespace {

// The series the bracketing window holds, as its inputs show it: a shown series always fills
// the middle column. Its inputs may have been stepped since the click; the planner takes what
// the window shows now, as a new click would.
std::optional<TPanoramaPlanner::SeriesChoice> bracketingSeries(const TBracketingCal& window) {
    if (window.cellText(bracketing::kMiddleColumn).isEmpty())
        return std::nullopt;
    const auto raster = bracketing::evRasterFromItemIndex(window.EV_RasterItemIndex());
    const int index = window.SelectedShutterIndex();
    if (index < 0 || index >= bracketing::shutterScaleSize(raster))
        return std::nullopt;
    return TPanoramaPlanner::SeriesChoice{raster, index,
                                          window.ui().UpDownArrowsBracketingEVsteps->Position(),
                                          window.ui().UpDownArrowsNoOfBracketing->Position()};
}
void soundBeep(unsigned frequencyHz, unsigned durationMs) {
    platform::Beep(frequencyHz, durationMs, [] { QApplication::beep(); });
}
} // namespace

Program::Program() : Program(Options{}) {}

Program::Program(Options options)
    : m_options(std::move(options)),
      m_settingsDirectory(platform::DirectoryHandle::workingDirectory()) {
    if (!m_options.beep)
        m_options.beep = soundBeep;
}

// The windows go in the reverse order of their creation.
Program::~Program() {
    while (!m_windows.empty())
        m_windows.pop_back();
}

void Program::addWindow(std::unique_ptr<QWidget> form, std::optional<Calculator> opensAs,
                        std::function<void()> reset) {
    platform::markAsWindow(form.get());
    m_windows.push_back(
        {std::move(form), opensAs, std::move(reset), std::type_index(typeid(void)), {}});
}

void Program::createMainWindow() {
    auto mainMenue = std::make_unique<TKestrovaMainMenue>(MainMenuLinks{
        .loadLanguageSetting = [this] { LoadLanguageSetting(); },
        .openCalculator = [this](Calculator calculator) { openCalculator(calculator); },
        .chooseLanguage = [this](lang::Language language) { ApplyLanguage(language); },
        .about = [this] { showAbout(); },
        .end = [this] { endProgram(); },
    });
    m_mainMenue = mainMenue.get();
    addWindow(std::move(mainMenue));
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
    // In this order: the order of the walk that re-texts them.
    auto bracketing = std::make_unique<TBracketingCal>(links);
    TBracketingCal& bracketingCal = *bracketing;
    addWindow(std::move(bracketing), Calculator::Bracketing,
              [&bracketingCal] { bracketingCal.Init_first_values(); });
    auto hyperfocal = std::make_unique<THyperfocalCalc_01>(links);
    THyperfocalCalc_01& hyperfocalCalc = *hyperfocal;
    addWindow(std::move(hyperfocal), Calculator::DepthOfField,
              [&hyperfocalCalc] { hyperfocalCalc.Init_first_values(); });
    addWindow(std::make_unique<TAboutBox>());
    QList<QWidget*> others = forms();
    others.removeFirst();
    m_mainMenue->shareShortcutsWith(others);

    // The program's later windows come after the four of the original program, created when
    // first opened.
    addWindowOnFirstOpen<TScenePlanner>([links] { return std::make_unique<TScenePlanner>(links); },
                                        Calculator::ScenePlanner,
                                        [this] { scenePlanner().Init_first_values(); });
    addWindowOnFirstOpen<TPanoramaPlanner>(
        [links] { return std::make_unique<TPanoramaPlanner>(links); }, Calculator::PanoramaPlanner,
        [this, &bracketingCal] {
            panoramaPlanner().Init_first_values(bracketingSeries(bracketingCal));
        });
}

QWidget& Program::created(Window& entry) {
    if (!entry.form) {
        std::unique_ptr<QWidget> form = entry.create();
        platform::markAsWindow(form.get());
        lang::retextWindows({form.get()}, m_language);
        m_mainMenue->shareShortcutsWith({form.get()});
        entry.form = std::move(form);
    }
    return *entry.form;
}

void Program::createWindows() {
    createMainWindow();
    createOtherWindows();
}

TBracketingCal& Program::bracketingCal() {
    return window<TBracketingCal>();
}
THyperfocalCalc_01& Program::hyperfocalCalc() {
    return window<THyperfocalCalc_01>();
}
TAboutBox& Program::aboutBox() {
    return window<TAboutBox>();
}
TScenePlanner& Program::scenePlanner() {
    return window<TScenePlanner>();
}
TPanoramaPlanner& Program::panoramaPlanner() {
    return window<TPanoramaPlanner>();
}

QList<QWidget*> Program::forms() const {
    QList<QWidget*> result;
    for (const Window& entry : m_windows)
        if (entry.form)
            result.append(entry.form.get());
    return result;
}

void Program::openCalculator(Calculator which) {
    const auto entry = std::ranges::find(m_windows, std::optional(which), &Window::opensAs);
    if (entry == m_windows.end())
        return;
    QWidget& calculator = created(*entry);
    m_mainMenue->hide();
    retextWindows(m_language);
    const bool wasVisible = calculator.isVisible();
    {
        bool opened = false;
        // A calculator that could not be opened gives way to the main window again.
        const auto giveWay = qScopeGuard([&] {
            if (!opened && !wasVisible) {
                calculator.hide();
                m_mainMenue->show();
            }
        });
        calculator.show();
        entry->reset();
        // Also when it was open already, behind another window or without the focus.
        calculator.raise();
        calculator.activateWindow();
        opened = true;
    }
    // Reported over the calculator, which is in front now; the handler has done its work.
    platform::runHandler([this] { SaveLanguageSetting(); }, &calculator);
}

void Program::showAbout() {
    ApplyLanguage(m_language);
    aboutBox().showBeside(m_mainMenue);
}

void Program::retextWindows(lang::Language language) {
    m_language = language;
    // Qt's dialogs first, so that a window re-texted next already finds them in the language.
    // A new translation posts a language change to every window; delivered now, it cannot
    // arrive later, in the middle of what the user does next (a planner would write its
    // answer again and wipe the message of a save that just failed).
    m_qtTranslations.follow(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    lang::retextWindows(forms(), language);
}

void Program::SaveLanguageSetting() const {
    lang::writeStoredOffset(m_settingsDirectory, m_language.offset);
}

void Program::ApplyLanguage(lang::Language language) {
    retextWindows(language);
    SaveLanguageSetting();
}

void Program::LoadLanguageSetting() {
    ApplyLanguage(lang::readStoredOffset(m_settingsDirectory));
}

void Program::endProgram() {
    m_ended = true;
    if (m_options.quit)
        m_options.quit();
}

} // namespace kestrova::app
