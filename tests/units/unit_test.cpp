// Distances typed and shown in a unit: the forms the parser takes and refuses, the texts the
// formatter writes, under both decimal separators and with the process under each of the users'
// locales (the parser and formatter must not read the C library's locale).

#include "ScopedCLocale.h"
#include "platform/core/Errors.h"
#include "units/core/Unit.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestrova;
using namespace kestrova::units;
using kestrova::test::UnderUserLocale;

namespace {

class Distances : public UnderUserLocale {};
INSTANTIATE_USER_LOCALES(Distances);

TEST_P(Distances, ParsesEveryFormInMetres) {
    struct Case {
        const char* name;
        const char* text;
        Unit unit;
        double metres;
    };
    const Case cases[] = {
        {"metres with '.'", "12.5", Unit::Metres, 12.5},
        {"metres with ','", " 12,5 ", Unit::Metres, 12.5},
        {"tabs around the number", "\t12.5\t", Unit::Metres, 12.5},
        {"metres without a fraction", "3", Unit::Metres, 3},
        {"feet", "10", Unit::Feet, 3.048},
        {"feet with ','", "12,5", Unit::Feet, 3.81},
        {"feet and inches", "5' 7\"", Unit::FeetAndInches, 1.7018},
        {"feet and inches without the blank", "5'7\"", Unit::FeetAndInches, 1.7018},
        {"feet and a decimal of inches", "5' 7.5\"", Unit::FeetAndInches, 1.7145},
        {"feet and a decimal of inches with ','", "5' 7,5\"", Unit::FeetAndInches, 1.7145},
        {"feet alone", "5'", Unit::FeetAndInches, 1.524},
        {"inches alone", "7\"", Unit::FeetAndInches, 0.1778},
        {"a decimal of feet", "5.5'", Unit::FeetAndInches, 1.6764},
        {"a plain number is feet", "5,5", Unit::FeetAndInches, 1.6764},
        {"more than a foot of inches", "0' 18\"", Unit::FeetAndInches, 0.4572},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(static_cast<double>(parseDistance(c.text, c.unit)), c.metres, 1e-12);
    }
}

TEST_P(Distances, RefusesWhatIsNoDistance) {
    struct Case {
        const char* name;
        const char* text;
        Unit unit;
    };
    const Case cases[] = {
        {"empty", "", Unit::Metres},
        {"blanks only", "  ", Unit::Feet},
        {"two separators", "1.2.3", Unit::Metres},
        {"both separators", "1.234,5", Unit::Metres},
        {"a negative distance", "-3", Unit::Metres},
        {"an exponent", "1e3", Unit::Metres},
        {"letters", "5 ft", Unit::Feet},
        {"a feet mark in plain feet", "5'", Unit::Feet},
        {"inches without their mark", "5' 7", Unit::FeetAndInches},
        {"inches before feet", "7\" 5'", Unit::FeetAndInches},
        {"two feet marks", "5''", Unit::FeetAndInches},
        {"marks alone", "' \"", Unit::FeetAndInches},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseDistance(c.text, c.unit);
            ADD_FAILURE() << "no error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(),
                      "'" + std::string(c.text) + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST_P(Distances, WritesTheTextOfEachUnit) {
    struct Case {
        const char* name;
        double metres;
        Unit unit;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {"metres", 12.346, Unit::Metres, '.', "12.35"},
        {"metres with ','", 12.346, Unit::Metres, ',', "12,35"},
        {"feet", 3.048, Unit::Feet, '.', "10.00"},
        {"feet with ','", 3.048, Unit::Feet, ',', "10,00"},
        {"whole inches show no decimal", 1.7018, Unit::FeetAndInches, '.', "5' 7\""},
        {"half an inch", 1.7145, Unit::FeetAndInches, '.', "5' 7.5\""},
        {"half an inch with ','", 1.7145, Unit::FeetAndInches, ',', "5' 7,5\""},
        {"below a foot", 0.0762, Unit::FeetAndInches, '.', "0' 3\""},
        {"71.96 inches round up to the next foot, never to 12 inches", 1.827784,
         Unit::FeetAndInches, '.', "6' 0\""},
        {"zero", 0, Unit::FeetAndInches, '.', "0' 0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(distanceText(Real(c.metres), c.unit, c.separator), c.text);
    }
}

TEST_P(Distances, FeetAndInchesReadBackWithinATenthOfAnInch) {
    for (const double metres : {0.05, 1.0, 1.7145, 2.4, 30.0, 123.456}) {
        SCOPED_TRACE(metres);
        for (const char separator : {'.', ','}) {
            const std::string text = distanceText(Real(metres), Unit::FeetAndInches, separator);
            const double back = static_cast<double>(parseDistance(text, Unit::FeetAndInches));
            EXPECT_NEAR(back, metres, 0.05 * 0.0254) << text;
        }
    }
}

} // namespace
