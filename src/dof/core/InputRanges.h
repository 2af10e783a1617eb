#pragma once
// What a lens and a scene can be: the ranges kestrova-calc takes for the depth-of-field
// calculations and the scene planner. Beyond them every result is still a finite number that
// the number writers can write, so nothing absurd (1e64 m, a circle of confusion of 1e-300 µm)
// reaches them.
//
//   focal length         1 mm to 10000 mm    a phone's lens to the longest telescope lens
//   circle of confusion  1 µm to 1000 µm     below a sensor's pixel to a large plate viewed
//                                            close
//   distances            0.01 m to 100000 m  a macro subject to a far mountain; in feet
//                        0.03 ft to 300000 ft
//
// "infinity" for the far limit of the scene planner is no number and is outside these ranges.
// The panorama planner's ranges (positions, seconds, ISO) are its own (PanoramaPlan.h); the
// f-numbers and shutter speeds are lists.

#include "units/core/Unit.h"

namespace kestrova::dof {

struct InputRange {
    double lowest;
    double highest;

    // False for NaN too.
    constexpr bool contains(double value) const { return value >= lowest && value <= highest; }
};

inline constexpr InputRange kFocalLengthRange{1, 10000};       // millimetres
inline constexpr InputRange kCocRange{1, 1000};                // micrometres
inline constexpr InputRange kMetreDistanceRange{0.01, 100000}; // metres
inline constexpr InputRange kFootDistanceRange{0.03, 300000};  // feet

constexpr InputRange distanceRange(units::Unit unit) {
    return unit == units::Unit::Metres ? kMetreDistanceRange : kFootDistanceRange;
}

} // namespace kestrova::dof
