/*
 * Formats the results of a single case: LabelledLines lines values up in one column after their
 * labels, and the free functions write JSON numbers and strings, comma-separated lists, and texts
 * with a locale's decimal separator.
 */
#include "cli/CaseOutput.h"

#include "lang/core/OwnTexts.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace kestrova::cli {

namespace {

// Continuation bytes have 10 as their top two bits, so counting the other bytes counts code
// points; "ä", two bytes, counts as one.
std::size_t characters(std::string_view utf8) {
    // Every byte that does not continue a UTF-8 sequence starts a character.
    return static_cast<std::size_t>(std::ranges::count_if(
        utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

} // namespace

void LabelledLines::add(std::string label, std::string value) {
    m_lines.emplace_back(std::move(label), std::move(value));
}

// Two passes: the widest label in characters, then each line padded to that width plus two blanks;
// labels of 3 and 5 characters get 4 and 2 blanks.
void LabelledLines::write(std::ostream& out) const {
    std::size_t width = 0;
    for (const auto& [label, value] : m_lines)
        width = std::max(width, characters(label));
    for (const auto& [label, value] : m_lines)
        out << label << std::string(width - characters(label) + 2, ' ') << value << '\n';
}

std::string jsonNumber(std::optional<double> value) {
    // JSON has no infinity: null stands for it, as for a limit at infinity.
    if (!value || *value == std::numeric_limits<double>::infinity())
        return "null";
    // After the first test only NaN and minus infinity can reach this point.
    if (std::isnan(*value) || std::isinf(*value))
        throw FloatingPointError(std::string(lang::kInvalidOperationMessage));
    std::array<char, 32> digits{};
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double.
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), *value);
    if (error != std::errc())
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    return std::string(digits.data(), end);
}

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string joined(const std::vector<std::string>& values) {
    std::string result;
    for (const std::string& value : values)
        result += (result.empty() ? "" : ", ") + value;
    return result;
}

std::string withSeparator(std::string text, char decimalSeparator) {
    // Every '.' is replaced, not only the first.
    std::ranges::replace(text, '.', decimalSeparator);
    return text;
}

} // namespace kestrova::cli
