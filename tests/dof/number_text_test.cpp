// The number texts of the depth-of-field window: the parser and the short result forms, each
// under both kinds of decimal separator, and every table again with the process under each
// of the users' locales, where the C library itself writes and reads numbers differently.

#include "ScopedCLocale.h"
#include "dof/core/NumberText.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace kestrova;
using namespace kestrova::dof;
using kestrova::test::UnderUserLocale;

namespace {

// The empty subclasses give each suite its own name, so the locale instantiation below repeats
// every TEST_P of that suite once per user locale.
class NumberParser : public UnderUserLocale {};
class ShortNumberText : public UnderUserLocale {};
class MetreDistanceText : public UnderUserLocale {};
INSTANTIATE_USER_LOCALES(NumberParser);
INSTANTIATE_USER_LOCALES(ShortNumberText);
INSTANTIATE_USER_LOCALES(MetreDistanceText);

// separator is the decimal separator the caller passes; the parser reads the text's other
// separator as it too.
struct ParseCase {
    const char* name;
    const char* text;
    char separator;
    double expected;
};

// The parser accepts either separator whatever the process locale. It also accepts leading and
// trailing spaces, a sign, and an exponent in either case. Values too small for a double come back
// as 0, even when the exponent is too long for any integer. A mantissa of zero stays 0 whatever
// its exponent.
TEST_P(NumberParser, ReadsEitherSeparatorUnderEveryLocale) {
    const ParseCase cases[] = {
        {"comma under a point locale", "12,5", '.', 12.5},
        {"point under a point locale", "12.5", '.', 12.5},
        {"comma under a comma locale", "12,5", ',', 12.5},
        {"point under a comma locale", "12.5", ',', 12.5},
        {"distance text with a leading blank", " 3.00", '.', 3},
        {"f-number with one trailing blank", "10 ", ',', 10},
        {"f-number with two trailing blanks", "2  ", '.', 2},
        {"separator first", ".5", '.', 0.5},
        {"separator last", "5.", ',', 5},
        {"sign and exponent", "-1,5E3", '.', -1500},
        {"lower-case exponent with sign", "+25e-1", ',', 2.5},
        {"the worked example's feet", "98.425", ',', 98.425},
        {"too small for a double quietly reads as zero", "1e-400", '.', 0},
        {"below even the extended subnormals reads as zero", "1e-5000", '.', 0},
        {"an exponent too long for any integer, negative", "1e-99999999999999999999", '.', 0},
        {"zero with a huge exponent", "0e99999", ',', 0},
        {"exponent with a plus and leading zeros", "25e+0000001", '.', 250},
        {"largest double", "1.7976931348623157E308", '.', DBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToReal(c.text, c.separator), c.expected);
    }
}

struct RefusalCase {
    const char* name;
    const char* text;
    char separator;
    const char* message; // the text after the separator was replaced
};

// The message quotes the text after one separator was swapped. For example, "1.2.3" under ',' is
// quoted as "1,2.3". "1.234,5" under '.' becomes "1.234.5", while under ',' it is quoted
// unchanged. A tab is not taken as a blank, and a value beyond the extended range is a
// ConversionError, not an overflow.
TEST_P(NumberParser, RefusesWhatIsNoNumberQuotingTheReplacedText) {
    const RefusalCase cases[] = {
        {"empty field", "", '.', "'' ist kein gültiger Gleitkommawert"},
        {"blank only", "   ", ',', "'   ' ist kein gültiger Gleitkommawert"},
        {"two points", "1.2.3", '.', "'1.2.3' ist kein gültiger Gleitkommawert"},
        {"two points, only the first replaced", "1.2.3", ',',
         "'1,2.3' ist kein gültiger Gleitkommawert"},
        {"thousands and decimal separator", "1.234,5", '.',
         "'1.234.5' ist kein gültiger Gleitkommawert"},
        {"thousands and decimal separator, comma locale", "1.234,5", ',',
         "'1.234,5' ist kein gültiger Gleitkommawert"},
        {"separator alone", ",", '.', "'.' ist kein gültiger Gleitkommawert"},
        {"letter", "12a", '.', "'12a' ist kein gültiger Gleitkommawert"},
        {"exponent without digits", "1E", '.', "'1E' ist kein gültiger Gleitkommawert"},
        {"blank inside the number", "1 2", '.', "'1 2' ist kein gültiger Gleitkommawert"},
        {"beyond the extended range", "1e5000", '.', "'1e5000' ist kein gültiger Gleitkommawert"},
        {"negative beyond the extended range", "-1e5000", '.',
         "'-1e5000' ist kein gültiger Gleitkommawert"},
        {"just above the largest extended value", "1.19e4932", '.',
         "'1.19e4932' ist kein gültiger Gleitkommawert"},
        {"an exponent too long for any integer", "1e99999999999999999999", '.',
         "'1e99999999999999999999' ist kein gültiger Gleitkommawert"},
        {"tab is no blank", "\t1", '.', "'\t1' ist kein gültiger Gleitkommawert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing throw is reported by ADD_FAILURE. An exception of any other type escapes the
        // catch and fails the test.
        try {
            StrToReal(c.text, c.separator);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// The boundary between the two errors lies at the largest extended value. 1.18e4932 is below it,
// so it is a number and overflows the double. 1.19e4932 is above it, so it is refused as no number
// at all.
TEST_P(NumberParser, ANumberBeyondTheDoubleRangeOverflows) {
    // Within the extended range, so a number, but none a double holds; the last one just
    // below the largest extended value.
    for (const char* text : {"1e400", "-1e400", "1.18e4932"}) {
        SCOPED_TRACE(text);
        try {
            StrToReal(text, '.');
            ADD_FAILURE() << "no error";
        } catch (const FloatingPointError& error) {
            EXPECT_STREQ(error.what(), "Gleitkommaüberlauf");
        }
    }
}

// general, six and four are the expected texts of generalText, sixCharacterText and
// fourCharacterText, written with '.'.
struct TextCase {
    const char* name;
    Real value;
    const char* general;
    const char* six;
    const char* four;
};

// Expected texts are written with '.'; each row runs again under ',' with the separator
// swapped (none of these texts holds a ',' of its own).
std::string withSeparator(std::string text, char separator) {
    for (char& c : text)
        if (c == '.')
            c = separator;
    return text;
}

// generalText rounds to 15 significant digits, half away from zero, and switches to exponent form
// at 1E15. The short forms first drop fraction digits. When the integer digits fill the width, the
// separator may stay at the end: 14374.9 gives "14374." in six characters, while 999999.7 gives
// "999999". When even that is too wide, a rounded exponent form is used, as with "1E4". A sign
// counts toward the width. A small value whose exponent form does not fit four characters becomes
// "0", while 1E100 keeps its five.
TEST_P(ShortNumberText, CutsFractionDigitsOnly) {
    const TextCase cases[] = {
        {"worked example's hyperfocal distance", KESTROVA_REAL(34.5827586206897),
         "34.5827586206897", "34.582", "34.5"},
        {"worked example's near share", KESTROVA_REAL(6.4596004919068), "6.4596004919068", "6.4596",
         "6.45"},
        {"rounded to 15 digits first", KESTROVA_REAL(93.54039950809323), "93.5403995080932",
         "93.540", "93.5"},
        {"integer digits fill the cut up to the separator", KESTROVA_REAL(14374.9), "14374.9",
         "14374.", "1E4"},
        {"six integer digits", KESTROVA_REAL(999999.7), "999999.7", "999999", "1E6"},
        {"below one keeps its leading zeros", KESTROVA_REAL(0.00014589), "0.00014589", "0.0001",
         "0.00"},
        {"smallest fixed magnitude", KESTROVA_REAL(0.0001), "0.0001", "0.0001", "0.00"},
        {"short enough to stay whole", KESTROVA_REAL(0.05), "0.05", "0.05", "0.05"},
        {"zero", KESTROVA_REAL(0.0), "0", "0", "0"},
        {"negative", KESTROVA_REAL(-1.23456789), "-1.23456789", "-1.234", "-1.2"},
        {"rounding up to the next power of ten", KESTROVA_REAL(999999999999999.9), "1E15", "1E15",
         "1E15"},
        {"tie rounds away from zero", KESTROVA_REAL(0.125), "0.125", "0.125", "0.12"},
        {"exact tie at the fifteenth digit rounds away from zero", KESTROVA_REAL(1.000030517578125),
         "1.00003051757813", "1.0000", "1.00"},
        {"exact tie at the fifteenth digit of an exponent form",
         realFromText("2.384185791015625E-7"), "2.38418579101563E-7", "2.4E-7", "2E-7"},
        {"exponent of a huge far limit", realFromText("7.05094816660193E20"), "7.05094816660193E20",
         "7.1E20", "7E20"},
        {"negative exponent", realFromText("5.0509E-5"), "5.0509E-5", "5.1E-5", "5E-5"},
        {"one-digit mantissa", realFromText("1E-5"), "1E-5", "1E-5", "1E-5"},
        {"too small for four characters", realFromText("3.5E-18"), "3.5E-18", "3E-18", "0"},
        {"a million metres", KESTROVA_REAL(1000000.4), "1000000.4", "1E6", "1E6"},
        {"negative with too many integer digits", KESTROVA_REAL(-1234567.5), "-1234567.5", "-1.2E6",
         "-1E6"},
        {"mantissa rounding carries into the exponent", realFromText("9.96E20"), "9.96E20", "1E21",
         "1E21"},
        {"three-digit exponent overruns four characters", realFromText("1E100"), "1E100", "1E100",
         "1E100"},
    };
    // Each row runs under both separators, and the trace records which one failed.
    for (const char separator : {'.', ','}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with '" + separator + "'");
            EXPECT_EQ(generalText(c.value, separator), withSeparator(c.general, separator));
            EXPECT_EQ(sixCharacterText(c.value, separator), withSeparator(c.six, separator));
            EXPECT_EQ(fourCharacterText(c.value, separator), withSeparator(c.four, separator));
        }
    }
}

// metreDistanceText always writes '.', rounds to two decimals and pads to five characters with a
// leading blank. Longer numbers are cut: 1234.5 keeps one decimal, and 123456.78 is cut before the
// separator. Integer digits are never dropped, as with 1234567. 2.675 is stored just below the
// tie, so it rounds down, while 0.125 is an exact tie and rounds up. A negative value that rounds
// to zero loses its sign.
TEST_P(MetreDistanceText, TwoDecimalsWithAPointInEveryLocale) {
    const struct {
        const char* name;
        Real metres;
        const char* text;
    } cases[] = {
        {"worked example", 30, "30.00"},
        {"padded to five characters", 3, " 3.00"},
        {"zero", 0, " 0.00"},
        {"rounded", KESTROVA_REAL(123.456), "123.46"},
        {"cut after the first decimal", KESTROVA_REAL(1234.5), "1234.5"},
        {"feet converted back", KESTROVA_REAL(98.425) * KESTROVA_REAL(0.3048), "30.00"},
        {"exact tie rounds away from zero", KESTROVA_REAL(0.125), " 0.13"},
        {"just below a tie rounds down", KESTROVA_REAL(2.675), " 2.67"},
        {"cut before the separator", KESTROVA_REAL(123456.78), "123456"},
        {"keeps every integer digit", KESTROVA_REAL(1234567.891), "1234567"},
        {"negative", KESTROVA_REAL(-1.5), "-1.50"},
        {"negative that rounds to zero has no sign", KESTROVA_REAL(-0.001), " 0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(metreDistanceText(c.metres), c.text);
    }
}

} // namespace
