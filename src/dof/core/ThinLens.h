#pragma once
// The planners' depth of field: the thin lens, which holds from landscape distances down to
// 1:1 and beyond. The depth-of-field window keeps its traditional formula (DepthOfField.h),
// whose far limit S * H / (H - S - f) overstates the depth by up to (1 + m) at close range.
//
//   h = f * f / (N * c)                  (the hyperfocal distance is h + f)
//   near = S * h / (h + (S - f))         far = S * h / (h - (S - f)), infinite from S - f >= h
//   m = f / (S - f)                      the effective f-number N * (1 + m)
//
// S is the object distance from the lens. From the sensor plane (the focus scale, the mark of
// the sensor plane) a distance is D = S + S * f / (S - f) = S * S / (S - f), which is at least
// 4 f (1:1, S = 2 f); the way back takes the object side's root, S = (D + sqrt(D * (D - 4 f))) / 2.
// Every length is in one unit throughout (millimetres, or feet with the lens in feet), and
// every step goes through the faulting arithmetic, so that a number beyond the extended range
// ends the plan as it ends the compute click.

#include "numeric/Real.h"

#include <optional>

namespace kestrova::dof {

// Where the user's distances are measured from.
enum class DistanceFrom { Lens, Sensor };

// h = f * f / (N * c)
Real thinLensH(Real focalLength, Real fNumber, Real coc);
Real thinLensNear(Real focus, Real h, Real focalLength);
// None when the far limit lies at infinity: S - f at or beyond h.
std::optional<Real> thinLensFar(Real focus, Real h, Real focalLength);
// m = f / (S - f); S beyond f.
Real magnification(Real focus, Real focalLength);
Real effectiveFNumber(Real fNumber, Real magnification);

// The focus whose near limit is x: S = x * (h - f) / (h - x); none when no focus has that near
// limit (x at or beyond (h + f) / 2, where the focus at the hyperfocal distance h + f already
// reaches infinity).
std::optional<Real> focusForNear(Real x, Real h, Real focalLength);

// The distance from the sensor plane of an object distance S beyond f, and back for D >= 4 f.
Real sensorPlaneDistance(Real objectDistance, Real focalLength);
Real objectDistance(Real sensorPlaneDistance, Real focalLength);

// The shortest distance a plan takes: the focal length from the lens (refused at it and
// inside it), four focal lengths from the sensor plane (refused below it).
Real shortestDistance(DistanceFrom from, Real focalLength);

} // namespace kestrova::dof
