#include "bracketing/core/LayoutPicture.h"

#include "lang/core/Language.h"

#include "DrawingShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kestrova::bracketing {
namespace {

using kestrova::test::withRole;

using platform::Drawing;
using platform::Shape;

constexpr lang::Language kGerman{0};
constexpr lang::Language kEnglish{1000};

LayoutInputs lens(double focal, Orientation orientation, double low = 0, double high = 0) {
    LayoutInputs in;
    in.focalLengthMm = focal;
    in.orientation = orientation;
    in.pitchLow = low;
    in.pitchHigh = high;
    return in;
}

// 24 mm across a landscape frame: 73.74° along the row, 53.13° across; image half-sides 0.75
// and 0.5 focal lengths.
PanoramaLayout landscape24() {
    return planLayout(lens(24, Orientation::Landscape));
}

struct Extent {
    double lowYaw = 1e9, highYaw = -1e9, lowPitch = 1e9, highPitch = -1e9;
};

Extent extentOf(const std::vector<SpherePoint>& piece) {
    Extent e;
    for (const SpherePoint& p : piece) {
        e.lowYaw = std::min(e.lowYaw, p.yaw);
        e.highYaw = std::max(e.highYaw, p.yaw);
        e.lowPitch = std::min(e.lowPitch, p.pitch);
        e.highPitch = std::max(e.highPitch, p.pitch);
    }
    return e;
}

bool hasPoint(const std::vector<std::vector<SpherePoint>>& pieces, double yaw, double pitch,
              double tolerance = 0.01) {
    for (const auto& piece : pieces)
        for (const SpherePoint& p : piece)
            if (std::abs(p.yaw - yaw) < tolerance && std::abs(p.pitch - pitch) < tolerance)
                return true;
    return false;
}

TEST(SphereMap, YawAcrossPitchUpTwiceAsWideAsHigh) {
    // 960 × 520 leaves 900 × 494 beside the labels: a map of 900 × 450.
    const SphereMap map = sphereMap(960, 520);
    const struct {
        double yaw, pitch, x, y;
    } cases[] = {{0, 90, 44, 8}, {360, -90, 944, 458}, {180, 0, 494, 233}, {90, 45, 269, 120.5}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(map.x(c.yaw), c.x) << c.yaw;
        EXPECT_DOUBLE_EQ(map.y(c.pitch), c.y) << c.pitch;
    }
    // A wide, low picture: the map keeps its shape and stands in the middle.
    const SphereMap wide = sphereMap(1000, 126);
    EXPECT_DOUBLE_EQ(wide.height, 100);
    EXPECT_DOUBLE_EQ(wide.width, 200);
    EXPECT_DOUBLE_EQ(wide.left, 44 + (940 - 200) / 2.0);
}

// The outlines through the projection, against figures worked by hand from the image plane
// (u, v in focal lengths) turned by the pitch and the yaw.
TEST(FrameOutline, ThroughTheProjectionAsTheSphereShowsIt) {
    const PanoramaLayout layout = landscape24();
    ASSERT_NEAR(layout.hFov, 73.74, 0.005);

    // On the horizon at yaw 0: the side edges at ∓atan(0.75) = ∓36.87° on the horizon, the
    // upper edge's middle at atan(0.5) = 26.57°, its corners lower, at atan(0.5 / 1.25) =
    // 21.80°: a straight edge of the frame sags on the map. Across yaw 0 it comes in two pieces.
    auto pieces = frameOutline(layout, {0, 0});
    ASSERT_EQ(pieces.size(), 2u);
    Extent right = extentOf(pieces[0]);
    Extent left = extentOf(pieces[1]);
    if (right.lowYaw > left.lowYaw)
        std::swap(right, left);
    EXPECT_NEAR(right.lowYaw, 0, 1e-9);
    EXPECT_NEAR(right.highYaw, 36.87, 0.005);
    EXPECT_NEAR(left.lowYaw, 323.13, 0.005);
    EXPECT_NEAR(left.highYaw, 360, 1e-9);
    EXPECT_NEAR(right.highPitch, 26.57, 0.005);
    EXPECT_TRUE(hasPoint(pieces, 36.87, 0));
    EXPECT_TRUE(hasPoint(pieces, 323.13, 0));
    EXPECT_TRUE(hasPoint(pieces, 36.87, 21.80));
    EXPECT_TRUE(hasPoint(pieces, 323.13, -21.80));

    // Pitched up 60°: the upper corners at yaw atan(0.75 / (cos 60° − 0.5 sin 60°)) = 84.90°,
    // pitch 55.99°; the lower ones at atan(0.75 / (cos 60° + 0.5 sin 60°)) = 38.79°, 27.23°: the
    // upper edge more than twice as wide.
    pieces = frameOutline(layout, {0, 60});
    EXPECT_TRUE(hasPoint(pieces, 84.90, 55.99));
    EXPECT_TRUE(hasPoint(pieces, 275.10, 55.99));
    EXPECT_TRUE(hasPoint(pieces, 38.79, 27.23));
    EXPECT_TRUE(hasPoint(pieces, 321.21, 27.23));

    // At yaw 350 the frame crosses 360: 313.13° to 360° and 0° to 26.87°.
    pieces = frameOutline(layout, {350, 0});
    ASSERT_EQ(pieces.size(), 2u);
    std::vector<Extent> extents{extentOf(pieces[0]), extentOf(pieces[1])};
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return a.lowYaw < b.lowYaw; });
    EXPECT_NEAR(extents[0].lowYaw, 0, 1e-9);
    EXPECT_NEAR(extents[0].highYaw, 26.87, 0.005);
    EXPECT_NEAR(extents[1].lowYaw, 313.13, 0.005);
    EXPECT_NEAR(extents[1].highYaw, 360, 1e-9);

    // Within the map, one piece: yaw 90 spans 53.13° to 126.87°.
    pieces = frameOutline(layout, {90, 0});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(extentOf(pieces[0]).lowYaw, 53.13, 0.005);
    EXPECT_NEAR(extentOf(pieces[0]).highYaw, 126.87, 0.005);
}

