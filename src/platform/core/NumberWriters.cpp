#include "platform/core/NumberWriters.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kestrova::platform {

namespace {

// A double's longest fixed text (1e308 with its decimals) fits.
constexpr std::size_t kBufferSize = 400;

// A figure that no text can hold must reach no file and no window: neither "inf" in JSON nor
// "nan" in a plan. The ranges of the inputs keep every result finite, so this only ends a
// handler (or a command) with the arithmetic's message if a computation ever escapes them.
void requireFinite(double value) {
    if (std::isnan(value))
        throw FloatingPointError(std::string(kFloatingInvalidOperation));
    if (std::isinf(value))
        throw FloatingPointError(std::string(kFloatingOverflow));
}

std::string_view written(const char* begin, std::to_chars_result result) {
    if (result.ec != std::errc())
        throw FloatingPointError(std::string(kFloatingOverflow));
    return {begin, result.ptr};
}

std::string withSeparator(std::string_view digits, char decimalSeparator) {
    std::string text(digits);
    std::ranges::replace(text, '.', decimalSeparator);
    return text;
}

} // namespace

std::string shortestText(double value) {
    requireFinite(value);
    char buffer[kBufferSize];
    return std::string(written(buffer, std::to_chars(buffer, buffer + sizeof buffer, value)));
}

std::string significantText(double value, int digits, char decimalSeparator) {
    requireFinite(value);
    char buffer[kBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return withSeparator(written(buffer, result), decimalSeparator);
}

std::string fixedText(double value, int decimals, char decimalSeparator, TrailingZeros zeros) {
    requireFinite(value);
    char buffer[kBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = withSeparator(written(buffer, result), decimalSeparator);
    if (zeros == TrailingZeros::Dropped && decimals > 0) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == decimalSeparator)
            text.pop_back();
    }
    return text;
}

} // namespace kestrova::platform
