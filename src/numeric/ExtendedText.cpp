// Exact decimal text of Extended values, both ways. Every finite binary value has a finite
// decimal expansion, so the text side writes all of its digits and rounds that digit string;
// the reading side divides two exact integers. Both need integers of up to about 40 000 bits
// (the smallest subnormal is 2^-16445), kept here as plain little-endian 32-bit limbs.

#include "numeric/Extended.h"
#include "numeric/ExtendedRounding.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace kestrova {

namespace {

// An arbitrary-size unsigned integer in 32-bit limbs, lowest first; every operation leaves the top
// limb nonzero, so zero is the empty vector and the limb count orders magnitudes.
class BigUnsigned {
public:
    // Splits the value into limbs from the low end; zero pushes none.
    explicit BigUnsigned(std::uint64_t value = 0) {
        while (value != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    bool isZero() const { return m_limbs.empty(); }

    // Callers keep the value within 128 bits (at most four limbs); higher limbs would be shifted
    // out.
    extended_detail::UInt128 toU128() const {
        extended_detail::UInt128 value = 0;
        for (std::size_t i = m_limbs.size(); i-- > 0;)
            value = (value << 32) | m_limbs[i];
        return value;
    }

    // Trimmed limbs make two or fewer mean a value below 2^64.
    bool fitsU64() const { return m_limbs.size() <= 2; }
    std::uint64_t toU64() const {
        std::uint64_t value = 0;
        for (std::size_t i = m_limbs.size(); i-- > 0;)
            value = (value << 32) | m_limbs[i];
        return value;
    }

    // Computes *this * factor + addend; the largest product plus carry, (2^32-1)^2 + 2^32-1, still
    // fits 64 bits, and an empty (zero) value just becomes addend, which is how fromDecimal builds
    // its numerator digit by digit.
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        // Schoolbook division from the top limb: the running remainder stays below divisor, so
        // each partial quotient fits one limb.
        std::uint64_t rest = 0;
        for (std::size_t i = m_limbs.size(); i-- > 0;) {
            const std::uint64_t current = (rest << 32) | m_limbs[i];
            m_limbs[i] = static_cast<std::uint32_t>(current / divisor);
            rest = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    void multiplyByPowerOf5(int exponent) {
        constexpr std::uint32_t kFive13 = 1220703125; // 5^13, the largest that fits 32 bits
        // For an exponent of 30 this is two multiplications by 5^13 and one by 5^4 = 625; an
        // exponent of 0 multiplies by 1.
        for (; exponent >= 13; exponent -= 13)
            multiplyAdd(kFive13, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 5;
        multiplyAdd(rest, 0);
    }

    void multiplyByPowerOf10(int exponent) {
        // 10^e is 5^e * 2^e, so the power of two costs only a shift.
        multiplyByPowerOf5(exponent);
        shiftLeft(exponent);
    }

    void shiftLeft(int bits) {
        if (isZero() || bits == 0)
            return;
        // Whole limbs are inserted at the low end; the partial shift is done apart and only when
        // nonzero, since shifting a 32-bit limb right by 32 would be undefined.
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const int rest = bits % 32;
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0)
                m_limbs.push_back(carry);
        }
        m_limbs.insert(m_limbs.begin(), limbs, 0);
    }

    void shiftRightOne() {
        // Each limb takes the low bit of the limb above it as its new top bit; trim then drops a
        // top limb that became zero.
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            const std::uint32_t high = i + 1 < m_limbs.size() ? m_limbs[i + 1] << 31 : 0;
            m_limbs[i] = (m_limbs[i] >> 1) | high;
        }
        trim();
    }

    int bitLength() const {
        if (isZero())
            return 0;
        // Limbs {0, 1} give 64 - 31 = 33 bits.
        return static_cast<int>(m_limbs.size() * 32) - std::countl_zero(m_limbs.back());
    }

    friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
        // Valid only because both sides are trimmed: more limbs means a larger value; equal counts
        // compare from the top limb down.
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;)
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        return 0;
    }

