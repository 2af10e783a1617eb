#pragma once
// A portable value of the x87 80-bit extended format, for machines whose long double is
// something else (a 128-bit software type on ARM64 Linux, a plain double with MSVC and on
// Apple's ARM machines).
//
// The value is held in the format's own bits: a 64-bit significand with an explicit integer
// bit and a 15-bit exponent biased by 16383, plus the sign. Every operation rounds its exact
// result once, to nearest with ties to even, and gives the bits an x87 unit with its default
// control word (64-bit precision, all exceptions masked) gives: subnormal results, signed
// zeros, infinities on overflow, and for an invalid operation (0 / 0, inf - inf, 0 * inf) the
// negative quiet NaN "real indefinite". A NaN operand comes back quieted; of two NaN operands
// the quiet one wins over a signalling one, then the one with the larger significand, then
// the positive one.
//
// Only what the depth-of-field computation and its number texts use is here: + - * /,
// negation, comparison (a NaN is unordered), fabs and the classification, exact conversion
// from integers and from double, rounding to double, and exact decimal text both ways.

#include <bit>
#include <charconv>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

class Extended {
public:
    // The exponent field's largest value, used by infinities and NaNs.
    static constexpr std::uint16_t kMaxExponentField = 0x7fff;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    constexpr Extended() = default; // +0

    // Every 64-bit integer fits the significand, so these are exact.
    template <std::signed_integral T>
    constexpr Extended(T value) { // NOLINT(google-explicit-constructor): as long double
        *this = fromMagnitude(value < 0, value < 0 ? ~static_cast<std::uint64_t>(value) + 1
                                                   : static_cast<std::uint64_t>(value));
    }
    template <std::unsigned_integral T>
    constexpr Extended(T value) { // NOLINT(google-explicit-constructor)
        *this = fromMagnitude(false, value);
    }
    Extended(double value); // NOLINT(google-explicit-constructor): exact, as long double
    Extended(float value) : Extended(static_cast<double>(value)) {}
    // A long double literal would silently lose its extra digits on the way through double.
    Extended(long double) = delete;

    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Extended result;
        result.m_signExponent = signExponent;
        result.m_significand = significand;
        return result;
    }
    constexpr std::uint16_t signExponent() const { return m_signExponent; }
    constexpr std::uint64_t significand() const { return m_significand; }

    static constexpr Extended infinity(bool negative = false) {
        return fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | kMaxExponentField),
                        kIntegerBit);
    }
    // The NaN an invalid operation gives.
    static constexpr Extended indefinite() {
        return fromBits(0x8000 | kMaxExponentField, kIntegerBit | kQuietBit);
    }

    // Rounded to nearest, ties to even, with double's subnormals and overflow to infinity.
    explicit operator double() const;

    constexpr bool signBit() const { return (m_signExponent & 0x8000) != 0; }
    constexpr int exponentField() const { return m_signExponent & kMaxExponentField; }
    constexpr bool isNaN() const {
        return exponentField() == kMaxExponentField && (m_significand << 1) != 0;
    }
    constexpr bool isInfinite() const {
        return exponentField() == kMaxExponentField && (m_significand << 1) == 0;
    }
    constexpr bool isFinite() const { return exponentField() != kMaxExponentField; }
    constexpr bool isZero() const { return exponentField() == 0 && m_significand == 0; }

    constexpr Extended operator-() const {
        return fromBits(static_cast<std::uint16_t>(m_signExponent ^ 0x8000), m_significand);
    }
    constexpr Extended operator+() const { return *this; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    // +0 equals -0; a NaN is unordered, so only != holds for it.
    friend std::partial_ordering operator<=>(Extended a, Extended b);
    friend bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }

private:
    static constexpr Extended fromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0)
            return fromBits(negative ? 0x8000 : 0, 0);
        int shift = 0;
        while ((magnitude & kIntegerBit) == 0) {
            magnitude <<= 1;
            ++shift;
        }
        return fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - shift)),
                        magnitude);
    }

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

