#include "dof/core/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kestrova::dof {

namespace {

// Digits written beyond the last one kept, so that rounding half away from zero can be
// decided on them. Only "500" leaves the decision open (the written digits are themselves
// rounded, to nearest); then the value is written again with every digit it has.
constexpr int kGuardDigits = 3;

// The 64 bits of the significand: a finite value is m × 2^(e - 64) with an integer m and
// the exponent e of frexp, so it has no decimal digit below 10^-(64 - e).
constexpr int kSignificandBits = 64;

// frexp's exponent e of a finite value above zero (2^(e-1) <= value < 2^e), read from the
// format's fields: a subnormal has field 0 and counts in the units of field 1.
[[maybe_unused]] int binaryExponent(Extended magnitude) {
    constexpr int kBias = 16383;
    return static_cast<int>(std::bit_width(magnitude.significand())) +
           std::max(magnitude.exponentField(), 1) - kBias - kSignificandBits + 1;
}
[[maybe_unused]] int binaryExponent(long double magnitude) {
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    return exponent;
}

int exactFractionDigits(Real magnitude) {
    return std::max(0, kSignificandBits - binaryExponent(magnitude));
}

// realToChars writes the exact binary value correctly rounded, with '.' and "e", under any
// locale. The longest texts (every digit of a subnormal, or the integer digits of the largest
// value in fixed notation) run to some thousand characters; the first try fits the usual ones.
std::string written(Real magnitude, std::chars_format format, int precision) {
    std::string text(64, '\0');
    for (;;) {
        const auto [end, error] =
            realToChars(text.data(), text.data() + text.size(), magnitude, format, precision);
        if (error == std::errc{}) {
            text.resize(static_cast<std::size_t>(end - text.data()));
            return text;
        }
        text.resize(text.size() * 4);
    }
}

bool tieUndecided(const std::string& digits, std::size_t keep) {
    return digits.compare(keep, kGuardDigits, "500") == 0;
}

// Rounds a digit string to its first keep digits, half away from zero, on the digit after
// them. A carry out of the first digit makes it one digit longer ("9996" to 3 gives "1000").
void roundAt(std::string& digits, std::size_t keep) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (!up)
        return;
    for (std::size_t i = keep; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// "d.ddde-XX" as the digits and the exponent.
DecimalDigits scientific(Real magnitude, int precision) {
    const std::string text = written(magnitude, std::chars_format::scientific, precision);
    const std::size_t e = text.find('e');
    DecimalDigits number{text.substr(0, 1) + text.substr(2, e - 2), 0};
    const char* exponent = text.data() + e + 1;
    if (*exponent == '+')
        ++exponent; // from_chars takes a '-' but no '+'
    std::from_chars(exponent, text.data() + text.size(), number.exponent);
    return number;
}

// "ddd.ddd" as the digits without the point and the number of integer digits.
std::size_t fixed(Real magnitude, int decimals, std::string& digits) {
    digits = written(magnitude, std::chars_format::fixed, decimals);
    const std::size_t point = digits.find('.');
    digits.erase(point, 1);
    return point;
}

} // namespace

DecimalDigits significantDigits(Real magnitude, std::size_t count) {
    const int keep = static_cast<int>(count);
    DecimalDigits number = scientific(magnitude, keep - 1 + kGuardDigits);
    if (tieUndecided(number.digits, count)) {
        // Every digit down to the last non-zero one. The exponent written is the value's own
        // or, after a carry, one higher, which only adds a digit.
        const int exact = number.exponent + exactFractionDigits(magnitude);
        number = scientific(magnitude, std::max(keep - 1 + kGuardDigits, exact));
    }
    roundAt(number.digits, count);
    if (number.digits.size() > count) {
        number.digits.pop_back();
        ++number.exponent;
    }
    while (number.digits.size() > 1 && number.digits.back() == '0')
        number.digits.pop_back();
    return number;
}

std::string fixedDigits(Real magnitude, int decimals) {
    std::string digits;
    std::size_t integerDigits = fixed(magnitude, decimals + kGuardDigits, digits);
    const std::size_t keep = integerDigits + static_cast<std::size_t>(decimals);
    if (tieUndecided(digits, keep)) {
        fixed(magnitude, std::max(decimals + kGuardDigits, exactFractionDigits(magnitude)), digits);
    }
    roundAt(digits, keep);
    if (digits.size() > keep)
        ++integerDigits;
    return digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
}

std::optional<Real> readDecimal(const std::string& plain) {
    // realFromChars rounds correctly into the extended format, subnormal range included, reads
    // '.' whatever the process locale is, and gives the same bits on every build. It takes a
    // '-' but no '+'.
    const char* first = plain.data();
    const char* const last = plain.data() + plain.size();
    if (first != last && *first == '+')
        ++first;
    Real value = 0;
    const auto [end, error] = realFromChars(first, last, value);
    if (end != last || error != std::errc{})
        return std::nullopt; // beyond the range (an infinity), or not wholly a number
    return value;
}

} // namespace kestrova::dof