    // Needs *this >= other.
    void subtract(const BigUnsigned& other) {
        // Borrows ripple up from the low limb; a negative limb difference is brought back into
        // range by adding 2^32.
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t current = std::int64_t{m_limbs[i]} - borrow -
                                   (i < other.m_limbs.size() ? std::int64_t{other.m_limbs[i]} : 0);
            borrow = current < 0 ? 1 : 0;
            if (current < 0)
                current += std::int64_t{1} << 32;
            m_limbs[i] = static_cast<std::uint32_t>(current);
        }
        trim();
    }

    // The decimal digits, most significant first ("0" for zero).
    std::string decimal() const {
        // Larger values are peeled nine digits at a time by dividing by 10^9; each chunk is
        // written as exactly nine digits, lowest first, so inner zeros survive, and the surplus
        // zeros of the top chunk end up at the back of reversed and are dropped before reversing.
        if (fitsU64())
            return std::to_string(toU64());
        BigUnsigned rest = *this;
        std::string reversed;
        while (!rest.isZero()) {
            std::uint32_t chunk = rest.divide(1000000000);
            for (int i = 0; i < 9; ++i) {
                reversed += static_cast<char>('0' + chunk % 10);
                chunk /= 10;
            }
        }
        while (reversed.size() > 1 && reversed.back() == '0')
            reversed.pop_back();
        return {reversed.rbegin(), reversed.rend()};
    }

private:
    void trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    // Little-endian limbs with a nonzero top limb; empty for zero.
    std::vector<std::uint32_t> m_limbs;
};

// A finite nonzero magnitude exactly as digits * 10^-scale.
struct ExactDecimal {
    // digits has no leading zero; with scale 0 it may end in zeros (the integer 10 is "10"), with
    // scale above 0 it ends in an odd digit, because an odd number times a power of 5 is odd.
    std::string digits;
    int scale;
};

ExactDecimal exactDecimal(Extended value) {
    auto [significand, exponent] = extended_detail::unpack(value);
    // Stripping trailing zero bits raises the exponent as far as possible, keeping the power of 5
    // and the scale minimal: 0.75 unpacks to 0xC000000000000000 * 2^-64, becomes 3 * 2^-2 and then
    // 3 * 5^2 = 75 with scale 2.
    const int zeros = std::countr_zero(significand);
    significand >>= zeros;
    exponent += zeros;
    BigUnsigned integer(significand);
    if (exponent >= 0) {
        integer.shiftLeft(exponent);
        return {integer.decimal(), 0};
    }
    // m * 2^-k = m * 5^k * 10^-k
    integer.multiplyByPowerOf5(-exponent);
    return {integer.decimal(), -exponent};
}

// Keeps the first keep digits (keep >= 0), rounded to nearest with ties to even on all the
// dropped ones. A carry out of the first digit makes the result one digit longer.
std::string roundedDigits(const std::string& digits, std::size_t keep) {
    // Keeping more digits than there are is exact: zeros are appended.
    if (keep >= digits.size())
        return digits + std::string(keep - digits.size(), '0');
    std::string kept = digits.substr(0, keep);
    // The first dropped digit decides; a '5' followed only by zeros is a tie, broken toward an
    // even last kept digit: "1250" kept to two digits gives "12", "1350" gives "14".
    const char first = digits[keep];
    const bool restNonzero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    // With keep 0 there is no last digit, so a tie rounds down: "5" gives the empty string while
    // "6" gives "1".
    const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
    const bool up = first > '5' || (first == '5' && (restNonzero || lastOdd));
    if (!up)
        return kept;
    // Nines turn to zeros while the carry moves left; "996" kept to two digits becomes "100".
    for (std::size_t i = kept.size(); i-- > 0;) {
        if (kept[i] != '9') {
            ++kept[i];
            return kept;
        }
        kept[i] = '0';
    }
    kept.insert(kept.begin(), '1');
    return kept;
}

std::string specialText(Extended value) {
    // The sign comes from the sign bit alone, so the indefinite NaN prints as "-nan".
    const std::string sign = value.signBit() ? "-" : "";
    return sign + (value.isNaN() ? "nan" : "inf");
}

