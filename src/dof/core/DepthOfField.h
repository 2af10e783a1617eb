#pragma once
// The depth-of-field computation behind the compute button, without the window.
//
//   field texts --StrToReal--> focus distance --> hyperfocal distance, near and far limits,
//   total, shares (DofResults) --short texts--> the seven field texts (DofClick), which the
//   window writes in a fixed order
//
// Every step is carried out in the x87 extended format, rounded in the written order, so
// that the results (and the texts cut from them) are the same on every build.

#include "numeric/Real.h"
#include "units/core/Unit.h"

#include <array>
#include <cstddef>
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

using units::kFeetPerMillimetre;
using units::kMetresPerFoot;
using units::Unit;

// The typed focus distance in the chosen unit (Metres or Feet). fieldUnit is the unit the field
// holds its number in (it changes with the unit at every computation).
struct FocusDistance {
    Real shown;       // s: metres with Metres, feet with Feet
    Real millimetres; // S: with Metres only
};
FocusDistance focusDistance(double typed, Unit unit, Unit fieldUnit);

// The circle of confusion in millimetres for the text of the sensor-format field: a named
// format by exact comparison, any other text a plain number of micrometres.
Real cocMillimetres(std::string_view text, char decimalSeparator);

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
inline constexpr std::size_t kDofFieldCount = 7;

// The six results (HyperFocalDistance to Proz_FarPoint) in the chosen unit, in field order.
// A result is none where its field shows a fixed text instead of a number: a far limit or total
// at infinity, a share whose limit the focus lies at.
struct DofResults {
    static constexpr std::size_t kCount = kDofFieldCount - 1;
    std::array<std::optional<Real>, kCount> values{};
    // How many results were finished: all six, or those before a fault.
    std::size_t finished = 0;
    // The fault that ended the computation (division by zero, invalid operation, overflow),
    // empty when there was none.
    std::string fault;

    std::optional<Real> operator[](DofField field) const {
        return values[static_cast<std::size_t>(field) - 1];
    }
};

// With Metres or Feet (the window's two units; FeetAndInches computes as Feet).
DofResults computeDepthOfField(double focalLength, double fNumber, Real cocMm,
                               const FocusDistance& focus, Unit unit);

struct DofInputTexts {
    std::string focalLength;
    std::string aperture;
    std::string circleOfConfusion;
    std::string distance;
};

// What one compute click does to the window.
struct DofClick {
    // The text written into each field, by DofField; none for a field the click did not reach
    // (an error came first). The window writes them in this order.
    std::array<std::optional<std::string>, kDofFieldCount> texts{};
    // The unit of the number in DistanceToObject after the click.
    Unit distanceFieldUnit = Unit::Metres;
    // The error that ended the click (a text that is no number, a floating-point fault), with
    // the error box's text; the fields before it keep their new texts.
    std::optional<std::string> error;
};

// The whole compute click: reads the texts, computes, and says which texts go where.
// distanceFieldUnit is the unit the distance field holds before the click; it changes only
// once the distance has been read.
DofClick calculateDepthOfField(const DofInputTexts& inputs, Unit unit, Unit distanceFieldUnit,
                               char decimalSeparator);

} // namespace kestrova::dof
