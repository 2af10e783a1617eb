#include "dof/core/ScenePlan.h"

#include "dof/core/DofLists.h"
#include "dof/core/FaultingArithmetic.h"
#include "dof/core/NumberText.h"
#include "lang/core/PlannerTexts.h"
#include "lang/core/TextTable.h"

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
// length and the circle of confusion with K).
struct Working {
    Real f;
    Real c;
    Unit unit;

    Real in(Real distance) const {
        return unit == Unit::Metres ? mul(distance, kThousand) : distance;
    }
    Real out(Real length) const { return unit == Unit::Metres ? div(length, kThousand) : length; }
    FocusDistance focus(Real length) const {
        return unit == Unit::Metres ? FocusDistance{out(length), length} : FocusDistance{length, 0};
    }
    std::optional<Real> out(std::optional<Real> length) const {
        return length ? std::optional<Real>(out(*length)) : std::nullopt;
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
    Working w{lens.focalLength, lens.cocMillimetres, lens.unit};
    if (lens.unit != Unit::Metres) {
        w.f = mul(w.f, kFeetPerMillimetre);
        w.c = mul(w.c, kFeetPerMillimetre);
    }
    if (!(w.in(near) > w.f))
        return PlanProblem::NearNotBeyondFocalLength;
    return w;
}

// The shot focused at `focus` (working length) with hyperfocal distance h, in the user's unit.
Shot shotAt(const Working& w, Real focus, Real h) {
    return {w.focus(focus), w.out(nearLimit(focus, h, w.f)), w.out(farLimit(focus, h, w.f))};
}

} // namespace

std::string_view planProblemText(PlanProblem problem, lang::Language language) {
    int tag = 0;
    switch (problem) {
    case PlanProblem::FocalLengthNoNumber:
        tag = lang::kPlanFocalLengthNoNumber;
        break;
    case PlanProblem::CocNoNumber:
        tag = lang::kPlanCocNoNumber;
        break;
    case PlanProblem::NearNoNumber:
        tag = lang::kPlanNearNoNumber;
        break;
    case PlanProblem::FarNoNumber:
        tag = lang::kPlanFarNoNumber;
        break;
    case PlanProblem::FocalLengthNotAboveZero:
        tag = lang::kPlanFocalLengthNotAboveZero;
        break;
    case PlanProblem::CocNotAboveZero:
        tag = lang::kPlanCocNotAboveZero;
        break;
    case PlanProblem::NearNotAboveZero:
        tag = lang::kPlanNearNotAboveZero;
        break;
    case PlanProblem::FarNotBeyondNear:
        tag = lang::kPlanFarNotBeyondNear;
        break;
    case PlanProblem::NearNotBeyondFocalLength:
        tag = lang::kPlanNearNotBeyondFocalLength;
        break;
    case PlanProblem::HyperfocalNotBeyondFocalLength:
        tag = lang::kPlanHyperfocalNotBeyondFocalLength;
        break;
    case PlanProblem::TooManyShots:
        tag = lang::kPlanTooManyShots;
        break;
    }
    return lang::textForTag(tag, language.offset);
}

Real fNumberValue(int position) {
    return StrToReal(*fNumberText(position), '.');
}

Real airyDiskMillimetres(Real fNumber) {
    return mul(mul(kAiryFactor, kWavelengthMillimetres), fNumber);
}

bool diffractionFlagged(Real fNumber, Real cocMillimetres) {
    return airyDiskMillimetres(fNumber) > cocMillimetres;
}

