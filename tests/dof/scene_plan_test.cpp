// The scene planner's core: solve, stack and the diffraction flag. The worked examples were
// computed by hand in exact rational arithmetic (the figures below to 15 digits); the sweeps
// check the two properties the photographer relies on for every input, not only the examples:
// the solved f-number and focus cover the wanted zone, and a stack's shots touch.

#include "dof/core/DofLists.h"
#include "dof/core/PlanDistances.h"
#include "dof/core/ScenePlan.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace kestrova;
using namespace kestrova::dof;

namespace {

constexpr Real kFullFrame = KESTROVA_REAL(0.029);
constexpr Real kApsCNikon = KESTROVA_REAL(0.019);

// A hand-computed figure to its 15 digits.
void expectNear(Real got, double expected, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(got), expected, std::fabs(expected) * 1e-13) << what;
}

std::string listText(int position) {
    std::string text(*fNumberText(position));
    while (text.back() == ' ')
        text.pop_back();
    return text;
}

struct SolveExample {
    const char* name;
    PlanLens lens;
    double near;
    std::optional<double> far;
    std::optional<const char*> fNumber; // none: no list f-number suffices
    double focus, nearLimit;
    std::optional<double> farLimit; // none: infinity
    double hyperfocal;
    bool covered;
};

const SolveExample kSolveExamples[] = {
    {"24 mm, 2 to 10 m: f/4 just above the exact 3.99",
     {24, kFullFrame, Unit::Metres},
     2,
     10,
     "4",
     3.31733333333333,
     1.99833278564768,
     10.0425030127204,
     4.98951724137931,
     true},
    {"50 mm, 3 m to infinity: focus at H* - f",
     {50, kFullFrame, Unit::Metres},
     3,
     std::nullopt,
     "16",
     5.95,
     2.85375608272506,
     std::nullopt,
     5.43793103448276,
     true},
    {"feet: 35 mm on APS-C, 5 to 20 ft through the feet path",
     {35, kApsCNikon, Unit::Feet},
     5,
     20,
     "18",
     7.93110236220479,
     4.78154349396265,
     24.6341629537386,
     11.8663758038904,
     true},
    {"a close zone needs f/32",
     {100, kFullFrame, Unit::Metres},
     1,
     1.2,
     "32",
     1.08181818181818,
     0.992243430444668,
     1.21370456603285,
     10.8758620689655,
     true},
    {"beyond f/90: f/90's figures at S, not covered",
     {200, KESTROVA_REAL(0.053), Unit::Feet},
     10,
     std::nullopt,
     std::nullopt,
     19.343832020998,
     11.6289153147328,
     66.7061266503593,
     28.1684522138867,
     false},
};

TEST(ScenePlanSolve, WorkedExamples) {
    for (const SolveExample& example : kSolveExamples) {
        SCOPED_TRACE(example.name);
        const auto result =
            solvePlan(example.lens, example.near,
                      example.far ? std::optional<Real>(*example.far) : std::nullopt);
        ASSERT_TRUE(std::holds_alternative<Solution>(result));
        const Solution& solution = std::get<Solution>(result);
        if (example.fNumber) {
            ASSERT_TRUE(solution.fNumberPosition);
            EXPECT_EQ(listText(*solution.fNumberPosition), *example.fNumber);
            EXPECT_EQ(solution.shownPosition, *solution.fNumberPosition);
        } else {
            EXPECT_FALSE(solution.fNumberPosition);
            EXPECT_EQ(solution.shownPosition, kFNumberLast);
        }
        expectNear(solution.shot.focus.shown, example.focus, "focus");
        expectNear(solution.shot.nearLimit, example.nearLimit, "near limit");
        ASSERT_EQ(solution.shot.farLimit.has_value(), example.farLimit.has_value());
        if (example.farLimit)
            expectNear(*solution.shot.farLimit, *example.farLimit, "far limit");
        expectNear(solution.hyperfocal, example.hyperfocal, "hyperfocal distance");
        EXPECT_EQ(solution.covered, example.covered);
    }
}