namespace extended_detail {

// GCC and Clang provide these on every 64-bit target (x86-64 and ARM64 included).
__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

// value * 2^exponent (value nonzero; sticky: nonzero bits below value were dropped) rounded
// to the extended format, to nearest with ties to even.
constexpr Extended roundPack(bool negative, int exponent, UInt128 value, bool sticky) {
    const int lead = value >> 64 != 0 ? std::countl_zero(static_cast<std::uint64_t>(value >> 64))
                                      : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
    value <<= lead;
    exponent -= lead;
    // Now value's top bit is the integer bit: the field is the exponent of that bit, biased.
    const int field = exponent + 127 + 16383;
    if (field >= 1) {
        auto high = static_cast<std::uint64_t>(value >> 64);
        const auto low = static_cast<std::uint64_t>(value);
        constexpr std::uint64_t half = std::uint64_t{1} << 63;
        const bool up = low > half || (low == half && (sticky || (high & 1) != 0));
        int resultField = field;
        if (up && ++high == 0) {
            high = Extended::kIntegerBit;
            ++resultField;
        }
        if (resultField >= Extended::kMaxExponentField)
            return Extended::infinity(negative);
        return Extended::fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | resultField),
                                  high);
    }
    // Subnormal: the significand counts units of 2^(1 - (16383 + 63)).
    const int shift = 1 - (16383 + 63) - exponent; // at least 65
    if (shift > 128)
        return Extended::fromBits(negative ? 0x8000 : 0, 0); // below half the smallest subnormal
    std::uint64_t kept = 0;
    bool up = false;
    if (shift == 128) {
        constexpr UInt128 half = UInt128{1} << 127;
        up = value > half || (value == half && sticky);
    } else {
        kept = static_cast<std::uint64_t>(value >> shift);
        const UInt128 rest = value & ((UInt128{1} << shift) - 1);
        const UInt128 half = UInt128{1} << (shift - 1);
        up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    }
    if (up)
        ++kept;
    // A carry into the integer bit makes it the smallest normal number.
    const int carried = (kept & Extended::kIntegerBit) != 0 ? 1 : 0;
    return Extended::fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | carried), kept);
}

// Reached only by a text that decimalConstant cannot read: stops the compilation.
void notAShortDecimalConstant();

// A short decimal constant ("0.029", "-0.00328083989501", "1000") read at compile time,
// correctly rounded: at most 19 digits, at most 18 of them after the point, no exponent.
consteval Extended decimalConstant(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9' || ++count > 19)
            notAShortDecimalConstant();
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (point)
            ++decimals;
    }
    if (count == 0 || decimals > 18)
        notAShortDecimalConstant();
    if (digits == 0)
        return Extended::fromBits(negative ? 0x8000 : 0, 0);
    std::uint64_t denominator = 1;
    for (int d = 0; d < decimals; ++d)
        denominator *= 10;
    // The quotient gets 66 or 67 bits: the 64 kept, a rounding bit and one more.
    const int shift = 66 - (static_cast<int>(std::bit_width(digits)) -
                            static_cast<int>(std::bit_width(denominator)));
    const UInt128 numerator = UInt128{digits} << shift;
    return roundPack(negative, -shift, numerator / denominator, numerator % denominator != 0);
}

} // namespace extended_detail

constexpr Extended fabs(Extended value) {
    return Extended::fromBits(value.signExponent() & Extended::kMaxExponentField,
                              value.significand());
}
constexpr bool isnan(Extended value) {
    return value.isNaN();
}
constexpr bool isinf(Extended value) {
    return value.isInfinite();
}
constexpr bool isfinite(Extended value) {
    return value.isFinite();
}
constexpr bool signbit(Extended value) {
    return value.signBit();
}

// As std::to_chars(long double, format, precision) and printf's "%.*Le" / "%.*Lf" give them on
// x86-64: the exact binary value rounded to nearest, ties to even, with "inf", "-inf", "nan"
// and "-nan". Only std::chars_format::scientific and std::chars_format::fixed are supported;
// value_too_large when the text does not fit.
std::to_chars_result to_chars(char* first, char* last, Extended value, std::chars_format format,
                              int precision);
std::string scientificText(Extended value, int precision);
std::string fixedText(Extended value, int precision);

// Reads a decimal number as std::from_chars(long double) does (optional '-', digits with an
// optional '.', an optional exponent; "inf", "infinity" and "nan" in any case), correctly
// rounded. Unlike std::from_chars the value is always written when a number was read: a
// number beyond the range gives an infinity and result_out_of_range, one below it zero or a
// subnormal, as strtold does.
std::from_chars_result from_chars(const char* first, const char* last, Extended& value);

} // namespace kestrova
