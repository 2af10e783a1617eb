/*
 * Checks the panorama layout planner from its public functions: `angleOfView` turns a sensor side
 * and focal length into degrees for each projection, `planLayout` turns `LayoutInputs` into rows,
 * shots and a problem code, and `readRotatorCounts` parses typed rotator counts. The small helpers
 * build inputs from a lens and a pitch field, and flatten a layout's rows so that one assertion
 * compares a whole layout. Most cases carry worked angles, and one sweep checks the overlap and
 * coverage rules over several hundred lens and field combinations.
 */
#include "bracketing/core/PanoramaLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::bracketing {
namespace {

constexpr auto kPortrait = Orientation::Portrait;
constexpr auto kLandscape = Orientation::Landscape;

// Builds inputs for one lens at the default overlap of 25 percent. Every other field keeps its
// `LayoutInputs` default, and the expected values below rely on those defaults: for example, a
// pitch range that yields a single row at 0° and a full 360° sweep.
LayoutInputs lens(double focal, Orientation orientation, double overlap = 25) {
    LayoutInputs in;
    in.focalLengthMm = focal;
    in.orientation = orientation;
    in.overlapPercent = overlap;
    return in;
}

// Takes the inputs by value, so the caller's copy stays unchanged when one lens is reused with
// several pitch fields.
LayoutInputs field(LayoutInputs in, double low, double high) {
    in.pitchLow = low;
    in.pitchHigh = high;
    return in;
}

// Gives the frame count of each row in row order, so `EXPECT_EQ` can compare every row at once.
std::vector<int> frames(const PanoramaLayout& layout) {
    std::vector<int> result;
    for (const LayoutRow& row : layout.rows)
        result.push_back(row.frames);
    return result;
}

std::vector<double> pitches(const PanoramaLayout& layout) {
    std::vector<double> result;
    for (const LayoutRow& row : layout.rows)
        result.push_back(row.pitch);
    return result;
}

// The single-row counts that panorama tables print for 35 mm film in portrait at 50 % overlap,
// rounded up to an even count.
TEST(PanoramaLayout, PublishedFramesPerRowForFilmInPortrait) {
    // Worked example for 50 mm portrait: the 24 mm side gives 2·atan(12/50) = 26.99°, and half of
    // it is new, 13.5°. 360/13.5 = 26.7 rounds up to 27, and even rounding makes it 28.
    const struct {
        double focal;
        int frames;
    } published[] = {{14, 10}, {15, 10}, {18, 12},  {20, 12},  {22, 14},
                     {24, 14}, {27, 16}, {35, 20},  {42, 24},  {50, 28},
                     {55, 30}, {85, 46}, {100, 54}, {135, 72}, {200, 106}};
    for (const auto& p : published) {
        LayoutInputs in = lens(p.focal, kPortrait, 50);
        in.rounding = RowRounding::Even;
        const PanoramaLayout layout = planLayout(in);
        ASSERT_EQ(layout.problem, LayoutProblem::None) << p.focal << " mm";
        EXPECT_EQ(frames(layout), std::vector<int>{p.frames}) << p.focal << " mm";
    }
}

// Equisolid is 4·asin(side/4f): 36 mm at 16 mm gives 4·asin(0.5625) = 136.9°. Equidistant is
// side/f radians: 2.25 rad = 128.9°, and 36/5 = 7.2 rad exceeds a full turn. A nullopt in
// `degrees` means the function must refuse.
TEST(PanoramaLayout, AngleOfViewOfEachProjection) {
    const struct {
        const char* name;
        Projection projection;
        double side, focal;
        std::optional<double> degrees; // to the digits published
        double tolerance;
    } cases[] = {
        {"16 mm equisolid fisheye, 36 mm side", Projection::Equisolid, 36, 16, 136.9, 0.05},
        {"16 mm equisolid fisheye, 24 mm side", Projection::Equisolid, 24, 16, 88.1, 0.05},
        {"16 mm equisolid fisheye, 16 mm side of APS-C", Projection::Equisolid, 16, 16, 57.9, 0.05},
        {"the same lens equidistant: the projection matters", Projection::Equidistant, 36, 16,
         128.9, 0.05},
        {"50 mm across a portrait frame", Projection::Rectilinear, 24, 50, 26.99, 0.005},
        {"24 mm along a landscape frame, as the stitcher writes it", Projection::Rectilinear, 36,
         24, 73.7398, 0.00005},
        {"equisolid maps at most 4f: 8 mm cannot reach 36 mm", Projection::Equisolid, 36, 8,
         std::nullopt, 0},
        {"equisolid exactly at 4f: a full turn", Projection::Equisolid, 32, 8, 360, 1e-9},
        {"equidistant beyond a full turn", Projection::Equidistant, 36, 5, std::nullopt, 0},
        {"no focal length", Projection::Rectilinear, 36, 0, std::nullopt, 0},
        {"no sensor side", Projection::Rectilinear, 0, 24, std::nullopt, 0},
        {"a focal length that is no number", Projection::Rectilinear, 36,
         std::numeric_limits<double>::quiet_NaN(), std::nullopt, 0},
        {"an endless focal length", Projection::Rectilinear, 36,
         std::numeric_limits<double>::infinity(), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto angle = angleOfView(c.projection, c.side, c.focal);
        // Presence must match before the value is read, so the refused cases never dereference an
        // empty optional and their zero tolerance goes unused.
        ASSERT_EQ(angle.has_value(), c.degrees.has_value()) << c.name;
        if (angle) {
            EXPECT_NEAR(*angle, *c.degrees, c.tolerance) << c.name;
        }
    }
}

// Worked case for 24 mm portrait at 25 %: the frame spans 2·atan(12/24) = 53.13°, of which 39.85°
// may be new (`largestStep`). 360/39.85 = 9.03 gives 10 frames with a 36° step, and the real
// overlap is 1 − 36/53.13 = 0.3224.
TEST(PanoramaLayout, SingleRowsAtTheHorizon) {
    const struct {
        const char* name;
        LayoutInputs in;
        int frames;
        double step, overlap, largestStep;
    } cases[] = {
        {"24 mm portrait, 25 %: ten frames of 36°", lens(24, kPortrait), 10, 36, 0.3224, 39.85},
        {"50 mm portrait, 30 %: 26.99° of which 18.89° are new", lens(50, kPortrait, 30), 20, 18,
         0.3331, 18.89},
        // A common calculator adds one frame and says 36: the circle closes on itself.
        {"85 mm portrait, 35 %: 35 frames", lens(85, kPortrait, 35), 35, 10.2857, 0.3600, 10.45},
        {"24 mm landscape, 30 %", lens(24, kLandscape, 30), 7, 51.4286, 0.3026, 51.62},
        {"24 mm portrait, 30 %", lens(24, kPortrait, 30), 10, 36, 0.3224, 37.19},
        {"50 mm landscape, 25 %", lens(50, kLandscape), 13, 27.6923, 0.3007, 29.70},
        // 20 mm on a 20 mm side is exactly 90°: four frames, not five for a rounding error.
        {"a quarter turn without overlap",
         [] {
             // A 20 mm side at 10 mm gives 2·atan(10/10) = 90° exactly.
             LayoutInputs in = lens(10, kLandscape, 0);
             in.sensorWidthMm = 20;
             in.sensorHeightMm = 10;
             return in;
         }(),
         4, 90, 0, 90},
        // 30° new per frame, but two thirds of overlap leave 0.33333333333333326 in a double:
        // the quotient comes out a hair above 12.
        {"a quarter turn, two thirds overlap: twelve frames, not 13 for a rounding error",
         [] {
             // 200/3 percent leaves a new share of one third: 90°/3 = 30° new per frame.
             LayoutInputs in = lens(10, kLandscape, 200.0 / 3);
             in.sensorWidthMm = 20;
             in.sensorHeightMm = 10;
             return in;
         }(),
         12, 30, 0.6667, 30},
    };
    for (const auto& c : cases) {
        const PanoramaLayout layout = planLayout(c.in);
        ASSERT_EQ(layout.problem, LayoutProblem::None) << c.name;
        ASSERT_EQ(layout.rows.size(), 1u) << c.name;
        const LayoutRow& row = layout.rows[0];
        // Without a pitch range in the inputs, the single row lies on the horizon, and the
        // positions equal its frames.
        EXPECT_EQ(row.pitch, 0) << c.name;
        EXPECT_EQ(row.frames, c.frames) << c.name;
        EXPECT_NEAR(row.yawStep, c.step, 0.0001) << c.name;
        EXPECT_NEAR(row.overlap, c.overlap, 0.0001) << c.name;
        EXPECT_NEAR(row.largestStep, c.largestStep, 0.005) << c.name;
        EXPECT_EQ(layout.positions, c.frames) << c.name;
    }
}

// Worked case for 50 mm portrait: the row's height uses the 36 mm side, 2·atan(18/50) = 39.6°,
// which cannot cover 60° alone. With the outer edges on ±30°, the centres sit at ±(30 − 19.8) =
// ±10.2°, and their 20.4° gap stays under the 29.7° allowed by 25 % overlap.
TEST(PanoramaLayout, RowsOverThePitchRange) {
    const struct {
        const char* name;
        LayoutInputs in;
        std::vector<double> pitches;
        std::vector<int> frames;
        int positions;
    } cases[] = {
        {"50 mm portrait, -30 to 30: two rows at ±10.2°",
         field(lens(50, kPortrait), -30, 30),
         {-10.20, 10.20},
         {18, 18},
         36},
        // The rows off the horizon are wider on the sphere where they are narrowest: 7 frames at
        // ±31.72° as on the horizon, 6 where the frame reaches the pole.
        {"24 mm landscape, the whole sphere",
         field(lens(24, kLandscape), -90, 90),
         {-63.43, -31.72, 0, 31.72, 63.43},
         {6, 7, 7, 7, 6},
         33},
        // The shots straight up and down cover 26.57° caps; the rows reach 70.07° only.
        {"24 mm landscape with zenith and nadir shots",
         [] {
             // Switching on both caps also adds the two shots at ±90° to `positions`: 28 row
             // frames plus 2 make 30.
             LayoutInputs in = field(lens(24, kLandscape), -90, 90);
             in.zenith = in.nadir = true;
             return in;
         }(),
         {-43.51, -14.50, 14.50, 43.51},
         {7, 7, 7, 7},
         30},
        {"a range narrower than a frame: one row in its middle",
         field(lens(24, kPortrait), 0, 20),
         {10},
         {10},
         10},
        // A strip pointed straight up: 122° along the row become 424° at the frame's lower edge.
        {"a strip sensor straight up sees the whole cap in one frame",
         [] {
             // 36 mm at 10 mm gives 2·atan(1.8) = 121.9° along the row. A row at 90° is expected
             // to come out as one frame even under even rounding.
             LayoutInputs in = field(lens(10, kLandscape), 90, 90);
             in.sensorWidthMm = 36;
             in.sensorHeightMm = 6;
             in.rounding = RowRounding::Even;
             return in;
         }(),
         {90},
         {1},
         1},
    };
    for (const auto& c : cases) {
        const PanoramaLayout layout = planLayout(c.in);
        ASSERT_EQ(layout.problem, LayoutProblem::None) << c.name;
        ASSERT_EQ(pitches(layout).size(), c.pitches.size()) << c.name;
        // Compares pitches one by one with a tolerance, since `EXPECT_EQ` on the vector would
        // require exact doubles.
        for (std::size_t i = 0; i < c.pitches.size(); ++i)
            EXPECT_NEAR(layout.rows[i].pitch, c.pitches[i], 0.005) << c.name << ", row " << i;
        EXPECT_EQ(frames(layout), c.frames) << c.name;
        EXPECT_EQ(layout.positions, c.positions) << c.name;
    }
}

// For a 180° sweep, the two outer frames' edges sit on 0° and 180°: the centres are at 73.74/2 =
// 36.87° and 143.13°. The 106.26° between them is split into two steps of 53.13°, and the overlap
// 1 − 53.13/73.74 = 0.28 still meets 25 %.
TEST(PanoramaLayout, PartialSweepsAndRounding) {
    // 24 mm landscape (73.74°) over 180°: the outer edges on 0° and 180°, 53.13° between.
    LayoutInputs sweep = lens(24, kLandscape);
    sweep.yawDegrees = 180;
    PanoramaLayout layout = planLayout(sweep);
    ASSERT_EQ(frames(layout), std::vector<int>{3});
    EXPECT_NEAR(layout.rows[0].yawStep, 53.13, 0.005);
    EXPECT_NEAR(layout.shots.front().yaw, 36.87, 0.005);
    EXPECT_NEAR(layout.shots.back().yaw, 143.13, 0.005);

    // A sweep narrower than the 73.74° frame gets one shot at its middle, 70/2 = 35°.
    sweep.yawDegrees = 70; // narrower than one frame
    layout = planLayout(sweep);
    ASSERT_EQ(frames(layout), std::vector<int>{1});
    EXPECT_EQ(layout.shots.front().yaw, 35);

    LayoutInputs even = lens(24, kLandscape); // 7 frames
    even.rounding = RowRounding::Even;
    EXPECT_EQ(frames(planLayout(even)), std::vector<int>{8});

    // The rotator mode picks the smallest listed count not below the 18 frames needed, here 20.
    // The step becomes 360/20 = 18°, and the overlap follows from it.
    LayoutInputs rotator = lens(50, kPortrait); // 18 frames
    rotator.rounding = RowRounding::Rotator;
    rotator.rotatorCounts = {6, 8, 10, 12, 16, 20, 24};
    layout = planLayout(rotator);
    EXPECT_EQ(frames(layout), std::vector<int>{20});
    EXPECT_NEAR(layout.rows[0].overlap, 1 - 18 / 26.99, 0.0001);

    // At 100 mm portrait, 2·atan(12/100) = 13.69° leaves 10.27° new per frame. 360/10.27 = 35.06
    // rounds up to 36, which is above the largest listed count of 24.
    rotator.focalLengthMm = 100; // 36 frames: more than the rotator offers
    layout = planLayout(rotator);
    EXPECT_EQ(layout.problem, LayoutProblem::NoRotatorCount);
    EXPECT_EQ(layout.needed, 36);
}

// The expected order puts the nadir first and the zenith last. In between it goes row by row from
// the lowest, with the yaw direction reversed on every odd row so the head does not swing back
// between rows.
TEST(PanoramaLayout, ShootingOrder) {
    LayoutInputs in = field(lens(24, kLandscape), -90, 90);
    in.zenith = in.nadir = true;
    const PanoramaLayout layout = planLayout(in);
    ASSERT_EQ(layout.shots.size(), 30u);
    EXPECT_EQ(layout.shots.front().pitch, -90) << "the nadir first";
    EXPECT_EQ(layout.shots.back().pitch, 90) << "the zenith last";
    // Row by row from the lowest, each the other way round from the one before.
    std::size_t shot = 1;
    // `shot` starts at 1 because index 0 is the nadir shot.
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        const LayoutRow& row = layout.rows[r];
        for (int i = 0; i < row.frames; ++i, ++shot) {
            const int k = r % 2 == 0 ? i : row.frames - 1 - i;
            EXPECT_EQ(layout.shots[shot].pitch, row.pitch) << "shot " << shot;
            EXPECT_NEAR(layout.shots[shot].yaw, k * row.yawStep, 1e-9) << "shot " << shot;
        }
    }
}

// Whatever the lens and the field: every row overlaps its neighbours by at least what was asked
// where the row is narrowest, the rows overlap each other as much, they reach the field's ends
// (or the caps of the zenith and nadir shots), and every position is a shot.
TEST(PanoramaLayout, EveryLayoutKeepsTheOverlapAskedFor) {
    // The loops give 7·2·2·4·3·2 = 672 combinations. Layouts with a problem are skipped and the
    // rest are counted.
    int checked = 0;
    for (const double focal : {8.0, 10.5, 14.0, 24.0, 35.0, 50.0, 105.0})
        for (const auto projection : {Projection::Rectilinear, Projection::Equisolid})
            for (const auto orientation : {kLandscape, kPortrait})
                for (const double overlap : {0.0, 25.0, 50.0, 75.0})
                    for (const auto& range :
                         {std::pair{0.0, 0.0}, std::pair{-30.0, 60.0}, std::pair{-90.0, 90.0}})
                        for (const bool caps : {false, true}) {
                            LayoutInputs in =
                                field(lens(focal, orientation, overlap), range.first, range.second);
                            in.projection = projection;
                            in.zenith = in.nadir = caps;
                            const PanoramaLayout layout = planLayout(in);
                            if (layout.problem != LayoutProblem::None)
                                continue; // no angle, or too many positions
                            ++checked;
                            const std::string name = std::to_string(focal) + " mm, overlap " +
                                                     std::to_string(overlap) + ", caps " +
                                                     std::to_string(caps);
                            // `share` is the part of each frame that may be new: 0.75 at 25 %
                            // overlap.
                            const double share = 1 - overlap / 100;
                            // A zenith or nadir shot is taken to cover a cap whose radius is half
                            // the smaller field angle. For 24 mm landscape that is min(73.74,
                            // 53.13)/2 = 26.57°.
                            const double cap = std::min(layout.hFov, layout.vFov) / 2;
                            std::size_t shots = caps ? 2 : 0;
                            for (std::size_t r = 0; r < layout.rows.size(); ++r) {
                                const LayoutRow& row = layout.rows[r];
                                shots += static_cast<std::size_t>(row.frames);
                                // A row of one frame has no neighbour in yaw, so its overlap is
                                // not checked.
                                if (row.frames > 1) {
                                    EXPECT_GE(row.overlap, overlap / 100 - 1e-9) << name;
                                }
                                // Adjacent rows may be at most one vertical field times the new
                                // share apart, so they overlap each other as much as frames in a
                                // row do.
                                if (r > 0) {
                                    EXPECT_LE(row.pitch - layout.rows[r - 1].pitch,
                                              layout.vFov * share + 1e-9)
                                        << name;
                                }
                            }
                            // With caps, the rows need only reach the point where the cap shot
                            // keeps its overlap. Worked example: −90 + 0.75·26.57 = −70.07°, the
                            // limit named in the pitch-range test.
                            const double low =
                                caps ? std::max(range.first, -90 + share * cap) : range.first;
                            const double high =
                                caps ? std::min(range.second, 90 - share * cap) : range.second;
                            EXPECT_LE(layout.rows.front().pitch - layout.vFov / 2, low + 1e-9)
                                << name;
                            EXPECT_GE(layout.rows.back().pitch + layout.vFov / 2, high - 1e-9)
                                << name;
                            // Every position must appear as a shot, counting the two cap shots
                            // when they are on.
                            EXPECT_EQ(layout.shots.size(), shots) << name;
                            EXPECT_EQ(static_cast<std::size_t>(layout.positions), shots) << name;
                        }
    // Guards against the sweep passing while `planLayout` refuses nearly every combination.
    EXPECT_GT(checked, 500) << "the sweep must reach most of its layouts";
}

TEST(PanoramaLayout, RefusedInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Applies one change to the 24 mm landscape inputs, so each case differs from valid inputs in
    // one field only.
    const auto with = [](auto change) {
        LayoutInputs in = lens(24, kLandscape);
        change(in);
        return in;
    };
    const struct {
        const char* name;
        LayoutInputs in;
        LayoutProblem problem;
    } cases[] = {
        {"no focal length", with([](auto& in) { in.focalLengthMm = 0; }), LayoutProblem::NoAngle},
        {"a fisheye formula outside its domain", with([](auto& in) {
             in.focalLengthMm = 8;
             in.projection = Projection::Equisolid;
         }),
         LayoutProblem::NoAngle},
        {"a negative overlap", with([](auto& in) { in.overlapPercent = -1; }),
         LayoutProblem::OverlapOutOfRange},
        {"an overlap above 75 %", with([](auto& in) { in.overlapPercent = 75.5; }),
         LayoutProblem::OverlapOutOfRange},
        {"an overlap that is no number", with([nan](auto& in) { in.overlapPercent = nan; }),
         LayoutProblem::OverlapOutOfRange},
        {"no sweep", with([](auto& in) { in.yawDegrees = 0; }), LayoutProblem::YawOutOfRange},
        {"a sweep beyond a full turn", with([](auto& in) { in.yawDegrees = 361; }),
         LayoutProblem::YawOutOfRange},
        {"a pitch below the nadir", with([](auto& in) { in.pitchLow = -91; }),
         LayoutProblem::PitchOutOfRange},
        {"a pitch above the zenith", with([](auto& in) { in.pitchHigh = 90.5; }),
         LayoutProblem::PitchOutOfRange},
        {"an empty pitch range", with([](auto& in) {
             in.pitchLow = 10;
             in.pitchHigh = -10;
         }),
         LayoutProblem::PitchOutOfRange},
        {"a pitch that is no number", with([nan](auto& in) { in.pitchHigh = nan; }),
         LayoutProblem::PitchOutOfRange},
        {"a telephoto over the whole sphere", with([](auto& in) {
             in.focalLengthMm = 1000;
             in.pitchLow = -90;
             in.pitchHigh = 90;
         }),
         LayoutProblem::TooManyPositions},
        {"a lens so long that even the rows are too many", with([](auto& in) {
             in.focalLengthMm = 1e12;
             in.pitchLow = -90;
             in.pitchHigh = 90;
         }),
         LayoutProblem::TooManyPositions},
        {"a lens so long one row needs more frames than an int holds",
         with([](auto& in) { in.focalLengthMm = 1e12; }), LayoutProblem::TooManyPositions},
    };
    for (const auto& c : cases) {
        const PanoramaLayout layout = planLayout(c.in);
        EXPECT_EQ(layout.problem, c.problem) << c.name;
        // A refused layout must carry no partial result: no rows, no shots and zero positions.
        EXPECT_TRUE(layout.rows.empty() && layout.shots.empty()) << c.name;
        EXPECT_EQ(layout.positions, 0) << c.name;
    }
}

} // namespace
} // namespace kestrova::bracketing

namespace {

// Counts are accepted as positive integers separated by commas, with blanks allowed around them.
// Words, decimals, empty items, a trailing comma, zero, negatives and values beyond int make the
// whole text nullopt.
TEST(PanoramaLayout, RotatorCountsAsTyped) {
    using kestrova::bracketing::readRotatorCounts;
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::vector<int>> counts;
    } const cases[] = {
        {"commas and blanks", "6, 8, 10, 12", std::vector<int>{6, 8, 10, 12}},
        {"commas only", "6,8", std::vector<int>{6, 8}},
        {"one count", " 24 ", std::vector<int>{24}},
        {"a word among them", "6, acht", std::nullopt},
        {"an empty item", "6,,8", std::nullopt},
        {"a trailing comma", "6, 8,", std::nullopt},
        {"nothing", "", std::nullopt},
        {"zero is no count", "0, 6", std::nullopt},
        {"a negative count", "-6", std::nullopt},
        {"a decimal", "6.5", std::nullopt},
        {"beyond int", "99999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readRotatorCounts(c.text), c.counts) << c.name;
}

} // namespace