// The planner and the compute click given the same lens, f-number and focus write the same
// hyperfocal distance and limits, to the last bit, in both units.
TEST(ScenePlanSolve, GivesTheDepthOfFieldWindowsFigures) {
    for (const SolveExample& example : kSolveExamples) {
        SCOPED_TRACE(example.name);
        const Solution solution = std::get<Solution>(
            solvePlan(example.lens, example.near,
                      example.far ? std::optional<Real>(*example.far) : std::nullopt));
        const DofResults results = computeDepthOfField(
            example.lens.focalLength, static_cast<double>(fNumberValue(solution.shownPosition)),
            example.lens.cocMillimetres, solution.shot.focus, example.lens.unit);
        ASSERT_TRUE(results.fault.empty()) << results.fault;
        const std::optional<Real> hyperfocal = results[DofField::HyperFocalDistance];
        const std::optional<Real> nearLimit = results[DofField::NearPoint];
        const std::optional<Real> farLimit = results[DofField::FarPoint];
        ASSERT_TRUE(hyperfocal && nearLimit);
        EXPECT_EQ(*hyperfocal, solution.hyperfocal);
        EXPECT_EQ(*nearLimit, solution.shot.nearLimit);
        EXPECT_EQ(farLimit, solution.shot.farLimit);
    }
}

// Every lens, zone and unit of the sweep: the chosen f-number, focused at S, holds the zone
// by the program's own limits, and the list's next smaller f-number would not.
TEST(ScenePlanSolve, TheChosenFNumberCoversTheZoneAndTheNextSmallerDoesNot) {
    int solved = 0;
    for (const Unit unit : {Unit::Metres, Unit::Feet})
        for (const double focalLength : {8.0, 14.0, 24.0, 35.0, 50.0, 85.0, 135.0, 300.0})
            for (const Real coc : {KESTROVA_REAL(0.018), kFullFrame, KESTROVA_REAL(0.053)})
                for (double near = 0.35; near < 200; near *= 1.37)
                    for (const double factor : {1.01, 1.1, 1.5, 2.0, 4.0, 10.0, 0.0}) {
                        const PlanLens lens{focalLength, coc, unit};
                        const std::optional<Real> far =
                            factor > 0 ? std::optional<Real>(near * factor) : std::nullopt;
                        const auto result = solvePlan(lens, near, far);
                        if (std::holds_alternative<PlanProblem>(result)) {
                            // Only a near limit within the focal length is refused here.
                            EXPECT_EQ(std::get<PlanProblem>(result),
                                      PlanProblem::NearNotBeyondFocalLength);
                            continue;
                        }
                        const Solution& solution = std::get<Solution>(result);
                        const std::string at = std::to_string(focalLength) + " mm, " +
                                               std::to_string(near) + " x " +
                                               std::to_string(factor);
                        if (!solution.fNumberPosition) {
                            EXPECT_GT(solution.exactFNumber, fNumberValue(kFNumberLast)) << at;
                            EXPECT_FALSE(solution.covered) << at;
                            continue;
                        }
                        ++solved;
                        const Shot& shot = solution.shot;
                        EXPECT_TRUE(solution.covered) << at;
                        EXPECT_LE(shot.nearLimit, near) << at;
                        if (far) {
                            EXPECT_TRUE(!shot.farLimit || *shot.farLimit >= *far) << at;
                        } else {
                            EXPECT_FALSE(shot.farLimit) << at;
                        }
                        const int position = *solution.fNumberPosition;
                        if (position == kFNumberFirst)
                            continue;
                        const Real smaller = fNumberValue(position - 1);
                        EXPECT_LT(smaller, solution.exactFNumber) << at;
                        // The smaller f-number's limits at the same focus miss the zone.
                        const Real k = unit == Unit::Metres ? 1000 : 1;
                        const Real f = unit == Unit::Metres ? Real(focalLength)
                                                            : focalLength * kFeetPerMillimetre;
                        const Real c = unit == Unit::Metres ? coc : coc * kFeetPerMillimetre;
                        const Real h = hyperfocalDistance(f, smaller, c);
                        const Real s =
                            unit == Unit::Metres ? shot.focus.millimetres : shot.focus.shown;
                        const auto smallerFar = farLimit(s, h, f);
                        const bool missesNear = nearLimit(s, h, f) / k > near;
                        const bool missesFar =
                            far ? smallerFar && *smallerFar / k < *far : smallerFar.has_value();
                        EXPECT_TRUE(missesNear || missesFar) << at;
                    }
    EXPECT_GT(solved, 1000); // the sweep reached the solving rows, not only the refusals
}

