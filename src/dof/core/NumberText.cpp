#include "dof/core/NumberText.h"

#include "dof/core/DecimalDigits.h"
#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace kestrova::dof {

namespace {

std::string exponentForm(const DecimalDigits& number, char decimalSeparator) {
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
std::string shortExponentText(Real value, std::size_t width, char decimalSeparator) {
    const std::string sign = value < 0 ? "-" : "";
    for (std::size_t count = width;; --count) {
        const DecimalDigits number = significantDigits(fabs(value), count);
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

} // namespace

double StrToReal(std::string_view text, char decimalSeparator) {
    std::string normalised(text);
    const char written = normalised.find(',') != std::string::npos ? ',' : '.';
    if (const std::size_t at = normalised.find(written); at != std::string::npos)
        normalised[at] = decimalSeparator;

    const auto refuse = [&] { throw ConversionError(lang::floatConversionMessage(normalised)); };
    // The same number in the plain decimal form, for the conversion itself.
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
    const std::optional<Real> value = readDecimal(plain);
    if (!value)
        refuse();
    const auto result = static_cast<double>(*value);
    if (std::isinf(result))
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    return result;
}

std::string generalText(Real value, char decimalSeparator) {
    if (isnan(value))
        return "NAN";
    if (isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    const DecimalDigits number = significantDigits(fabs(value), 15);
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

std::string shortNumberText(Real value, std::size_t width, char decimalSeparator) {
    std::string text = generalText(value, decimalSeparator);
    if (text.size() <= width)
        return text;
    // Fixed notation whose integer digits fit: the cut drops fraction digits only.
    const std::size_t separator = text.find(decimalSeparator);
    if (text.find('E') == std::string::npos && separator != std::string::npos && separator <= width)
        return text.substr(0, width);
    return shortExponentText(value, width, decimalSeparator);
}

std::string metreDistanceText(Real metres) {
    std::string text = fixedDigits(fabs(metres), 2);
    if (metres < 0 && text.find_first_not_of("0.") != std::string::npos)
        text.insert(text.begin(), '-');
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), ' ');
    if (text.size() <= 6)
        return text;
    return text.substr(0, std::max<std::size_t>(6, text.find('.')));
}

} // namespace kestrova::dof