std::optional<int> diffractionLimit(Real cocMillimetres) {
    for (int position = kFNumberLast; position >= kFNumberFirst; --position)
        if (!diffractionFlagged(fNumberValue(position), cocMillimetres))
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

    // The hyperfocal distance whose limits, focused at S, are exactly n and F:
    // H* = 2 n F / (F - n), for F at infinity 2 n.
    Real wantedH = mul(kTwo, n);
    if (far) {
        const Real F = w.in(*far);
        wantedH = div(mul(mul(kTwo, n), F), sub(F, n));
    }
    if (!(wantedH > w.f))
        return PlanProblem::HyperfocalNotBeyondFocalLength;
    Real focus = sub(wantedH, w.f);
    if (far) {
        const Real F = w.in(*far);
        focus = div(mul(sub(wantedH, w.f), sub(F, n)), add(F, n));
    }

    Solution solution{};
    solution.exactFNumber = div(mul(w.f, w.f), mul(w.c, sub(wantedH, w.f)));
    for (int position = kFNumberFirst; position <= kFNumberLast; ++position)
        if (fNumberValue(position) >= solution.exactFNumber) {
            solution.fNumberPosition = position;
            break;
        }
    solution.shownPosition = solution.fNumberPosition.value_or(kFNumberLast);
    const Real fNumber = fNumberValue(solution.shownPosition);
    const Real h = hyperfocalDistance(w.f, fNumber, w.c);
    solution.hyperfocal = w.out(h);
    solution.shot = shotAt(w, focus, h);
    const auto& shot = solution.shot;
    solution.covered = solution.fNumberPosition && shot.nearLimit <= near &&
                       (!shot.farLimit || (far && *shot.farLimit >= *far));
    solution.diffraction = diffractionFlagged(fNumber, lens.cocMillimetres);
    solution.diffractionLimitPosition = diffractionLimit(lens.cocMillimetres);
    return solution;
}

std::variant<Stack, PlanProblem> planStack(const PlanLens& lens, int fNumberPosition, Real near,
                                           std::optional<Real> far) {
    const auto checked = working(lens, near, far);
    if (const auto* problem = std::get_if<PlanProblem>(&checked))
        return *problem;
    const Working& w = std::get<Working>(checked);
    const Real h = hyperfocalDistance(w.f, fNumberValue(fNumberPosition), w.c);
    // A plain value and a flag: GCC 12 at -O3 takes an optional here for uninitialised.
    const bool toInfinity = !far;
    const Real F = far ? w.in(*far) : Real(0);

    Stack stack{fNumberPosition, w.out(h), {}};
    Real m = w.in(near); // the near limit the next shot must have
    for (;;) {
        if (static_cast<int>(stack.shots.size()) == kMostShots)
            return PlanProblem::TooManyShots;
        // The focus whose near limit is m, S = m (H - f) / (H - m), but never beyond H - f:
        // from there on the far limit is at infinity (and beyond it the formula turns).
        const Real beyondAll = sub(h, w.f);
        const Real rest = sub(h, m);
        Real focus = beyondAll;
        if (rest > 0) {
            const Real s = div(mul(m, beyondAll), rest);
            if (s < beyondAll)
                focus = s;
        }
        const std::optional<Real> farWorking =
            focus == beyondAll ? std::nullopt : farLimit(focus, h, w.f);
        stack.shots.push_back({w.focus(focus), w.out(nearLimit(focus, h, w.f)), w.out(farWorking)});
        if (!farWorking || (!toInfinity && *farWorking >= F))
            return stack;
        m = *farWorking;
    }
}

namespace {
std::string_view in(int tag, lang::Language language) {
    return lang::textForTag(tag, language.offset);
}
} // namespace

std::string fNumberName(int position) {
    std::string text(*fNumberText(position));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return "f/" + text;
}

std::string noFNumberText(Real exactFNumber, lang::Language language, char decimalSeparator) {
    // To a tenth, with its decimal always written: f/128.0, not f/128.
    // Rounded through a whole number only where one holds it; beyond, tenths do not matter.
    const double exact = static_cast<double>(exactFNumber);
    const Real rounded =
        std::fabs(exact) < 1e15 ? static_cast<Real>(std::llround(exact * 10)) / 10 : exactFNumber;
    std::string number = generalText(rounded, decimalSeparator);
    if (number.find(decimalSeparator) == std::string::npos && number.find('E') == std::string::npos)
        number += std::string(1, decimalSeparator) + "0";
    std::string text(in(lang::kPlanNoFNumberBefore, language));
    text += number;
    return text.append(in(lang::kPlanNoFNumberAfter, language));
}

std::string diffractionNote(int position, Real cocMillimetres, lang::Language language) {
    const bool flagged = diffractionFlagged(fNumberValue(position), cocMillimetres);
    std::string text(
        in(flagged ? lang::kPlanDiffractionVisible : lang::kPlanDiffractionNone, language));
    text += fNumberName(position).substr(2);
    if (const auto limit = diffractionLimit(cocMillimetres))
        text.append(in(lang::kPlanDiffractionLimit, language)) += fNumberName(*limit).substr(2);
    else
        text.append(in(lang::kPlanDiffractionEverywhere, language));
    return text;
}

std::string_view infinityText(lang::Language language) {
    return in(lang::kPlanInfinity, language);
}

} // namespace kestrova::dof
