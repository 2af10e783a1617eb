#include "app/TerminalOptions.h"

#include <cstdio>
#include <string_view>

std::optional<int> answerTerminalOptions(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs("Usage: kestrova [--help] [--version]\n"
                       "Kestrova: depth-of-field and exposure bracketing calculator for "
                       "photographers,\nin German and English. It opens its main window; "
                       "the calculators without a\nwindow are in kestrova-calc "
                       "(kestrova-calc --help).\n\n"
                       "  --help     shows this help and ends\n"
                       "  --version  shows the version and ends\n",
                       stdout);
            return 0;
        }
        if (argument == "--version") {
            std::fputs("kestrova " KESTROVA_VERSION "\n", stdout);
            return 0;
        }
    }
    return std::nullopt;
}
