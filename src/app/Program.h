#pragma once
// The program: its windows, created once in their fixed order and only hidden and shown until
// the program ends, kept in one list, and the interface language they show. main() makes one;
// every window test makes a fresh one.
//
// The windows know nothing of each other nor of this object: the main menu asks to open a
// calculator, choose a language, show the About window or end (app::MainMenuLinks), a
// calculator to go back to the menu or to end (platform::CalculatorLinks), and this object
// decides what that means. src/README.md has the recipe for adding a window to the menu.

#include "app/MainMenuLinks.h"
#include "lang/core/Language.h"
#include "platform/system/DirectoryHandle.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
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
    // reach the screen between the two steps; createWindows() does both at once.
    void createMainWindow();
    void createOtherWindows();
    void createWindows();

    // The windows, once created.
    TKestrovaMainMenue& mainMenue() const { return *m_mainMenue; }
    TBracketingCal& bracketingCal() const;
    THyperfocalCalc_01& hyperfocalCalc() const;
    TAboutBox& aboutBox() const;
    TScenePlanner& scenePlanner() const;
    TPanoramaPlanner& panoramaPlanner() const;
    // The one window of this class (complete where this is called); it must exist.
    template <class Form> Form& window() const {
        for (const Window& entry : m_windows)
            if (auto* form = dynamic_cast<Form*>(entry.form.get()))
                return *form;
        throw std::logic_error("no such window");
    }
    // Those created so far, in their creation order.
    QList<QWidget*> forms() const;

    lang::Language language() const { return m_language; }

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
        std::unique_ptr<QWidget> form;
        // What the Program menu opens it as, if it is a calculator, and how its inputs reset.
        std::optional<Calculator> opensAs;
        std::function<void()> reset;
    };
    void addWindow(std::unique_ptr<QWidget> form, std::optional<Calculator> opensAs = {},
                   std::function<void()> reset = {});

    Options m_options;
    // The working directory the program was started in, where its settings file lives.
    platform::DirectoryHandle m_settingsDirectory;
    lang::Language m_language;
    bool m_ended = false;
    TKestrovaMainMenue* m_mainMenue = nullptr; // the first of m_windows
    std::vector<Window> m_windows;             // in creation order
};

} // namespace kestrova::app
