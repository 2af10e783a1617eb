#include "dof/core/ScenePlan.h"

#include "dof/core/DofLists.h"
#include "dof/core/FaultingArithmetic.h"
#include "dof/core/NumberText.h"
#include "lang/core/PlannerTexts.h"
#include "lang/core/TextTable.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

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
    case PlanProblem::NearBelowFourFocalLengths:
        tag = lang::kPlanNearTooCloseFromSensor;
        break;
    case PlanProblem::OverlapOutOfRange:
        tag = lang::kPlanOverlapOutOfRange;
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

std::string planProblemMessage(PlanProblem problem, const PlanLens& lens, DistanceNotation notation,
                               char decimalSeparator, lang::Language language) {
    std::string text(planProblemText(problem, language));
    const std::size_t mark = text.find("%1");
    if (mark == std::string::npos)
        return text;
    // The focal length (or four of them) in the user's unit.
    const Real millimetres = shortestDistance(lens.from, lens.focalLength);
    const Real distance = unitOf(notation) == Unit::Metres ? millimetres / kThousand
                                                           : millimetres * kFeetPerMillimetre;
    return text.replace(mark, 2, distanceText(distance, notation, decimalSeparator));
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

std::string diffractionNote(int position, Real cocMillimetres, lang::Language language,
                            Real magnification) {
    const bool flagged =
        diffractionFlagged(effectiveFNumber(fNumberValue(position), magnification), cocMillimetres);
    std::string text(
        in(flagged ? lang::kPlanDiffractionVisible : lang::kPlanDiffractionNone, language));
    text += fNumberName(position).substr(2);
    if (const auto limit = diffractionLimit(cocMillimetres, magnification))
        text.append(in(lang::kPlanDiffractionLimit, language)) += fNumberName(*limit).substr(2);
    else
        text.append(in(lang::kPlanDiffractionEverywhere, language));
    return text;
}

std::string_view infinityText(lang::Language language) {
    return in(lang::kPlanInfinity, language);
}

namespace {
// A number to a tenth, '.' replaced by the separator given.
std::string tenthsText(Real value, bool dropZero, char decimalSeparator) {
    std::array<char, 64> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(value),
                      std::chars_format::fixed, 1);
    std::string text(digits.data(), error == std::errc() ? end : digits.data());
    if (dropZero && text.ends_with(".0"))
        text.resize(text.size() - 2);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = decimalSeparator;
    return text;
}
} // namespace

std::string magnificationText(Real magnification, char decimalSeparator) {
    return "1:" + tenthsText(1 / magnification, false, decimalSeparator);
}

std::string effectiveFNumberText(Real effectiveFNumber, char decimalSeparator) {
    return "f/" + tenthsText(effectiveFNumber, true, decimalSeparator);
}

std::string_view formulaLine(lang::Language language) {
    return in(lang::kPlanFormulaLine, language);
}

} // namespace kestrova::dof
