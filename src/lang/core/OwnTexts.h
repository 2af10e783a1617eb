#pragma once
// Every text the program shows that is not in the text table (lang/core/TextTable.cpp): the
// program's own constants. Switching the language does not re-text them where they are shown;
// the code that shows one picks its language when it shows it, from the language's row of
// OwnTexts (below). UTF-8.

#include "lang/core/Language.h"
#include "lang/core/TextTable.h"
#include "platform/core/Errors.h"

#include <array>
#include <span>
#include <string_view>

namespace kestrova::lang {

// The caption of every message and error box.
inline constexpr const char* kApplicationTitle = "Kestrova";

// --- depth-of-field window -------------------------------------------------------------------

// The captions the unit choice sets, in the order it sets them: Label3, Label6, Label4, Label5,
// Label9. The text table knows only the metre captions.
using UnitCaptionTexts = std::array<std::string_view, 5>;
inline constexpr UnitCaptionTexts kGermanMetreCaptions{
    "Distanz [m]", "Sch\u00e4rfeebene [m]", "Fernpunkt [m]", "Nahpunkt [m]", "Total [m]"};
inline constexpr UnitCaptionTexts kGermanFootCaptions{
    "Distanz [ft]", "Sch\u00e4rfeebene [ft]", "Fernpunkt [ft]", "Nahpunkt [ft]", "Total [ft]"};
inline constexpr UnitCaptionTexts kEnglishMetreCaptions{
    "Distance [m]", "Focus Plain [m]", "Far Point [m]", "Near Point [m]", "Total [m]"};
inline constexpr UnitCaptionTexts kEnglishFootCaptions{
    "Distance [ft]", "Focus Plain [ft]", "Far Point [ft]", "Near Point [ft]", "Total [ft]"};

// What the far point and the total show for a limit at infinity (nine characters, as wide as
// the number texts), and the shares when the focus lies at a limit.
inline constexpr std::string_view kInfinityText = " infinity";
inline constexpr std::string_view kNoNearShareText = "0.0";
inline constexpr std::string_view kWholeFarShareText = "100.0";

// The message box for a key the number fields refuse, followed by the key itself; the same in
// both languages.
inline constexpr std::u16string_view kInvalidKeyText = u"Invalid key: ";
inline constexpr std::u16string_view kSecondSeparatorText = u"Invalide Key: twice ";

// --- bracketing window -----------------------------------------------------------------------

// The status panel before the first computation.
inline constexpr std::string_view kFirstStatusText = " Status: ";

// "  Status:" and 50 blanks, the same in both languages: what a series that fits leaves.
inline constexpr std::string_view kBlankStatusText =
    "  Status:                                                  ";

// German 94 characters (four blanks at the end), English 80.
inline constexpr std::string_view kOverrunWarningGerman =
    "  Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger Bilder wählen!   "
    " ";
inline constexpr std::string_view kOverrunWarningEnglish =
    "  Status: Select shorter shutter speed or smaler EV-steps or less no. of images!";

// --- main window -----------------------------------------------------------------------------

inline constexpr std::string_view kMissingPictureText =
    "Die Ressource background.jpg wurde nicht gefunden";

// --- error box -------------------------------------------------------------------------------
// The framework's own German messages, whatever the interface language. Quoting messages put
// the offending value between their two parts (lang/core/ErrorMessages.h builds them).

inline constexpr std::string_view kNoIntegerBefore = "'";
inline constexpr std::string_view kNoIntegerAfter = "' ist kein gültiger Integer-Wert";
inline constexpr std::string_view kNoFloatBefore = "'";
inline constexpr std::string_view kNoFloatAfter = "' ist kein gültiger Gleitkommawert";
inline constexpr std::string_view kCannotWriteBefore = "In ";
inline constexpr std::string_view kCannotWriteAfter = " kann nicht geschrieben werden";
inline constexpr std::string_view kDivisionByZeroMessage = kFloatingDivisionByZero;
inline constexpr std::string_view kInvalidOperationMessage = kFloatingInvalidOperation;
inline constexpr std::string_view kOverflowMessage = kFloatingOverflow;
// An error that is none of the program's own, such as a library's: its text is the library's,
// often English and meaningless to a user, so the box shows one of these instead.
inline constexpr std::string_view kOutOfMemoryMessage = "Zu wenig Arbeitsspeicher";
inline constexpr std::string_view kUnexpectedErrorMessage = "Unerwarteter Fehler";

// --- one row per language ---------------------------------------------------------------------
// The texts above that differ by language, one row for each. A new window's texts that its
// handlers pick themselves become new members here, filled in every row.
struct OwnTexts {
    int offset;
    // The short name kestrova-calc's --language takes and the locale names start with.
    std::string_view code;
    UnitCaptionTexts metreCaptions;
    UnitCaptionTexts footCaptions;
    std::string_view overrunWarning;
    // The language's column of the text table (IDs Tag + offset) when it is not in the shipped
    // table, as for a language built from test data; empty for the shipped ones.
    std::span<const TextEntry> column{};
};

// The shipped languages in the order of the language menu: German, English.
std::span<const OwnTexts> shippedLanguages();

// The shipped row for this offset; English's for an offset that no language has.
const OwnTexts& ownTextsOf(int offset);

// The shipped language with this code, or none.
const OwnTexts* languageWithCode(std::string_view code);

// The overrun warning in this language.
inline std::string_view overrunWarning(Language language) {
    return language.own().overrunWarning;
}

// --- the window program on the terminal ------------------------------------------------------
// English, as its --help. The no-display message is followed by what the environment named:
// " (DISPLAY is unset)" or " (DISPLAY=:9)".

inline constexpr std::string_view kNoDisplayMessage =
    "kestrova: cannot open a window: no display reachable";
// Followed by the reason (lang/core/StreamErrorText.h).
inline constexpr std::string_view kCannotWriteOutputMessage =
    "kestrova: cannot write standard output: ";

} // namespace kestrova::lang
