#pragma once
// The window program's answers on the terminal: --help and --version print a text and end the
// program before the application object or any window exists, as desktop programs do.

#include <optional>

// The exit status when an argument asked for such an answer (which is then printed), none
// when the program should start its windows. Other arguments are left to Qt (-platform, ...).
std::optional<int> answerTerminalOptions(int argc, const char* const* argv);
