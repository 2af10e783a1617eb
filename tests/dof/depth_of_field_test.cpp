// The compute click without the window: which texts it writes, in which order, in metres and
// feet and under both decimal separators, and what it leaves alone when it fails.
//
// The feet rows were checked against an independent model of the same steps in exact
// rational arithmetic, rounded to the extended format after every operation.
//
// The tables of texts run again with the process under each of the users' locales.

#include "ScopedCLocale.h"
#include "dof/core/DepthOfField.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace kestrova;
using namespace kestrova::dof;
using kestrova::test::UnderUserLocale;

namespace {

class DepthOfFieldTexts : public UnderUserLocale {};
INSTANTIATE_USER_LOCALES(DepthOfFieldTexts);

// Named sensor-format texts exactly as the computation must recognise them; the last test shows
// that a text differing only in letter case is refused.
constexpr const char* kFullFrame = "35mm (Full Frame 29\u00b5m)";
constexpr const char* kApsC = "APS-C Canon (1.6 18\u00b5m)";
constexpr const char* kMediumFormat = "D-Mittelformat (48x36cm 40\u00b5m)";

using Texts = std::array<std::string, 7>; // in the order the click writes the fields
// Marks a field the click has not written; no output text equals it, so underSeparator and the
// failure table can tell untouched fields apart.
constexpr const char* kUntouched = "(before)";

// The seven output fields and the unit state of the window, as the click sees them.
struct Window {
    // Every field starts as kUntouched, so a test can see which fields a click wrote.
    Texts fields{kUntouched, kUntouched, kUntouched, kUntouched,
                 kUntouched, kUntouched, kUntouched};
    // The indexes of the texts the last click wrote, in write order; cleared at the start of each
    // click.
    std::vector<DofField> order;
    // Carried from click to click: it goes into calculateDepthOfField and is replaced by the
    // answer's unit, so the next click knows which unit the distance text was written in.
    Unit distanceFieldUnit = Unit::Metres;

    // Applies the click's answer as the window does: the texts in field order, the unit, then
    // the error.
    void click(DofInputTexts inputs, Unit unit, char separator) {
        order.clear();
        // The answer holds an optional text per field; an absent entry leaves that field as it
        // was, which is how a failure midway keeps the earlier texts.
        const DofClick answer = calculateDepthOfField(inputs, unit, distanceFieldUnit, separator);
        for (std::size_t i = 0; i < answer.texts.size(); ++i) {
            if (answer.texts[i]) {
                fields[i] = *answer.texts[i];
                // Index i is cast to DofField, so the DofField enumerators follow the index order
                // of answer.texts.
                order.push_back(static_cast<DofField>(i));
            }
        }
        // The unit is taken before the error is thrown, so a failing click still sets the window's
        // distance unit, which the failure table's last column checks.
        distanceFieldUnit = answer.distanceFieldUnit;
        if (answer.error)
            throw Error(*answer.error);
    }
    bool distanceFieldInMetres() const { return distanceFieldUnit == Unit::Metres; }
    // Index 0 is the distance field, the first field the click writes.
    const std::string& distance() const { return fields[0]; }
};

// The texts are written with '.'. Under a ',' locale every number shows ',', except the
// metre distance (always '.') and the fixed texts.
Texts underSeparator(const Texts& texts, Unit unit, char separator) {
    Texts result = texts;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Under ',' the feet distance '98.425' becomes '98,425' while the metre '30.00' stays; '
        // infinity' holds no '.' and is left alone anyway.
        const bool fixed = result[i] == "0.0" || result[i] == "100.0" || result[i] == kUntouched ||
                           (i == 0 && unit == Unit::Metres);
        if (!fixed)
            for (char& c : result[i])
                if (c == '.')
                    c = separator;
    }
    return result;
}

// One row of the text table: the four input texts, the unit of the click and the seven texts
// expected under '.'.
struct DofCase {
    const char* name;
    const char* focalLength;
    const char* aperture;
    const char* coc;
    const char* distance; // typed in metres
    Unit unit;
    Texts expected;
};

