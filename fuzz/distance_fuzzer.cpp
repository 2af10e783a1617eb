// The planners' distance parser and writer (units/core/Unit.h) on arbitrary text, in metres, feet,
// and feet and inches (5' 7.5"). Whatever arrives, the parser returns a finite distance of 0 or
// more or none; the writer writes such a distance without a NUL byte or refuses it with the
// program's own error; and a distance within the range kestrova-calc takes (dof/core/InputRanges.h)
// reads back from its text as nearly the same distance.
//
// The first byte chooses the unit (its value modulo 3) and the writer's decimal separator
// (bit 2: ',' instead of '.'); the rest is the typed text, which takes either separator.

#include "Check.h"
#include "Locales.h"

#include "dof/core/InputRanges.h"
#include "platform/core/Errors.h"
#include "units/core/Unit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kestrova::fuzz::check;
using kestrova::units::Unit;

namespace {

// The text without its unit (" m", " ft"), as it is typed back.
std::string_view withoutUnit(std::string_view text) {
    for (const std::string_view unit : {std::string_view(" m"), std::string_view(" ft")})
        if (text.ends_with(unit))
            return text.substr(0, text.size() - unit.size());
    return text;
}

void checkWritten(double value, Unit unit, char separator) {
    std::string text;
    try {
        text = kestrova::units::distanceText(value, unit, separator);
    } catch (const kestrova::FloatingPointError&) {
        // Refused: what the range keeps out may end here, never in a text.
        check(!kestrova::dof::distanceRange(unit).contains(value),
              "a distance within the range is refused by the writer");
        return;
    }
    check(!text.empty() && text.find('\0') == std::string::npos, "a distance text with NUL");
    check(text.find("inf") == std::string::npos && text.find("nan") == std::string::npos,
          "a distance text of a non-finite number");
    check(text.front() != '-', "a negative distance text of a distance");
    if (!kestrova::dof::distanceRange(unit).contains(value))
        return;
    const auto back = kestrova::units::parseDistance(withoutUnit(text), unit);
    check(back.has_value(), "a written distance does not read back");
    // Five significant digits, whole units from 100000, or a tenth of an inch.
    const double tolerance = std::fmax(std::fabs(value) * 1e-4, 1.0 / 200);
    check(std::fabs(static_cast<double>(*back) - value) <= tolerance,
          "a written distance reads back as another");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrova::fuzz::setCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    constexpr Unit kUnits[] = {Unit::Metres, Unit::Feet, Unit::FeetAndInches};
    const Unit unit = kUnits[data[0] % 3];
    const char separator = (data[0] & 4) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::optional<kestrova::Real> value;
    try {
        value = kestrova::units::parseDistance(text, unit);
    } catch (const kestrova::Error&) {
        return 0; // a number beyond a double: the program's own refusal
    }
    if (!value)
        return 0;
    const auto distance = static_cast<double>(*value);
    check(std::isfinite(distance) && distance >= 0, "a distance that is not finite or below 0");
    checkWritten(distance, unit, separator);
    return 0;
}
