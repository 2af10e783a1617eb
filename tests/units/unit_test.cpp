// Distances typed and shown in a unit: the one table of distance texts of the program. The
// forms the parser takes and refuses and the texts the writer gives, under both decimal
// separators and with the process under each of the users' locales (neither may read the C
// library's locale). The scene planner and kestrova-calc's solve and stack show exactly these.

#include "ScopedCLocale.h"
#include "platform/core/Errors.h"
#include "units/core/Unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using namespace kestrova;
using namespace kestrova::units;
using kestrova::test::UnderUserLocale;

namespace {

class Distances : public UnderUserLocale {};
INSTANTIATE_USER_LOCALES(Distances);

// Typed texts and the distance they are, in the unit's own length (feet for both feet units);
// none for a text that is no distance.
TEST_P(Distances, ReadsEveryFormAndRefusesTheRest) {
    struct Case {
        const char* name;
        const char* text;
        Unit unit;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"metres with '.'", "12.5", Unit::Metres, 12.5},
        {"metres with ',' and blanks around", " 12,5 ", Unit::Metres, 12.5},
        {"tabs around the number", "\t12.5\t", Unit::Metres, 12.5},
        {"metres without a fraction", "3", Unit::Metres, 3},
        {"an exponent, as the compute click reads it", "1e3", Unit::Metres, 1000},
        {"a large exponent", "1e305", Unit::Metres, 1e305},
        {"too small for a double reads as zero", "1e-400", Unit::Metres, 0},
        {"feet with ','", "12,5", Unit::Feet, 12.5},
        {"feet and inches", "5' 7.5\"", Unit::FeetAndInches, 5.625},
        {"feet and inches without the blank, with ','", "5'7,5\"", Unit::FeetAndInches, 5.625},
        {"feet alone", "20'", Unit::FeetAndInches, 20},
        {"inches alone", "18\"", Unit::FeetAndInches, 1.5},
        {"a decimal of feet", "5.5'", Unit::FeetAndInches, 5.5},
        {"a plain number is feet", "12.5", Unit::FeetAndInches, 12.5},
        {"empty", "", Unit::Feet, std::nullopt},
        {"blanks only", "  ", Unit::Feet, std::nullopt},
        {"two separators", "1.2.3", Unit::Metres, std::nullopt},
        {"both separators", "1.234,5", Unit::Metres, std::nullopt},
        {"a sign is no distance", "-3", Unit::Metres, std::nullopt},
        {"nor a plus", "+3", Unit::Metres, std::nullopt},
        {"an exponent without digits", "1e", Unit::Metres, std::nullopt},
        {"beyond a double", "1e400", Unit::Metres, std::nullopt},
        {"letters", "5 ft", Unit::Feet, std::nullopt},
        {"the foot mark is no metre", "3'", Unit::Metres, std::nullopt},
        {"nor plain feet", "5'", Unit::Feet, std::nullopt},
        {"inches without their mark", "5' 7", Unit::FeetAndInches, std::nullopt},
        {"inches before the feet", "7\" 5'", Unit::FeetAndInches, std::nullopt},
        {"two inch marks", "5' 7\"\"", Unit::FeetAndInches, std::nullopt},
        {"two feet marks", "5''", Unit::FeetAndInches, std::nullopt},
        {"marks alone", "' \"", Unit::FeetAndInches, std::nullopt},
        {"a word", "five'", Unit::FeetAndInches, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Real> read = parseDistance(c.text, c.unit);
        ASSERT_EQ(read.has_value(), c.value.has_value());
        if (read) {
            EXPECT_EQ(static_cast<double>(*read), *c.value);
        }
    }
}

// The one table of distance texts. Metres and feet: five significant digits, rounded, with the
// user's separator; feet and inches: to a tenth of an inch, always with that tenth and '.'.
TEST_P(Distances, WritesTheTextOfEachUnit) {
    struct Case {
        const char* name;
        Real value; // in the unit's own length
        Unit unit;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {"rounded, not cut", KESTROVA_REAL(1.19058957995999), Unit::Metres, '.', "1.1906 m"},
        {"the locale's comma", KESTROVA_REAL(3.31733333), Unit::Metres, ',', "3,3173 m"},
        {"trailing zeros dropped", KESTROVA_REAL(5.95), Unit::Metres, '.', "5.95 m"},
        {"a whole number", 1, Unit::Metres, '.', "1 m"},
        {"below one", KESTROVA_REAL(0.992236), Unit::Metres, '.', "0.99224 m"},
        {"whole metres from 100000", KESTROVA_REAL(123456.7), Unit::Metres, '.', "123457 m"},
        {"feet", KESTROVA_REAL(11.30362), Unit::Feet, '.', "11.304 ft"},
        {"feet with ','", KESTROVA_REAL(11.30362), Unit::Feet, ',', "11,304 ft"},
        {"feet and inches", KESTROVA_REAL(5.625), Unit::FeetAndInches, '.', "5' 7.5\""},
        {"feet and inches keep '.' in every language", KESTROVA_REAL(5.625), Unit::FeetAndInches,
         ',', "5' 7.5\""},
        {"whole inches keep their tenth", KESTROVA_REAL(5.58333333333), Unit::FeetAndInches, '.',
         "5' 7.0\""},
        {"below a foot", KESTROVA_REAL(0.25), Unit::FeetAndInches, '.', "0' 3.0\""},
        {"11.96 inches round up to the next foot, never to 12 inches", KESTROVA_REAL(5.9967),
         Unit::FeetAndInches, '.', "6' 0.0\""},
        {"zero", 0, Unit::FeetAndInches, '.', "0' 0.0\""},
        {"beyond a million feet the feet form", KESTROVA_REAL(2500000), Unit::FeetAndInches, '.',
         "2500000 ft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(distanceText(c.value, c.unit, c.separator), c.text);
    }
}

// A figure no text can hold ends in the arithmetic's error, never in a text: "inf" or "nan"
// in a plan, or a buffer left unwritten.
TEST_P(Distances, RefuseToWriteWhatNoTextHolds) {
    for (const Real value : {Real(std::nan("")), Real(INFINITY), -Real(INFINITY)})
        for (const Unit unit : {Unit::Metres, Unit::Feet, Unit::FeetAndInches})
            EXPECT_THROW(distanceText(value, unit, '.'), FloatingPointError);
}

// What a field of the unit shows after a unit switch: read back in that unit, it is the
// written distance again, so a switch and its way back leave the typed distance as it was.
TEST_P(Distances, TypedTextsReadBackInTheirUnit) {
    struct Case {
        const char* name;
        Real value;
        Unit unit;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {"1.5 m as feet", KESTROVA_REAL(1.5) / kMetresPerFoot, Unit::Feet, '.', "4.9213"},
        {"1.5 m as feet and inches", KESTROVA_REAL(1.5) / kMetresPerFoot, Unit::FeetAndInches, '.',
         "4' 11.1\""},
        {"metres with the locale's comma", KESTROVA_REAL(1.50114), Unit::Metres, ',', "1,5011"},
        {"whole metres", 10, Unit::Metres, '.', "10"},
        {"beyond a million feet, plain feet", KESTROVA_REAL(2500000), Unit::FeetAndInches, '.',
         "2500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = typedDistanceText(c.value, c.unit, c.separator);
        EXPECT_EQ(text, c.text);
        const std::optional<Real> back = parseDistance(text, c.unit);
        ASSERT_TRUE(back);
        EXPECT_NEAR(static_cast<double>(*back), static_cast<double>(c.value),
                    static_cast<double>(c.value) * 1e-3); // a tenth of an inch in 5 ft
    }
}

TEST_P(Distances, FeetAndInchesReadBackWithinATwentiethOfAnInch) {
    for (const double feet : {0.1, 1.0, 5.625, 7.9, 98.4, 405.0}) {
        SCOPED_TRACE(feet);
        const std::string text = distanceText(Real(feet), Unit::FeetAndInches, ',');
        const std::optional<Real> back = parseDistance(text, Unit::FeetAndInches);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(static_cast<double>(*back), feet, 0.05 / 12) << text;
    }
}

} // namespace
