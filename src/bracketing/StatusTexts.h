#pragma once
// The texts of the bracketing window's status bar. They are the program's own constants, not
// entries of the text table, so switching the language leaves a shown text as it is.

#include <string_view>

namespace kestrova {

// "  Status:" and 50 blanks, the same in both languages: what a series that fits leaves.
inline constexpr std::string_view kBlankStatusText =
    "  Status:                                                  ";

// UTF-8. German 94 characters (four blanks at the end), English 80.
inline constexpr std::string_view kOverrunWarningGerman =
    "  Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger Bilder wählen!   "
    " ";
inline constexpr std::string_view kOverrunWarningEnglish =
    "  Status: Select shorter shutter speed or smaler EV-steps or less no. of images!";

// The warning in the language of `languageOffset`: 0 German, any other value English.
constexpr std::string_view overrunWarning(int languageOffset) {
    return languageOffset == 0 ? kOverrunWarningGerman : kOverrunWarningEnglish;
}

} // namespace kestrova