TEST(ScenePlanStack, WorkedExample) {
    const auto result = planStack({100, kFullFrame, Unit::Metres}, 19 /* f/8 */, 1, 1.2);
    ASSERT_TRUE(std::holds_alternative<Stack>(result));
    const Stack& stack = std::get<Stack>(result);
    const double focus[] = {1.02132527167252, 1.07213311604769, 1.12826067334597, 1.19058957995999};
    const double far[] = {1.04853962674701, 1.10203184097106, 1.16127537306516, 1.22725046527574};
    ASSERT_EQ(stack.shots.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(stack.shots[i].focus.shown, focus[i], "focus " + std::to_string(i + 1));
        ASSERT_TRUE(stack.shots[i].farLimit);
        expectNear(*stack.shots[i].farLimit, far[i], "far limit " + std::to_string(i + 1));
    }
    expectNear(stack.shots[0].nearLimit, 1.0, "the first near limit");
}

TEST(ScenePlanStack, ToInfinityTheLastShotIsFocusedAtHMinusF) {
    const Stack stack =
        std::get<Stack>(planStack({50, kFullFrame, Unit::Metres}, 19 /* f/8 */, 2, std::nullopt));
    ASSERT_EQ(stack.shots.size(), 3u);
    expectNear(stack.shots[2].focus.shown, 10.7758620689655, "last focus");
    expectNear(stack.shots[2].nearLimit, 5.41293103448276, "its near limit, H / 2");
    EXPECT_FALSE(stack.shots[2].farLimit);
    expectNear(stack.shots[1].focus.shown, 4.46588067166845, "second focus");
}

// Every lens, f-number, zone and unit of the sweep: the first shot starts at the wanted near
// limit, each next one starts where the last one ends, only the last reaches the far limit.
TEST(ScenePlanStack, ShotsTouchFromNearToFar) {
    int stacks = 0;
    for (const Unit unit : {Unit::Metres, Unit::Feet})
        for (const double focalLength : {14.0, 35.0, 100.0, 200.0})
            for (const int position : {4, 10, 19, 27, 40})
                for (double near = 0.5; near < 100; near *= 2.3)
                    for (const double factor : {1.05, 1.5, 3.0, 20.0, 0.0}) {
                        const std::optional<Real> far =
                            factor > 0 ? std::optional<Real>(near * factor) : std::nullopt;
                        const auto result =
                            planStack({focalLength, kFullFrame, unit}, position, near, far);
                        if (std::holds_alternative<PlanProblem>(result))
                            continue; // more than 999 shots or a near limit within the lens
                        ++stacks;
                        const auto& shots = std::get<Stack>(result).shots;
                        const std::string at = std::to_string(focalLength) + " mm, f-number " +
                                               listText(position) + ", " + std::to_string(near) +
                                               " x " + std::to_string(factor);
                        ASSERT_FALSE(shots.empty()) << at;
                        // Each shot starts where it must, the first at the wanted near limit;
                        // a shot focused at H - f (far limit at infinity, never focused
                        // farther) starts at H / 2, which may lie before that: it overlaps.
                        Real start = near;
                        for (std::size_t i = 0; i < shots.size(); ++i) {
                            const std::string shot = at + ": shot " + std::to_string(i + 1);
                            if (shots[i].farLimit)
                                expectNear(shots[i].nearLimit, static_cast<double>(start), shot);
                            else
                                EXPECT_LE(shots[i].nearLimit, start * (1 + 1e-15)) << shot;
                            if (i + 1 == shots.size())
                                break;
                            ASSERT_TRUE(shots[i].farLimit) << shot;
                            if (far) {
                                EXPECT_LT(*shots[i].farLimit, *far) << shot;
                            }
                            EXPECT_GT(shots[i + 1].focus.shown, shots[i].focus.shown) << shot;
                            start = *shots[i].farLimit;
                        }
                        const Shot& last = shots.back();
                        EXPECT_TRUE(!last.farLimit || (far && *last.farLimit >= *far)) << at;
                    }
    EXPECT_GT(stacks, 500);
}