bool startsWithNoCase(const char* first, const char* last, std::string_view word) {
    // Folds only ASCII capitals, so word must be lower case; a text shorter than word never
    // matches.
    if (last - first < static_cast<std::ptrdiff_t>(word.size()))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = first[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal exponents beyond these give zero or infinity whatever the digits.
constexpr int kNoLeadingDigitAbove = 4932;  // the largest finite value is 1.19E4932
constexpr int kNoLeadingDigitBelow = -4952; // half the smallest subnormal is 1.8E-4951

// digits (no leading zero) * 10^exponent, correctly rounded.
Extended fromDecimal(bool negative, const std::string& digits, int exponent) {
    // Forms the exact quotient of two BigUnsigned values and rounds it once through roundPack,
    // with the division remainder as the sticky flag.
    BigUnsigned numerator;
    for (const char c : digits)
        numerator.multiplyAdd(10, static_cast<std::uint32_t>(c - '0'));
    BigUnsigned denominator(1);
    if (exponent >= 0)
        numerator.multiplyByPowerOf10(exponent);
    else
        denominator.multiplyByPowerOf10(-exponent);
    // Scaled so that the quotient has 66 or 67 bits: the 64 kept, a rounding bit and more.
    const int shift = 66 - (numerator.bitLength() - denominator.bitLength());
    // Once the bit lengths differ by exactly 66 the quotient lies between 2^65 and 2^67. For
    // "0.029" (digits "29", exponent -3) the lengths are 5 and 10, so shift is 71 and 29 * 2^71 /
    // 1000 has 66 bits, later scaled by 2^-71.
    if (shift > 0)
        numerator.shiftLeft(shift);
    else
        denominator.shiftLeft(-shift);
    // The denominator then has at most 62 bits, so both fit UInt128 whenever the numerator does.
    if (numerator.bitLength() <= 128) {
        // The usual short texts ("0.029", "30.00"): one 128-bit division.
        const extended_detail::UInt128 n = numerator.toU128();
        const extended_detail::UInt128 d = denominator.toU128();
        return extended_detail::roundPack(negative, -shift, n / d, n % d != 0);
    }
    // Otherwise restoring long division: the divisor starts at denominator * 2^66 and halves each
    // step, giving quotient bits 66 down to 0; the quotient is below 2^67, so no higher bit is
    // needed, and any leftover numerator makes the result sticky.
    denominator.shiftLeft(66);
    extended_detail::UInt128 quotient = 0;
    for (int bit = 66; bit >= 0; --bit) {
        if (compare(numerator, denominator) >= 0) {
            numerator.subtract(denominator);
            quotient |= extended_detail::UInt128{1} << bit;
        }
        denominator.shiftRightOne();
    }
    return extended_detail::roundPack(negative, -shift, quotient, !numerator.isZero());
}

} // namespace

std::string scientificText(Extended value, int precision) {
    if (!value.isFinite())
        return specialText(value);
    // precision must not be negative: one digit before the point and precision after it.
    const auto keep = static_cast<std::size_t>(precision) + 1;
    std::string digits(keep, '0');
    int exponent = 0;
    // Zero keeps all-zero digits and exponent 0, so -0 at precision 3 prints "-0.000e+00".
    if (!value.isZero()) {
        const ExactDecimal exact = exactDecimal(value);
        // The power of ten of the first digit: 0.75 gives "75" with scale 2, so -1; at precision 0
        // the tie rounds 7 up to the even 8, giving "8e-01".
        exponent = static_cast<int>(exact.digits.size()) - 1 - exact.scale;
        digits = roundedDigits(exact.digits, keep);
        // A carry such as "996" to "100" adds a digit: the extra zero goes and the exponent grows
        // by one.
        if (digits.size() > keep) {
            digits.pop_back();
            ++exponent;
        }
    }
    std::string text = value.signBit() ? "-" : "";
    text += digits[0];
    if (precision > 0) {
        text += '.';
        text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent always has at least two digits, as printf writes it.
    if (magnitude < 10)
        text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string fixedText(Extended value, int precision) {
    if (!value.isFinite())
        return specialText(value);
    const auto decimals = static_cast<std::size_t>(precision);
    // The value times 10^precision, rounded to an integer.
    std::string scaled = "0";
    // Below 16^-(precision + 2) the value rounds to zero; spared its thousands of digits.
    if (!value.isZero() && extended_detail::unpack(value).exponent + 64 >= -4 * (precision + 2)) {
        // The value lies below 2^(exponent + 64), so the guard skips values under 2^(-4(precision
        // + 2)); at precision 2 anything below 2^-16 gives "0.00" without expanding its digits.
        const ExactDecimal exact = exactDecimal(value);
        // When scale is at most precision the digits are exact at this precision and need only
        // zeros appended.
        if (precision >= exact.scale) {
            scaled =
                exact.digits + std::string(static_cast<std::size_t>(precision - exact.scale), '0');
        } else {
            const auto dropped = static_cast<std::size_t>(exact.scale - precision);
            if (dropped <= exact.digits.size()) {
                // 0.75 at precision 1 drops one digit and "75" rounds to "8"; 0.5 at precision 0
                // rounds "5" to the empty string by ties to even, which becomes "0".
                scaled = roundedDigits(exact.digits, exact.digits.size() - dropped);
                if (scaled.empty())
                    scaled.assign(1, '0');
            }
            // More digits dropped than there are: below a tenth of the last place, so 0.
        }
    }
    // Left zeros give at least one digit before the point: "8" with one decimal becomes "08" and
    // then "0.8".
    if (scaled.size() < decimals + 1)
        scaled.insert(0, decimals + 1 - scaled.size(), '0');
    // The sign bit is written even when the value rounded to zero, so -0.4 at precision 0 gives
    // "-0".
    std::string text = value.signBit() ? "-" : "";
    text.append(scaled, 0, scaled.size() - decimals);
    if (precision > 0) {
        text += '.';
        text.append(scaled, scaled.size() - decimals);
    }
    return text;
}

std::to_chars_result to_chars(char* first, char* last, Extended value, std::chars_format format,
                              int precision) {
    std::string text;
    // Any other format returns invalid_argument with ptr at last.
    if (format == std::chars_format::scientific)
        text = scientificText(value, precision);
    else if (format == std::chars_format::fixed)
        text = fixedText(value, precision);
    else
        return {last, std::errc::invalid_argument};
    // A text longer than the buffer writes nothing; no terminating zero is ever written.
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

std::from_chars_result from_chars(const char* first, const char* last, Extended& value) {
    const char* p = first;
    // Only '-' is accepted as a sign; a lone "-" reads no digits and fails.
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    if (startsWithNoCase(p, last, "inf")) {
        // "infinity" is consumed whole when present, otherwise only its first three letters.
        p += startsWithNoCase(p, last, "infinity") ? 8 : 3;
        value = Extended::infinity(negative);
        return {p, std::errc{}};
    }
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        // An optional "(chars)" is read; the value is the default quiet NaN all the same.
        if (p != last && *p == '(') {
            const char* close = p + 1;
            while (close != last &&
                   (isDigit(*close) || *close == '_' || (*close >= 'a' && *close <= 'z') ||
                    (*close >= 'A' && *close <= 'Z')))
                ++close;
            // An unclosed parenthesis is left unread after "nan".
            if (close != last && *close == ')')
                p = close + 1;
        }
        // Built positive and negated, so "-nan" differs only in the sign bit.
        const Extended nan =
            Extended::fromBits(0x7fff, Extended::kIntegerBit | Extended::kQuietBit);
        value = negative ? -nan : nan;
        return {p, std::errc{}};
    }

    // Significant digits without leading and trailing zeros, and the power of ten of the last.
    std::string digits;
    long long exponent = 0;
    std::size_t mantissaDigits = 0;
    long long trailingZeros = 0;
    // After the point each digit lowers exponent by one; zeros after a nonzero digit wait in
    // trailingZeros and are written only when a later nonzero digit follows, while leading zeros
    // are dropped outright. "30.00" leaves digits "3", exponent -2 and three waiting zeros, which
    // added back to the exponent give 3 * 10^1.
    const auto take = [&](char c, bool afterPoint) {
        ++mantissaDigits;
        if (afterPoint)
            --exponent;
        if (c == '0') {
            if (!digits.empty())
                ++trailingZeros;
            return;
        }
        digits.append(static_cast<std::size_t>(trailingZeros), '0');
        trailingZeros = 0;
        digits += c;
    };
    for (; p != last && isDigit(*p); ++p)
        take(*p, false);
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p)
            take(*p, true);
    }
    // Without a mantissa digit nothing is read: ptr is first and value is left unchanged.
    if (mantissaDigits == 0)
        return {first, std::errc::invalid_argument};
    exponent += trailingZeros;
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent is consumed only if a digit follows the optional sign, so "1e" reads 1 and
        // stops at the 'e'.
        const char* q = p + 1;
        const bool negativeExponent = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+'))
            ++q;
        if (q != last && isDigit(*q)) {
            long long written = 0;
            for (; q != last && isDigit(*q); ++q)
                written = std::min(written * 10 + (*q - '0'), 1'000'000'000'000LL);
            exponent += negativeExponent ? -written : written;
            p = q;
        }
    }

    // Only zeros were read: a signed zero.
    if (digits.empty()) {
        value = Extended::fromBits(negative ? 0x8000 : 0, 0);
        return {p, std::errc{}};
    }
    // The power of ten of the first significant digit: "0.029" gives -3 + 2 - 1 = -2.
    const long long leading = exponent + static_cast<long long>(digits.size()) - 1;
    if (leading > kNoLeadingDigitAbove) {
        value = Extended::infinity(negative);
        return {p, std::errc::result_out_of_range};
    }
    // Below the range the result is a signed zero with no error.
    if (leading < kNoLeadingDigitBelow) {
        value = Extended::fromBits(negative ? 0x8000 : 0, 0);
        return {p, std::errc{}};
    }
    value = fromDecimal(negative, digits, static_cast<int>(exponent));
    // Rounding can still overflow when the leading digit sits at the top of the range, so that
    // infinity is also reported as out of range.
    if (value.isInfinite())
        return {p, std::errc::result_out_of_range};
    return {p, std::errc{}};
}

} // namespace kestrova
