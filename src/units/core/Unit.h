#pragma once
// The units a distance is shown and typed in, and the one place that converts, parses and
// formats a distance in a unit. Every other subsystem takes a Unit from here; none keeps a
// metres-or-feet flag of its own.
//
// Notation, the same in every language (only the decimal separator follows the user):
//   Metres         "12.35"             metres, two decimals
//   Feet           "40.52"             feet, two decimals
//   FeetAndInches  "5' 7.5\""          feet, an apostrophe, a blank, the inches with at most
//                                      one decimal (none when whole: "5' 7\""), a straight
//                                      double quote; "0' 3\"" below a foot
// Parsing takes blanks around the number and either decimal separator (',' or '.') under any
// locale. For FeetAndInches it takes "5' 7\"", "5'7\"", "5'", "7\"", "5.5'" and "5' 7.5\"";
// a plain number there means feet ("5.5" is 5' 6").

#include "numeric/Real.h"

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

// A distance typed in `unit`, in metres. Throws ConversionError ("'%s' ist kein gültiger
// Gleitkommawert" with the text) for a text that is none of the forms above; a negative
// distance is no distance either.
Real parseDistance(std::string_view text, Unit unit);

// A distance in metres as text in `unit`, with decimalSeparator. The value must be finite.
std::string distanceText(Real metres, Unit unit, char decimalSeparator);

} // namespace kestrova::units
