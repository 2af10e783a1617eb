#pragma once
// The number type of the depth-of-field arithmetic: the x87 80-bit extended format on every
// machine. Where long double is that format (x86-64 Linux) it is long double itself, computed
// by the hardware; elsewhere (ARM64, MSVC, Apple's ARM machines, or when the build forces it
// with KESTROVA_PORTABLE_EXTENDED for the tests) it is Extended, which gives the same bits.
//
// Code written against Real uses only what both provide: the arithmetic operators and
// comparisons, conversion from integers and double, static_cast<double>, and these names
// from namespace kestrova, called unqualified: fabs, isnan, isinf, isfinite, signbit,
// realToChars, realFromChars.

#include "numeric/Extended.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kestrova {

inline constexpr bool kLongDoubleIsX87Extended = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// A decimal constant of the computation as a constexpr Real, the nearest extended value of
// that decimal (KESTROVA_REAL(0.029) is 0.029L where Real is long double): at most 19 digits,
// at most 18 after the point, no exponent.
#if defined(KESTROVA_PORTABLE_EXTENDED) || !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#define KESTROVA_REAL(decimal) (::kestrova::extended_detail::decimalConstant(#decimal))
#else
#define KESTROVA_REAL(decimal) (decimal##L)
#endif

#if defined(KESTROVA_PORTABLE_EXTENDED) || !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
using Real = Extended;
inline constexpr bool kRealIsPortable = true;
#else
using Real = long double;
inline constexpr bool kRealIsPortable = false;
using std::fabs;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::signbit;
#endif

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// The same ten bytes both ways (x86-64 keeps the significand first, then sign and exponent).
inline long double toLongDouble(Extended value) {
    const std::uint64_t significand = value.significand();
    const std::uint16_t signExponent = value.signExponent();
    long double result = 0;
    std::memcpy(&result, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&result) + sizeof significand, &signExponent,
                sizeof signExponent);
    return result;
}
inline Extended toExtended(long double value) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + sizeof significand,
                sizeof signExponent);
    return Extended::fromBits(signExponent, significand);
}
#endif

// A decimal text as the extended format holds it, correctly rounded, at run time (for
// constants beyond what KESTROVA_REAL reads).
Real realFromText(std::string_view text);

// The exact value rounded to precision digits after the point, as printf's "%.*Le" and
// "%.*Lf" write it on x86-64 ("3.458275862068965517e+01", "inf", "-nan").
std::to_chars_result realToChars(char* first, char* last, Real value, std::chars_format format,
                                 int precision);

// A decimal number ("-12.5e3", no '+', no blanks) correctly rounded; result_out_of_range
// with an infinity for a number beyond the extended range, zero or a subnormal below it.
std::from_chars_result realFromChars(const char* first, const char* last, Real& value);

} // namespace kestrova
