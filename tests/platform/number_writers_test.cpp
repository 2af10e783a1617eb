// The number and JSON writers every subsystem shares: each parameter in one table, with the
// process under each of the users' locales (no writer may read the C library's locale).

#include "ScopedCLocale.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/NumberWriters.h"

#include <gtest/gtest.h>

using namespace kestrova::platform;
using kestrova::test::UnderUserLocale;

namespace {

// UnderUserLocale is a parameterised fixture. INSTANTIATE_USER_LOCALES runs every TEST_P below
// once for each user locale.
class NumberWriters : public UnderUserLocale {};
INSTANTIATE_USER_LOCALES(NumberWriters);

// Each result is compared byte for byte. The separator passed in sets the decimal mark, whatever
// the process locale is.
TEST_P(NumberWriters, WriteEachFormWithTheSeparatorGiven) {
    struct Case {
        const char* name;
        std::string written;
        const char* expected;
    };
    // significantText rounds to the given number of significant digits, so 1.19058957995999 at 5
    // digits gives 1,1906. A value as small as 0.00001 switches to exponent form. fixedText keeps
    // its zeros unless it is given TrailingZeros::Dropped, which also drops a separator left with
    // nothing after it.
    const Case cases[] = {
        {"shortest: reads back as the same double", shortestText(1.0485396267470082),
         "1.0485396267470082"},
        {"shortest: a whole number", shortestText(168), "168"},
        {"shortest: an exponent", shortestText(1e300), "1e+300"},
        {"significant: rounded, not cut", significantText(1.19058957995999, 5, ','), "1,1906"},
        {"significant: trailing zeros dropped", significantText(5.95, 5, '.'), "5.95"},
        {"significant: a tiny value in the exponent form", significantText(0.00001, 5, '.'),
         "1e-05"},
        {"fixed: zeros kept", fixedText(10, 2, ','), "10,00"},
        {"fixed: no decimals", fixedText(123456.7, 0, '.'), "123457"},
        {"fixed: zeros dropped", fixedText(327.5, 4, ',', TrailingZeros::Dropped), "327,5"},
        {"fixed: a separator left alone dropped", fixedText(60, 4, '.', TrailingZeros::Dropped),
         "60"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST_P(NumberWriters, JsonObjectsOnOneLineOrOneMemberPerLine) {
    JsonObject object;
    // The setters return the object, so calls can be chained. A number given as std::nullopt is
    // written as null.
    object.string("f_number", "5.6").number("far", std::nullopt).boolean("covered", true);
    object.value("shots", jsonArray({jsonNumber(0.5), jsonString("a \"b\" \\")}));
    // The default layout puts every member on one line, separated by ", ".
    EXPECT_EQ(object.text(), R"({"f_number": "5.6", "far": null, "covered": true, )"
                             R"("shots": [0.5, "a \"b\" \\"]})");

    JsonObject lines(JsonObject::Layout::MemberPerLine);
    lines.number("total_s", 7904.5).value("exposures", jsonArray({}));
    // In the MemberPerLine layout, each member goes on its own line with two spaces of indent, and
    // an empty array is written as [].
    EXPECT_EQ(lines.text(), "{\n  \"total_s\": 7904.5,\n  \"exposures\": []\n}");
}

} // namespace
