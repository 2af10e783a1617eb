// The scene planner's picture as geometry: where the axis puts the limits, the focus and the
// hyperfocal distance, each stack band's x and width, the blur curve meeting the circle of
// confusion at the limits, and the picture's words in both languages. The figures were
// computed by hand (Python, from the thin lens's formulas) for an axis from x = 0 to 1000.

#include "dof/core/ScenePicture.h"

#include "dof/core/DofLists.h"
#include "lang/core/Language.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace kestrova;
using namespace kestrova::dof;
using ::testing::HasSubstr;

namespace {

// This is the circle of confusion in millimetres, 29 µm, as the descriptions below print it, and
// every lens here uses it.
constexpr Real kFullFrame = KESTROVA_REAL(0.029);
// A report style pairs a language with the decimal separator its numbers are written with.
const ReportStyle kEnglish{{lang::kEnglish}, '.'};
const ReportStyle kGerman{{lang::kGerman}, ','};

// The name is matched against fNumberName over the list positions. An unknown name records a
// failure and falls back to the first position, so the test can still run to its end.
int position(const char* fNumber) {
    for (int p = kFNumberFirst; p <= kFNumberLast; ++p)
        if (fNumberName(p) == std::string("f/") + fNumber)
            return p;
    ADD_FAILURE() << fNumber;
    return kFNumberFirst;
}

// The planner's answer as the window keeps it, for the solve click.
ScenePlanResult solved(PlanLens lens, Real near, std::optional<Real> far) {
    ScenePlanResult result;
    result.takeInputs(lens, near, far);
    // std::get throws if solvePlan returned its other alternative, so a plan that cannot be solved
    // aborts the test rather than passing silently.
    result.solution = std::get<Solution>(solvePlan(lens, near, far));
    return result;
}

// overlap is the fraction by which each band reaches into the one before; the overlap test below
// checks 0.25 as a quarter of the previous band's width.
ScenePlanResult stacked(PlanLens lens, const char* fNumber, Real near, std::optional<Real> far,
                        Real overlap = 0) {
    ScenePlanResult result;
    result.takeInputs(lens, near, far);
    result.overlap = overlap;
    result.stack = std::get<Stack>(planStack(lens, position(fNumber), near, far, overlap));
    return result;
}

// 24 mm, 29 um, sharp from 1.5 m to infinity: f/7.1 focused at 3 m, near limit 1.45362 m.
ScenePlanResult landscape() {
    // A far limit of nullopt stands for infinity.
    return solved({24, kFullFrame, Unit::Metres}, KESTROVA_REAL(1.5), std::nullopt);
}

// 100 mm, f/8, 0.5 to 0.6 m: nine shots.
ScenePlanResult macroStack() {
    return stacked({100, kFullFrame, Unit::Metres}, "8", KESTROVA_REAL(0.5), KESTROVA_REAL(0.6));
}

// With the axis from 0 to 1000, nearest is half the near limit, 1.45362 / 2 = 0.72681. farthest is
// twice the 3 m focus, 6. The logarithmic part ends at right = 1000 − 34 = 966, and every infinite
// distance maps to infinityX = 1000 − 8 = 992.
TEST(SceneAxis, TheLandscapeZoneRunsFromItsNearLimitIntoTheSlotForInfinity) {
    const ScenePlanResult result = landscape();
    ASSERT_TRUE(result.solution->covered);
    const DistanceAxis axis = distanceAxis(result, 0, 1000);
    // Half the near limit to twice the focus (3 m, beyond the hyperfocal 2.82147 m); the
    // logarithmic part ends 34 px before the right edge, infinity 8 px before it.
    EXPECT_NEAR(axis.nearest, 0.726808744316760, 1e-9);
    EXPECT_NEAR(axis.farthest, 6.0, 1e-9);
    EXPECT_TRUE(axis.infinity);
    EXPECT_DOUBLE_EQ(axis.right, 966);
    EXPECT_DOUBLE_EQ(axis.infinityX, 992);
    const Shot& shot = result.solution->shot;
    EXPECT_NEAR(axis.x(shot.nearLimit), 317.208583515157, 1e-6) << "near limit";
    EXPECT_NEAR(axis.x(static_cast<double>(shot.focus.shown)), 648.791416484843, 1e-6) << "focus";
    EXPECT_NEAR(axis.x(result.solution->hyperfocal), 620.714273245895, 1e-6) << "hyperfocal";
    EXPECT_NEAR(axis.x(result.near), 331.582832969685, 1e-6) << "wanted near";
    EXPECT_DOUBLE_EQ(axis.x(shot.farLimit), 992) << "far limit at infinity";
    EXPECT_DOUBLE_EQ(axis.x(result.far), 992) << "wanted far at infinity";

    // A single solution gives one unnumbered band (number 0). It runs from the near limit to
    // infinityX: 317.2086 + 674.7914 = 992.
    const std::vector<ZoneBand> bands = zoneBands(result, axis);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].number, 0);
    EXPECT_NEAR(bands[0].x, 317.208583515157, 1e-6);
    EXPECT_NEAR(bands[0].width, 674.791416484843, 1e-6);
    EXPECT_NEAR(bands[0].focusX, 648.791416484843, 1e-6);
    // distance is the inverse of x on the logarithmic part.
    EXPECT_NEAR(axis.distance(axis.x(2.0)), 2.0, 1e-12);
}

