#pragma once
// How the scene planner reads and writes distances: metres, feet, or feet and inches as
// photographers write them (5' 7.5"), in both languages the same. Feet and inches compute in
// feet; only the texts differ.

#include "dof/core/DepthOfField.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::dof {

enum class DistanceNotation { Metres, Feet, FeetAndInches };

constexpr Unit unitOf(DistanceNotation notation) {
    return notation == DistanceNotation::Metres ? Unit::Metres : Unit::Feet;
}

// A typed distance: a number as the compute click's parser reads it (',' or '.'), in metres
// or feet; with feet and inches also 5' 7.5", 5', 7.5" or 5'7,5" (blanks allowed around the
// parts). None for anything else.
std::optional<double> parseDistance(std::string_view text, DistanceNotation notation,
                                    char decimalSeparator);

// The circle of confusion in millimetres for a text of the sensor-format list or a typed
// number of micrometres (',' or '.'), as the compute click reads it; none for other texts.
std::optional<Real> cocFromText(std::string_view text, char decimalSeparator);

// A distance for people: five significant digits, rounded, with the separator given and " m"
// or " ft"; or feet and inches rounded to a tenth of an inch, written 5' 7.5" in both
// languages. Lengths beyond a million feet keep the feet form.
std::string distanceText(Real distance, DistanceNotation notation, char decimalSeparator);

} // namespace kestrova::dof
