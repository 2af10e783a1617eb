#pragma once
// The scene planner: the depth-of-field question asked the other way round. From the near and
// far limits that must be sharp it finds the f-number and the focus (solve), or, when no
// f-number of the list can do it in one picture, a focus stack; and it flags the f-numbers at
// which diffraction blurs more than the circle of confusion allows.
//
//   lens + wanted limits --solve--> focus S (the harmonic mean), exact f-number N*
//                                   --> the list's f-number >= N* --thin lens--> near, far
//   lens + f-number + wanted limits --stack--> shots, each near limit the last one's far limit
//                                              (or a share of its depth before it: the overlap)
//
// Every limit comes from the thin lens (ThinLens.h), not from the depth-of-field window's
// traditional formula, which is too deep by up to (1 + m) at close range; the hyperfocal
// distance h + f is the same in both. Distances are measured from the lens or from the sensor
// plane, as the user chose; inside, everything is the object distance from the lens.

#include "dof/core/DepthOfField.h"
#include "dof/core/ThinLens.h"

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
    DistanceFrom from = DistanceFrom::Lens;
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
    NearNotBeyondFocalLength,  // from the lens: at or inside f
    NearBelowFourFocalLengths, // from the sensor plane: below 4 f
    TooManyShots,
    OverlapOutOfRange,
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
// At close range the effective f-number N * (1 + m) is judged, not N.
std::optional<int> diffractionLimit(Real cocMillimetres, Real magnification = 0);

// One picture: where it is focused and what it holds sharp; no far limit means infinity.
struct Shot {
    FocusDistance focus; // as the compute click takes it: shown in the unit, and millimetres

    Real nearLimit;
    std::optional<Real> farLimit;
    Real magnification = 0; // m at this focus (1 at 1:1)
    // In a stack, how far the focus moved from the shot before, in millimetres whatever the
    // unit (what a focus rail is set in); none for the first shot and outside a stack.
    std::optional<Real> stepMillimetres;
};

struct Solution {
    Real exactFNumber;                  // N* = f * f * (F - n) / (c * (S - f) * (F + n))
    std::optional<int> fNumberPosition; // the smallest list f-number >= N*; none beyond f/90
    // The figures of that f-number focused at S; when none suffices, those of f/90, the
    // largest, which show how far one picture falls short.
    int shownPosition;
    Real hyperfocal;
    Shot shot;
    bool covered;          // the shot's limits hold [near, far]
    Real effectiveFNumber; // N * (1 + m) of the shown f-number
    bool diffraction;      // the effective f-number is flagged
    std::optional<int> diffractionLimitPosition;
};

struct Stack {
    int fNumberPosition;
    Real hyperfocal;
    std::vector<Shot> shots;
    // Of the first shot, the closest: the largest magnification, which diffraction is judged by.
    Real magnification;
    Real effectiveFNumber;
};

// The stack's f-number when the user chose none: the largest of the list whose effective
// f-number at the near limit the diffraction note does not flag; f/1.0 when every one is.
// Only the plain inputs are checked here (planStack refuses the rest).
int stackFNumberDefault(const PlanLens& lens, Real near);

// far: none for infinity. Problems come back as values; a fault of the arithmetic (a number
// beyond the extended range) throws FloatingPointError as the compute click does.
std::variant<Solution, PlanProblem> solvePlan(const PlanLens& lens, Real near,
                                              std::optional<Real> far);
// overlap: the share of a shot's depth the next one repeats, from 0 (the shots touch) to 0.5.
std::variant<Stack, PlanProblem> planStack(const PlanLens& lens, int fNumberPosition, Real near,
                                           std::optional<Real> far, Real overlap = 0);

// The circle of confusion in millimetres for a text of the sensor-format list or a typed
// number of micrometres (',' or '.'), as the compute click reads it; none for other texts.
std::optional<Real> cocFromText(std::string_view text, char decimalSeparator);

} // namespace kestrova::dof
