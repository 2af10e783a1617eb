#pragma once
// Number texts of the depth-of-field calculator: the parser that reads every field and the
// short forms written into the result fields.
//
// The decimal separator is always passed in. The window passes the user's locale; the tests
// pass ',' and '.' so that both kinds of locale are checked on any machine.

#include "numeric/Real.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova::dof {

// Reads a number typed with ',' or '.' under any locale: the first ',' (or, in a text without
// one, the first '.') becomes the locale's separator, then the text must be an optional sign,
// digits with at most one separator and an optional exponent, blanks allowed around it.
// Throws ConversionError for anything else, and FloatingPointError (overflow) for a number
// too large for a double.
double StrToReal(std::string_view text, char decimalSeparator);

// The value rounded to 15 significant digits, trailing zeros dropped; fixed notation from
// 0.0001 up to below 1E15, otherwise one digit, the fraction and "E" with the exponent
// (7.05094816660193E20, 1E-5).
std::string generalText(Real value, char decimalSeparator);

// The general text cut to width characters ("34.582" from 34.5827586206897). The cut only
// ever drops fraction digits: a number whose integer digits or exponent would not fit is
// written as a rounded short exponent form instead (7.1E20, 5.1E-5), and one too small for
// that shows as 0.
std::string shortNumberText(Real value, std::size_t width, char decimalSeparator);

inline std::string sixCharacterText(Real value, char decimalSeparator) {
    return shortNumberText(value, 6, decimalSeparator);
}
inline std::string fourCharacterText(Real value, char decimalSeparator) {
    return shortNumberText(value, 4, decimalSeparator);
}

// The focus distance in metres as written back into its field: two decimals and '.' in every
// locale, at least five characters (" 3.00"), cut to six ("1234.5") but never into the
// integer digits.
std::string metreDistanceText(Real metres);

} // namespace kestrova::dof