// Each row runs on a fresh Window whose unit is metres, so the feet rows show the conversion of
// the typed metre value; for example 30 m / 0.3048 gives 98.425 ft and 34.582 m gives 113.46 ft.
TEST_P(DepthOfFieldTexts, WorkedExamplesAndEdgeCasesInBothUnitsAndLocales) {
    constexpr Unit m = Unit::Metres;
    constexpr Unit ft = Unit::Feet;
    const DofCase cases[] = {
        {"worked example",
         "100",
         "10 ",
         kFullFrame,
         "30.00",
         m,
         {"30.00", "34.582", "16.089", "231.43", "215.34", "6.45", "93.5"}},
        {"worked example in feet",
         "100",
         "10 ",
         kFullFrame,
         "30.00",
         ft,
         {"98.425", "113.46", "52.786", "759.31", "706.52", "6.45", "93.5"}},
        {"APS-C at f/5.6, distance padded",
         "35",
         "5.6",
         kApsC,
         "5",
         m,
         {" 5.00", "12.187", "3.5527", "8.5196", "4.9668", "29.1", "70.8"}},
        {"APS-C at f/5.6 in feet",
         "35",
         "5.6",
         kApsC,
         "5",
         ft,
         {"16.404", "39.986", "11.655", "27.951", "16.295", "29.1", "70.8"}},
        {"medium format at f/11",
         "80",
         "11 ",
         kMediumFormat,
         "10",
         m,
         {"10.00", "14.625", "5.9585", "32.176", "26.217", "15.4", "84.5"}},
        {"medium format at f/11 in feet",
         "80",
         "11 ",
         kMediumFormat,
         "10",
         ft,
         {"32.808", "47.983", "19.548", "105.56", "86.015", "15.4", "84.5"}},
        {"far limit just below H - f, cut after the integer digits",
         "100",
         "10 ",
         kFullFrame,
         "34.4",
         m,
         {"34.40", "34.582", "17.270", "14374.", "14357.", "0.11", "99.8"}},
        {"far limit just below H - f in feet",
         "100",
         "10 ",
         kFullFrame,
         "34.4",
         ft,
         {"112.86", "113.46", "56.662", "47161.", "47105.", "0.11", "99.8"}},
        {"past H - f: far limit at infinity",
         "100",
         "10 ",
         kFullFrame,
         "34.58",
         m,
         {"34.58", "34.582", "17.315", " infinity", " infinity", "0.0", "100.0"}},
        {"past H - f in feet",
         "100",
         "10 ",
         kFullFrame,
         "34.58",
         ft,
         {"113.45", "113.46", "56.810", " infinity", " infinity", "0.0", "100.0"}},
        {"far beyond the hyperfocal distance",
         "100",
         "10 ",
         kFullFrame,
         "1234.5",
         m,
         {"1234.5", "34.582", "33.643", " infinity", " infinity", "0.0", "100.0"}},
        {"far beyond the hyperfocal distance in feet",
         "100",
         "10 ",
         kFullFrame,
         "1234.5",
         ft,
         {"4050.1", "113.46", "110.37", " infinity", " infinity", "0.0", "100.0"}},
        {"focus distance zero",
         "100",
         "10 ",
         kFullFrame,
         "0",
         m,
         {" 0.00", "34.582", "0", "0", " infinity", "0.0", "100.0"}},
        {"focus distance zero in feet",
         "100",
         "10 ",
         kFullFrame,
         "0",
         ft,
         {"0", "113.46", "0", "0", " infinity", "0.0", "100.0"}},
        {"closer than the focal length: share above 100",
         "100",
         "10 ",
         kFullFrame,
         "0.05",
         m,
         {" 0.05", "34.582", "0.0500", "0.0502", "0.0001", "0.0", "149."}},
        {"closer than the focal length in feet",
         "100",
         "10 ",
         kFullFrame,
         "0.05",
         ft,
         {"0.1640", "113.46", "0.1642", "0.1647", "0.0004", "0.0", "149."}},
        {"far-limit divisor exactly zero: infinity, no error",
         "50",
         "10 ",
         "25",
         "10",
         m,
         {"10.00", "10.05", "5.025", " infinity", " infinity", "0.0", "100.0"}},
        {"the same lens in feet",
         "50",
         "10 ",
         "25",
         "10",
         ft,
         {"32.808", "32.972", "16.486", " infinity", " infinity", "0.0", "100.0"}},
        {"three metres",
         "100",
         "10 ",
         kFullFrame,
         "3",
         m,
         {" 3.00", "34.582", "2.7678", "3.2953", "0.5275", "44.0", "55.9"}},
        {"three metres in feet",
         "100",
         "10 ",
         kFullFrame,
         "3",
         ft,
         {"9.8425", "113.46", "9.0810", "10.811", "1.7306", "44.0", "55.9"}},
    };
    // Each row runs twice; for the ',' run, underSeparator converts the expected texts, while the
    // input texts stay the same '.' texts.
    for (const char separator : {'.', ','}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " with '" + separator + "'");
            Window window;
            window.click({c.focalLength, c.aperture, c.coc, c.distance}, c.unit, separator);
            EXPECT_EQ(window.fields, underSeparator(c.expected, c.unit, separator));
            // A feet click leaves the distance field marked as feet, and a metre click leaves it
            // marked as metres.
            EXPECT_EQ(window.distanceFieldInMetres(), c.unit == Unit::Metres);
            // Every row here succeeds and writes all seven fields in this fixed order.
            EXPECT_EQ(window.order,
                      (std::vector<DofField>{DofField::DistanceToObject,
                                             DofField::HyperFocalDistance, DofField::NearPoint,
                                             DofField::FarPoint, DofField::Schaerfe_tot,
                                             DofField::Proz_NearPoint, DofField::Proz_FarPoint}));
        }
    }
}

