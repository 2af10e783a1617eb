#pragma once
// The depth-of-field computation behind the compute button, without the window.
//
//   field texts --StrToReal--> focus distance --> hyperfocal distance, near and far limits,
//   total, shares --short texts--> the seven fields, written in a fixed order
//
// Every step is carried out in the x87 extended format, rounded in the written order, so
// that the results (and the texts cut from them) are the same on every build.

#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace kestrova::dof {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the computation needs the 80-bit x87 extended format");

enum class Unit { Meter, Feet };

// Feet per millimetre, used as this decimal rather than as 1 / 304.8.
inline constexpr long double kFeetPerMillimetre = 0.00328083989501L;
inline constexpr long double kMetresPerFoot = 0.3048L;

// The typed focus distance in the chosen unit. fieldInMetres tells in which unit the field
// holds its number (it changes with the unit at every computation).
struct FocusDistance {
    long double shown;       // s: metres with Meter, feet with Feet
    long double millimetres; // S: with Meter only
};
FocusDistance focusDistance(double typed, Unit unit, bool fieldInMetres);

// The circle of confusion in millimetres for the text of the sensor-format field: a named
// format by exact comparison, any other text a plain number of micrometres.
long double cocMillimetres(std::string_view text, char decimalSeparator);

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
using DofResultSink = std::function<void(DofField, std::optional<long double>)>;

// Hands each of the six results (HyperFocalDistance to Proz_FarPoint) to `finished` as soon as
// it is computed, in field order. Throws FloatingPointError for a division by zero, an invalid
// operation or an overflow; the results handed over before the fault are the finished ones.
void computeDepthOfField(double focalLength, double fNumber, long double cocMm,
                         const FocusDistance& focus, Unit unit, const DofResultSink& finished);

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
