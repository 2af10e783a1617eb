#pragma once
// The units a distance is shown and typed in, and the one place that converts, parses and
// writes a distance in a unit. Every other subsystem takes a Unit from here; none keeps a
// metres-or-feet flag or a notation of its own. The depth-of-field window's six-character
// result texts are that window's own rule (dof/core/NumberText.h), not a notation of a unit.
//
// A distance is given in the unit's own length: metres for Metres, feet for Feet and
// FeetAndInches (feet and inches compute in feet; only their texts differ).
//
// Notation, the same in every language:
//   Metres         "1.0213 m"      five significant digits, rounded (not cut: 1.19059 is
//                                  1.1906 m), trailing zeros dropped, the user's decimal
//                                  separator, " m"; whole metres from 100000 on
//   Feet           "11.304 ft"     the same with " ft"
//   FeetAndInches  "5' 7.5\""      feet, an apostrophe, a blank, the inches rounded once to a
//                                  tenth and always written with that tenth ("5' 7.0\"",
//                                  "0' 3.0\"", 71.96" is "6' 0.0\"", never "5' 12.0\""),
//                                  a straight double quote; '.' in every language, as
//                                  photographers write it; beyond a million feet the Feet form
// Parsing reads a number as the depth-of-field window's fields do: ',' or '.' under any
// locale, an exponent allowed (1e3), blanks around it; no sign. For FeetAndInches it takes
// "5' 7.5\"", "5'7,5\"", "5'", "7.5\"" and a plain number, which means feet ("5.5" is 5' 6").

#include "numeric/Real.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::units {

enum class Unit { Metres, Feet, FeetAndInches };

// The depth-of-field window's constants, kept exactly as it has always converted: a foot is
// 0.3048 m, and the lens data go into feet with this decimal rather than with 1 / 304.8.
inline constexpr Real kMetresPerFoot = KESTROVA_REAL(0.3048);
inline constexpr Real kFeetPerMillimetre = KESTROVA_REAL(0.00328083989501);
inline constexpr int kInchesPerFoot = 12;

// Metres and Feet (FeetAndInches counts as feet): value × 0.3048 into metres, metres ÷ 0.3048
// back into feet, each one rounding of the extended format.
Real toMetres(Real value, Unit unit);
Real fromMetres(Real metres, Unit unit);

// A distance typed in `unit`, in the unit's own length; none for a text that is none of the
// forms above (a negative distance is none either; zero is a distance, which the caller may
// refuse). A number too large for a double is none; one too small for it is zero.
std::optional<Real> parseDistance(std::string_view text, Unit unit);

// A distance in the unit's own length as text, with decimalSeparator where the notation takes
// the user's. The value must be finite.
std::string distanceText(Real distance, Unit unit, char decimalSeparator);

// The same distance as a field of that unit is typed: distanceText without the unit's name
// for Metres and Feet ("1.5", "4.9213"), the feet-and-inches form as it is ("4' 11.1\"").
// parseDistance reads it back in the same unit.
std::string typedDistanceText(Real distance, Unit unit, char decimalSeparator);

} // namespace kestrova::units
