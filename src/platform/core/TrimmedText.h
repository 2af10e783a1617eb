#pragma once
// The texts of the scales and lists carry fixed blanks ("  1/125\"", "10 "), as the windows show
// them; what a person or a script reads is the text without them. A tab pasted from a
// spreadsheet around a typed number is trimmed the same way.

#include <string_view>

namespace kestrova {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr std::string_view trimmedText(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace kestrova