// An 8 mm equisolid fisheye on APS-C across a landscape frame: r = 2f·sin(θ/2), the image's
// half-sides 23.6/16 = 1.475 and 15.6/16 = 0.975 focal lengths. Its side edges on the horizon
// lie 95.04° either side; its corner at r = 1.768 lies θ = 2·asin(r/2) = 124.27° from the
// axis, behind the camera's side: yaw atan2(sin θ·1.475/r, cos θ) = 129.24°, pitch
// asin(sin θ·0.975/r) = 27.11°.
TEST(FrameOutline, AFisheyeThroughItsOwnProjection) {
    LayoutInputs in = lens(8, Orientation::Landscape);
    in.sensorWidthMm = 23.6;
    in.sensorHeightMm = 15.6;
    in.projection = Projection::Equisolid;
    const PanoramaLayout layout = planLayout(in);
    ASSERT_NEAR(layout.hFov, 190.08, 0.005);
    const auto pieces = frameOutline(layout, {0, 0});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(hasPoint(pieces, 95.04, 0));
    EXPECT_TRUE(hasPoint(pieces, 264.96, 0));
    EXPECT_TRUE(hasPoint(pieces, 129.24, 27.11));
    EXPECT_TRUE(hasPoint(pieces, 230.76, -27.11));
    EXPECT_TRUE(hasPoint(pieces, 0, 58.35)); // the upper edge's middle: half of 116.71°
}

