// The portable extended type against the x87 unit, bit for bit: every operation the
// depth-of-field arithmetic and its texts use, over millions of operands from several
// distributions (uniform bit patterns, clustered exponents that make sums cancel, subnormals,
// values near overflow, constructed exact ties, special values). NaN results are compared
// with their sign and payload too.
//
// The number of operands per operation is KESTROVA_EXTENDED_OPERANDS when set, else a
// million in an optimised build and a tenth of that in a debug or sanitizer build (a fiftieth
// for the decimal texts); the counts are printed. The fixed table at the end needs no x87 unit and
// runs everywhere.

#include "numeric/Real.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

using kestrova::Extended;

namespace {

constexpr int kBias = 16383;
constexpr int kMaxField = 0x7fff;

std::string bitsText(Extended value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, value.signExponent(), value.significand());
    return text;
}

// The comparison needs the x87 unit; where long double is something else only the fixed tables
// at the end run.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384

std::size_t operandCount() {
    if (const char* text = std::getenv("KESTROVA_EXTENDED_OPERANDS"))
        return static_cast<std::size_t>(std::strtoull(text, nullptr, 10));
#ifdef NDEBUG
    return 1'000'000;
#else
    return 100'000;
#endif
}

// The decimal texts cost far more per operand without optimisation: a debug or sanitizer
// build checks a fifth as many unless the count is given.
std::size_t textOperandCount() {
#ifdef NDEBUG
    return operandCount();
#else
    return std::getenv("KESTROVA_EXTENDED_OPERANDS") ? operandCount() : operandCount() / 5;
#endif
}

// Collects the first few mismatches of one operation and reports them with their operands.
class Mismatches {
public:
    explicit Mismatches(std::string operation) : m_operation(std::move(operation)) {}
    void add(const std::string& description) {
        if (m_count++ < 8)
            m_examples += "\n  " + description;
    }
    ~Mismatches() {
        std::printf("[ counts   ] %-28s %10zu operands\n", m_operation.c_str(), m_checked);
        EXPECT_EQ(m_count, 0u) << m_operation << ":" << m_examples;
    }
    void checked() { ++m_checked; }

private:
    std::string m_operation;
    std::string m_examples;
    std::size_t m_count = 0;
    std::size_t m_checked = 0;
};

// Random operands. Every encoding made is canonical: the integer bit is set exactly when the
// exponent field is not zero (the x87 unit refuses the other encodings as invalid).
class Operands {
public:
    std::uint64_t bits() { return m_random(); }
    std::uint64_t below(std::uint64_t n) { return bits() % n; }
    int fieldAround(int centre, int spread) {
        const int field = centre - spread + static_cast<int>(below(2 * spread + 1));
        return std::clamp(field, 0, kMaxField);
    }

