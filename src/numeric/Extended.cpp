/*
 * Arithmetic, ordering and double conversion for an 80-bit extended value held as a 16-bit
 * sign-and-exponent field and a 64-bit significand with an explicit integer bit. Finite operands
 * pass through unpack, which gives every nonzero value a significand with bit 63 set and a
 * matching exponent. Each operation then works on exact 128-bit integers and hands sign, exponent,
 * result and a sticky flag to roundPack. NaNs, infinities and zeros are settled first, NaN
 * operands through propagateNaN.
 */
#include "numeric/Extended.h"

#include "numeric/ExtendedRounding.h"

#include <bit>
#include <cstring>

namespace kestrova {

namespace {

using u128 = extended_detail::UInt128;
using i128 = extended_detail::Int128;

// The integer bit sits at bit 63, hence the 63 in kFieldToScale: 1.0 has field 16383 and
// significand 2^63, and 2^63 * 2^(16383 - 16446) = 1.
constexpr int kBias = 16383;
// A finite value is significand * 2^(field - kFieldToScale), with field 1 for subnormals.
constexpr int kFieldToScale = kBias + 63;
constexpr std::uint16_t kSignMask = 0x8000;

std::uint16_t signOf(bool negative) {
    return negative ? kSignMask : 0;
}

Extended zero(bool negative) {
    return Extended::fromBits(signOf(negative), 0);
}

} // namespace

namespace extended_detail {

Unpacked unpack(Extended value) {
    const int field = value.exponentField();
    const std::uint64_t significand = value.significand();
    if (field != 0)
        return {significand, field - kFieldToScale};
    // A subnormal is shifted until its leading one reaches bit 63, and the exponent falls by the
    // same count: significand 1 shifts by 63 and still stands for 2^-16445.
    const int shift = std::countl_zero(significand);
    return {significand << shift, 1 - kFieldToScale - shift};
}

} // namespace extended_detail

namespace {

using extended_detail::unpack;
using extended_detail::Unpacked;

bool isSignalling(Extended nan) {
    return (nan.significand() & Extended::kQuietBit) == 0;
}

Extended quieted(Extended nan) {
    return Extended::fromBits(nan.signExponent(), nan.significand() | Extended::kQuietBit);
}

// The x87 choice between NaN operands (at least one of a and b is a NaN).
Extended propagateNaN(Extended a, Extended b) {
    if (!a.isNaN())
        return quieted(b);
    if (!b.isNaN())
        return quieted(a);
    // A signalling NaN loses to a quiet one; between NaNs of one kind the larger significand,
    // quiet bit set, wins, and on a tie a wins unless its sign bit is set.
    if (isSignalling(a) != isSignalling(b))
        return quieted(isSignalling(a) ? b : a);
    const std::uint64_t sa = a.significand() | Extended::kQuietBit;
    const std::uint64_t sb = b.significand() | Extended::kQuietBit;
    if (sa != sb)
        return quieted(sa > sb ? a : b);
    return quieted(a.signBit() ? b : a);
}

} // namespace

namespace {

using extended_detail::roundPack;

Extended addMagnitudes(Extended a, Extended b, bool subtract) {
    // The operands are finite; b's sign already accounts for subtraction.
    const bool signA = a.signBit();
    const bool signB = b.signBit() != subtract;
    // Two zeros give -0 only when both are negative; a zero a yields b with its effective sign.
    if (a.isZero() || b.isZero()) {
        if (a.isZero() && b.isZero())
            return zero(signA && signB);
        if (a.isZero())
            return Extended::fromBits(static_cast<std::uint16_t>(signOf(signB) | b.exponentField()),
                                      b.significand());
        return a;
    }
    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    bool sign = signA;
    bool otherSign = signB;
    // x is made the larger magnitude, so large - small cannot wrap and the result takes x's sign.
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand)) {
        std::swap(x, y);
        std::swap(sign, otherSign);
    }
    const int distance = x.exponent - y.exponent;
    // 63 guard bits below the larger operand's last bit and one bit above for the carry.
    const u128 large = u128{x.significand} << 63;
    u128 small = 0;
    // At a distance of 127 or more nothing of y survives the shift; a lone sticky bit still steers
    // rounding.
    if (distance < 127) {
        const u128 shifted = u128{y.significand} << 63;
        small = shifted >> distance;
        if ((small << distance) != shifted)
            small |= 1; // a dropped bit, kept as a sticky bit far below the rounding point
    } else {
        small = 1;
    }
    if (sign == otherSign)
        return roundPack(sign, x.exponent - 63, large + small, false);
    const u128 difference = large - small;
    if (difference == 0)
        return zero(false);
    return roundPack(sign, x.exponent - 63, difference, false);
}

