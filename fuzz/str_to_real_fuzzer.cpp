// The calculators' number parser on arbitrary text, under a ',' locale and a '.' locale.
//
// Whatever arrives (a paste from the context menu can bring anything), the parser either
// returns a finite number or throws one of the program's own errors. Both kinds of locale read
// a text alike, since the user may type either separator under any locale. A number the
// parser returned also survives the way back: its general text reads as the same number, and
// its cut six- and four-character texts and its metre distance text are numbers.
//
// The process runs under a German locale, and every input is read and written again with the
// thread under "C", German and Pashto (a two-byte decimal separator): the C library's locale
// must change nothing.

#include "Check.h"
#include "Locales.h"

#include "dof/core/NumberText.h"
#include "platform/core/Errors.h"

#include <array>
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

bool operator==(const Outcome& a, const Outcome& b) {
    // The same bits: -0 and 0 differ, and a NaN would equal itself.
    return a.refusal == b.refusal && std::signbit(a.value) == std::signbit(b.value) &&
           (a.value == b.value || (std::isnan(a.value) && std::isnan(b.value)));
}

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
    // Written with '.' whatever the separator, and never cut into its integer digits.
    check(parse(kestrova::dof::metreDistanceText(value), separator).refusal == Refusal::None,
          "the metre distance text is no number");
}

// Everything the target computes from one input that the C library's locale could touch.
struct Reading {
    Outcome comma;
    Outcome point;
    std::array<std::string, 7> texts;

    bool operator==(const Reading&) const = default;
};

Reading readAndWrite(std::string_view text) {
    Reading reading{parse(text, ','), parse(text, '.'), {}};
    if (reading.point.refusal == Refusal::None) {
        const double value = reading.point.value;
        reading.texts = {kestrova::dof::generalText(value, ','),
                         kestrova::dof::generalText(value, '.'),
                         kestrova::dof::sixCharacterText(value, ','),
                         kestrova::dof::sixCharacterText(value, '.'),
                         kestrova::dof::fourCharacterText(value, ','),
                         kestrova::dof::fourCharacterText(value, '.'),
                         kestrova::dof::metreDistanceText(value)};
    }
    return reading;
}

void checkSameUnderEveryLocale(std::string_view text) {
    const auto& locales = kestrova::fuzz::threadLocales();
    const kestrova::fuzz::ThreadLocale first(locales[0]);
    const Reading expected = readAndWrite(text);
    for (std::size_t i = 1; i < locales.size(); ++i) {
        const kestrova::fuzz::ThreadLocale other(locales[i]);
        check(readAndWrite(text) == expected, "the C library's locale changes a number or text");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kestrova::fuzz::setCommaLocale();
    kestrova::fuzz::threadLocales();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkSameUnderEveryLocale(text);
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