TEST(FrameOutline, AroundAPoleACapAndThroughAPoleHalfOfOne) {
    const PanoramaLayout layout = landscape24();
    // Straight up, the frame holds the zenith: the cap from its outline to the pole, all the way
    // round. Its corners lie atan(√(0.75² + 0.5²)) = 42.03° from the axis: the cap reaches down
    // to 47.97°; the middle of its short sides to 90° − 26.57°.
    auto pieces = frameOutline(layout, {0, 90});
    Extent all;
    for (const auto& piece : pieces) {
        const Extent e = extentOf(piece);
        all.lowYaw = std::min(all.lowYaw, e.lowYaw);
        all.highYaw = std::max(all.highYaw, e.highYaw);
        all.lowPitch = std::min(all.lowPitch, e.lowPitch);
        all.highPitch = std::max(all.highPitch, e.highPitch);
    }
    EXPECT_NEAR(all.lowYaw, 0, 1e-9);
    EXPECT_NEAR(all.highYaw, 360, 1e-9);
    EXPECT_NEAR(all.highPitch, 90, 1e-9);
    EXPECT_NEAR(all.lowPitch, 47.97, 0.005);
    EXPECT_TRUE(hasPoint(pieces, 0, 63.43)); // the lower short side's middle, behind the camera
    // ... and straight down the nadir's cap, below -47.97°.
    pieces = frameOutline(layout, {0, -90});
    for (const auto& piece : pieces) {
        EXPECT_NEAR(extentOf(piece).lowPitch, -90, 1e-9);
        EXPECT_NEAR(extentOf(piece).highPitch, -47.97, 0.005);
    }

    // The sphere's top row at 63.43°: the upper edge passes through the zenith, a great circle
    // along the meridians 90° either side; the frame covers half the cap and holds no pole.
    pieces = frameOutline(layout, {0, 90 - 53.13010235415598 / 2});
    ASSERT_EQ(pieces.size(), 2u);
    std::vector<Extent> extents{extentOf(pieces[0]), extentOf(pieces[1])};
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return a.lowYaw < b.lowYaw; });
    EXPECT_NEAR(extents[0].highYaw, 90, 0.01);
    EXPECT_NEAR(extents[1].lowYaw, 270, 0.01);
    EXPECT_NEAR(extents[0].highPitch, 90, 1e-6);
}

// The planner's published plans: every frame drawn, numbered at its centre in shooting order.
TEST(LayoutPicture, EveryFrameNumberedInShootingOrder) {
    const struct {
        const char* name;
        LayoutInputs in;
        std::size_t frames;
    } cases[] = {
        {"24 mm landscape, the whole sphere", lens(24, Orientation::Landscape, -90, 90), 33},
        {"50 mm portrait, two rows over -30 to 30", lens(50, Orientation::Portrait, -30, 30), 36},
        {"24 mm landscape with zenith and nadir shots",
         [] {
             LayoutInputs in = lens(24, Orientation::Landscape, -90, 90);
             in.zenith = in.nadir = true;
             return in;
         }(),
         30},
    };
    for (const auto& c : cases) {
        const PanoramaLayout layout = planLayout(c.in);
        ASSERT_EQ(layout.shots.size(), c.frames) << c.name;
        const Drawing drawing = layoutPicture(layout, kEnglish, '.', kLayoutPictureExportWidth,
                                              kLayoutPictureExportHeight);
        const SphereMap map = sphereMap(drawing.width, drawing.height);
        const auto numbers = withRole(drawing, "frame-number");
        ASSERT_EQ(numbers.size(), c.frames) << c.name;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i]->text, std::to_string(i + 1)) << c.name;
            const LayoutShot& shot = layout.shots[i];
            EXPECT_NEAR(numbers[i]->points[0].x, map.x(std::fmod(shot.yaw, 360)), 1e-9)
                << c.name << ", frame " << i + 1;
            if (std::abs(shot.pitch) < 90) { // a pole shot's number stands in its cap
                EXPECT_NEAR(numbers[i]->points[0].y, map.y(shot.pitch), numbers[i]->fontSize)
                    << c.name << ", frame " << i + 1;
            }
        }
        // Every frame outlined, a frame across 0/360 in two pieces; all inside the map.
        std::size_t pieces = 0;
        for (const LayoutShot& shot : layout.shots)
            pieces += frameOutline(layout, shot).size();
        const auto outlines = withRole(drawing, "frame");
        EXPECT_EQ(outlines.size(), pieces) << c.name;
        EXPECT_GE(outlines.size(), c.frames) << c.name;
        for (const Shape* outline : outlines)
            for (const auto& point : outline->points) {
                EXPECT_GE(point.x, map.left - 1e-9);
                EXPECT_LE(point.x, map.left + map.width + 1e-9);
                EXPECT_GE(point.y, map.top - 1e-9);
                EXPECT_LE(point.y, map.top + map.height + 1e-9);
            }
    }
}

