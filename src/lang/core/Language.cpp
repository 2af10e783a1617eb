/*
 * Reads a stored language offset as an int. It trims blanks and tabs from both ends and drops a
 * single leading '+'. std::from_chars must then take the whole rest, so " +42 " gives 42.
 */
#include "lang/core/Language.h"

#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"

#include <charconv>
#include <system_error>

namespace kestrova::lang {

int parseInteger(std::string_view text) {
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    // from_chars takes a leading '-' but not '+'; a '+' followed by another sign is no number.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text that is empty after trimming, is beyond int range (as "99999999999" is), or has
    // trailing text (as "12a" does) throws. The message quotes the text as it came in.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
        throw ConversionError(integerConversionMessage(text));
    return value;
}

} // namespace kestrova::lang