struct BandFigures {
    double x, width, focusX;
};

// The first band starts at 1000 / 3 = 333.33. The ratio 0.5 / 0.41471 = 1.2057 equals 0.60283 /
// 0.5, and 0.60283 × 1.2057 gives the farthest, 0.72681. Bands are numbered from 1, alternate
// between rows 0 and 1, and widen with distance. Each starts within 0.01 px of where the one
// before ends.
TEST(SceneAxis, TheMacroStacksNineBandsTouchInTwoRows) {
    const ScenePlanResult result = macroStack();
    const DistanceAxis axis = distanceAxis(result, 0, 1000);
    // A shallow zone (0.5 to 0.60283 m) keeps the middle third: its own ratio on either side.
    EXPECT_NEAR(axis.nearest, 0.414711415545765, 1e-9);
    EXPECT_NEAR(axis.farthest, 0.726805211553218, 1e-9);
    EXPECT_FALSE(axis.infinity);
    const BandFigures expected[] = {{333.3333, 33.4685, 349.9890}, {366.8019, 34.2692, 383.8541},
                                    {401.0711, 35.1052, 418.5373}, {436.1763, 35.9788, 454.0749},
                                    {472.1551, 36.8927, 490.5060}, {509.0478, 37.8496, 527.8721},
                                    {546.8973, 38.8527, 566.2178}, {585.7500, 39.9053, 605.5910},
                                    {625.6553, 41.0114, 646.0430}};
    const std::vector<ZoneBand> bands = zoneBands(result, axis);
    ASSERT_EQ(bands.size(), std::size(expected));
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        EXPECT_EQ(bands[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(bands[i].row, static_cast<int>(i % 2));
        EXPECT_NEAR(bands[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(bands[i].width, expected[i].width, 1e-4);
        EXPECT_NEAR(bands[i].focusX, expected[i].focusX, 1e-4);
        if (i > 0) {
            EXPECT_NEAR(bands[i].x, bands[i - 1].x + bands[i - 1].width, 0.01) << "touching";
        }
    }
    // With a quarter's overlap each band starts inside the one before.
    const ScenePlanResult overlapping =
        stacked({100, kFullFrame, Unit::Metres}, "8", KESTROVA_REAL(0.5), KESTROVA_REAL(0.6),
                KESTROVA_REAL(0.25));
    // With overlap the plan needs more than nine shots; the German description below counts 12 for
    // this case.
    const auto wide = zoneBands(overlapping, distanceAxis(overlapping, 0, 1000));
    ASSERT_GT(wide.size(), 9u);
    // Each overlap is the previous band's right edge minus this band's x. It must be a quarter of
    // the previous width, within 1 % of that width.
    for (std::size_t i = 1; i < wide.size(); ++i)
        EXPECT_NEAR(wide[i - 1].x + wide[i - 1].width - wide[i].x, 0.25 * wide[i - 1].width,
                    0.01 * wide[i - 1].width)
            << "shot " << i + 1;
}

// Here the wanted near distance is 0.41 m, and half of it would put the axis near 0.2 m. The axis
// stops at 0.4 m instead. The blur curve has no value below that distance and does have one at it.
TEST(SceneAxis, NeverReachesNearerThanThePlanTakes) {
    // From the sensor plane nothing is nearer than four focal lengths (0.4 m at 100 mm).
    const ScenePlanResult result = solved({100, kFullFrame, Unit::Metres, DistanceFrom::Sensor},
                                          KESTROVA_REAL(0.41), KESTROVA_REAL(2));
    const DistanceAxis axis = distanceAxis(result, 0, 1000);
    EXPECT_DOUBLE_EQ(axis.nearest, 0.4);
    EXPECT_FALSE(blurCurve(result).objectMillimetres(0.399).has_value());
    EXPECT_TRUE(blurCurve(result).objectMillimetres(0.4).has_value());
}

// The curve and the limits come from the same thin lens, so the blur is the circle of
// confusion exactly at every near and far limit and zero at every focus.
struct CurveCase {
    const char* name;
    ScenePlanResult (*result)();
};

const CurveCase kCurveCases[] = {
    {"24 mm, 1.5 m to infinity", &landscape},
    {"24 mm, 2 to 10 m",
     [] {
         return solved({24, kFullFrame, Unit::Metres}, 2, 10);
     }},
    {"100 mm, 0.5 to 0.6 m stack", &macroStack},
    {"100 mm 1:1 from the lens",
     [] {
         return solved({100, KESTROVA_REAL(0.03), Unit::Metres}, KESTROVA_REAL(0.1991),
                       KESTROVA_REAL(0.2009));
     }},
    {"100 mm from the sensor plane, stack",
     [] {
         return stacked({100, kFullFrame, Unit::Metres, DistanceFrom::Sensor}, "8",
                        KESTROVA_REAL(0.5), KESTROVA_REAL(0.6));
     }},
    {"50 mm in feet, 6 to 30 ft",
     [] {
         return solved({50, kFullFrame, Unit::Feet}, 6, 30);
     }},
    {"24 mm in feet and inches, stack to infinity",
     [] {
         return stacked({24, kFullFrame, Unit::FeetAndInches}, "4", 3, std::nullopt);
     }},
};

// gtest prints a parameter through this overload, so failures show the case's name instead of its
// bytes.
void PrintTo(const CurveCase& c, std::ostream* out) {
    *out << c.name;
}

class BlurMeetsTheCircle : public ::testing::TestWithParam<CurveCase> {};

// For each shot, the blur at the shot's own focus equals the circle of confusion at both limits,
// within a relative 1e-9. blurAt takes the object distance in millimetres. Where the far limit is
// infinite, the blur at infinity may not exceed the circle. The combined blur is zero at the shown
// focus. It stays inside the circle at 11 evenly spaced points across the zone, using four times
// the near limit when the zone has no far limit. Finally, 5 % nearer than the first near limit,
// the blur exceeds the circle.
TEST_P(BlurMeetsTheCircle, AtTheLimitsAndIsZeroAtTheFocus) {
    const ScenePlanResult result = GetParam().result();
    const BlurCurve curve = blurCurve(result);
    const double coc = static_cast<double>(result.cocMillimetres);
    // The conditional yields a temporary vector, either a copy of the stack's shots or the
    // solution's single shot. The const reference extends its lifetime to the end of the test.
    const std::vector<Shot>& shots =
        result.stack ? result.stack->shots : std::vector<Shot>{result.solution->shot};
    ASSERT_EQ(curve.focus.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        const double s = curve.focus[i];
        const auto object = [&](Real d) {
            return *curve.objectMillimetres(static_cast<double>(d));
        };
        EXPECT_NEAR(curve.blurAt(s, object(shots[i].nearLimit)), coc, coc * 1e-9);
        if (shots[i].farLimit)
            EXPECT_NEAR(curve.blurAt(s, object(*shots[i].farLimit)), coc, coc * 1e-9);
        else
            EXPECT_LE(curve.blurAtInfinity(), coc * (1 + 1e-9)) << "sharp to infinity";
        EXPECT_NEAR(*curve.blurMillimetres(static_cast<double>(shots[i].focus.shown)), 0,
                    coc * 1e-9);
        // The sharpest shot's blur stays inside the circle across the shot's zone.
        const double near = static_cast<double>(shots[i].nearLimit);
        const double far = shots[i].farLimit ? static_cast<double>(*shots[i].farLimit) : near * 4;
        for (int k = 0; k <= 10; ++k)
            EXPECT_LE(*curve.blurMillimetres(near + (far - near) * k / 10), coc * (1 + 1e-9));
    }
    // Outside the zone it is larger.
    const double first = static_cast<double>(shots.front().nearLimit);
    EXPECT_GT(*curve.blurMillimetres(first * 0.95), coc);
}

INSTANTIATE_TEST_SUITE_P(Plans, BlurMeetsTheCircle, ::testing::ValuesIn(kCurveCases),
                         [](const auto& row) {
                             std::string name = row.param.name;
                             // gtest test names may hold only letters, digits and underscores, so
                             // every other character of the case name becomes '_'.
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The function returns millimetres, and the factor 1000 compares in µm. For the stack, the first
// shot's magnification is used.
TEST(SceneBlur, DiffractionIsTheAiryDiskOfTheEffectiveFNumber) {
    // f/7.1 at 3 m: m = 24 / 2976, 2.44 * 0.55 um * 7.1 * (1 + m) = 9.60504 um.
    EXPECT_NEAR(diffractionBlurMillimetres(landscape()) * 1000, 9.60504032258065, 1e-9);
    // The stack's first shot at 0.504694 m: m = 0.2471, 13.3889 um.
    EXPECT_NEAR(diffractionBlurMillimetres(macroStack()) * 1000, 13.3888656, 1e-4);
}

// title and description are the exact texts expected in the case's style, both directly and on the
// drawing.
struct WordsCase {
    const char* name;
    ScenePlanResult (*result)();
    ReportStyle style;
    std::string title;
    std::string description;
};

// The descriptions show the conventions. Distances are given to five significant digits with the
// style's separator. Stacks give the shot count, with "1 shot" in the singular, and say touching
// or the overlap percentage. A plan measured from the sensor plane adds a closing sentence saying
// so.
const WordsCase kWordsCases[] = {
    {"landscape_English", &landscape, kEnglish, "Sharp zone",
     "Sharp from 1.4536 m to infinity at f/7.1, focus 3 m; wanted 1.5 m to infinity: covered. "
     "Hyperfocal distance 2.8215 m. Circle of confusion 29 \u00b5m, diffraction 9.6 \u00b5m."},
    {"landscape_German", &landscape, kGerman, "Sch\u00e4rfebereich",
     "Scharf von 1,4536 m bis unendlich bei f/7,1, scharfgestellt auf 3 m; gew\u00fcnscht 1,5 m "
     "bis unendlich: abgedeckt. Hyperfokale Distanz 2,8215 m. Zerstreuungskreis 29 \u00b5m, "
     "Beugung 9,6 \u00b5m."},
    {"stack_English", &macroStack, kEnglish, "Focus stack",
     "9 shots at f/8, sharp from 0.5 m to 0.60283 m, touching; wanted 0.5 m to 0.6 m: covered. "
     "Hyperfocal distance 43.203 m. Circle of confusion 29 \u00b5m, diffraction 13.4 \u00b5m."},
    {"stack_German", &macroStack, kGerman, "Fokusstapel",
     "9 Aufnahmen bei f/8, scharf von 0,5 m bis 0,60283 m, aneinander anschlie\u00dfend; "
     "gew\u00fcnscht 0,5 m bis 0,6 m: abgedeckt. Hyperfokale Distanz 43,203 m. "
     "Zerstreuungskreis 29 \u00b5m, Beugung 13,4 \u00b5m."},
    {"not_covered_from_the_sensor_English",
     [] {
         // No list f-number holds 0.5 to 1 m at 100 mm: the figures of f/90 fall short.
         return solved({100, kFullFrame, Unit::Metres, DistanceFrom::Sensor}, KESTROVA_REAL(0.5),
                       KESTROVA_REAL(1));
     },
     kEnglish, "Sharp zone",
     "Sharp from 0.59137 m to 0.69728 m at f/90, focus 0.63817 m; wanted 0.5 m to 1 m: not "
     "covered. Hyperfocal distance 4.034 m. Circle of confusion 29 \u00b5m, diffraction "
     "150 \u00b5m. Distances from the sensor plane."},
    {"overlap_German",
     [] {
         return stacked({100, kFullFrame, Unit::Metres}, "8", KESTROVA_REAL(0.5),
                        KESTROVA_REAL(0.6), KESTROVA_REAL(0.25));
     },
     kGerman, "Fokusstapel",
     "12 Aufnahmen bei f/8, scharf von 0,5 m bis 0,60704 m, je 25 % "
     "\u00fcberlappend; gew\u00fcnscht 0,5 m bis 0,6 m: abgedeckt. Hyperfokale Distanz "
     "43,203 m. Zerstreuungskreis 29 \u00b5m, Beugung 13,4 \u00b5m."},
    {"one_shot_English",
     [] {
         return stacked({24, kFullFrame, Unit::Metres}, "22", 2, std::nullopt);
     },
     kEnglish, "Focus stack",
     "1 shot at f/22, sharp from 0.46341 m to infinity; wanted 2 m to infinity: covered. "
     "Hyperfocal distance 0.92682 m. Circle of confusion 29 \u00b5m, diffraction 30.3 \u00b5m."},
};

void PrintTo(const WordsCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(PictureWords, StateThePlan) {
    const WordsCase& c = GetParam();
    const ScenePlanResult result = c.result();
    EXPECT_EQ(scenePictureTitle(result, c.style), c.title);
    // scenePicture copies the same two texts onto the drawing, so the drawing states the plan in
    // words as well as shapes.
    EXPECT_EQ(scenePictureDescription(result, c.style), c.description);
    const platform::Drawing drawing =
        scenePicture(result, c.style, kScenePictureWidth, kScenePictureHeight);
    EXPECT_EQ(drawing.title, c.title);
    EXPECT_EQ(drawing.description, c.description);
}

INSTANTIATE_TEST_SUITE_P(Plans, PictureWords, ::testing::ValuesIn(kWordsCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The drawing carries the geometry: the zone's and the bands' boxes where the axis puts them,
// and a curve that stays inside the plot.
TEST(ScenePictureDrawing, HoldsTheZoneAndTheBandsAtTheAxisPositions) {
    // The checks run for a single zone and for a stack, each at two widths. Zone and band boxes
    // must sit where zoneBands puts them on scenePictureAxis at that width. Every point must lie
    // inside the width, and none below the drawing's height.
    for (const auto& [name, result] :
         {std::pair{"landscape", landscape()}, std::pair{"stack", macroStack()}}) {
        SCOPED_TRACE(name);
        for (const double width : {kScenePictureWidth, 360.0}) {
            const platform::Drawing drawing = scenePicture(result, kEnglish, width, 560);
            const DistanceAxis axis = scenePictureAxis(result, width);
            const std::vector<ZoneBand> expected = zoneBands(result, axis);
            std::vector<const platform::Shape*> boxes;
            double top = drawing.height;
            double bottom = 0;
            for (const platform::Shape& shape : drawing.shapes) {
                if (shape.role == "zone" || shape.role == "band")
                    boxes.push_back(&shape);
                if (shape.role == "coc") {
                    top = std::min(top, shape.points[0].y);
                }
                for (const platform::Point& point : shape.points) {
                    EXPECT_GE(point.x, 0) << shape.role;
                    EXPECT_LE(point.x, width) << shape.role;
                    bottom = std::max(bottom, point.y);
                }
            }
            EXPECT_LE(bottom, drawing.height);
            ASSERT_EQ(boxes.size(), expected.size());
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                // A box's first two points are its left and right x, so their difference is the
                // band's width.
                EXPECT_NEAR(boxes[i]->points[0].x, expected[i].x, 1e-9);
                EXPECT_NEAR(boxes[i]->points[1].x - boxes[i]->points[0].x, expected[i].width, 1e-9);
            }
        }
    }
    // An empty result has no picture: no shapes and hasScenePicture false.
    EXPECT_TRUE(scenePicture(ScenePlanResult{}, kEnglish, 800, 360).shapes.empty());
    EXPECT_FALSE(hasScenePicture(ScenePlanResult{}));
}

// The legend names every mark in words, not by colour alone.
TEST(ScenePictureDrawing, TheLegendNamesTheMarksInWords) {
    // The legend texts are collected in drawing order. The hyperfocal distance and the two blur
    // figures are written with the German separator, and each colour mark is named in words.
    std::vector<std::string> words;
    for (const platform::Shape& shape :
         scenePicture(landscape(), kGerman, kScenePictureWidth, kScenePictureHeight).shapes)
        if (shape.kind == platform::Shape::Kind::Text && shape.role == "legend")
            words.push_back(shape.text);
    EXPECT_EQ(words, (std::vector<std::string>{
                         "Sch\u00e4rfebereich", "gew\u00fcnschte Grenzen", "Fokus",
                         "H: hyperfokale Distanz 2,8215 m", "Unsch\u00e4rfe auf dem Sensor",
                         "Zerstreuungskreis 29 \u00b5m", "Beugung 9,6 \u00b5m"}));
}

} // namespace