TEST(LayoutPicture, NumbersThatDoNotFitAreLeftOutOutlinesStay) {
    // 100 mm upright over the horizon: 36 frames 10° apart, on a small map 7 px apart, too
    // close for numbers.
    const PanoramaLayout layout = planLayout(lens(100, Orientation::Portrait));
    ASSERT_EQ(layout.shots.size(), 36u);
    const Drawing small = layoutPicture(layout, kGerman, ',', 300, 150);
    EXPECT_TRUE(withRole(small, "frame-number").empty());
    EXPECT_GE(withRole(small, "frame").size(), layout.shots.size());
    const Drawing large =
        layoutPicture(layout, kGerman, ',', kLayoutPictureExportWidth, kLayoutPictureExportHeight);
    EXPECT_EQ(withRole(large, "frame-number").size(), layout.shots.size());
}

TEST(LayoutPicture, TheWordsStateTheLayoutInBothLanguages) {
    const struct {
        const char* name;
        LayoutInputs in;
        lang::Language language;
        char separator;
        const char* title;
        const char* description;
    } cases[] = {
        {"the whole sphere in German", lens(24, Orientation::Landscape, -90, 90), kGerman, ',',
         "Kamerapositionen auf der Kugel",
         "33 Kamerapositionen in 5 Reihen: 6 bei -63,43°, 7 bei -31,72°, 7 bei 0,00°, "
         "7 bei 31,72°, 6 bei 63,43°. Nachbarn in einer Reihe überlappen um mindestens 30,3 %. "
         "Die Bilder reichen in der Neigung von -90,00° bis 90,00°, rundum."},
        {"two rows in English", lens(50, Orientation::Portrait, -30, 30), kEnglish, '.',
         "Camera positions on the sphere",
         "36 camera positions in 2 rows: 18 at -10.20°, 18 at 10.20°. Neighbours in a row "
         "overlap by at least 25.9 %. The frames reach from -30.00° to 30.00° in pitch, all the "
         "way round."},
        {"zenith and nadir shots in English",
         [] {
             LayoutInputs in = lens(24, Orientation::Landscape, -90, 90);
             in.zenith = in.nadir = true;
             return in;
         }(),
         kEnglish, '.', "Camera positions on the sphere",
         "30 camera positions in 4 rows: 7 at -43.51°, 7 at -14.50°, 7 at 14.50°, 7 at 43.51°; "
         "and the zenith and nadir shots. Neighbours in a row overlap by at least 30.3 %. The "
         "frames reach from -90.00° to 90.00° in pitch, all the way round."},
        {"a sweep of 180° in one row, in German",
         [] {
             LayoutInputs in = lens(24, Orientation::Landscape);
             in.yawDegrees = 180;
             in.zenith = true;
             return in;
         }(),
         kGerman, ',', "Kamerapositionen auf der Kugel",
         "4 Kamerapositionen in einer Reihe: 3 bei 0,00°; dazu die Zenitaufnahme. Nachbarn in "
         "einer Reihe überlappen um mindestens 27,9 %. Die Bilder reichen in der Neigung von "
         "-26,57° bis 90,00°, über einen Schwenkbereich von 180,00°."},
    };
    for (const auto& c : cases) {
        const PanoramaLayout layout = planLayout(c.in);
        const Drawing drawing = layoutPicture(layout, c.language, c.separator, 600, 320);
        EXPECT_EQ(drawing.title, c.title) << c.name;
        EXPECT_EQ(drawing.description, c.description) << c.name;
    }
}

} // namespace
} // namespace kestrova::bracketing
