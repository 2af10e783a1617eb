#pragma once
// The scene planner's picture: the sharp zone (or a stack's shots) over the distance, and below
// it the blur on the sensor against the distance, with the circle of confusion and the
// diffraction blur as lines. A pure function from the plan to a Drawing
// (platform/core/Drawing.h), which the window paints at its size and which the window's Save
// and kestrova-calc's --format=svg write at the export size.
//
//   title      Sharp zone
//   zone       [####### zone #######...]  ∞   or   1 3 5 7 9 over 2 4 6 8 (a stack, two rows,
//              ▼ focus   H              so that touching and overlapping shots can be seen)
//   blur       \        /‾‾‾‾‾‾‾‾‾‾
//   (µm)   CoC──\──────/──────────── the curve meets the line at the near and far limits
//   diffraction ///////////////////////
//   axis       0.5 m   1 m   2 m   5 m  ∞ (logarithmic; the slot at the right for infinity)
//   legend     in words: sharp zone, wanted limits (dashed), focus, H, blur, CoC, diffraction
//
// Every distance is one of the plan: in the unit's length (metres, or feet), measured from
// where the user measures (the lens or the sensor plane), as ScenePlanResult holds them. The
// blur of the thin lens (ThinLens.h) is b(x) = f * f * |x - S| / (N * x * (S - f)) with x and S
// object distances from the lens, so a distance from the sensor plane is turned into one from
// the lens first; b equals the circle of confusion exactly where ThinLens puts the limits.

#include "dof/core/ScenePlanReport.h"
#include "platform/core/Drawing.h"

#include <optional>
#include <vector>

namespace kestrova::dof {

// The size the picture is exported at (the window's Save, kestrova-calc's --format=svg).
inline constexpr double kScenePictureWidth = 800;
inline constexpr double kScenePictureHeight = 360;

// Whether the result has a picture: a stack (which it shows when there is one) or a solution.
bool hasScenePicture(const ScenePlanResult& result);

// The distance axis: logarithmic from `nearest` at x = `left` to `farthest` at x = `right`;
// when the picture reaches infinity, infinity has a slot of its own at `infinityX`, right of
// an axis break.
struct DistanceAxis {
    double nearest = 1;
    double farthest = 10;
    double left = 0;
    double right = 1;
    bool infinity = false;
    double infinityX = 1;

    // x of a distance of the plan; none (infinity) is infinityX. A distance outside the range
    // lies outside [left, right].
    double x(double distance) const;
    double x(Real distance) const;
    double x(std::optional<Real> distance) const;
    // The distance at an x of the logarithmic part.
    double distance(double x) const;
};

// The axis for a result across [left, right] (the slot for infinity included, where the zone
// or the wanted far limit is at infinity): from the nearest of the wanted near limit and the
// near limits, divided by p, to the farthest finite far limit, wanted far limit or focus (and,
// when the zone reaches infinity, the hyperfocal distance), times p. p is 2 (about half the
// near limit) for a deep zone; for a shallow one it is the zone's own ratio (at least 1.05), so
// that a stack's bands keep a third of the width. Never nearer than the shortest distance the
// plan takes (the focal length from the lens, four of them from the sensor plane).
DistanceAxis distanceAxis(const ScenePlanResult& result, double left, double right);
// The axis as the picture of this width lays it out (its margins and the slot for infinity).
DistanceAxis scenePictureAxis(const ScenePlanResult& result, double width);

// The sharp part of one shot on the axis: the solution's zone (number 0) or a stack's shot
// (numbered from 1, in rows 0 and 1 by turns, so that neighbours touch or overlap in sight).
struct ZoneBand {
    int number;
    double x;
    double width;
    int row;
    double focusX;
};
std::vector<ZoneBand> zoneBands(const ScenePlanResult& result, const DistanceAxis& axis);

// The blur of the picture's shots on the sensor, in millimetres, at a distance of the plan:
// the solution's, or the smallest of a stack's shots (what the sharpest shot gives there).
// None nearer than the shortest distance the plan takes.
struct BlurCurve {
    double focalLength = 0;        // millimetres
    double fNumber = 0;            // the list's f-number of the plan
    std::vector<double> focus;     // object distances from the lens, millimetres
    double millimetresPerUnit = 1; // 1000 for metres, 1 / 0.00328083989501 for feet
    bool fromSensor = false;

    // A distance of the plan as the object distance from the lens, in millimetres; none for a
    // distance from the sensor plane below four focal lengths (no object is imaged there).
    std::optional<double> objectMillimetres(double distance) const;
    std::optional<double> blurMillimetres(double distance) const;
    // The blur of a shot at an object distance; and towards infinity, f * f / (N * (S - f)).
    double blurAt(double focus, double objectMillimetres) const;
    double blurAtInfinity() const;
};
BlurCurve blurCurve(const ScenePlanResult& result);

// The diffraction blur of the picture's f-number, 2.44 * 0.55 um * N * (1 + m), in millimetres:
// at the solution's focus, or at a stack's first (closest) shot, where it is largest.
double diffractionBlurMillimetres(const ScenePlanResult& result);

// The picture's words: its name (what a screen reader announces) and the description that
// states its data, both also the SVG's <title> and <desc>.
std::string scenePictureTitle(const ScenePlanResult& result, const ReportStyle& style);
std::string scenePictureDescription(const ScenePlanResult& result, const ReportStyle& style);

// The picture at a size; empty (no shapes, no words) when the result has none.
platform::Drawing scenePicture(const ScenePlanResult& result, const ReportStyle& style,
                               double width, double height);

} // namespace kestrova::dof
