#pragma once
// Where the extended floating-point format meets decimal digits: the exact digits of a value
// rounded as the number texts need them, and the value of a plain decimal text. Both are exact
// and the same under every locale of the process. The number texts and the parser reach the
// format only through these functions, which give the same digits for the hardware long
// double and the portable Extended.

#include "numeric/Real.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kestrova::dof {

// A positive number as its significant digits d1 d2 ... dn (at least one, no trailing zeros)
// and the power of ten of d1: d1.d2...dn × 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent;
};

// A finite value above zero, rounded half away from zero to count significant digits
// (count ≥ 1). A carry adds a power of ten (9.996 to 3 digits gives 1 and exponent 1).
DecimalDigits significantDigits(Real magnitude, std::size_t count);

// A finite value of at least zero, rounded half away from zero to exactly decimals digits
// after '.' (decimals ≥ 1): "123.46", "0.13", "1234.50".
std::string fixedDigits(Real magnitude, int decimals);

// The nearest value to a text of the form [+|-]digits[.digits][e[+|-]digits] with at least one
// digit in the mantissa (the caller checks the form). Empty for a number beyond the extended
// range; one below its smallest subnormal is zero with its sign.
std::optional<Real> readDecimal(const std::string& plain);

} // namespace kestrova::dof
