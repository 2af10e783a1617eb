#pragma once
// The program: its windows, each created once and only hidden and shown until the program ends,
// kept in one list in a fixed order, and the interface language they show. The original four
// are created at start-up; every window the program adds beyond them (the planners) is created
// when it is first opened, so that start-up does not grow with each one. main() makes one;
// every window test makes a fresh one.
//
// The windows know nothing of each other nor of this object: the main menu asks to open a
// calculator, choose a language, show the About window or end (app::MainMenuLinks), a
// calculator to go back to the menu or to end (platform::CalculatorLinks), and this object
// decides what that means. src/README.md has the recipe for adding a window to the menu.

#include "app/MainMenuLinks.h"
#include "lang/core/Language.h"
#include "lang/ui/QtTranslations.h"
#include "platform/system/DirectoryHandle.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <vector>

class QWidget;
class TKestrovaMainMenue;
class TBracketingCal;
class THyperfocalCalc_01;
class TAboutBox;
class TScenePlanner;
class TPanoramaPlanner;

namespace kestrova::app {

class Program {
public:
    // frequency in Hz, length in milliseconds
    using BeepFunction = std::function<void(unsigned, unsigned)>;

    struct Options {
        // The bracketing window's warning beep. By default the tone on the sound device, else
        // the platform's bell.
        BeepFunction beep;
        // What ending the program does besides marking it ended. main() leaves the message
        // loop; tests, which run none, leave it empty.
        std::function<void()> quit;
    };

    Program();
    explicit Program(Options options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Creates the windows as start-up does: the main window first, which loads the language and
    // its picture and shows itself, then the other three, hidden. Start-up lets the main window
    // reach the screen between the two steps; createWindows() does both at once. The later
    // windows get their place in the list here and are created when first opened or asked for
    // (window<T>()): texted in the current language and given the menu's shortcuts then.
    void createMainWindow();
    void createOtherWindows();
    void createWindows();

    // The windows, once createOtherWindows() has run; a window created when first opened is
    // created by asking for it.
    TKestrovaMainMenue& mainMenue() const { return *m_mainMenue; }
    TBracketingCal& bracketingCal();
    THyperfocalCalc_01& hyperfocalCalc();
    TAboutBox& aboutBox();
    TScenePlanner& scenePlanner();
    TPanoramaPlanner& panoramaPlanner();
    // The one window of this class (complete where this is called); it must have its place in
    // the list, and is created now if it was not yet.
    template <class Form> Form& window() {
        for (Window& entry : m_windows) {
            if (auto* form = dynamic_cast<Form*>(entry.form.get()))
                return *form;
            if (!entry.form && entry.type == std::type_index(typeid(Form)))
                return static_cast<Form&>(created(entry));
        }
        throw std::logic_error("no such window");
    }
    // Those created so far, in the list's order.
    QList<QWidget*> forms() const;

    lang::Language language() const { return m_language; }
    // The language whose Qt translation is installed ("de"), empty for Qt's own English.
    const std::string& qtTranslationCode() const { return m_qtTranslations.installedCode(); }

    // Sets the language and re-texts every window that exists (hidden ones included).
    void retextWindows(lang::Language language);
    // Writes the current language to the settings file; throws WriteError when it cannot.
    void SaveLanguageSetting() const;
    // Both, as choosing a language does: the texts change also when the setting cannot be
    // stored.
    void ApplyLanguage(lang::Language language);
    void ApplyLanguage(int Offset) { ApplyLanguage(lang::Language{Offset}); }
    // Reads the stored language and applies it; throws ConversionError for a stored value that
    // is no integer (the language then stays German).
    void LoadLanguageSetting();

    // Hides the main window, re-texts the windows in the current language, shows the
    // calculator, resets its inputs and brings it to the front with the keyboard focus, then
    // stores the language. A failure on the way must not leave the program without a visible
    // window: a calculator that cannot be opened brings the main window back before its error
    // is shown; a language that cannot be stored is reported over the calculator, which is
    // open by then.
    void openCalculator(Calculator calculator);
    // Re-texts and stores the language, then shows the About window beside the main window.
    void showAbout();

    // Ends the program: the main window has been closed.
    void endProgram();
    bool ended() const { return m_ended; }

private:
    struct Window {
        std::unique_ptr<QWidget> form; // empty until a window created when first opened is
        // What the Program menu opens it as, if it is a calculator, and how its inputs reset.
        std::optional<Calculator> opensAs;
        std::function<void()> reset;
        // For a window created when first opened: its class and how it is made.
        std::type_index type = std::type_index(typeid(void));
        std::function<std::unique_ptr<QWidget>()> create;
    };
    void addWindow(std::unique_ptr<QWidget> form, std::optional<Calculator> opensAs = {},
                   std::function<void()> reset = {});
    // Gives a window its place in the list; create() makes it when it is first opened.
    template <class Form>
    void addWindowOnFirstOpen(std::function<std::unique_ptr<Form>()> create, Calculator opensAs,
                              std::function<void()> reset) {
        m_windows.push_back(
            {{},
             opensAs,
             std::move(reset),
             std::type_index(typeid(Form)),
             [create = std::move(create)]() -> std::unique_ptr<QWidget> { return create(); }});
    }
    // The entry's window, created, texted and given the shortcuts if it was not yet.
    QWidget& created(Window& entry);

    Options m_options;
    // The working directory the program was started in, where its settings file lives.
    platform::DirectoryHandle m_settingsDirectory;
    lang::Language m_language;
    // Qt's own dialogs and buttons in m_language; outlives the windows that show them.
    lang::QtTranslations m_qtTranslations;
    bool m_ended = false;
    TKestrovaMainMenue* m_mainMenue = nullptr; // the first of m_windows
    std::vector<Window> m_windows;             // in creation order
};

} // namespace kestrova::app
