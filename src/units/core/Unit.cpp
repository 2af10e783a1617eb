#include "units/core/Unit.h"

#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace kestrova::units {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Digits with at most one ',' or '.' and at least one digit; nothing else, no sign, no
// exponent. Read without the C library's locale.
std::optional<double> plainNumber(std::string_view text) {
    std::string normalised;
    bool separator = false;
    bool digit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
            normalised.push_back(c);
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
            normalised.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (error != std::errc{} || end != normalised.data() + normalised.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Feet and inches as "F'", "I\"", "F' I\"" (the blank optional) or a plain number of feet.
std::optional<double> feetAndInches(std::string_view text) {
    const std::size_t apostrophe = text.find('\'');
    std::string_view inchesPart = text;
    double feet = 0;
    if (apostrophe != std::string_view::npos) {
        const auto number = plainNumber(trimmed(text.substr(0, apostrophe)));
        if (!number)
            return std::nullopt;
        feet = *number;
        inchesPart = trimmed(text.substr(apostrophe + 1));
        if (inchesPart.empty())
            return feet;
    } else if (!text.ends_with('"')) {
        return plainNumber(text);
    }
    if (!inchesPart.ends_with('"'))
        return std::nullopt;
    const auto inches = plainNumber(trimmed(inchesPart.substr(0, inchesPart.size() - 1)));
    if (!inches)
        return std::nullopt;
    return feet + *inches / kInchesPerFoot;
}

std::string fixed(double value, int decimals, char decimalSeparator) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

} // namespace

Real toMetres(Real value, Unit unit) {
    return unit == Unit::Metres ? value : value * kMetresPerFoot;
}

Real fromMetres(Real metres, Unit unit) {
    return unit == Unit::Metres ? metres : metres / kMetresPerFoot;
}

Real parseDistance(std::string_view text, Unit unit) {
    const std::string_view typed = trimmed(text);
    const std::optional<double> value =
        unit == Unit::FeetAndInches ? feetAndInches(typed) : plainNumber(typed);
    if (!value)
        throw ConversionError(lang::floatConversionMessage(text));
    return toMetres(Real(*value), unit);
}

std::string distanceText(Real metres, Unit unit, char decimalSeparator) {
    const double value = static_cast<double>(fromMetres(metres, unit));
    if (unit != Unit::FeetAndInches)
        return fixed(value, 2, decimalSeparator);
    // Rounded once, to tenths of an inch, so that 5' 11.96" becomes 6' 0", never 5' 12".
    const double tenths = std::round(std::fabs(value) * kInchesPerFoot * 10);
    const double feet = std::floor(tenths / (kInchesPerFoot * 10));
    const double inchTenths = tenths - feet * kInchesPerFoot * 10;
    const bool whole = std::fmod(inchTenths, 10) == 0;
    std::string text = value < 0 && tenths > 0 ? "-" : "";
    text += fixed(feet, 0, decimalSeparator) + "' " +
            fixed(inchTenths / 10, whole ? 0 : 1, decimalSeparator) + '"';
    return text;
}

} // namespace kestrova::units
