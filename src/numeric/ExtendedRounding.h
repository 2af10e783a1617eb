#pragma once
// Shared between the arithmetic and the decimal conversion of Extended; not for other users.

#include "numeric/Extended.h"

namespace kestrova::extended_detail {

// GCC and Clang provide these on every 64-bit target (x86-64 and ARM64 included).
__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

// value * 2^exponent (value nonzero; sticky: nonzero bits below value were dropped) rounded
// to the extended format, to nearest with ties to even.
Extended roundPack(bool negative, int exponent, UInt128 value, bool sticky);

// A finite nonzero value as significand * 2^exponent with the significand's top bit set.
struct Unpacked {
    std::uint64_t significand;
    int exponent;
};
Unpacked unpack(Extended value);

} // namespace kestrova::extended_detail
