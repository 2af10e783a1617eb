// The scene planner's distance parser and writer on arbitrary text, in metres, feet, and feet
// and inches (5' 7.5"). Whatever arrives, the parser returns a finite distance of 0 or more or
// none; the writer writes such a distance without a NUL byte or refuses it with the program's
// own error; and a distance within the range kestrova-calc takes (dof/core/InputRanges.h)
// reads back from its text as nearly the same distance.
//
// The first byte chooses the notation (its value modulo 3) and the decimal separator (bit 2:
// ',' instead of '.'); the rest is the typed text.

#include "Check.h"
#include "Locales.h"

#include "dof/core/InputRanges.h"
#include "dof/core/PlanDistances.h"
#include "platform/core/Errors.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kestrova::dof::DistanceNotation;
using kestrova::fuzz::check;

namespace {

// The text without its unit (" m", " ft"), as it is typed back.
std::string_view withoutUnit(std::string_view text) {
    for (const std::string_view unit : {std::string_view(" m"), std::string_view(" ft")})
        if (text.ends_with(unit))
            return text.substr(0, text.size() - unit.size());
    return text;
}

void checkWritten(double value, DistanceNotation notation, char separator) {
    std::string text;
    try {
        text = kestrova::dof::distanceText(value, notation, separator);
    } catch (const kestrova::FloatingPointError&) {
        // Refused: what the range keeps out may end here, never in a text.
        check(!kestrova::dof::distanceRange(kestrova::dof::unitOf(notation)).contains(value),
              "a distance within the range is refused by the writer");
        return;
    }
    check(!text.empty() && text.find('\0') == std::string::npos, "a distance text with NUL");
    check(text.find("inf") == std::string::npos && text.find("nan") == std::string::npos,
          "a distance text of a non-finite number");
    check(text.front() != '-', "a negative distance text of a distance");
    if (!kestrova::dof::distanceRange(kestrova::dof::unitOf(notation)).contains(value))
        return;
    const auto back = kestrova::dof::parseDistance(withoutUnit(text), notation, separator);
    check(back.has_value(), "a written distance does not read back");
    // Five significant digits, whole units from 100000, or a tenth of an inch.
    const double tolerance = std::fmax(std::fabs(value) * 1e-4, 1.0 / 200);
    check(std::fabs(*back - value) <= tolerance, "a written distance reads back as another");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrova::fuzz::setCommaLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto notation = static_cast<DistanceNotation>(data[0] % 3);
    const char separator = (data[0] & 4) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::optional<double> value;
    try {
        value = kestrova::dof::parseDistance(text, notation, separator);
    } catch (const kestrova::Error&) {
        return 0; // a number beyond a double: the program's own refusal
    }
    if (!value)
        return 0;
    check(std::isfinite(*value) && *value >= 0, "a distance that is not finite or below 0");
    checkWritten(*value, notation, separator);
    return 0;
}
