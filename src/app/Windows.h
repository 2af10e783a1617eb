#pragma once
// The program's four windows. Each is created once at start-up, reached through its global
// reference, and only hidden and shown until the program ends.

class TKestrovaMainMenue;
class TBracketingCal;
class THyperfocalCalc_01;
class TAboutBox;

extern TKestrovaMainMenue* KestrovaMainMenue;
extern TBracketingCal* BracketingCal;
extern THyperfocalCalc_01* HyperfocalCalc_01;
extern TAboutBox* AboutBox;

// Creates the windows in their fixed order; the main window loads the language and its
// picture and shows itself, the others stay hidden. createWindows() does both steps at once;
// start-up lets the main window reach the screen between them.
void createWindows();
void createMainWindow();
void createOtherWindows();
void destroyWindows();
