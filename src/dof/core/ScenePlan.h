#pragma once
// The scene planner: the depth-of-field question asked the other way round. From the near and
// far limits that must be sharp it finds the f-number and the focus (solve), or, when no
// f-number of the list can do it in one picture, a focus stack; and it flags the f-numbers at
// which diffraction blurs more than the circle of confusion allows.
//
//   lens + wanted limits --solve--> exact f-number N*, focus S --> the list's f-number >= N*
//                                   --the compute click's formula--> near, far, hyperfocal
//   lens + f-number + wanted limits --stack--> shots, each near limit the last one's far limit
//
// Every limit comes from hyperfocalDistance, nearLimit and farLimit (DepthOfField.h), in the
// same length as the compute click (millimetres for metres, feet for feet), so the planner
// and the depth-of-field window never disagree.

#include "dof/core/DepthOfField.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrova::dof {

// The lens as the planner is given it. Distances passed with it are in the unit's length:
// metres with Metres, feet with Feet and FeetAndInches.
struct PlanLens {
    double focalLength;  // millimetres
    Real cocMillimetres; // the circle of confusion
    Unit unit;
};

// Why a plan cannot be made; ScenePlanReport words it in either language. The panorama
// planner's problems take the same form: a value beside the plan, worded by its report.
enum class PlanProblem {
    FocalLengthNoNumber,
    CocNoNumber,
    NearNoNumber,
    FarNoNumber,
    FocalLengthNotAboveZero,
    CocNotAboveZero,
    NearNotAboveZero,
    FarNotBeyondNear,
    NearNotBeyondFocalLength,
    TooManyShots,
};
// More shots than this is a message, not a long loop.
inline constexpr int kMostShots = 999;

// The f-number of a list position (1 to 40) as the compute click reads it from its text.
Real fNumberValue(int position);

// Diffraction: the Airy disk's diameter 2.44 * 0.55 um * N, in millimetres. An f-number whose
// disk is larger than the circle of confusion is flagged.
Real airyDiskMillimetres(Real fNumber);
bool diffractionFlagged(Real fNumber, Real cocMillimetres);
// The largest list position that is not flagged; none when even f/1.0 is (c below 1.342 um).
std::optional<int> diffractionLimit(Real cocMillimetres);

// One picture: where it is focused and what it holds sharp; no far limit means infinity.
struct Shot {
    FocusDistance focus; // as the compute click takes it: shown in the unit, and millimetres

    Real nearLimit;
    std::optional<Real> farLimit;
};

struct Solution {
    Real exactFNumber;                  // N* = f * f / (c * (H* - f))
    std::optional<int> fNumberPosition; // the smallest list f-number >= N*; none beyond f/90
    // The figures of that f-number focused at S; when none suffices, those of f/90, the
    // largest, which show how far one picture falls short.
    int shownPosition;
    Real hyperfocal;
    Shot shot;
    bool covered;     // the shot's limits hold [near, far]
    bool diffraction; // the shown f-number is flagged
    std::optional<int> diffractionLimitPosition;
};

struct Stack {
    int fNumberPosition;
    Real hyperfocal;
    std::vector<Shot> shots;
};

// far: none for infinity. Problems come back as values; a fault of the arithmetic (a number
// beyond the extended range) throws FloatingPointError as the compute click does.
std::variant<Solution, PlanProblem> solvePlan(const PlanLens& lens, Real near,
                                              std::optional<Real> far);
std::variant<Stack, PlanProblem> planStack(const PlanLens& lens, int fNumberPosition, Real near,
                                           std::optional<Real> far);

// The circle of confusion in millimetres for a text of the sensor-format list or a typed
// number of micrometres (',' or '.'), as the compute click reads it; none for other texts.
std::optional<Real> cocFromText(std::string_view text, char decimalSeparator);

} // namespace kestrova::dof
