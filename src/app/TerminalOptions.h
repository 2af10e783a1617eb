#pragma once
// The window program's answers on the terminal: --help and --version print a text and end the
// program before the application object or any window exists, as desktop programs do; and its
// one-line message when there is no display to open a window on.

#include <optional>

// The exit statuses besides 0.
inline constexpr int kNoDisplayStatus = 1;
inline constexpr int kWriteErrorStatus = 3;

// The exit status when an argument asked for such an answer (which is then printed), none
// when the program should start its windows. Other arguments are left to Qt (-platform, ...).
// An answer that could not be written whole is reported on stderr, with kWriteErrorStatus.
std::optional<int> answerTerminalOptions(int argc, const char* const* argv);

// Lives while the application object is made. When Qt finds no display there (DISPLAY unset
// or unreachable), it would abort the program with advice to reinstall it; instead the program
// prints kNoDisplayMessage and what the environment named, and exits with kNoDisplayStatus.
// What Qt reports on a successful start is passed on when the object ends.
class WindowSystemStart {
public:
    WindowSystemStart();
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;
};
