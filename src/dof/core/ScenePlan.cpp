#include "dof/core/ScenePlan.h"

#include "dof/core/DofLists.h"
#include "dof/core/FaultingArithmetic.h"
#include "dof/core/NumberText.h"
#include "platform/core/Errors.h"
#include "platform/core/TrimmedText.h"

#include <cmath>

namespace kestrova::dof {

namespace {

using namespace faulting;

constexpr Real kThousand = 1000;
constexpr Real kTwo = 2;
// The Airy disk's diameter per f-number: 2.44 times the wavelength of green light, 0.55 um.
constexpr Real kAiryFactor = KESTROVA_REAL(2.44);
constexpr Real kWavelengthMillimetres = KESTROVA_REAL(0.00055);

// The lens and the distances in the compute click's length: millimetres with Meter (where
// the click multiplies the metres by 1000), feet with Feet (where it converts the focal
// length and the circle of confusion with K). Inside, a distance is the object distance from
// the lens; in and out, it is measured from where the user measures.
struct Working {
    Real f;
    Real c;
    Unit unit;
    DistanceFrom from;

    Real length(Real distance) const {
        return unit == Unit::Metres ? mul(distance, kThousand) : distance;
    }
    Real in(Real distance) const {
        const Real d = length(distance);
        return from == DistanceFrom::Sensor ? objectDistance(d, f) : d;
    }
    Real measured(Real objectLength) const {
        return from == DistanceFrom::Sensor ? sensorPlaneDistance(objectLength, f) : objectLength;
    }
    Real out(Real objectLength) const {
        const Real d = measured(objectLength);
        return unit == Unit::Metres ? div(d, kThousand) : d;
    }
    FocusDistance focus(Real objectLength) const {
        return unit == Unit::Metres ? FocusDistance{out(objectLength), measured(objectLength)}
                                    : FocusDistance{out(objectLength), 0};
    }
    std::optional<Real> out(std::optional<Real> objectLength) const {
        return objectLength ? std::optional<Real>(out(*objectLength)) : std::nullopt;
    }
    Real millimetres(Real workingLength) const {
        return unit == Unit::Metres ? workingLength : div(workingLength, kFeetPerMillimetre);
    }
};

std::variant<Working, PlanProblem> working(const PlanLens& lens, Real near,
                                           std::optional<Real> far) {
    if (!(lens.focalLength > 0))
        return PlanProblem::FocalLengthNotAboveZero;
    if (!(lens.cocMillimetres > 0))
        return PlanProblem::CocNotAboveZero;
    if (!(near > 0))
        return PlanProblem::NearNotAboveZero;
    if (far && !(*far > near))
        return PlanProblem::FarNotBeyondNear;
    Working w{lens.focalLength, lens.cocMillimetres, lens.unit, lens.from};
    if (lens.unit != Unit::Metres) {
        w.f = mul(w.f, kFeetPerMillimetre);
        w.c = mul(w.c, kFeetPerMillimetre);
    }
    // Compared as typed, in the user's unit and in double: 0.1 m is the focal length of a
    // 100 mm lens, though 0.1 read as a double lies a trifle beyond it.
    const Real shortest = shortestDistance(lens.from, lens.focalLength);
    const double typed = static_cast<double>(near);
    const double limit = static_cast<double>(
        lens.unit == Unit::Metres ? div(shortest, kThousand) : mul(shortest, kFeetPerMillimetre));
    if (lens.from == DistanceFrom::Sensor ? typed < limit : !(typed > limit))
        return lens.from == DistanceFrom::Sensor ? PlanProblem::NearBelowFourFocalLengths
                                                 : PlanProblem::NearNotBeyondFocalLength;
    return w;
}

// The shot focused at `focus` (object distance, working length) with the thin lens's h, in the
// user's unit and reference.
Shot shotAt(const Working& w, Real focus, Real h) {
    return {w.focus(focus), w.out(thinLensNear(focus, h, w.f)), w.out(thinLensFar(focus, h, w.f)),
            magnification(focus, w.f), std::nullopt};
}

} // namespace

Real fNumberValue(int position) {
    return StrToReal(*fNumberText(position), '.');
}

Real airyDiskMillimetres(Real fNumber) {
    return mul(mul(kAiryFactor, kWavelengthMillimetres), fNumber);
}

bool diffractionFlagged(Real fNumber, Real cocMillimetres) {
    return airyDiskMillimetres(fNumber) > cocMillimetres;
}

std::optional<int> diffractionLimit(Real cocMillimetres, Real magnification) {
    for (int position = kFNumberLast; position >= kFNumberFirst; --position)
        if (!diffractionFlagged(effectiveFNumber(fNumberValue(position), magnification),
                                cocMillimetres))
            return position;
    return std::nullopt;
}

std::variant<Solution, PlanProblem> solvePlan(const PlanLens& lens, Real near,
                                              std::optional<Real> far) {
    const auto checked = working(lens, near, far);
    if (const auto* problem = std::get_if<PlanProblem>(&checked))
        return *problem;
    const Working& w = std::get<Working>(checked);
    const Real n = w.in(near);

    // The thin lens's limits focused at S are exactly n and F for S = 2 n F / (n + F), the
    // harmonic mean, and N* = f f (F - n) / (c (S - f) (F + n)); for F at infinity S = 2 n and
    // N* = f f / (c (2 n - f)). S lies beyond n, so beyond f.
    Solution solution{};
    Real focus = mul(kTwo, n);
    solution.exactFNumber = div(mul(w.f, w.f), mul(w.c, sub(focus, w.f)));
    if (far) {
        const Real F = w.in(*far);
        focus = div(mul(mul(kTwo, n), F), add(n, F));
        solution.exactFNumber =
            div(mul(mul(w.f, w.f), sub(F, n)), mul(mul(w.c, sub(focus, w.f)), add(F, n)));
    }
    for (int position = kFNumberFirst; position <= kFNumberLast; ++position)
        if (fNumberValue(position) >= solution.exactFNumber) {
            solution.fNumberPosition = position;
            break;
        }
    solution.shownPosition = solution.fNumberPosition.value_or(kFNumberLast);
    const Real fNumber = fNumberValue(solution.shownPosition);
    const Real h = thinLensH(w.f, fNumber, w.c);
    solution.hyperfocal = w.out(add(h, w.f));
    solution.shot = shotAt(w, focus, h);
    const auto& shot = solution.shot;
    solution.covered = solution.fNumberPosition && shot.nearLimit <= near &&
                       (!shot.farLimit || (far && *shot.farLimit >= *far));
    solution.effectiveFNumber = effectiveFNumber(fNumber, shot.magnification);
    solution.diffraction = diffractionFlagged(solution.effectiveFNumber, lens.cocMillimetres);
    solution.diffractionLimitPosition = diffractionLimit(lens.cocMillimetres, shot.magnification);
    return solution;
}

int stackFNumberDefault(const PlanLens& lens, Real near) {
    const auto checked = working(lens, near, std::nullopt);
    if (std::holds_alternative<PlanProblem>(checked))
        return kFNumberFirst;
    const Working& w = std::get<Working>(checked);
    const Real m = magnification(w.in(near), w.f);
    return diffractionLimit(lens.cocMillimetres, m).value_or(kFNumberFirst);
}

std::variant<Stack, PlanProblem> planStack(const PlanLens& lens, int fNumberPosition, Real near,
                                           std::optional<Real> far, Real overlap) {
    const auto checked = working(lens, near, far);
    if (const auto* problem = std::get_if<PlanProblem>(&checked))
        return *problem;
    if (!(overlap >= 0 && overlap <= KESTROVA_REAL(0.5)))
        return PlanProblem::OverlapOutOfRange;
    const Working& w = std::get<Working>(checked);
    const Real fNumber = fNumberValue(fNumberPosition);
    const Real h = thinLensH(w.f, fNumber, w.c);
    // A plain value and a flag: GCC 12 at -O3 takes an optional here for uninitialised.
    const bool toInfinity = !far;
    const Real F = far ? w.in(*far) : Real(0);

    Stack stack{fNumberPosition, w.out(add(h, w.f)), {}, 0, 0};
    Real x = w.in(near); // the near limit the next shot must have
    std::optional<Real> lastFocus;
    for (;;) {
        if (static_cast<int>(stack.shots.size()) == kMostShots)
            return PlanProblem::TooManyShots;
        // The focus whose near limit is x; where none has it, the hyperfocal distance h + f,
        // whose far limit is at infinity and whose near limit (h + f) / 2 lies before x.
        const Real focus = focusForNear(x, h, w.f).value_or(add(h, w.f));
        Shot shot = shotAt(w, focus, h);
        const Real nearWorking = thinLensNear(focus, h, w.f);
        const std::optional<Real> farWorking = thinLensFar(focus, h, w.f);
        if (lastFocus)
            shot.stepMillimetres = w.millimetres(sub(w.measured(focus), w.measured(*lastFocus)));
        lastFocus = focus;
        stack.shots.push_back(shot);
        if (!farWorking || (!toInfinity && *farWorking >= F))
            break;
        // The next shot starts at this one's far limit, or the overlap's share of its depth
        // before it.
        x = sub(*farWorking, mul(overlap, sub(*farWorking, nearWorking)));
    }
    stack.magnification = stack.shots.front().magnification;
    stack.effectiveFNumber = effectiveFNumber(fNumber, stack.magnification);
    return stack;
}

namespace {

// A number alone (no sign), as the compute click's parser reads it.
bool isUnsignedNumber(std::string_view text, char decimalSeparator) {
    text = trimmedText(text);
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return false;
    try {
        StrToReal(text, decimalSeparator);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

std::optional<Real> cocFromText(std::string_view text, char decimalSeparator) {
    for (const NamedSensorFormat& format : namedSensorFormats())
        if (format.text == text)
            return format.cocMillimetres;
    if (!isUnsignedNumber(text, decimalSeparator))
        return std::nullopt;
    return cocMillimetres(text, decimalSeparator);
}

} // namespace kestrova::dof
