#pragma once
// What the main menu window asks of the program, as a calculator asks through
// platform::CalculatorLinks: the menu says what the user chose; the program opens the windows,
// keeps the language and ends. The menu knows no other window and no Program.

#include "lang/core/Language.h"

#include <functional>

namespace kestrova::app {

// The windows the Program menu opens as calculators.
enum class Calculator { Bracketing, DepthOfField, ScenePlanner, PanoramaPlanner };

struct MainMenuLinks {
    // Reads the stored language and applies it (the window's set-up, before its picture).
    std::function<void()> loadLanguageSetting;
    // Hides the menu and opens the calculator in the current language, its inputs reset.
    std::function<void(Calculator)> openCalculator;
    // Re-texts every window in the language and stores it.
    std::function<void(lang::Language)> chooseLanguage;
    // Shows the About window beside the menu.
    std::function<void()> about;
    // The menu window was closed: the program ends.
    std::function<void()> end;
};

} // namespace kestrova::app
