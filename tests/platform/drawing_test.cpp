/*
 * Tests that a Drawing turns into SVG text and that hatching makes clipped lines. sample() builds
 * one drawing whose title and description need XML escaping, plus a filled box, a line, an
 * outlined polygon and bold centred text. The Svg tests look for the escaped words, the rounded
 * numbers and the colours in svgText's output, and check that the output is byte-identical on
 * repeated calls and under a German C locale. The Hatch test checks where hatch lines lie and that
 * a box with no width gets none.
 */
#include "platform/core/Drawing.h"

#include "ScopedCLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

using kestrova::platform::Anchor;
using kestrova::platform::Drawing;
using kestrova::platform::Ink;
using kestrova::platform::svgText;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

Drawing sample() {
    Drawing drawing;
    drawing.width = 200;
    drawing.height = 100;
    drawing.title = "Zone & <stack>";
    drawing.description = "Sharp from 1.45 m to \"infinity\"";
    // The box goes from corner (10.126, 20) to (60.5, 40), so its SVG width is 60.5 - 10.126 =
    // 50.374, written as 50.37. Stroke width 0 comes out as stroke="none", and the second ink is
    // the fill at opacity 0.25.
    drawing.box({10.126, 20}, {60.5, 40}, Ink::Accent, 0, Ink::Accent, 0.25, "band");
    drawing.line({0, 50}, {200, 50}, Ink::Text);
    // Here the first ink strokes at width 1.5, and the fill's opacity 0 comes out as fill="none"
    // in the expected SVG. The 6.666 becomes 6.67.
    drawing.polygon({{1, 2}, {3, 4}, {5, 6.666}}, Ink::Accent, 1.5, Ink::Second, 0, "frame");
    // The true flag shows up as font-weight="bold". The '<' in the text has to come out escaped as
    // &lt;.
    drawing.text({100, 90}, "\u221e < 2", Anchor::Middle, 10, Ink::Text, true);
    return drawing;
}

TEST(Svg, CarriesTheShapesNumbersAndWordsEscaped) {
    const std::string svg = svgText(sample());
    EXPECT_THAT(svg, HasSubstr("<title id=\"title\">Zone &amp; &lt;stack&gt;</title>"));
    EXPECT_THAT(svg, HasSubstr("<desc id=\"desc\">Sharp from 1.45 m to &quot;infinity&quot;"));
    // Two decimals at most, zeros dropped: a reader finds the band's x and width.
    EXPECT_THAT(svg, HasSubstr("<rect class=\"band\" x=\"10.13\" y=\"20\" width=\"50.37\" "
                               "height=\"20\" fill=\"#1f5fa8\" fill-opacity=\"0.25\" "
                               "stroke=\"none\"/>"));
    EXPECT_THAT(svg, HasSubstr("<polygon class=\"frame\" points=\"1,2 3,4 5,6.67\" fill=\"none\" "
                               "stroke=\"#1f5fa8\" stroke-width=\"1.5\"/>"));
    EXPECT_THAT(svg, HasSubstr("text-anchor=\"middle\" font-weight=\"bold\" fill=\"#1a1a1a\">"
                               "\u221e &lt; 2</text>"));
    EXPECT_THAT(svg, HasSubstr("viewBox=\"0 0 200 100\""));
}

TEST(Svg, IsTheSameBytesEveryTimeAndUnderAGermanLocale) {
    const std::string first = svgText(sample());
    EXPECT_EQ(svgText(sample()), first);
    const kestrova::test::ScopedCLocale german("de_DE.UTF-8");
    EXPECT_EQ(svgText(sample()), first);
    // A decimal comma from the German locale would write the box's x as 10,13.
    EXPECT_THAT(first, Not(HasSubstr("10,13")));
}

// Hatching is lines cut at the box's edges, so that every renderer draws it alike.
TEST(Hatch, LinesStayInsideTheBoxAndRiseToTheRight) {
    Drawing drawing;
    drawing.hatch({10, 20}, {40, 30}, Ink::Text, 5);
    ASSERT_FALSE(drawing.shapes.empty());
    for (const auto& shape : drawing.shapes) {
        ASSERT_EQ(shape.points.size(), 2u);
        for (const auto& point : shape.points) {
            // The 1e-9 slack allows for rounding where a line is cut at an edge.
            EXPECT_GE(point.x, 10 - 1e-9);
            EXPECT_LE(point.x, 40 + 1e-9);
            EXPECT_GE(point.y, 20 - 1e-9);
            EXPECT_LE(point.y, 30 + 1e-9);
        }
        EXPECT_LT(shape.points[0].x, shape.points[1].x);
        EXPECT_GT(shape.points[0].y, shape.points[1].y);
        EXPECT_EQ(shape.role, "hatch");
    }
    // x + y runs from 30 to 70: 7 lines 5 apart between the two corners, which are left out.
    EXPECT_EQ(drawing.shapes.size(), 7u);
    Drawing empty;
    // The box has zero width and the default spacing, so it yields no lines.
    empty.hatch({10, 20}, {10, 30}, Ink::Text);
    EXPECT_TRUE(empty.shapes.empty());
}

} // namespace