// The distance is read back from the window on each click, so the unit the window holds decides
// whether the text is converted.
TEST_P(DepthOfFieldTexts, DistanceConvertsBetweenUnitsOnlyAtTheClick) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(std::string("with '") + separator + "'");
        Window window;
        // Seeded as the window shows it after opening; the other fields stay kUntouched until the
        // first click overwrites all seven.
        window.fields[0] = "30.00";
        const auto click = [&](Unit unit, const Texts& expected) {
            // window.distance() passes the text the previous click wrote, so each click builds on
            // the last one.
            window.click({"100", "10 ", kFullFrame, window.distance()}, unit, separator);
            EXPECT_EQ(window.fields, underSeparator(expected, unit, separator));
        };
        // Reused for the last click as well: 98.425 ft converts back to 29.99994 m, which is
        // written as '30.00', so the whole row repeats.
        const Texts metres{"30.00", "34.582", "16.089", "231.43", "215.34", "6.45", "93.5"};
        click(Unit::Metres, metres);
        // The first feet click works on the exact conversion, the second on the cut text
        // 98.425 read back, which moves the far limit by a hundredth.
        click(Unit::Feet, {"98.425", "113.46", "52.786", "759.31", "706.52", "6.45", "93.5"});
        // After the first feet click the window holds feet, so the second feet click reads
        // '98.425' without converting it.
        EXPECT_FALSE(window.distanceFieldInMetres());
        click(Unit::Feet, {"98.425", "113.46", "52.786", "759.30", "706.51", "6.45", "93.5"});
        // 98.425 ft are 29.99994 m.
        click(Unit::Metres, metres);
        EXPECT_TRUE(window.distanceFieldInMetres());
    }
}

// One failing click: its inputs, the expected error text and the seven fields after it.
struct FailureCase {
    const char* name;
    DofInputTexts inputs;
    Unit unit;
    const char* message;
    Texts expected; // kUntouched: the field keeps its previous text
    // Every row expects metres; the three feet rows fail while reading the inputs and leave the
    // unit unchanged.
    bool distanceFieldInMetresAfter;
};

TEST_P(DepthOfFieldTexts, AFailureKeepsTheTextsWrittenBeforeIt) {
    // Short alias, so the rows below stay readable.
    const std::string u = kUntouched;
    // The rows are ordered by how far the click gets: reading failures write nothing, while
    // arithmetic failures keep the fields already written, up to six of them in the last row.
    const FailureCase cases[] = {
        {"empty focal length",
         {"", "10 ", kFullFrame, "30.00"},
         Unit::Feet,
         "'' ist kein gültiger Gleitkommawert",
         {u, u, u, u, u, u, u},
         true},
        {"distance that is no number",
         {"100", "10 ", kFullFrame, "1.2.3"},
         Unit::Feet,
         "'1.2.3' ist kein gültiger Gleitkommawert",
         {u, u, u, u, u, u, u},
         true},
        {"distance beyond the double range",
         {"100", "10 ", kFullFrame, "1e400"},
         Unit::Feet,
         "Gleitkommaüberlauf",
         {u, u, u, u, u, u, u},
         true},
        {"focal length and distance zero: 0 / 0 at the near limit",
         {"0", "10 ", kFullFrame, "0"},
         Unit::Metres,
         "Ungültige Gleitkommaoperation",
         {" 0.00", "0", u, u, u, u, u},
         true},
        {"near-limit divisor exactly zero (a pasted negative distance)",
         {"50", "10 ", "25", "-10"},
         Unit::Metres,
         "Gleitkommadivision durch Null",
         {"-10.00", "10.05", u, u, u, u, u},
         true},
        {"near and far limit equal in the extended format: the share divides by zero",
         {"100", "10 ", kFullFrame, "1e-300"},
         Unit::Metres,
         "Gleitkommadivision durch Null",
         {" 0.00", "34.582", "1E-300", "1E-300", "0", "0.0", u},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        try {
            // Only '.' is used here; the messages and expected texts are compared as written.
            window.click(c.inputs, c.unit, '.');
            // Reached only if the click returned without an error.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        // Checked after the catch, so the fields show exactly what click applied before it threw.
        EXPECT_EQ(window.fields, c.expected);
        EXPECT_EQ(window.distanceFieldInMetres(), c.distanceFieldInMetresAfter);
    }
}

TEST(DepthOfField, PlainCircleOfConfusionIsMicrometres) {
    // A plain list number is micrometres; the named formats are recognised by their whole
    // text, so a text that merely resembles one is read as a number and refused.
    EXPECT_EQ(cocMillimetres("29", '.'), Real(29) / 1000);
    // The ',' separator does not keep the named full-frame text from giving 0.029 mm.
    EXPECT_EQ(cocMillimetres(kFullFrame, ','), KESTROVA_REAL(0.029));
    // Differs from kFullFrame only in letter case, so it is read as a number and throws
    // ConversionError.
    EXPECT_THROW(cocMillimetres("35mm (full frame 29\u00b5m)", '.'), ConversionError);
}

} // namespace