    static Extended make(bool negative, int field, std::uint64_t significand) {
        if (field == 0)
            significand &= ~Extended::kIntegerBit;
        else
            significand |= Extended::kIntegerBit;
        return Extended::fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field),
                                  significand);
    }

    std::uint64_t significand() {
        switch (below(4)) {
        case 0: // a few bits set: short decimals, ties and carries
            return Extended::kIntegerBit | (bits() & bits() & bits() & bits());
        case 1: // a run of ones from some bit down: every addition carries
            return ~std::uint64_t{0} << below(64);
        default:
            return bits();
        }
    }

    Extended special() {
        const bool negative = below(2) == 0;
        switch (below(9)) {
        case 0:
            return make(negative, 0, 0);
        case 1:
            return Extended::infinity(negative);
        case 2: // quiet NaN with a payload
            return make(negative, kMaxField, Extended::kQuietBit | bits());
        case 3: // signalling NaN
            return make(negative, kMaxField, (bits() & ~Extended::kQuietBit) | 1);
        case 4:
            return Extended::indefinite();
        case 5: // the smallest and largest subnormals
            return make(negative, 0, below(2) == 0 ? 1 : ~Extended::kIntegerBit);
        case 6: // the smallest normal
            return make(negative, 1, Extended::kIntegerBit);
        case 7: // the largest finite value
            return make(negative, kMaxField - 1, ~std::uint64_t{0});
        default:
            return make(negative, kBias, Extended::kIntegerBit);
        }
    }

    // A value from one of the distributions.
    Extended any() {
        const bool negative = below(2) == 0;
        switch (below(8)) {
        case 0: // uniform exponent over the whole range
            return make(negative, static_cast<int>(below(kMaxField)), significand());
        case 1: // tiny: subnormals and the smallest normals
            return make(negative, static_cast<int>(below(80)), significand());
        case 2: // near overflow
            return make(negative, kMaxField - 1 - static_cast<int>(below(80)), significand());
        case 3:
            return special();
        case 4: // small integers, as the computation's constants are
            return Extended(static_cast<int>(below(2001)) - 1000);
        case 5: // short dyadic fractions: their decimal texts end in ...5 and tie
            return Extended(static_cast<std::int64_t>(below(1 << 20))) /
                   Extended(std::int64_t{1} << below(24));
        default: // the magnitudes the calculator works with
            return make(negative, fieldAround(kBias, 70), significand());
        }
    }

    // A second operand for a: independent, or close to it so that a subtraction cancels, or
    // shifted against it so that the sum's dropped bits are exactly one half.
    Extended partner(Extended a) {
        const bool negative = below(2) == 0;
        switch (below(4)) {
        case 0: {
            std::uint64_t significand = a.significand();
            significand ^= bits() >> below(64);
            if (below(2) == 0)
                significand = a.significand() + below(5) - 2;
            return make(negative, fieldAround(a.exponentField(), 2), significand);
        }
        case 1: {
            const int distance = static_cast<int>(below(68));
            std::uint64_t significand = bits();
            if (distance > 0 && distance <= 64) {
                const std::uint64_t half = std::uint64_t{1} << (distance - 1);
                significand = (significand & ~(half - 1)) | half;
            }
            return make(negative, std::max(0, a.exponentField() - distance), significand);
        }
        default:
            return any();
        }
    }

    // Two significands whose exact product has 65 or 66 bits with the lowest set: a tie,
    // or next to one. Placed at exponents that sometimes send the product into subnormals.
    std::array<Extended, 2> productTie() {
        const int k = 2 + static_cast<int>(below(62));
        const std::uint64_t x = (bits() >> (64 - k)) | (std::uint64_t{1} << (k - 1)) | 1;
        const int l = 66 - k;
        const std::uint64_t y = (bits() >> (64 - l)) | (std::uint64_t{1} << (l - 1)) | 1;
        const int fieldX = below(2) == 0 ? fieldAround(kBias, 40) : fieldAround(30, 30);
        const int fieldY = fieldAround(kBias - (below(2) == 0 ? 0 : 60), 40);
        return {make(below(2) == 0, fieldX, x << (64 - k)),
                make(below(2) == 0, fieldY, y << (64 - l))};
    }

private:
    std::mt19937_64 m_random{20240611};
};

using kestrova::toExtended;
using kestrova::toLongDouble;

bool sameBits(Extended a, Extended b) {
    return a.signExponent() == b.signExponent() && a.significand() == b.significand();
}

// Hardware results can come back with padding bytes from the stack: only the ten bytes count.
Extended hardware(long double value) {
    return toExtended(value);
}

struct BinaryOperation {
    const char* name;
    Extended (*portable)(Extended, Extended);
    long double (*x87)(long double, long double);
};

