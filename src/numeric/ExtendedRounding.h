#pragma once
// Shared between the arithmetic and the decimal conversion of Extended; not for other users.

#include "numeric/Extended.h"

namespace kestrova::extended_detail {

// A finite nonzero value as significand * 2^exponent with the significand's top bit set.
struct Unpacked {
    std::uint64_t significand;
    int exponent;
};
Unpacked unpack(Extended value);

} // namespace kestrova::extended_detail