TEST(ScenePlanDiffraction, LargestUnflaggedFNumber) {
    struct Row {
        const char* name;
        Real coc;
        std::optional<const char*> limit;
    };
    const Row rows[] = {
        {"full frame, 29 um: f/20 (f/22's disk is 29.5 um)", kFullFrame, "20"},
        {"APS-C Nikon, 19 um: f/14", kApsCNikon, "14"},
        {"medium format, 53 um: f/36", KESTROVA_REAL(0.053), "36"},
        {"200 um: nothing up to f/90 is flagged", KESTROVA_REAL(0.2), "90"},
        {"1 um: even f/1.0 is flagged", KESTROVA_REAL(0.001), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto limit = diffractionLimit(row.coc);
        ASSERT_EQ(limit.has_value(), row.limit.has_value());
        if (!limit)
            continue;
        EXPECT_EQ(listText(*limit), *row.limit);
        EXPECT_FALSE(diffractionFlagged(fNumberValue(*limit), row.coc));
        if (*limit < kFNumberLast) {
            EXPECT_TRUE(diffractionFlagged(fNumberValue(*limit + 1), row.coc));
        }
    }
    const Solution solution =
        std::get<Solution>(solvePlan({100, kFullFrame, Unit::Metres}, 1, 1.2)); // f/32
    EXPECT_TRUE(solution.diffraction);
    EXPECT_EQ(solution.diffractionLimitPosition, 27);
}

struct BadInput {
    const char* name;
    bool stack;
    PlanLens lens;
    double near;
    std::optional<double> far;
    PlanProblem problem;
    const char* german;
    const char* english;
};

const BadInput kBadInputs[] = {
    {"near limit 0",
     false,
     {50, kFullFrame, Unit::Metres},
     0,
     10,
     PlanProblem::NearNotAboveZero,
     "Die nahe Grenze muss gr\u00f6\u00dfer als 0 sein.",
     "The near limit must be above 0."},
    {"near limit below 0, stack",
     true,
     {50, kFullFrame, Unit::Metres},
     -1,
     std::nullopt,
     PlanProblem::NearNotAboveZero,
     "Die nahe Grenze muss gr\u00f6\u00dfer als 0 sein.",
     "The near limit must be above 0."},
    {"far limit equal to the near one",
     false,
     {50, kFullFrame, Unit::Metres},
     3,
     3,
     PlanProblem::FarNotBeyondNear,
     "Die ferne Grenze muss hinter der nahen liegen.",
     "The far limit must lie beyond the near limit."},
    {"far limit before the near one, stack",
     true,
     {50, kFullFrame, Unit::Feet},
     10,
     5,
     PlanProblem::FarNotBeyondNear,
     "Die ferne Grenze muss hinter der nahen liegen.",
     "The far limit must lie beyond the near limit."},
    {"near limit within the focal length",
     false,
     {50, kFullFrame, Unit::Metres},
     0.04,
     1,
     PlanProblem::NearNotBeyondFocalLength,
     "Die nahe Grenze muss weiter entfernt sein als die Brennweite.",
     "The near limit must lie farther away than the focal length."},
    {"near limit within the focal length in feet",
     true,
     {300, kFullFrame, Unit::Feet},
     0.9,
     std::nullopt,
     PlanProblem::NearNotBeyondFocalLength,
     "Die nahe Grenze muss weiter entfernt sein als die Brennweite.",
     "The near limit must lie farther away than the focal length."},
    {"focal length 0",
     false,
     {0, kFullFrame, Unit::Metres},
     1,
     2,
     PlanProblem::FocalLengthNotAboveZero,
     "Die Brennweite muss gr\u00f6\u00dfer als 0 sein.",
     "The focal length must be above 0."},
    {"circle of confusion 0",
     true,
     {50, 0, Unit::Metres},
     1,
     2,
     PlanProblem::CocNotAboveZero,
     "Der Zerstreukreis muss gr\u00f6\u00dfer als 0 \u00b5m sein.",
     "The circle of confusion must be above 0 \u00b5m."},
    {"more than 999 shots from 15 cm at f/1.0",
     true,
     {100, kFullFrame, Unit::Metres},
     0.15,
     std::nullopt,
     PlanProblem::TooManyShots,
     "Der Stapel br\u00e4uchte mehr als 999 Aufnahmen: eine gr\u00f6\u00dfere Blendenzahl oder "
     "engere Grenzen w\u00e4hlen.",
     "The stack would need more than 999 shots: choose a larger f-number or closer limits."},
};

TEST(ScenePlanProblems, AreRefusedWithAMessageInEachLanguage) {
    for (const BadInput& row : kBadInputs) {
        SCOPED_TRACE(row.name);
        const std::optional<Real> far = row.far ? std::optional<Real>(*row.far) : std::nullopt;
        std::optional<PlanProblem> problem;
        if (row.stack) {
            const auto result = planStack(row.lens, kFNumberFirst, row.near, far);
            ASSERT_TRUE(std::holds_alternative<PlanProblem>(result));
            problem = std::get<PlanProblem>(result);
        } else {
            const auto result = solvePlan(row.lens, row.near, far);
            ASSERT_TRUE(std::holds_alternative<PlanProblem>(result));
            problem = std::get<PlanProblem>(result);
        }
        EXPECT_EQ(*problem, row.problem);
        EXPECT_EQ(planProblemText(*problem, {lang::kGerman}), row.german);
        EXPECT_EQ(planProblemText(*problem, {lang::kEnglish}), row.english);
    }
}

} // namespace

