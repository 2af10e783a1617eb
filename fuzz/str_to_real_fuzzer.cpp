// The calculators' number parser on arbitrary text, under a ',' locale and a '.' locale.
//
// Whatever arrives (a paste from the context menu can bring anything), the parser either
// returns a finite number or throws one of the program's own errors. Both kinds of locale read
// a text alike, since the user may type either separator under any locale. A number the
// parser returned also survives the way back: its general text reads as the same number, and
// its cut six- and four-character texts are numbers.

#include "Check.h"

#include "dof/NumberText.h"
#include "platform/Errors.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

using kestrova::fuzz::check;

namespace {

enum class Refusal { None, Conversion, Overflow };

struct Outcome {
    Refusal refusal = Refusal::None;
    double value = 0;
};

Outcome parse(std::string_view text, char separator) {
    try {
        return {Refusal::None, kestrova::dof::StrToReal(text, separator)};
    } catch (const kestrova::ConversionError&) {
        return {Refusal::Conversion, 0};
    } catch (const kestrova::FloatingPointError&) {
        return {Refusal::Overflow, 0};
    }
}

// The general text keeps 15 significant digits; subnormal numbers have fewer to give.
bool closeEnough(double back, double value) {
    return std::fabs(back - value) <=
           1e-14 * std::fabs(value) + std::numeric_limits<double>::denorm_min();
}

// Written within the width, or, for a number whose exponent alone fills it, as one digit and
// the exponent.
bool fitsOrIsOneDigitExponent(const std::string& text, std::size_t width) {
    if (text.size() <= width)
        return true;
    std::string_view rest = text;
    if (rest.starts_with('-'))
        rest.remove_prefix(1);
    return rest.size() >= 3 && rest[0] >= '0' && rest[0] <= '9' && rest[1] == 'E' &&
           rest.substr(2).find_first_not_of("0123456789") == std::string_view::npos;
}

void checkWayBack(double value, char separator) {
    const std::string general = kestrova::dof::generalText(value, separator);
    const Outcome back = parse(general, separator);
    check(back.refusal == Refusal::None, "the general text of a parsed number is refused");
    check(closeEnough(back.value, value), "the general text reads back as another number");

    for (const std::size_t width : {std::size_t{6}, std::size_t{4}}) {
        const std::string cut = kestrova::dof::shortNumberText(value, width, separator);
        check(fitsOrIsOneDigitExponent(cut, width), "a short text overruns its width");
        // Rounded to one digit, a number near the largest double shows as 2E308, which is
        // right as a text to read although it is beyond what the parser may return.
        const Refusal refusal = parse(cut, separator).refusal;
        check(refusal == Refusal::None ||
                  (refusal == Refusal::Overflow && std::fabs(value) >= 1.5e308),
              "a short text is no number");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome comma = parse(text, ',');
    const Outcome point = parse(text, '.');
    check(comma.refusal == point.refusal, "the locales disagree on whether the text is a number");
    if (comma.refusal != Refusal::None)
        return 0;
    check(std::isfinite(comma.value), "the parser returned no finite number");
    check(comma.value == point.value, "the locales read different numbers");
    checkWayBack(comma.value, ',');
    checkWayBack(point.value, '.');
    return 0;
}