Extended addOrSubtract(Extended a, Extended b, bool subtract) {
    if (a.isFinite() && b.isFinite())
        return addMagnitudes(a, b, subtract);
    if (a.isNaN() || b.isNaN())
        return propagateNaN(a, b);
    if (a.isInfinite() && b.isInfinite()) {
        // Infinities of opposite effective sign, as inf - inf, are invalid; otherwise the infinite
        // operand is the result, negated when it is a subtracted b.
        if (a.signBit() != (b.signBit() != subtract))
            return Extended::indefinite();
        return a;
    }
    if (a.isInfinite())
        return a;
    return subtract ? -b : b;
}

} // namespace

Extended operator+(Extended a, Extended b) {
    return addOrSubtract(a, b, false);
}

Extended operator-(Extended a, Extended b) {
    return addOrSubtract(a, b, true);
}

Extended operator*(Extended a, Extended b) {
    const bool sign = a.signBit() != b.signBit();
    if (!a.isFinite() || !b.isFinite()) {
        if (a.isNaN() || b.isNaN())
            return propagateNaN(a, b);
        // One operand is infinite here, so multiplying it by zero is invalid.
        if (a.isZero() || b.isZero())
            return Extended::indefinite();
        return Extended::infinity(sign);
    }
    if (a.isZero() || b.isZero())
        return zero(sign);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // The 64-bit significands multiply exactly into 128 bits and the exponents add.
    return roundPack(sign, x.exponent + y.exponent, u128{x.significand} * y.significand, false);
}

Extended operator/(Extended a, Extended b) {
    const bool sign = a.signBit() != b.signBit();
    if (!a.isFinite() || !b.isFinite()) {
        if (a.isNaN() || b.isNaN())
            return propagateNaN(a, b);
        if (a.isInfinite() && b.isInfinite())
            return Extended::indefinite();
        return a.isInfinite() ? Extended::infinity(sign) : zero(sign);
    }
    if (b.isZero())
        return a.isZero() ? Extended::indefinite() : Extended::infinity(sign);
    if (a.isZero())
        return zero(sign);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // The dividend is shifted so that the first quotient has exactly 64 bits; a second step
    // gives 64 more, and the remainder after it the sticky bit.
    const int shift = x.significand >= y.significand ? 63 : 64;
    // For 1/2 both significands are 2^63, with exponents -63 and -62; shift 63 gives high 2^63,
    // low 0 and exponent -128, so 2^127 * 2^-128 = 0.5.
    const u128 dividend = u128{x.significand} << shift;
    const auto high = static_cast<std::uint64_t>(dividend / y.significand);
    const auto rest = static_cast<std::uint64_t>(dividend % y.significand);
    // rest is below y, so this quotient fits 64 bits.
    const u128 next = u128{rest} << 64;
    const auto low = static_cast<std::uint64_t>(next / y.significand);
    const bool sticky = next % y.significand != 0;
    return roundPack(sign, x.exponent - y.exponent - shift - 64, (u128{high} << 64) | low, sticky);
}

