#include "units/core/Unit.h"

#include "platform/core/NumberWriters.h"
#include "platform/core/TrimmedText.h"

#include <charconv>
#include <cmath>

namespace kestrova::units {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number alone: digits with at most one ',' or '.', at least one digit before the exponent,
// an optional exponent; blanks around it. No sign. Read without the C library's locale.
std::optional<double> unsignedNumber(std::string_view text) {
    text = trimmedText(text);
    std::string normalised;
    std::size_t i = 0;
    std::size_t mantissaDigits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
            normalised += c;
        } else if ((c == ',' || c == '.') && !separator) {
            separator = true;
            normalised += '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normalised += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            normalised += text[i++];
        }
        std::size_t exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits)
            normalised += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    // Too small for a double reads as zero, as the fields read it; too large is no number.
    if (error == std::errc::result_out_of_range)
        return negativeExponent ? std::optional<double>(0.0) : std::nullopt;
    if (error != std::errc{} || end != normalised.data() + normalised.size())
        return std::nullopt;
    return value;
}

// Feet and inches as "F' I\"", "F'", "I\"" (blanks allowed around the parts), or plain feet.
std::optional<double> feetAndInches(std::string_view text) {
    text = trimmedText(text);
    const std::size_t foot = text.find('\'');
    const std::size_t inch = text.find('"');
    if (foot == std::string_view::npos && inch == std::string_view::npos)
        return unsignedNumber(text);
    double feet = 0;
    double inches = 0;
    std::string_view rest = text;
    if (foot != std::string_view::npos) {
        const auto number = unsignedNumber(text.substr(0, foot));
        if (!number)
            return std::nullopt;
        feet = *number;
        rest = text.substr(foot + 1);
    }
    rest = trimmedText(rest);
    if (!rest.empty()) {
        if (rest.back() != '"' || rest.find('"') + 1 != rest.size())
            return std::nullopt;
        const auto number = unsignedNumber(rest.substr(0, rest.size() - 1));
        if (!number)
            return std::nullopt;
        inches = *number;
    }
    return feet + inches / kInchesPerFoot;
}

// Five significant digits, rounded: a distance to set on a lens or a rail. Whole units from
// 100000 on.
std::string roundedText(Real value, char decimalSeparator) {
    const auto number = static_cast<double>(value);
    return fabs(value) < 100000 ? platform::significantText(number, 5, decimalSeparator)
                                : platform::fixedText(number, 0, decimalSeparator);
}

} // namespace

Real toMetres(Real value, Unit unit) {
    return unit == Unit::Metres ? value : value * kMetresPerFoot;
}

Real fromMetres(Real metres, Unit unit) {
    return unit == Unit::Metres ? metres : metres / kMetresPerFoot;
}

std::optional<Real> parseDistance(std::string_view text, Unit unit) {
    const std::optional<double> value =
        unit == Unit::FeetAndInches ? feetAndInches(text) : unsignedNumber(text);
    if (!value)
        return std::nullopt;
    return Real(*value);
}

std::string distanceText(Real distance, Unit unit, char decimalSeparator) {
    if (unit == Unit::Metres)
        return roundedText(distance, decimalSeparator) + " m";
    if (unit == Unit::Feet || !(fabs(distance) < 1e6))
        return roundedText(distance, decimalSeparator) + " ft";
    // Tenths of an inch, rounded once, so that 11.96" becomes the next foot, not 12.0".
    const long long tenths = std::llround(static_cast<double>(distance) * kInchesPerFoot * 10);
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 120) + "' " + std::to_string(magnitude % 120 / 10) + '.' +
            std::to_string(magnitude % 10) + '"';
    return text;
}

std::string typedDistanceText(Real distance, Unit unit, char decimalSeparator) {
    std::string text = distanceText(distance, unit, decimalSeparator);
    for (const std::string_view name : {std::string_view(" m"), std::string_view(" ft")})
        if (text.ends_with(name))
            return text.substr(0, text.size() - name.size());
    return text;
}

} // namespace kestrova::units
