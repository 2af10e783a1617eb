#pragma once
// The program: its windows (the first four and the panorama planner), created once in their fixed
// order and only hidden and shown until the program ends, and the interface language they show.
// main() makes one; every window test makes a fresh one.
//
// The windows know nothing of each other: a calculator asks to go back to the menu or to end
// the program through the links it was given, and this object decides what that means.

#include "lang/core/Language.h"

#include <QList>

#include <functional>
#include <memory>

class QWidget;
class TKestrovaMainMenue;
class TBracketingCal;
class THyperfocalCalc_01;
class TAboutBox;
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
    TBracketingCal& bracketingCal() const { return *m_bracketingCal; }
    THyperfocalCalc_01& hyperfocalCalc() const { return *m_hyperfocalCalc; }
    TAboutBox& aboutBox() const { return *m_aboutBox; }
    TPanoramaPlanner& panoramaPlanner() const { return *m_panoramaPlanner; }
    // Those created so far, in their creation order.
    QList<QWidget*> forms() const;

    lang::Language language() const { return m_language; }

    // Sets the language and re-texts every window that exists (hidden ones included).
    void retextWindows(lang::Language language);
    // Writes the current language to the settings file; throws WriteError when it cannot.
    void SaveLanguageSetting() const;
    // Both, as choosing a language does: the texts change also when the setting cannot be
    // stored.
    void ApplyLanguage(int Offset);
    // Reads the stored language and applies it; throws ConversionError for a stored value that
    // is no integer (the language then stays German).
    void LoadLanguageSetting();

    // Ends the program: the main window has been closed.
    void endProgram();
    bool ended() const { return m_ended; }

private:
    Options m_options;
    lang::Language m_language;
    bool m_ended = false;
    std::unique_ptr<TKestrovaMainMenue> m_mainMenue;
    std::unique_ptr<TBracketingCal> m_bracketingCal;
    std::unique_ptr<THyperfocalCalc_01> m_hyperfocalCalc;
    std::unique_ptr<TAboutBox> m_aboutBox;
    // Added after the first four, so their order stays as it was.
    std::unique_ptr<TPanoramaPlanner> m_panoramaPlanner;
};

} // namespace kestrova::app
