/*
 * Decides whether one keystroke may enter a numeric field: a single digit or Backspace passes, a
 * comma or period passes only while no other separator remains outside the replaced selection, and
 * anything else is refused; refusalMessage builds the box's text from the verdict and the typed
 * characters.
 */
#include "dof/core/KeyFilter.h"

#include "lang/core/OwnTexts.h"

#include <algorithm>

namespace kestrova::dof {

namespace {
constexpr char16_t kBackspace = 8;

bool isSeparator(char16_t c) {
    return c == u',' || c == u'.';
}
} // namespace

KeyVerdict filterKey(std::u16string_view typed, std::u16string_view fieldText,
                     std::size_t selectionStart, std::size_t selectionLength) {
    // An empty keystroke, or one of several UTF-16 units, is refused as a whole.
    if (typed.size() != 1)
        return KeyVerdict::Invalid;
    const char16_t key = typed.front();
    if (key == kBackspace || (key >= u'0' && key <= u'9'))
        return KeyVerdict::Accept;
    if (!isSeparator(key))
        return KeyVerdict::Invalid;

    // Clamping keeps substr in range past the text's end; e.g. "1,5" with start 1 and length 1
    // replaces the comma, leaving "1" and "5" with no separator, so the verdict is Accept.
    const std::size_t start = std::min(selectionStart, fieldText.size());
    const std::size_t end = std::min(start + selectionLength, fieldText.size());
    const auto kept = [&](std::u16string_view part) {
        return std::ranges::count_if(part, isSeparator);
    };
    const bool separatorKept = kept(fieldText.substr(0, start)) + kept(fieldText.substr(end)) > 0;
    return separatorKept ? KeyVerdict::SecondSeparator : KeyVerdict::Accept;
}

std::u16string refusalMessage(KeyVerdict verdict, std::u16string_view typed) {
    std::u16string message(verdict == KeyVerdict::SecondSeparator ? lang::kSecondSeparatorText
                                                                  : lang::kInvalidKeyText);
    return message.append(typed);
}

} // namespace kestrova::dof
