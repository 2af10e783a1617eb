/*
 * Creates the program's four windows as globals in a fixed order and registers each with the
 * platform's form list. createMainWindow must run first; createOtherWindows then gives the main
 * menu's shortcuts to the other three. destroyWindows unregisters every listed form, deletes the
 * windows in reverse creation order and clears each pointer.
 */
#include "app/Windows.h"

#include "app/About.h"
#include "app/MainMenue.h"
#include "bracketing/BracketingCalculator.h"
#include "dof/HyperfocalCalc.h"
#include "lang/Language.h"
#include "platform/Application.h"

using kestrova::platform::registerForm;

TKestrovaMainMenue* KestrovaMainMenue = nullptr;
TBracketingCal* BracketingCal = nullptr;
THyperfocalCalc_01* HyperfocalCalc_01 = nullptr;
TAboutBox* AboutBox = nullptr;

void createMainWindow() {
    // Starts from language offset 0 and a program not yet ended; FormCreate then loads the stored
    // language.
    LanguageOffset = 0;
    kestrova::platform::resetProgramEnded();

    KestrovaMainMenue = new TKestrovaMainMenue;
    registerForm(KestrovaMainMenue);
    // A failure here (a setting that is no number, a settings file that cannot be written)
    // is shown and skips the picture; start-up goes on.
    kestrova::platform::runHandler([] { KestrovaMainMenue->FormCreate(); });
    KestrovaMainMenue->showCentred();
}

void createOtherWindows() {
    BracketingCal = new TBracketingCal;
    registerForm(BracketingCal);
    HyperfocalCalc_01 = new THyperfocalCalc_01;
    registerForm(HyperfocalCalc_01);
    AboutBox = new TAboutBox;
    registerForm(AboutBox);

    // Needs the main menu that createMainWindow made.
    KestrovaMainMenue->shareShortcutsWith({BracketingCal, HyperfocalCalc_01, AboutBox});
}

void createWindows() {
    createMainWindow();
    createOtherWindows();
}

void destroyWindows() {
    for (QWidget* form : kestrova::platform::forms())
        kestrova::platform::unregisterForm(form);
    delete AboutBox;
    delete HyperfocalCalc_01;
    delete BracketingCal;
    delete KestrovaMainMenue;
    AboutBox = nullptr;
    HyperfocalCalc_01 = nullptr;
    BracketingCal = nullptr;
    KestrovaMainMenue = nullptr;
}