namespace {

// Feet and inches as photographers write them, typed and shown.
TEST(PlanDistances, ReadsFeetAndInchesAndPlainNumbers) {
    struct Row {
        const char* name;
        const char* text;
        DistanceNotation notation;
        std::optional<double> feet;
    };
    const Row rows[] = {
        {"feet and inches", "5' 7.5\"", DistanceNotation::FeetAndInches, 5.625},
        {"no blank, a comma", "5'7,5\"", DistanceNotation::FeetAndInches, 5.625},
        {"feet alone", "20'", DistanceNotation::FeetAndInches, 20.0},
        {"inches alone", "18\"", DistanceNotation::FeetAndInches, 1.5},
        {"a plain number is feet", "12.5", DistanceNotation::FeetAndInches, 12.5},
        {"inches before the feet", "7\" 5'", DistanceNotation::FeetAndInches, std::nullopt},
        {"two inch marks", "5' 7\"\"", DistanceNotation::FeetAndInches, std::nullopt},
        {"a word", "five'", DistanceNotation::FeetAndInches, std::nullopt},
        {"metres with a comma", "2,5", DistanceNotation::Metres, 2.5},
        {"a sign is no distance", "-3", DistanceNotation::Metres, std::nullopt},
        {"the foot mark is no metre", "3'", DistanceNotation::Metres, std::nullopt},
        {"empty", "", DistanceNotation::Feet, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(parseDistance(row.text, row.notation, '.'), row.feet) << row.name;
}

TEST(PlanDistances, WritesFiveDigitsOrFeetAndInches) {
    struct Row {
        const char* name;
        Real value;
        DistanceNotation notation;
        char separator;
        const char* text;
    };
    const Row rows[] = {
        {"rounded, not cut", KESTROVA_REAL(1.19058957995999), DistanceNotation::Metres, '.',
         "1.1906 m"},
        {"the locale's comma", KESTROVA_REAL(3.31733333), DistanceNotation::Metres, ',',
         "3,3173 m"},
        {"trailing zeros dropped", KESTROVA_REAL(5.95), DistanceNotation::Metres, '.', "5.95 m"},
        {"feet", KESTROVA_REAL(11.30362), DistanceNotation::Feet, '.', "11.304 ft"},
        {"whole metres from 100000", KESTROVA_REAL(123456.7), DistanceNotation::Metres, '.',
         "123457 m"},
        {"feet and inches keep '.' in every language", KESTROVA_REAL(5.625),
         DistanceNotation::FeetAndInches, ',', "5' 7.5\""},
        {"11.96 inches round up to the next foot", KESTROVA_REAL(5.9967),
         DistanceNotation::FeetAndInches, '.', "6' 0.0\""},
        {"beyond a million feet the feet form", KESTROVA_REAL(2500000),
         DistanceNotation::FeetAndInches, '.', "2500000 ft"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(distanceText(row.value, row.notation, row.separator), row.text) << row.name;
}

// Absurd figures must end in an error, never in a text: 1e64 once came out as 64 NUL bytes
// and a needed f-number beyond the range of a long long as "f/-9.22337203685478E17".
TEST(PlanDistances, RefusesWhatItCannotWrite) {
    for (const Real value : {KESTROVA_REAL(1e64), Real(std::nan("")), Real(INFINITY)})
        for (const DistanceNotation notation :
             {DistanceNotation::Metres, DistanceNotation::Feet, DistanceNotation::FeetAndInches})
            EXPECT_THROW(distanceText(value, notation, '.'), kestrova::FloatingPointError);
    const std::string text = noFNumberText(KESTROVA_REAL(1e30), {kestrova::lang::kEnglish}, '.');
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
    EXPECT_NE(text.find("E30"), std::string::npos) << text;
}

} // namespace
