#include "platform/core/NumberWriters.h"

#include <algorithm>
#include <charconv>

namespace kestrova::platform {

namespace {

// A double's longest fixed text (1e308 with its decimals) fits.
constexpr std::size_t kBufferSize = 400;

std::string withSeparator(const char* begin, const char* end, char decimalSeparator) {
    std::string text(begin, end);
    std::ranges::replace(text, '.', decimalSeparator);
    return text;
}

} // namespace

std::string shortestText(double value) {
    char buffer[kBufferSize];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string significantText(double value, int digits, char decimalSeparator) {
    char buffer[kBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return withSeparator(buffer, result.ptr, decimalSeparator);
}

std::string fixedText(double value, int decimals, char decimalSeparator, TrailingZeros zeros) {
    char buffer[kBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = withSeparator(buffer, result.ptr, decimalSeparator);
    if (zeros == TrailingZeros::Dropped && decimals > 0) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == decimalSeparator)
            text.pop_back();
    }
    return text;
}

} // namespace kestrova::platform
