#pragma once
// The depth-of-field computation behind the compute button, without the window.
//
//   field texts --StrToReal--> focus distance --> hyperfocal distance, near and far limits,
//   total, shares --short texts--> the seven fields, written in a fixed order
//
// Every step is carried out in the x87 extended format, rounded in the written order, so
// that the results (and the texts cut from them) are the same on every build.

#include "numeric/Real.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace kestrova::dof {

// Every rounding step below assumes the x87 extended format: a 64-bit significand and a
// 15-bit exponent. Real is long double only where long double is that format, else Extended.
consteval bool realIsX87Extended() {
    if constexpr (std::is_same_v<Real, Extended>)
        return std::numeric_limits<decltype(Extended().significand())>::digits == 64 &&
               Extended::kMaxExponentField == 0x7fff;
    else
        return std::numeric_limits<Real>::digits == 64 &&
               std::numeric_limits<Real>::max_exponent == 16384;
}
static_assert(realIsX87Extended(), "the computation needs the 80-bit x87 extended format");

enum class Unit { Meter, Feet };

// Feet per millimetre, used as this decimal rather than as 1 / 304.8.
inline constexpr Real kFeetPerMillimetre = KESTROVA_REAL(0.00328083989501);
inline constexpr Real kMetresPerFoot = KESTROVA_REAL(0.3048);

// The typed focus distance in the chosen unit. fieldInMetres tells in which unit the field
// holds its number (it changes with the unit at every computation).
struct FocusDistance {
    Real shown;       // s: metres with Meter, feet with Feet
    Real millimetres; // S: with Meter only
};
FocusDistance focusDistance(double typed, Unit unit, bool fieldInMetres);

// The circle of confusion in millimetres for the text of the sensor-format field: a named
// format by exact comparison, any other text a plain number of micrometres.
Real cocMillimetres(std::string_view text, char decimalSeparator);

// The program's formula, in one length throughout (millimetres for metres, feet for feet):
// the hyperfocal distance H = f * f / (N * c) + f, the near limit S * H / (H + S - f) and the
// far limit S * H / (H - S - f). The compute click and the scene planner both use these, so
// that they never disagree. Each throws FloatingPointError as the click does.
Real hyperfocalDistance(Real focalLength, Real fNumber, Real coc);
Real nearLimit(Real focus, Real hyperfocal, Real focalLength);
// None when the far limit lies at infinity: the focus at or beyond H - f.
std::optional<Real> farLimit(Real focus, Real hyperfocal, Real focalLength);

// The fields the compute button writes, in the order it writes them.
enum class DofField {
    DistanceToObject,
    HyperFocalDistance,
    NearPoint,
    FarPoint,
    Schaerfe_tot,
    Proz_NearPoint,
    Proz_FarPoint,
};

// One finished result in the chosen unit (metres or feet) for its field, or none where the
// field shows a fixed text instead of a number: a far limit or total at infinity, a share
// whose limit the focus lies at.
using DofResultSink = std::function<void(DofField, std::optional<Real>)>;

// Hands each of the six results (HyperFocalDistance to Proz_FarPoint) to `finished` as soon as
// it is computed, in field order. Throws FloatingPointError for a division by zero, an invalid
// operation or an overflow; the results handed over before the fault are the finished ones.
void computeDepthOfField(double focalLength, double fNumber, Real cocMm, const FocusDistance& focus,
                         Unit unit, const DofResultSink& finished);

struct DofInputTexts {
    std::string focalLength;
    std::string aperture;
    std::string circleOfConfusion;
    std::string distance;
};

using DofFieldWriter = std::function<void(DofField, const std::string&)>;

// The whole compute click: reads the texts, writes each field through write as soon as its
// value is known and updates distanceFieldInMetres once the distance has been read. An error
// (a text that is no number, a floating-point fault) ends it; fields written before it keep
// their new texts.
void calculateDepthOfField(const DofInputTexts& inputs, Unit unit, bool& distanceFieldInMetres,
                           char decimalSeparator, const DofFieldWriter& write);

} // namespace kestrova::dof
