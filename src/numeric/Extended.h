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