std::partial_ordering operator<=>(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN())
        return std::partial_ordering::unordered;
    if (a.isZero() && b.isZero())
        return std::partial_ordering::equivalent;
    // Sign, then field, then significand order the canonical encodings by magnitude.
    const auto key = [](Extended v) {
        const u128 magnitude =
            (u128{static_cast<std::uint64_t>(v.exponentField())} << 64) | v.significand();
        // A magnitude under 2^80 negates in i128 without overflow, so negative keys fall below
        // positive ones in reverse magnitude order.
        return v.signBit() ? -static_cast<i128>(magnitude) : static_cast<i128>(magnitude);
    };
    const i128 ka = key(a);
    const i128 kb = key(b);
    if (ka < kb)
        return std::partial_ordering::less;
    if (ka > kb)
        return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

Extended::Extended(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // An infinity keeps only the integer bit; a NaN's payload moves up 11 bits beside the quiet
    // bit.
    if (field == 0x7ff) {
        // A NaN keeps its payload, quieted, as loading it onto the x87 stack does.
        const std::uint64_t significand =
            fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | (fraction << 11);
        *this = fromBits(signOf(negative) | kMaxExponentField, significand);
        return;
    }
    if (field == 0 && fraction == 0) {
        *this = zero(negative);
        return;
    }
    // The hidden bit becomes bit 63 (52 + 11); a subnormal's top one is shifted there: fraction 1
    // gives 2^63 * 2^(1 - 1023 - 52 - 63) = 2^-1074, which is normal in the extended range.
    const Unpacked x = field != 0 ? Unpacked{kIntegerBit | (fraction << 11), field - 1023 - 63}
                                  : Unpacked{fraction << std::countl_zero(fraction),
                                             1 - 1023 - 52 - std::countl_zero(fraction)};
    *this = fromBits(static_cast<std::uint16_t>(signOf(negative) | (x.exponent + kFieldToScale)),
                     x.significand);
}

Extended::operator double() const {
    const bool negative = signBit();
    std::uint64_t bits = std::uint64_t{negative} << 63;
    // The payload's top 52 bits below the integer bit are kept and bit 51 is set, so the double is
    // a quiet NaN.
    if (isNaN()) {
        bits |= (std::uint64_t{0x7ff} << 52) | (std::uint64_t{1} << 51) |
                ((m_significand >> 11) & ((std::uint64_t{1} << 52) - 1));
    } else if (isInfinite()) {
        bits |= std::uint64_t{0x7ff} << 52;
    } else if (!isZero()) {
        const Unpacked x = unpack(*this);
        // The double's field when the value stays normal: the exponent of the integer bit.
        const int field = x.exponent + 63 + 1023;
        // Bits of the extended significand below the double's last kept bit.
        const int drop = field >= 1 ? 11 : 11 + 1 - field;
        // For 1.0, exponent -63 gives field 1023; below field 1 one more bit drops per step, so
        // field 0 drops 12.
        std::uint64_t kept = 0;
        bool up = false;
        if (drop < 64) {
            kept = x.significand >> drop;
            const std::uint64_t rest = x.significand & ((std::uint64_t{1} << drop) - 1);
            const std::uint64_t half = std::uint64_t{1} << (drop - 1);
            // Round to nearest, a tie to even.
            up = rest > half || (rest == half && (kept & 1) != 0);
        } else if (drop == 64) {
            // At drop 64, half is the integer bit itself, so only a larger significand reaches the
            // smallest subnormal; beyond 64 the result is a signed zero.
            up = x.significand > kIntegerBit;
        }
        if (up)
            ++kept;
        if (field >= 1) {
            // kept holds the integer bit at 52; a carry moves it to 53.
            int resultField = field;
            if ((kept >> 53) != 0) {
                kept >>= 1;
                ++resultField;
            }
            // A field of 0x7ff or more overflows to signed infinity.
            if (resultField >= 0x7ff)
                bits |= std::uint64_t{0x7ff} << 52;
            else
                bits |= (static_cast<std::uint64_t>(resultField) << 52) |
                        (kept & ((std::uint64_t{1} << 52) - 1));
        } else {
            // A subnormal; a carry into bit 52 lands in the field as the smallest normal.
            bits |= kept;
        }
    }
    double result = 0;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

} // namespace kestrova