const BinaryOperation kOperations[] = {
    {"a + b", [](Extended a, Extended b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {"a - b", [](Extended a, Extended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"a * b", [](Extended a, Extended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"a / b", [](Extended a, Extended b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
};

void checkBinary(const BinaryOperation& operation, Extended a, Extended b, Mismatches& mismatches) {
    const Extended expected = hardware(operation.x87(toLongDouble(a), toLongDouble(b)));
    const Extended actual = operation.portable(a, b);
    mismatches.checked();
    if (!sameBits(actual, expected))
        mismatches.add(bitsText(a) + " " + operation.name + " " + bitsText(b) + ": " +
                       bitsText(actual) + ", x87 " + bitsText(expected));
}

TEST(ExtendedAgainstX87, ArithmeticOverRandomOperandsAndConstructedTies) {
    const std::size_t count = operandCount();
    for (const BinaryOperation& operation : kOperations) {
        Operands operands;
        Mismatches mismatches(operation.name);
        for (std::size_t i = 0; i < count; ++i) {
            const Extended a = operands.any();
            checkBinary(operation, a, operands.partner(a), mismatches);
            // b first: a distribution of the divisor's side too
            const Extended b = operands.any();
            checkBinary(operation, operands.partner(b), b, mismatches);
        }
        // Exact product ties, and products and quotients by powers of two that end as
        // subnormals with a dropped half.
        for (std::size_t i = 0; i < count / 4; ++i) {
            const auto [x, y] = operands.productTie();
            checkBinary(operation, x, y, mismatches);
            const Extended tiny =
                Operands::make(false, static_cast<int>(operands.below(70)), operands.bits() | 1);
            const int shift = static_cast<int>(operands.below(70));
            checkBinary(operation, tiny, Operands::make(false, kBias - shift, 0), mismatches);
            checkBinary(operation, tiny, Operands::make(false, kBias + shift, 0), mismatches);
        }
    }
}

TEST(ExtendedAgainstX87, ComparisonsIncludingUnorderedNaNs) {
    const std::size_t count = operandCount();
    Operands operands;
    Mismatches mismatches("a < <= > >= == != b");
    const auto relations = [](auto a, auto b) {
        return std::array<bool, 6>{a<b, a <= b, a> b, a >= b, a == b, a != b};
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Extended a = operands.any();
        const Extended b = operands.below(8) == 0 ? a : operands.partner(a);
        mismatches.checked();
        if (relations(a, b) != relations(toLongDouble(a), toLongDouble(b)))
            mismatches.add(bitsText(a) + " vs " + bitsText(b));
    }
}

TEST(ExtendedAgainstX87, ConversionsFromIntegersAndDoubleAndToDouble) {
    const std::size_t count = operandCount();
    Operands operands;
    {
        Mismatches mismatches("from int64, uint64, int");
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint64_t raw = operands.bits() >> operands.below(64);
            const auto signedValue = static_cast<std::int64_t>(operands.below(2) == 0 ? raw : ~raw);
            const auto small = static_cast<int>(signedValue);
            mismatches.checked();
            if (!sameBits(Extended(signedValue), hardware(static_cast<long double>(signedValue))) ||
                !sameBits(Extended(raw), hardware(static_cast<long double>(raw))) ||
                !sameBits(Extended(small), hardware(static_cast<long double>(small))))
                mismatches.add(std::to_string(raw));
        }
    }
    {
        Mismatches mismatches("from double");
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t raw = operands.bits();
            if (operands.below(4) == 0) // subnormal doubles
                raw &= 0x800fffffffffffff;
            if (operands.below(8) == 0) // infinities and NaNs
                raw |= 0x7ff0000000000000;
            double value = 0;
            std::memcpy(&value, &raw, sizeof value);
            mismatches.checked();
            if (!sameBits(Extended(value), hardware(static_cast<long double>(value))))
                mismatches.add(std::to_string(raw));
        }
    }
    {
        Mismatches mismatches("to double");
        for (std::size_t i = 0; i < count; ++i) {
            Extended value = operands.any();
            if (operands.below(2) == 0) // around double's subnormals and its overflow
                value = Operands::make(operands.below(2) == 0,
                                       operands.below(2) == 0
                                           ? operands.fieldAround(kBias - 1022 - 30, 36)
                                           : operands.fieldAround(kBias + 1023, 2),
                                       operands.partner(value).significand());
            const auto portable = static_cast<double>(value);
            const auto x87 = static_cast<double>(toLongDouble(value));
            mismatches.checked();
            if (std::memcmp(&portable, &x87, sizeof portable) != 0)
                mismatches.add(bitsText(value));
        }
    }
}

std::string printed(const char* format, int precision, long double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

// Texts over the calculator's magnitudes, then a thousandth as many over the whole range
// (the exact digits of a value near the ends of the range run to thousands).
TEST(ExtendedAgainstX87, DecimalTextsAsPrintfWritesThem) {
    const std::size_t count = textOperandCount();
    Operands operands;
    Mismatches scientific("text %.*Le");
    Mismatches fixed("text %.*Lf");
    for (std::size_t i = 0; i < count + count / 1000; ++i) {
        const bool wide = i >= count;
        Extended value = operands.any();
        if (!wide && value.isFinite() &&
            (value.exponentField() < kBias - 200 || value.exponentField() > kBias + 200))
            value = Operands::make(value.signBit(), operands.fieldAround(kBias, 70),
                                   value.significand());
        const int precision = static_cast<int>(operands.below(wide ? 45 : 30));
        const std::string e = kestrova::scientificText(value, precision);
        scientific.checked();
        if (e != printed("%.*Le", precision, toLongDouble(value)))
            scientific.add(bitsText(value) + " precision " + std::to_string(precision) + ": " + e);
        const std::string f = kestrova::fixedText(value, precision);
        fixed.checked();
        if (f != printed("%.*Lf", precision, toLongDouble(value)))
            fixed.add(bitsText(value) + " precision " + std::to_string(precision) + ": " + f);
    }
}

// The exact sum of two fixed texts with the same number of decimals.
std::string decimalSum(std::string a, std::string b) {
    if (a.size() < b.size())
        a.insert(0, b.size() - a.size(), '0');
    if (b.size() < a.size())
        b.insert(0, a.size() - b.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.')
            continue;
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return carry != 0 ? "1" + a : a;
}

TEST(ExtendedAgainstX87, ReadingDecimalTextAsStrtold) {
    const std::size_t count = textOperandCount();
    Operands operands;
    Mismatches mismatches("read text");
    const auto check = [&](const std::string& text) {
        Extended portable;
        const auto result = kestrova::from_chars(text.data(), text.data() + text.size(), portable);
        char* end = nullptr;
        const Extended x87 = hardware(std::strtold(text.c_str(), &end));
        mismatches.checked();
        if (result.ptr != text.data() + text.size() || end != text.c_str() + text.size() ||
            !sameBits(portable, x87))
            mismatches.add(text + ": " + bitsText(portable) + ", strtold " + bitsText(x87));
    };
    for (const char* text : {"0",
                             "-0",
                             "0e999999",
                             "1e-99999",
                             "inf",
                             "-INF",
                             "Infinity",
                             "nan",
                             "-nan",
                             ".5",
                             "5.",
                             "1e4932",
                             "1.18973149535723176502e+4932",
                             "1.18973149535723176508e+4932",
                             "1.189731495357231765085759326628007e4932",
                             "3.6451995318824746025e-4951",
                             "1.8225997659412373012e-4951",
                             "1.8225997659412373013e-4951",
                             "0.029",
                             "0.00328083989501",
                             "30.00",
                             "0.3048",
                             "123456789012345678901234567890e-30"})
        check(text);
    // Over the calculator's magnitudes, then a thousandth as many over the whole range (each
    // of those divides integers of thousands of bits).
    for (std::size_t i = 0; i < count + count / 1000; ++i) {
        const bool wide = i >= count;
        switch (operands.below(3)) {
        case 0: { // a value written with a few digits
            const Extended value = operands.any();
            if (value.isFinite() && (wide || (value.exponentField() > kBias - 200 &&
                                              value.exponentField() < kBias + 200)))
                check(printed("%.*Le", static_cast<int>(operands.below(25)), toLongDouble(value)));
            break;
        }
        case 1: { // random digits
            std::string text = operands.below(2) == 0 ? "-" : "";
            const auto digits = 1 + operands.below(40);
            for (std::uint64_t d = 0; d < digits; ++d)
                text += static_cast<char>('0' + operands.below(10));
            if (operands.below(2) == 0)
                text.insert(text.size() - operands.below(digits), 1, '.');
            const auto exponent = wide ? static_cast<int>(operands.below(9900)) - 4960
                                       : static_cast<int>(operands.below(61)) - 30;
            check(text + "e" + std::to_string(exponent));
            break;
        }
        default: { // exactly half way between two neighbours, and just below and above it
            const Extended low = Operands::make(
                false, operands.fieldAround(kBias, wide ? 1000 : 70), operands.significand());
            const long double a = toLongDouble(low);
            const long double b = std::nextafter(a, HUGE_VALL);
            const int decimals = std::max(0, kBias + 63 - low.exponentField() + 1);
            std::string middle =
                decimalSum(printed("%.*Lf", decimals, a / 2), printed("%.*Lf", decimals, b / 2));
            while (middle.back() == '0' && middle.find('.') != std::string::npos)
                middle.pop_back();
            if (middle.back() == '.')
                middle.pop_back();
            const std::string point = middle.find('.') == std::string::npos ? "." : "";
            check(middle);
            check(middle + point + "00000000000000000000001");
            if (middle.back() != '0') {
                middle.back() = static_cast<char>(middle.back() - 1);
                check(middle + point + "99999999999999999999999");
            }
            break;
        }
        }
    }
}

#endif

// Where long double is no x87 format, or the build forces it, Real is the portable type.
static_assert(std::is_same_v<kestrova::Real, Extended> ==
              (kestrova::kRealIsPortable || !kestrova::kLongDoubleIsX87Extended));
#ifdef KESTROVA_PORTABLE_EXTENDED
static_assert(std::is_same_v<kestrova::Real, Extended>);
#endif
#if !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
static_assert(std::is_same_v<kestrova::Real, Extended>);
#endif

// Known bit patterns, checked on every machine: they are what the x87 unit computes.
struct KnownCase {
    const char* name;
    Extended value;
    std::uint16_t signExponent;
    std::uint64_t significand;
};

TEST(Extended, KnownResultsOnEveryMachine) {
    const Extended one = 1;
    const Extended three = 3;
    const Extended zero = 0;
    const Extended tiny = Extended::fromBits(0x0000, 1);
    const Extended largest = Extended::fromBits(0x7ffe, ~std::uint64_t{0});
    const KnownCase cases[] = {
        {"one third rounds down", one / three, 0x3ffd, 0xaaaaaaaaaaaaaaab},
        {"two thirds round up", Extended(2) / three, 0x3ffe, 0xaaaaaaaaaaaaaaab},
        {"tie to even on a sum", Extended(std::int64_t{1} << 62) * 4 + Extended(1), 0x403f,
         0x8000000000000000},
        {"tie up to even on a sum", Extended(std::int64_t{1} << 62) * 4 + Extended(3), 0x403f,
         0x8000000000000002},
        {"half the smallest subnormal ties to zero", tiny / 2, 0x0000, 0},
        {"three halves of it tie to two", tiny * 3 / 2, 0x0000, 2},
        {"overflow gives infinity", largest * 2, 0x7fff, 0x8000000000000000},
        {"0 / 0 is the real indefinite", zero / zero, 0xffff, 0xc000000000000000},
        {"inf - inf is the real indefinite", Extended::infinity() - Extended::infinity(), 0xffff,
         0xc000000000000000},
        {"x - x is +0", three - three, 0x0000, 0},
        {"-0 + -0 is -0", -zero + -zero, 0x8000, 0},
        {"1 / -0 is -inf", one / -zero, 0xffff, 0x8000000000000000},
        {"a signalling NaN comes back quiet", Extended::fromBits(0x7fff, 0x8000000000000001) + one,
         0x7fff, 0xc000000000000001},
        {"double 0.1 widened", Extended(0.1), 0x3ffb, 0xccccccccccccd000},
    };
    for (const KnownCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.signExponent(), c.signExponent);
        EXPECT_EQ(c.value.significand(), c.significand);
    }
}

// The constants of the computation, read at compile time, are the values read at run time
// (and on x86-64 the ones the compiler makes of the long double literals).
static_assert(kestrova::extended_detail::decimalConstant("0.029").significand() ==
                  0xed916872b020c49c &&
              kestrova::extended_detail::decimalConstant("0.0290").signExponent() == 0x3ff9);

TEST(Extended, ConstantsReadAtCompileTimeAsAtRunTime) {
    constexpr Extended constants[] = {
        kestrova::extended_detail::decimalConstant("0.029"),
        kestrova::extended_detail::decimalConstant("0.00328083989501"),
        kestrova::extended_detail::decimalConstant("0.3048"),
        kestrova::extended_detail::decimalConstant("-1000"),
        kestrova::extended_detail::decimalConstant("0.000000000000000001"),
        kestrova::extended_detail::decimalConstant("9999999999999999999"),
        kestrova::extended_detail::decimalConstant("0.123456789012345678"),
    };
    const char* texts[] = {"0.029",
                           "0.00328083989501",
                           "0.3048",
                           "-1000",
                           "0.000000000000000001",
                           "9999999999999999999",
                           "0.123456789012345678"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(texts[i]);
        Extended read;
        kestrova::from_chars(texts[i], texts[i] + std::strlen(texts[i]), read);
        EXPECT_EQ(bitsText(constants[i]), bitsText(read));
    }
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
    EXPECT_EQ(bitsText(constants[1]), bitsText(kestrova::toExtended(0.00328083989501L)));
    EXPECT_EQ(bitsText(constants[6]), bitsText(kestrova::toExtended(0.123456789012345678L)));
#endif
}

struct TextCase {
    const char* name;
    const char* read;
    int precision;
    const char* scientific;
    const char* fixed;
};

TEST(Extended, DecimalTextsOnEveryMachine) {
    const TextCase cases[] = {
        {"the worked example's circle of confusion", "0.029", 20, "2.90000000000000000006e-02",
         "0.02900000000000000000"},
        {"a tie in the digits goes to even", "0.125", 1, "1.2e-01", "0.1"},
        {"three eighths tie up to even", "0.375", 1, "3.8e-01", "0.4"},
        {"a carry out of the first digit", "9.96", 1, "1.0e+01", "10.0"},
        {"negative zero keeps its sign", "-0", 2, "-0.00e+00", "-0.00"},
        {"no point at precision zero", "2.5", 0, "2e+00", "2"},
        {"an infinity", "-inf", 3, "-inf", "-inf"},
        {"a NaN", "nan", 3, "nan", "nan"},
        {"the smallest subnormal", "3.6451995318824746025e-4951", 3, "3.645e-4951", "0.000"},
        {"the largest value", "1.18973149535723176502e+4932", 5, "1.18973e+4932", nullptr},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kestrova::Real value = kestrova::realFromText(c.read);
        std::array<char, 6000> buffer{};
        const auto e = kestrova::realToChars(buffer.data(), buffer.data() + buffer.size(), value,
                                             std::chars_format::scientific, c.precision);
        EXPECT_EQ(std::string(buffer.data(), e.ptr), c.scientific);
        if (c.fixed) {
            const auto f = kestrova::realToChars(buffer.data(), buffer.data() + buffer.size(),
                                                 value, std::chars_format::fixed, c.precision);
            EXPECT_EQ(std::string(buffer.data(), f.ptr), c.fixed);
        }
    }
}

} // namespace
