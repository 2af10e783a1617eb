#include "dof/NumberText.h"

#include "platform/Errors.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace kestrova::dof {

namespace {

// Digits printed beyond the last one kept, so that rounding can be decided on them. Only
// "500" leaves the decision open (the printed digits are themselves rounded); then the value
// is printed again with enough digits to tell a true half from a value just below it.
constexpr int kGuardDigits = 3;
constexpr int kTieGuardDigits = 40;

// The C library prints the exact binary value, correctly rounded to the precision asked for.
// Fixed notation of large values runs to thousands of digits, so the buffer follows the text.
std::string printed(const char* format, int precision, long double value) {
    std::array<char, 96> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    if (static_cast<std::size_t>(length) < buffer.size())
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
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

void dropTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// A positive value as count significant digits d1 d2 ... and the exponent of d1.
struct Significant {
    std::string digits;
    int exponent;
};

Significant roundedSignificant(long double magnitude, std::size_t count) {
    const auto print = [&](int guards) {
        const std::string text = printed("%.*Le", static_cast<int>(count) - 1 + guards, magnitude);
        const std::size_t e = text.find('e');
        return Significant{text.substr(0, 1) + text.substr(2, e - 2),
                           std::atoi(text.c_str() + e + 1)};
    };
    Significant result = print(kGuardDigits);
    if (tieUndecided(result.digits, count))
        result = print(kTieGuardDigits);
    roundAt(result.digits, count);
    if (result.digits.size() > count) {
        result.digits.pop_back();
        ++result.exponent;
    }
    dropTrailingZeros(result.digits);
    return result;
}

// A positive value with exactly decimals digits after '.'.
std::string roundedFixed(long double magnitude, int decimals) {
    const auto print = [&](int guards, std::string& digits) {
        const std::string text = printed("%.*Lf", decimals + guards, magnitude);
        const std::size_t point = text.find('.');
        digits = text.substr(0, point) + text.substr(point + 1);
        return point;
    };
    std::string digits;
    std::size_t integerDigits = print(kGuardDigits, digits);
    const std::size_t keep = integerDigits + static_cast<std::size_t>(decimals);
    if (tieUndecided(digits, keep))
        print(kTieGuardDigits, digits);
    roundAt(digits, keep);
    if (digits.size() > keep)
        ++integerDigits;
    return digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
}

std::string exponentForm(const Significant& number, char decimalSeparator) {
    std::string text(1, number.digits[0]);
    if (number.digits.size() > 1) {
        text += decimalSeparator;
        text.append(number.digits, 1);
    }
    text += 'E';
    if (number.exponent < 0)
        text += '-';
    text += std::to_string(std::abs(number.exponent));
    return text;
}

// The shortest loss that keeps the magnitude visible: as many significant digits as fit.
std::string shortExponentText(long double value, std::size_t width, char decimalSeparator) {
    const std::string sign = value < 0 ? "-" : "";
    for (std::size_t count = width;; --count) {
        const Significant number = roundedSignificant(std::fabs(value), count);
        std::string text = sign + exponentForm(number, decimalSeparator);
        if (text.size() <= width)
            return text;
        if (count == 1)
            // Not even one digit and the exponent fit. A tiny value reads as zero; a huge one
            // keeps its exponent and overruns the field rather than show a wrong number.
            return number.exponent < 0 ? "0" : text;
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

double StrToReal(std::string_view text, char decimalSeparator) {
    std::string normalised(text);
    const char written = normalised.find(',') != std::string::npos ? ',' : '.';
    if (const std::size_t at = normalised.find(written); at != std::string::npos)
        normalised[at] = decimalSeparator;

    const auto refuse = [&] { throw ConversionError(floatConversionMessage(normalised)); };
    // The same number in the C library's syntax, for the conversion itself.
    std::string plain;
    std::size_t i = 0;
    const std::size_t end = normalised.size();
    const auto copyDigits = [&] {
        std::size_t count = 0;
        for (; i < end && isDigit(normalised[i]); ++i, ++count)
            plain += normalised[i];
        return count;
    };
    const auto copySign = [&] {
        if (i < end && (normalised[i] == '+' || normalised[i] == '-'))
            plain += normalised[i++];
    };

    while (i < end && normalised[i] == ' ')
        ++i;
    copySign();
    std::size_t mantissaDigits = copyDigits();
    if (i < end && normalised[i] == decimalSeparator) {
        plain += '.';
        ++i;
        mantissaDigits += copyDigits();
    }
    if (mantissaDigits == 0)
        refuse();
    if (i < end && (normalised[i] == 'e' || normalised[i] == 'E')) {
        plain += 'e';
        ++i;
        copySign();
        if (copyDigits() == 0)
            refuse();
    }
    while (i < end && normalised[i] == ' ')
        ++i;
    if (i != end)
        refuse();

    // Read as an extended number first, then narrowed, as the calculator has always done: a
    // number beyond even the extended range is no number, one beyond the double range
    // overflows, and one too small for a double quietly becomes zero or subnormal.
    const long double value = strtold_l(plain.c_str(), nullptr, cLocale());
    if (std::isinf(value))
        refuse();
    const auto result = static_cast<double>(value);
    if (std::isinf(result))
        throw FloatingPointError(std::string(kOverflowMessage));
    return result;
}

std::string generalText(long double value, char decimalSeparator) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    const Significant number = roundedSignificant(std::fabs(value), 15);
    std::string text = value < 0 ? "-" : "";
    if (number.exponent < -4 || number.exponent >= 15)
        return text + exponentForm(number, decimalSeparator);
    if (number.exponent < 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-number.exponent - 1), '0');
        return text + number.digits;
    }
    const auto integerDigits = static_cast<std::size_t>(number.exponent) + 1;
    if (number.digits.size() <= integerDigits) {
        text += number.digits;
        text.append(integerDigits - number.digits.size(), '0');
        return text;
    }
    text.append(number.digits, 0, integerDigits);
    text += decimalSeparator;
    text.append(number.digits, integerDigits);
    return text;
}

std::string shortNumberText(long double value, std::size_t width, char decimalSeparator) {
    std::string text = generalText(value, decimalSeparator);
    if (text.size() <= width)
        return text;
    // Fixed notation whose integer digits fit: the cut drops fraction digits only.
    const std::size_t separator = text.find(decimalSeparator);
    if (text.find('E') == std::string::npos && separator != std::string::npos && separator <= width)
        return text.substr(0, width);
    return shortExponentText(value, width, decimalSeparator);
}

std::string metreDistanceText(long double metres) {
    std::string text = roundedFixed(std::fabs(metres), 2);
    if (metres < 0 && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), ' ');
    if (text.size() <= 6)
        return text;
    return text.substr(0, std::max<std::size_t>(6, text.find('.')));
}

} // namespace kestrova::dof
