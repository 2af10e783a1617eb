#pragma once
// What a calculator window asks of the program that owns it. The window says what happened (the
// user wants the menu back, closed the window, overran the series); the program decides what
// that means.

#include "lang/core/Language.h"

#include <functional>

namespace kestrova::platform {

struct CalculatorLinks {
    // The interface language now, for texts the window picks itself (unit captions, warnings).
    std::function<lang::Language()> language;
    // The window has hidden itself to go back to the main menu.
    std::function<void()> backToMenu;
    // The window was closed, which ends the program.
    std::function<void()> closeProgram;
    // A warning beep of frequency Hz and milliseconds.
    std::function<void(unsigned, unsigned)> beep;
};

} // namespace kestrova::platform
