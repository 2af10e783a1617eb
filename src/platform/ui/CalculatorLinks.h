#pragma once
// What a calculator window asks of the program that owns it. The window says what happened (the
// user wants the menu back, closed the window, overran the series); the program decides what
// that means.

#include "lang/core/Language.h"

#include <functional>

class QCloseEvent;
class QWidget;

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

// The trio every calculator window shares, each window naming the handlers after its own
// button (HauptmenueClick, BackButtonClick, ...) and calling these:
// its button back to the main menu hides it and gives the menu back;
void backToMenu(QWidget& window, const CalculatorLinks& links);
// the window was closed, which ends the program (its FormClose);
void closeProgram(const CalculatorLinks& links);
// and its close event: the window hides, and FormClose runs through runHandler, so that an
// error it raises is shown rather than unwound through Qt's frames.
void acceptClose(QCloseEvent* event, const std::function<void()>& formClose);

} // namespace kestrova::platform
