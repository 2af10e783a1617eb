#include "dof/core/PlanDistances.h"
#include "platform/core/TrimmedText.h"

#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "lang/core/OwnTexts.h"
#include "platform/core/Errors.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kestrova::dof {

namespace {

// A number alone (no sign), as the compute click's parser reads it.
std::optional<double> unsignedNumber(std::string_view text, char decimalSeparator) {
    text = trimmedText(text);
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    try {
        return StrToReal(text, decimalSeparator);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Five significant digits, rounded (1.0213, 5.95, 10.043): a distance to set on a lens or a
// rail, where the compute click's cut to six characters would round 1.19059 down to 1.1905.
// Whole units from 100000 on.
std::string roundedText(Real value, char decimalSeparator) {
    const double number = static_cast<double>(value);
    std::array<char, 64> buffer{};
    const auto result = fabs(value) < 100000
                            ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                            std::chars_format::general, 5)
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                            std::chars_format::fixed, 0);
    // A number the buffer cannot hold (from 1e64 on in whole units) would leave it unwritten.
    if (!std::isfinite(number) || result.ec != std::errc())
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    std::string text(buffer.data(), result.ptr);
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

} // namespace

std::optional<double> parseDistance(std::string_view text, DistanceNotation notation,
                                    char decimalSeparator) {
    if (notation != DistanceNotation::FeetAndInches)
        return unsignedNumber(text, decimalSeparator);
    text = trimmedText(text);
    const std::size_t foot = text.find('\'');
    const std::size_t inch = text.find('"');
    if (foot == std::string_view::npos && inch == std::string_view::npos)
        return unsignedNumber(text, decimalSeparator); // plain feet
    double feet = 0;
    double inches = 0;
    std::string_view rest = text;
    if (foot != std::string_view::npos) {
        const auto number = unsignedNumber(text.substr(0, foot), decimalSeparator);
        if (!number)
            return std::nullopt;
        feet = *number;
        rest = text.substr(foot + 1);
    }
    rest = trimmedText(rest);
    if (!rest.empty()) {
        if (rest.back() != '"' || rest.find('"') + 1 != rest.size())
            return std::nullopt;
        const auto number = unsignedNumber(rest.substr(0, rest.size() - 1), decimalSeparator);
        if (!number)
            return std::nullopt;
        inches = *number;
    }
    return feet + inches / 12;
}

std::optional<Real> cocFromText(std::string_view text, char decimalSeparator) {
    for (const NamedSensorFormat& format : namedSensorFormats())
        if (format.text == text)
            return format.cocMillimetres;
    if (!unsignedNumber(text, decimalSeparator))
        return std::nullopt;
    return cocMillimetres(text, decimalSeparator);
}

std::string distanceText(Real distance, DistanceNotation notation, char decimalSeparator) {
    if (notation == DistanceNotation::Metres)
        return roundedText(distance, decimalSeparator) + " m";
    if (notation == DistanceNotation::Feet || !(fabs(distance) < 1e6))
        return roundedText(distance, decimalSeparator) + " ft";
    // Tenths of an inch, rounded once, so that 11.96" becomes the next foot, not 12.0".
    const long long tenths = std::llround(static_cast<double>(distance) * 120);
    const long long magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 120) + "' " + std::to_string(magnitude % 120 / 10) + '.' +
            std::to_string(magnitude % 10) + '"';
    return text;
}

} // namespace kestrova::dof
