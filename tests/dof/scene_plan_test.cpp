// The scene planner's core: solve, stack and the diffraction flag. The worked examples were
// computed by hand in exact rational arithmetic (the figures below to 15 digits); the sweeps
// check the two properties the photographer relies on for every input, not only the examples:
// the solved f-number and focus cover the wanted zone, and a stack's shots touch.

#include "dof/core/DofLists.h"
#include "dof/core/ScenePlan.h"
#include "dof/core/ScenePlanReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace kestrova;
using namespace kestrova::dof;

namespace {

// Circle of confusion in millimetres, 29 µm, the full-frame figure of the diffraction rows; with
// Unit::Feet the sweep turns it into feet by kFeetPerMillimetre before the thin-lens formulas use
// it.
constexpr Real kFullFrame = KESTROVA_REAL(0.029);
// A 19 µm circle of confusion in millimetres, the APS-C figure of the feet example and of the
// diffraction rows.
constexpr Real kApsCNikon = KESTROVA_REAL(0.019);

// A hand-computed figure to its 15 digits.
void expectNear(Real got, double expected, const std::string& what) {
    // The tolerance scales with the expected value: 1e-13 of it, so about 2e-14 for a 0.2 m focus.
    // An expected 0 would pass only on an exact match, so callers compare zeros, such as an
    // infinite limit, by has_value instead.
    EXPECT_NEAR(static_cast<double>(got), expected, std::fabs(expected) * 1e-13) << what;
}

// Turns a list position into the f-number's bare text, such as "16", for comparing with the rows'
// strings. The result of fNumberText is dereferenced unchecked, so the position must lie in the
// list.
std::string listText(int position) {
    std::string text(*fNumberText(position));
    // The list's texts carry trailing spaces; they are stripped so that "7.1" matches its padded
    // list entry.
    while (text.back() == ' ')
        text.pop_back();
    return text;
}

// One solvePlan case: a lens and wanted zone in the lens's unit, with the hand-computed figures
// expected back. Everything is compared to about 13 digits through expectNear, and a missing far
// means infinity.
struct SolveExample {
    const char* name;
    PlanLens lens;
    double near;
    std::optional<double> far;
    std::optional<const char*> fNumber; // none: no list f-number suffices
    // The unrounded f-number that makes the zone just fit. The list f-number is the first one at
    // or above it: 4.0012 rounds up to f/4.5, not down to f/4, and 128.0 lies past f/90, the last
    // of the list.
    double exactFNumber;
    // focus is S, the harmonic mean of the wanted limits: 2 × 2 × 10 / 12 = 3.333 m, and to
    // infinity 2 × 1.5 = 3 m. nearLimit is what the list f-number holds at S, at or before the
    // wanted near limit: 1.4536 m against 1.5 m.
    double focus, nearLimit;
    std::optional<double> farLimit; // none: infinity
    // The hyperfocal distance h + f at the list f-number, in the lens's unit: for 100 mm at f/16
    // and 0.03 mm, 10000 / 0.48 + 100 = 20933 mm, or 20.933 m.
    double hyperfocal;
    // f / (S - f) in common units: 24 / (3000 - 24) = 1/124.0, the landscape row's 1:124.0.
    double magnification;
    // N (1 + m) at the list f-number: 7.1 × 1.0080645 = 7.157, or 16 × 2.00004 = 32.0006 at 1:1.
    double effectiveFNumber;
    // False only in the row whose exact f-number exceeds the list. Its figures are those of f/90
    // at S, and its far limit is finite though the wanted far is infinity.
    bool covered;
};

// Thin-lens figures, computed by hand to 40 digits (h = f f / (N c), near = S h / (h + S - f),
// far = S h / (h - (S - f)), S the harmonic mean of the wanted limits); the feet rows with the
// program's feet per millimetre, 0.00328083989501.
const SolveExample kSolveExamples[] = {
    {"1:1, the published macro example: f/16 at 0.19999595 m holds 1.92 mm",
     {100, KESTROVA_REAL(0.03), Unit::Metres},
     0.1991,
     0.2009,
     "16",
     15.0006075246047,
     0.19999595,
     0.199040593843045,
     0.200960521436168,
     20.9333333333333,
     1.00004050164032,
     32.0006480262451,
     true},
    {"landscape, 24 mm from 1.5 m to infinity: f/7.1 focused at 3 m (2.976 m before)",
     {24, kFullFrame, Unit::Metres},
     1.5,
     std::nullopt,
     "7.1",
     6.67408231368187,
     3,
     1.45361748863352,
     std::nullopt,
     2.82147450218553,
     0.00806451612903226,
     7.15725806451613,
     true},
    {"24 mm, 2 to 10 m: the exact 4.0012 now needs f/4.5 (3.99 and f/4 before)",
     {24, kFullFrame, Unit::Metres},
     2,
     10,
     "4.5",
     4.00122259579316,
     3.33333333333333,
     1.90501137053662,
     13.3211223045542,
     4.43779310344828,
     0.0072522159548751,
     4.53263497179694,
     true},
    {"50 mm, 3 m to infinity: focus at 2 n",
     {50, kFullFrame, Unit::Metres},
     3,
     std::nullopt,
     "16",
     14.4885540423066,
     6,
     2.85127737226277,
     std::nullopt,
     5.43793103448276,
     0.00840336134453781,
     16.1344537815126,
     true},
    {"feet: 35 mm on APS-C, 5 to 20 ft through the feet path",
     {35, kApsCNikon, Unit::Feet},
     5,
     20,
     "18",
     16.0956189258045,
     8,
     4.7875808979021,
     24.3153733700495,
     11.8663758038904,
     0.0145627028376326,
     18.2621286510774,
     true},
    {"a close zone needs f/32",
     {100, kFullFrame, Unit::Metres},
     1,
     1.2,
     "32",
     31.6355583676052,
     1.09090909090909,
     0.999040920716113,
     1.2013839943615,
     10.8758620689655,
     0.100917431192661,
     35.2293577981651,
     true},
    {"beyond f/90: f/90's figures at S, not covered",
     {200, KESTROVA_REAL(0.053), Unit::Feet},
     10,
     std::nullopt,
     std::nullopt,
     128.004915388625,
     20,
     11.7433054351493,
     67.3622946293613,
     28.1684522138867,
     0.0339213025779856,
     93.0529172320187,
     false},
};

// Solves each hand-computed row and checks the chosen list position and every figure the solution
// reports against it.
TEST(ScenePlanSolve, WorkedExamples) {
    for (const SolveExample& example : kSolveExamples) {
        SCOPED_TRACE(example.name);
        // The row's double far becomes an optional Real, and an absent far is passed on as
        // infinity.
        const auto result =
            solvePlan(example.lens, example.near,
                      example.far ? std::optional<Real>(*example.far) : std::nullopt);
        // An assertion, not an expectation: the std::get below would throw if solvePlan refused
        // the row.
        ASSERT_TRUE(std::holds_alternative<Solution>(result));
        const Solution& solution = std::get<Solution>(result);
        // With a list f-number found, the position shown is that one; without, it is the last of
        // the list, whose figures the row then holds.
        if (example.fNumber) {
            ASSERT_TRUE(solution.fNumberPosition);
            EXPECT_EQ(listText(*solution.fNumberPosition), *example.fNumber);
            EXPECT_EQ(solution.shownPosition, *solution.fNumberPosition);
        } else {
            EXPECT_FALSE(solution.fNumberPosition);
            EXPECT_EQ(solution.shownPosition, kFNumberLast);
        }
        expectNear(solution.exactFNumber, example.exactFNumber, "exact f-number");
        expectNear(solution.shot.focus.shown, example.focus, "focus");
        expectNear(solution.shot.nearLimit, example.nearLimit, "near limit");
        // Both must be finite or both infinite before the far limit is dereferenced and compared.
        ASSERT_EQ(solution.shot.farLimit.has_value(), example.farLimit.has_value());
        if (example.farLimit)
            expectNear(*solution.shot.farLimit, *example.farLimit, "far limit");
        expectNear(solution.hyperfocal, example.hyperfocal, "hyperfocal distance");
        expectNear(solution.shot.magnification, example.magnification, "magnification");
        expectNear(solution.effectiveFNumber, example.effectiveFNumber, "effective f-number");
        EXPECT_EQ(solution.covered, example.covered);
    }
}

// Every lens, zone, unit and distance reference of the sweep: the chosen f-number, focused at
// S, holds the zone by the thin lens, and the list's next smaller f-number would not.
TEST(ScenePlanSolve, TheChosenFNumberCoversTheZoneAndTheNextSmallerDoesNot) {
    // Counts the rows that reached a list f-number, so the closing check can tell that the sweep
    // did not run only into refusals.
    int solved = 0;
    // Both references, both units, eight focal lengths, three circles, 21 near limits from 0.35 up
    // (× 1.37 each, the last 189.8) and seven factors: 14112 cases in all.
    for (const DistanceFrom from : {DistanceFrom::Lens, DistanceFrom::Sensor})
        for (const Unit unit : {Unit::Metres, Unit::Feet})
            for (const double focalLength : {8.0, 14.0, 24.0, 35.0, 50.0, 85.0, 135.0, 300.0})
                for (const Real coc : {KESTROVA_REAL(0.018), kFullFrame, KESTROVA_REAL(0.053)})
                    for (double near = 0.35; near < 200; near *= 1.37)
                        for (const double factor : {1.01, 1.1, 1.5, 2.0, 4.0, 10.0, 0.0}) {
                            const PlanLens lens{focalLength, coc, unit, from};
                            const std::optional<Real> far =
                                factor > 0 ? std::optional<Real>(near * factor) : std::nullopt;
                            const auto result = solvePlan(lens, near, far);
                            // The refusal expected depends on the reference alone: a near limit at
                            // or within the focal length from the lens, or below four focal
                            // lengths from the sensor plane.
                            if (std::holds_alternative<PlanProblem>(result)) {
                                // Only a near limit too close is refused here.
                                EXPECT_EQ(std::get<PlanProblem>(result),
                                          from == DistanceFrom::Lens
                                              ? PlanProblem::NearNotBeyondFocalLength
                                              : PlanProblem::NearBelowFourFocalLengths);
                                continue;
                            }
                            const Solution& solution = std::get<Solution>(result);
                            const std::string at = std::to_string(focalLength) + " mm, " +
                                                   std::to_string(near) + " x " +
                                                   std::to_string(factor);
                            // No list f-number suffices: the exact one must then lie past f/90,
                            // and the solution must report the zone as not covered.
                            if (!solution.fNumberPosition) {
                                EXPECT_GT(solution.exactFNumber, fNumberValue(kFNumberLast)) << at;
                                EXPECT_FALSE(solution.covered) << at;
                                continue;
                            }
                            ++solved;
                            const Shot& shot = solution.shot;
                            EXPECT_TRUE(solution.covered) << at;
                            // The covering property: the near limit at or before the wanted one,
                            // and the far limit infinite or at or beyond the wanted far.
                            EXPECT_LE(shot.nearLimit, near) << at;
                            if (far) {
                                EXPECT_TRUE(!shot.farLimit || *shot.farLimit >= *far) << at;
                            } else {
                                // With the zone reaching to infinity, only an infinite far limit
                                // covers it.
                                EXPECT_FALSE(shot.farLimit) << at;
                            }
                            const int position = *solution.fNumberPosition;
                            // The first position has no smaller neighbour to test against.
                            if (position == kFNumberFirst)
                                continue;
                            const Real smaller = fNumberValue(position - 1);
                            // The list rises with position, so the previous entry must lie below
                            // the exact f-number; otherwise it would have been chosen.
                            EXPECT_LT(smaller, solution.exactFNumber) << at;
                            // The smaller f-number at the same focus misses the zone: in the
                            // lens's millimetres (or feet), from where the user measures.
                            const Real k = unit == Unit::Metres ? 1000 : 1;
                            const Real f = unit == Unit::Metres ? Real(focalLength)
                                                                : focalLength * kFeetPerMillimetre;
                            const Real c = unit == Unit::Metres ? coc : coc * kFeetPerMillimetre;
                            // Maps a typed distance to the object distance the thin-lens formulas
                            // take: from the sensor plane through objectDistance, from the lens
                            // unchanged apart from the unit.
                            const auto lensSide = [&](Real typed) {
                                return from == DistanceFrom::Sensor ? objectDistance(typed * k, f)
                                                                    : typed * k;
                            };
                            // Recomputes h for the smaller f-number with the focus left at S, as
                            // the file's formula comment gives it.
                            const Real h = thinLensH(f, smaller, c);
                            const Real s = lensSide(shot.focus.shown);
                            const auto smallerFar = thinLensFar(s, h, f);
                            // The 1e-15 relative slack keeps a near limit that equals the wanted
                            // one up to rounding from counting as a miss.
                            const bool missesNear =
                                thinLensNear(s, h, f) > lensSide(near) * (1 + 1e-15);
                            // Toward infinity, any finite far limit of the smaller f-number is a
                            // miss; to a finite far, only a far limit short of it is.
                            const bool missesFar = far ? smallerFar && *smallerFar < lensSide(*far)
                                                       : smallerFar.has_value();
                            EXPECT_TRUE(missesNear || missesFar) << at;
                        }
    EXPECT_GT(solved, 2000); // the sweep reached the solving rows, not only the refusals
}

// What people read: the 1:1 example as 1:1.0 and f/32, the landscape as 1:124.0 and f/7.2.
TEST(ScenePlanSolve, CloseRangeTexts) {
    // std::get would throw were the 1:1 zone refused, so a refusal fails the test here.
    const Solution macro =
        std::get<Solution>(solvePlan({100, KESTROVA_REAL(0.03), Unit::Metres}, 0.1991, 0.2009));
    // m = 1.0000405 rounds to 1:1.0; the character argument is the decimal separator of the text.
    EXPECT_EQ(magnificationText(macro.shot.magnification, '.'), "1:1.0");
    EXPECT_EQ(effectiveFNumberText(macro.effectiveFNumber, ','), "f/32");
    // The depth 0.2009605 - 0.1990406 = 0.0019199 m, the 1.92 mm of the worked example.
    EXPECT_EQ(units::distanceText(*macro.shot.farLimit - macro.shot.nearLimit, Unit::Metres, '.'),
              "0.0019199 m");
    const Solution landscape =
        std::get<Solution>(solvePlan({24, kFullFrame, Unit::Metres}, 1.5, std::nullopt));
    // The same figures with a comma separator: 1/m = 2976 / 24 = 124.0 and N (1 + m) = 7.157,
    // shown as f/7,2.
    EXPECT_EQ(magnificationText(landscape.shot.magnification, ','), "1:124,0");
    EXPECT_EQ(effectiveFNumberText(landscape.effectiveFNumber, ','), "f/7,2");
    // The explanatory line under the plan in each language, chosen by the language passed in.
    EXPECT_EQ(formulaLine({lang::kEnglish}),
              "Depth of field by the thin lens. The depth-of-field calculator's traditional "
              "formula gives more: about (1 + m) times the depth at close range (m: "
              "magnification), and a farther far limit near the hyperfocal distance.");
    EXPECT_EQ(formulaLine({lang::kGerman}),
              "Sch\u00e4rfentiefe nach der Formel der d\u00fcnnen Linse. Die herk\u00f6mmliche "
              "Formel des "
              "Sch\u00e4rfentiefe-Rechners ergibt mehr: im Nahbereich etwa das (1 + m)-Fache (m: "
              "Abbildungsma\u00dfstab), nahe der hyperfokalen Distanz einen ferneren Fernpunkt.");
}

// The two formulas side by side at the same lens, f-number and focus: at landscape distances
// the depth-of-field window's traditional limits lie a few per cent farther out than the thin
// lens's, most in the far limit near the hyperfocal distance; at 1:1 the depth doubles. The
// planner's limits are the thin lens's, the window's stay its own.
TEST(ThinLens, TraditionalFormulaIsDeeperAboutOnePlusMAtCloseRange) {
    // One lens, f-number and focus with both formulas' limits, all in millimetres.
    struct Row {
        const char* name;
        Real f, fNumber, c, focus; // millimetres
        // A 0 in thinFar or traditionalFar marks an infinite far limit, tested by has_value
        // further down.
        double thinNear, thinFar, traditionalNear, traditionalFar;
        bool closeRange;
    };
    const Row rows[] = {
        {"1:1, 100 mm f/16, 30 um, 0.2 m: 1.92 mm against 3.86 mm", 100, 16, KESTROVA_REAL(0.03),
         200, 199.044585987261, 200.96463022508, 199.04912836767, 202.907915993538, true},
        {"landscape, 24 mm f/7.1, 29 um, 2 m: the far limit 3.9 % farther", 24, KESTROVA_REAL(7.1),
         kFullFrame, 2000, 1172.09152406898, 6810.86143207821, 1176.23324559627, 7076.02436053593,
         false},
        {"landscape, 24 mm f/7.1, 29 um, 3 m: far limit infinite in both", 24, KESTROVA_REAL(7.1),
         kFullFrame, 3000, 1453.61748863352, 0, 1460.01910027645, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // h = f f / (N c): 10000 / (16 × 0.03) = 20833.3 mm in the first row, so H is 20933.3 mm.
        const Real h = thinLensH(row.f, row.fNumber, row.c);
        const Real H = hyperfocalDistance(row.f, row.fNumber, row.c);
        expectNear(H, static_cast<double>(h + row.f), "the hyperfocal distance is h + f");
        // S h / (h + S - f) = 200 × 20833.3 / 20933.3 = 199.0446 mm in the first row.
        expectNear(thinLensNear(row.focus, h, row.f), row.thinNear, "thin-lens near limit");
        expectNear(nearLimit(row.focus, H, row.f), row.traditionalNear, "traditional near limit");
        // The thin lens's near limit is the nearer, so that the planner never promises more.
        EXPECT_LT(thinLensNear(row.focus, h, row.f), nearLimit(row.focus, H, row.f));
        const auto thinFar = thinLensFar(row.focus, h, row.f);
        const auto traditionalFar = farLimit(row.focus, H, row.f);
        // At 3 m, S - f = 2976 mm exceeds h ≈ 2797.5 mm, so S h / (h - (S - f)) has no positive
        // value and both formulas give infinity.
        if (row.thinFar == 0) {
            EXPECT_FALSE(thinFar);
            EXPECT_FALSE(traditionalFar);
            continue;
        }
        ASSERT_TRUE(thinFar && traditionalFar);
        expectNear(*thinFar, row.thinFar, "thin-lens far limit");
        expectNear(*traditionalFar, row.traditionalFar, "traditional far limit");
        // f / (S - f): exactly 1 at 200 mm with 100 mm, 0.0121 at 2 m with 24 mm.
        const Real m = magnification(row.focus, row.f);
        // The depth by the traditional formula over the thin-lens depth at the same settings: 3.86
        // mm against 1.92 mm at 1:1.
        const Real ratio = (*traditionalFar - nearLimit(row.focus, H, row.f)) /
                           (*thinFar - thinLensNear(row.focus, h, row.f));
        // Deeper always; at 1:1 about (1 + m), 2.0097; at 2 m with 24 mm (m = 0.0121) the far
        // limit, near the hyperfocal distance, makes it 1.046.
        EXPECT_GT(ratio, 1);
        // At close range the ratio must lie within 1 % of 1 + m, here 2.0097 against 2.
        if (row.closeRange) {
            EXPECT_NEAR(static_cast<double>(ratio), static_cast<double>(1 + m),
                        0.01 * static_cast<double>(1 + m));
        } else {
            // At landscape distances the far limit pulls the ratio past 1 + m: 1.046 against
            // 1.0121.
            EXPECT_GT(ratio, 1 + m);
        }
    }
}

// The sensor plane: D = S + S f / (S - f) and back, 1:1 at D = 4 f.
TEST(ThinLens, SensorPlaneDistanceBothWays) {
    // An object distance from the lens and its distance from the sensor plane, both for a 100 mm
    // lens.
    struct Row {
        const char* name;
        Real objectDistance, sensorPlane; // millimetres, 100 mm lens
    };
    const Row rows[] = {
        {"1:1: 2 f from the lens is 4 f from the sensor", 200, 400},
        {"0.5 m from the lens is 0.625 m from the sensor", 500, 625},
        {"0.5 m from the sensor is 0.36180 m from the lens (m 0.38, not 0.25)",
         KESTROVA_REAL(361.8033988749894848), 500},
        {"1:2: 3 f from the lens, 4.5 f from the sensor (the object side of two roots)", 300, 450},
    };
    // Forward D = S + S f / (S - f): 500 + 50000 / 400 = 625. Back, D = S² / (S - f) has the roots
    // S = (D ± √(D² - 4 D f)) / 2, real only from D = 4 f on. For D = 450 these are 300 and 150,
    // and objectDistance must return the larger, 300, the object side.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        expectNear(sensorPlaneDistance(row.objectDistance, 100),
                   static_cast<double>(row.sensorPlane), "to the sensor plane");
        expectNear(objectDistance(row.sensorPlane, 100), static_cast<double>(row.objectDistance),
                   "back to the lens");
    }
    // 100 / (361.803 - 100) = 0.381966: half a metre from the sensor is nearer 1:2.6 than the 1:4
    // the same half metre gives from the lens.
    expectNear(magnification(objectDistance(500, 100), 100), 0.381966011250105,
               "the magnification at 0.5 m from the sensor");
    // Every distance from 4 f out comes back to itself.
    for (Real d = 400; d < 1e7; d *= KESTROVA_REAL(1.7)) {
        const Real there = objectDistance(d, 100);
        EXPECT_GE(there, 200);
        expectNear(sensorPlaneDistance(there, 100), static_cast<double>(d), "round trip");
    }
}

// One planStack case: a lens, a list f-number as text, a finite zone in metres, and the expected
// shot count and first focus.
struct StackCount {
    const char* name;
    PlanLens lens;
    const char* fNumber;
    double near, far;
    std::size_t shots;
    double firstFocus;
};

// At the same f/8 and zone, measuring from the sensor plane doubles the shots, 19 against 9; f/11
// needs fewer than f/8, and a zone twice as far off fewer still.
const StackCount kStackCounts[] = {
    {"100 mm f/8 0.5 to 0.6 m from the lens: 9 shots (8 with the traditional formula)",
     {100, kFullFrame, Unit::Metres},
     "8",
     0.5,
     0.6,
     9,
     0.504694455685957},
    {"the same at f/11: 7", {100, kFullFrame, Unit::Metres}, "11", 0.5, 0.6, 7, 0.506483410395813},
    {"60 mm f/8 0.3 to 0.35 m: 5",
     {60, kFullFrame, Unit::Metres},
     "8",
     0.3,
     0.35,
     5,
     0.304731475186948},
    {"100 mm f/8 0.5 to 0.6 m from the sensor plane: 19",
     {100, kFullFrame, Unit::Metres, DistanceFrom::Sensor},
     "8",
     0.5,
     0.6,
     19,
     0.501895521327517},
    {"100 mm f/8 1 to 1.2 m: 4", {100, kFullFrame, Unit::Metres}, "8", 1, 1.2, 4, 1.02137592137592},
};

// Finds the list position whose text matches, by a linear search from the first to the last
// position; a text not in the list gives 0.
int position(const char* fNumber) {
    for (int p = kFNumberFirst; p <= kFNumberLast; ++p)
        if (listText(p) == fNumber)
            return p;
    return 0;
}

TEST(ScenePlanStack, CloseRangeCounts) {
    for (const StackCount& row : kStackCounts) {
        SCOPED_TRACE(row.name);
        // Passes no overlap, so shots touch: the stack starts so that its first near limit is the
        // wanted one.
        const auto result = planStack(row.lens, position(row.fNumber), row.near, row.far);
        ASSERT_TRUE(std::holds_alternative<Stack>(result));
        const Stack& stack = std::get<Stack>(result);
        EXPECT_EQ(stack.shots.size(), row.shots);
        expectNear(stack.shots.front().focus.shown, row.firstFocus, "first focus");
        // The first shot is focused so that its near limit lands on the wanted near limit, not
        // merely before it.
        expectNear(stack.shots.front().nearLimit, row.near, "first near limit");
    }
}

TEST(ScenePlanStack, WorkedExample) {
    // 100 mm at f/8 from 1 to 1.2 m from the lens: four shots with touching limits, each far limit
    // the next one's near limit.
    const auto result = planStack({100, kFullFrame, Unit::Metres}, 19 /* f/8 */, 1, 1.2);
    ASSERT_TRUE(std::holds_alternative<Stack>(result));
    const Stack& stack = std::get<Stack>(result);
    const double focus[] = {1.02137592137592, 1.06710261028937, 1.11735908657594, 1.17285289450439};
    const double far[] = {1.04368566407231, 1.09159447600664, 1.14436932776474, 1.202790577073};
    ASSERT_EQ(stack.shots.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        expectNear(stack.shots[i].focus.shown, focus[i], "focus " + std::to_string(i + 1));
        ASSERT_TRUE(stack.shots[i].farLimit);
        expectNear(*stack.shots[i].farLimit, far[i], "far limit " + std::to_string(i + 1));
        if (i == 0) {
            // The first shot has no step; each later step is the distance from the last focus in
            // millimetres: (1.06710 - 1.02138) × 1000 = 45.7 mm for the second.
            EXPECT_FALSE(stack.shots[i].stepMillimetres);
        } else {
            ASSERT_TRUE(stack.shots[i].stepMillimetres);
            EXPECT_NEAR(static_cast<double>(*stack.shots[i].stepMillimetres),
                        (focus[i] - focus[i - 1]) * 1000, 1e-9)
                << "step " << i + 1;
        }
    }
    expectNear(stack.shots[0].nearLimit, 1.0, "the first near limit");
    // The stack's magnification is the first shot's, f / (S - f) in millimetres: 100 / 921.376 =
    // 0.1085.
    expectNear(stack.magnification, 100 / (1021.37592137592 - 100), "the first shot's m");
}

// The message says "more than 999 shots": a stack of 999 is planned, one of 1000 refused. From
// 15 cm at f/1.0 with 100 mm the 998th shot reaches 0.246704 m and the 999th 0.246914 m.
TEST(ScenePlanStack, TheMostShotsArePlannedOneMoreIsRefused) {
    // At f/1.0, the first of the list, a 100 mm lens from 15 cm needs hundreds of shots for under
    // 10 cm of depth.
    const PlanLens lens{100, kFullFrame, Unit::Metres};
    // 0.2469 m lies past the 998th shot's far limit (0.246704) but within the 999th's (0.246914),
    // so exactly kMostShots shots are planned; 0.247 lies past the 999th and needs a 1000th.
    const auto most = planStack(lens, kFNumberFirst, 0.15, 0.2469);
    ASSERT_TRUE(std::holds_alternative<Stack>(most));
    EXPECT_EQ(std::get<Stack>(most).shots.size(), static_cast<std::size_t>(kMostShots));
    EXPECT_EQ(kMostShots, 999);
    const auto more = planStack(lens, kFNumberFirst, 0.15, 0.247);
    ASSERT_TRUE(std::holds_alternative<PlanProblem>(more));
    EXPECT_EQ(std::get<PlanProblem>(more), PlanProblem::TooManyShots);
}

TEST(ScenePlanStack, ToInfinityTheLastShotIsFocusedAtTheHyperfocalDistance) {
    // 50 mm at f/8: h = 2500 / (8 × 0.029) = 10775.9 mm, so h + f = 10.826 m, and the thin-lens
    // near limit there, (h + f) h / (2 h), is half that.
    const Stack stack =
        std::get<Stack>(planStack({50, kFullFrame, Unit::Metres}, 19 /* f/8 */, 2, std::nullopt));
    ASSERT_EQ(stack.shots.size(), 3u);
    expectNear(stack.shots[2].focus.shown, 10.8258620689655, "last focus, h + f");
    expectNear(stack.shots[2].nearLimit, 5.41293103448276, "its near limit, (h + f) / 2");
    // Only the shot at h + f has an infinite far limit, so it must be the last.
    EXPECT_FALSE(stack.shots[2].farLimit);
    expectNear(stack.shots[1].focus.shown, 4.41604152129895, "second focus");
}

// The step column in millimetres whatever the unit: feet are turned into millimetres.
TEST(ScenePlanStack, StepsAreMillimetresInFeetToo) {
    // 1.524 m and 1.8288 m are 5 ft and 6 ft, so both stacks cover the same zone and must plan the
    // same shots.
    const Stack metres =
        std::get<Stack>(planStack({100, kFullFrame, Unit::Metres}, 19, 1.524, 1.8288));
    const Stack feet = std::get<Stack>(planStack({100, kFullFrame, Unit::Feet}, 19, 5, 6));
    ASSERT_EQ(metres.shots.size(), feet.shots.size());
    ASSERT_GT(metres.shots.size(), 1u);
    // The step must come out in millimetres in both, equal to within 1e-9 mm.
    EXPECT_NEAR(static_cast<double>(*feet.shots[1].stepMillimetres),
                static_cast<double>(*metres.shots[1].stepMillimetres), 1e-9);
}

// Every lens, f-number, zone, unit, distance reference and overlap of the sweep: the first
// shot starts at the wanted near limit, each next one where the overlap puts it (at the last
// far limit when there is none), never after it; only the last reaches the far limit.
TEST(ScenePlanStack, ShotsTouchOrOverlapNeverAGap) {
    // Counts stacks actually planned; refusals are skipped, so the check at the end shows the
    // sweep reached the shot rows.
    int stacks = 0;
    // Two references, three overlaps, two units, four focal lengths, five list positions (19 being
    // f/8), seven near limits from 0.5 up (× 2.3 each) and five factors: 8400 cases.
    for (const DistanceFrom from : {DistanceFrom::Lens, DistanceFrom::Sensor})
        for (const double overlap : {0.0, 0.2, 0.5})
            for (const Unit unit : {Unit::Metres, Unit::Feet})
                for (const double focalLength : {14.0, 35.0, 100.0, 200.0})
                    for (const int fNumber : {4, 10, 19, 27, 40})
                        for (double near = 0.5; near < 100; near *= 2.3)
                            for (const double factor : {1.05, 1.5, 3.0, 20.0, 0.0}) {
                                const std::optional<Real> far =
                                    factor > 0 ? std::optional<Real>(near * factor) : std::nullopt;
                                const auto result =
                                    planStack({focalLength, kFullFrame, unit, from}, fNumber, near,
                                              far, static_cast<Real>(overlap));
                                if (std::holds_alternative<PlanProblem>(result))
                                    continue; // over 999 shots, or a near limit too close
                                ++stacks;
                                const auto& shots = std::get<Stack>(result).shots;
                                const std::string at =
                                    std::to_string(focalLength) + " mm, f-number " +
                                    listText(fNumber) + ", " + std::to_string(near) + " x " +
                                    std::to_string(factor) + ", overlap " +
                                    std::to_string(overlap) +
                                    (from == DistanceFrom::Sensor ? ", from the sensor" : "");
                                ASSERT_FALSE(shots.empty()) << at;
                                // start is where the next near limit is due: first the wanted near
                                // limit, then after each shot the point the overlap sets.
                                Real start = near;
                                for (std::size_t i = 0; i < shots.size(); ++i) {
                                    const std::string shot = at + ": shot " + std::to_string(i + 1);
                                    // A shot at the hyperfocal distance (far limit infinite)
                                    // starts at (h + f) / 2, which may lie before its start.
                                    if (shots[i].farLimit &&
                                        (overlap == 0 || i == 0 || from == DistanceFrom::Lens))
                                        expectNear(shots[i].nearLimit, static_cast<double>(start),
                                                   shot);
                                    else
                                        EXPECT_LE(shots[i].nearLimit, start * (1 + 1e-13)) << shot;
                                    if (i + 1 == shots.size())
                                        break;
                                    // Every shot but the last must end at a finite far limit, or
                                    // the next could not start from it.
                                    ASSERT_TRUE(shots[i].farLimit) << shot;
                                    if (far) {
                                        // An inner shot's far limit stays short of the wanted far,
                                        // so only the last shot reaches it.
                                        EXPECT_LT(*shots[i].farLimit, *far) << shot;
                                    }
                                    // Foci rise from shot to shot, and every step after the first
                                    // is positive.
                                    EXPECT_GT(shots[i + 1].focus.shown, shots[i].focus.shown)
                                        << shot;
                                    EXPECT_GT(*shots[i + 1].stepMillimetres, 0) << shot;
                                    // Where the next shot must start: in the lens's distances
                                    // the overlap's share of this shot's depth before its far
                                    // limit; from the sensor it is checked for no gap.
                                    const Real depth = *shots[i].farLimit - shots[i].nearLimit;
                                    // From the lens the next start is far - overlap × depth: with
                                    // overlap 0.2 and a shot from 1.00 to 1.05 m, the next near
                                    // limit is due at 1.04 m. From the sensor plane it is only
                                    // held to the far limit.
                                    start = from == DistanceFrom::Lens
                                                ? *shots[i].farLimit - overlap * depth
                                                : *shots[i].farLimit;
                                }
                                const Shot& last = shots.back();
                                // The last shot ends at infinity or at or beyond the wanted far
                                // limit.
                                EXPECT_TRUE(!last.farLimit || (far && *last.farLimit >= *far))
                                    << at;
                            }
    EXPECT_GT(stacks, 3000);
}

// An overlap at 1:1 from the sensor plane: each near limit lies between the last shot's near
// and far limits, and more shots are needed than without.
TEST(ScenePlanStack, OverlapFromTheSensorPlaneLeavesNoGap) {
    // 0.4 m from the sensor plane is 4 f, where the object is 2 f from the lens and m = 1.
    const PlanLens lens{100, kFullFrame, Unit::Metres, DistanceFrom::Sensor};
    const Stack touching = std::get<Stack>(planStack(lens, 19, 0.4, 0.42));
    const Stack overlapping = std::get<Stack>(planStack(lens, 19, 0.4, 0.42, KESTROVA_REAL(0.3)));
    // A 30 % overlap shortens each advance, so more shots are needed for the same zone.
    EXPECT_GT(overlapping.shots.size(), touching.shots.size());
    for (std::size_t i = 1; i < overlapping.shots.size(); ++i) {
        EXPECT_GT(overlapping.shots[i].nearLimit, overlapping.shots[i - 1].nearLimit);
        // Each near limit lies strictly inside the last shot's limits: after its near limit, so
        // the stack moves on, and before its far limit, so no gap opens.
        EXPECT_LT(overlapping.shots[i].nearLimit, *overlapping.shots[i - 1].farLimit);
    }
}

// Diffraction judges the effective f-number N (1 + m); the stack starts at the largest
// f-number it does not flag at the near limit.
TEST(ScenePlanDiffraction, LargestUnflaggedFNumber) {
    // A circle of confusion and a magnification, with the text of the largest list f-number the
    // flag spares, or none when even f/1.0 is flagged.
    struct Row {
        const char* name;
        Real coc;
        Real magnification;
        std::optional<const char*> limit;
    };
    // By the figures in these rows the disk grows with the effective f-number, 1.342 µm at f/1.0
    // and 29.5 µm at f/22, and each limit is the last f-number whose disk stays within the circle.
    // At 1:1 the effective value doubles, so f/10 (effective 20) passes and f/11 (22) does not; at
    // 1:4, 16 × 1.25 = 20.
    const Row rows[] = {
        {"full frame, 29 um: f/20 (f/22's disk is 29.5 um)", kFullFrame, 0, "20"},
        {"APS-C 1.5x, 19 um: f/14", kApsCNikon, 0, "14"},
        {"medium format, 53 um: f/36", KESTROVA_REAL(0.053), 0, "36"},
        {"200 um: nothing up to f/90 is flagged", KESTROVA_REAL(0.2), 0, "90"},
        // f/1.0's disk is 1.342 um, f/1.1's 1.476 um
        {"1.4 um: f/1.0, the first of the list, and no other", KESTROVA_REAL(0.0014), 0, "1.0"},
        {"1 um: even f/1.0 is flagged", KESTROVA_REAL(0.001), 0, std::nullopt},
        {"full frame at 1:1: f/10, effective f/20", kFullFrame, 1, "10"},
        {"full frame at 1:4: f/16, effective f/20", kFullFrame, KESTROVA_REAL(0.25), "16"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes the circle and the magnification, and returns a list position or none.
        const auto limit = diffractionLimit(row.coc, row.magnification);
        ASSERT_EQ(limit.has_value(), row.limit.has_value());
        if (!limit)
            continue;
        EXPECT_EQ(listText(*limit), *row.limit);
        // The limit itself is not flagged at N (1 + m), and the next list value is, except when
        // the limit is f/90, the last of the list.
        EXPECT_FALSE(
            diffractionFlagged(effectiveFNumber(fNumberValue(*limit), row.magnification), row.coc));
        if (*limit < kFNumberLast) {
            EXPECT_TRUE(diffractionFlagged(
                effectiveFNumber(fNumberValue(*limit + 1), row.magnification), row.coc));
        }
    }
    // 1 to 1.2 m solves to f/32 at m = 0.1009, which is flagged; the largest unflagged f-number at
    // that magnification is f/18.
    const Solution solution =
        std::get<Solution>(solvePlan({100, kFullFrame, Unit::Metres}, 1, 1.2)); // f/32
    EXPECT_TRUE(solution.diffraction);
    EXPECT_EQ(listText(*solution.diffractionLimitPosition), "18"); // 18 x 1.1009 = 19.8
    // f/16 at 1:1 is flagged though f/16 alone is not: its effective f/32 is.
    const Solution macro =
        std::get<Solution>(solvePlan({100, KESTROVA_REAL(0.03), Unit::Metres}, 0.1991, 0.2009));
    // The flag takes a plain f-number and a circle; diffractionNote passes the magnification so
    // that the note judges the effective f-number.
    EXPECT_FALSE(diffractionFlagged(16, KESTROVA_REAL(0.03)));
    EXPECT_TRUE(macro.diffraction);
    EXPECT_EQ(diffractionNote(macro.shownPosition, KESTROVA_REAL(0.03), {lang::kEnglish}, '.',
                              macro.shot.magnification),
              "visible at f/16; largest f-number without: f/11");
    // In German with the comma of its locale, the f-numbers of the note take it too.
    const Solution landscape =
        std::get<Solution>(solvePlan({24, kFullFrame, Unit::Metres}, 2, 10)); // f/4.5
    // f/4.5 at m = 0.00725 is not flagged ("keine"), while f/20 stays unflagged there, its
    // effective 20.1 within the 29 µm circle.
    EXPECT_EQ(diffractionNote(landscape.shownPosition, kFullFrame, {lang::kGerman}, ',',
                              landscape.shot.magnification),
              "keine bei f/4,5; gr\u00f6\u00dfte Blendenzahl ohne Beugung: f/20");
    // fNumberName formats with the separator passed; with none it gives the list's point form.
    EXPECT_EQ(fNumberName(landscape.shownPosition, ','), "f/4,5");
    EXPECT_EQ(fNumberName(landscape.shownPosition), "f/4.5"); // the list keeps its texts

    // The default stack f-number is the diffraction limit at the near limit's magnification: 100 /
    // (500 - 100) = 0.25 at 0.5 m, hence f/16 as in the 1:4 row.
    EXPECT_EQ(listText(stackFNumberDefault({100, kFullFrame, Unit::Metres}, 0.5)), "16");
    // 19 um: f/14 at 10 m; at 2 m (m = 0.0121) its effective f/14.2 is flagged, f/13 not.
    EXPECT_EQ(listText(stackFNumberDefault({24, kApsCNikon, Unit::Metres}, 10)), "14");
    EXPECT_EQ(listText(stackFNumberDefault({24, kApsCNikon, Unit::Metres}, 2)), "13");
    // The 29 µm circle at 2 m: f/20, effective 20.24, is still unflagged.
    EXPECT_EQ(listText(stackFNumberDefault({24, kFullFrame, Unit::Metres}, 2)), "20");
    // 0.4 m from the sensor plane is 1:1 with 100 mm, so the default is f/10, as in the 1:1 row.
    EXPECT_EQ(
        listText(stackFNumberDefault({100, kFullFrame, Unit::Metres, DistanceFrom::Sensor}, 0.4)),
        "10");
}

// An input planStack or solvePlan must refuse, with the expected refusal and its message in German
// and English.
struct BadInput {
    const char* name;
    // True runs the row through planStack at the first list f-number, false through solvePlan.
    bool stack;
    PlanLens lens;
    double near;
    std::optional<double> far;
    PlanProblem problem;
    const char* german;
    const char* english;
};

// The distance in a message derives from the lens: 300 mm × 0.00328083989501 = 0.98425 ft; four
// times 100 mm from the sensor plane is 0.4 m. A near limit equal to the focal length, 0.1 m with
// 100 mm, is refused too, since it must be longer.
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
     "Vom Objektiv aus gemessen muss jede Entfernung l\u00e4nger sein als die Brennweite, also "
     "mehr als 0,05 m.",
     "Measured from the lens, every distance must be longer than the focal length: more than "
     "0.05 m."},
    {"100 mm, near limit 0.1 m from the lens: at the focal length",
     false,
     {100, kFullFrame, Unit::Metres},
     0.1,
     1,
     PlanProblem::NearNotBeyondFocalLength,
     "Vom Objektiv aus gemessen muss jede Entfernung l\u00e4nger sein als die Brennweite, also "
     "mehr als 0,1 m.",
     "Measured from the lens, every distance must be longer than the focal length: more than "
     "0.1 m."},
    {"100 mm, near limit 0.35 m from the sensor plane: below 4 f",
     true,
     {100, kFullFrame, Unit::Metres, DistanceFrom::Sensor},
     0.35,
     std::nullopt,
     PlanProblem::NearBelowFourFocalLengths,
     "Von der Sensorebene aus gemessen ist keine Entfernung k\u00fcrzer als die vierfache "
     "Brennweite, also mindestens 0,4 m.",
     "Measured from the sensor plane, no distance is shorter than four times the focal length: "
     "at least 0.4 m."},
    {"near limit within the focal length in feet",
     true,
     {300, kFullFrame, Unit::Feet},
     0.9,
     std::nullopt,
     PlanProblem::NearNotBeyondFocalLength,
     "Vom Objektiv aus gemessen muss jede Entfernung l\u00e4nger sein als die Brennweite, also "
     "mehr als 0,98425 ft.",
     "Measured from the lens, every distance must be longer than the focal length: more than "
     "0.98425 ft."},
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
     "Der Zerstreuungskreis muss gr\u00f6\u00dfer als 0 \u00b5m sein.",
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

TEST(ScenePlanProblems, AnOverlapBeyondHalfIsRefused) {
    // 0.51 and -0.01 lie just outside the accepted range of 0 to 0.5.
    for (const Real overlap : {KESTROVA_REAL(0.51), KESTROVA_REAL(-0.01)}) {
        const auto result = planStack({100, kFullFrame, Unit::Metres}, 19, 1, 2, overlap);
        ASSERT_TRUE(std::holds_alternative<PlanProblem>(result));
        EXPECT_EQ(std::get<PlanProblem>(result), PlanProblem::OverlapOutOfRange);
    }
    // The overlap message names no distance, so an empty plan frame is passed with the language
    // and separator.
    EXPECT_EQ(planProblemText(PlanProblem::OverlapOutOfRange, {}, {{lang::kGerman}, ','}),
              "Die \u00dcberlappung muss zwischen 0 und 50 % liegen.");
    EXPECT_EQ(planProblemText(PlanProblem::OverlapOutOfRange, {}, {{lang::kEnglish}, '.'}),
              "The overlap must be from 0 to 50 %.");
    // 0.5 itself is accepted: the range includes its upper end.
    EXPECT_TRUE(std::holds_alternative<Stack>(
        planStack({100, kFullFrame, Unit::Metres}, 19, 1, 2, KESTROVA_REAL(0.5))));
}

TEST(ScenePlanProblems, AreRefusedWithAMessageInEachLanguage) {
    for (const BadInput& row : kBadInputs) {
        SCOPED_TRACE(row.name);
        const std::optional<Real> far = row.far ? std::optional<Real>(*row.far) : std::nullopt;
        std::optional<PlanProblem> problem;
        if (row.stack) {
            // Every stack row uses f/1.0, so in the 15 cm row the refusal comes from the shot
            // count alone, as the limit test shows at 0.247 m already.
            const auto result = planStack(row.lens, kFNumberFirst, row.near, far);
            ASSERT_TRUE(std::holds_alternative<PlanProblem>(result));
            problem = std::get<PlanProblem>(result);
        } else {
            const auto result = solvePlan(row.lens, row.near, far);
            ASSERT_TRUE(std::holds_alternative<PlanProblem>(result));
            problem = std::get<PlanProblem>(result);
        }
        EXPECT_EQ(*problem, row.problem);
        // The plan's frame as the window and kestrova-calc keep it: the shortest distance a
        // refusal names is made of its focal length, reference and unit.
        ScenePlanResult plan;
        plan.unit = row.lens.unit;
        plan.from = row.lens.from;
        plan.focalLength = row.lens.focalLength;
        // German with the comma of its locale, English with the point, as in the expected texts.
        EXPECT_EQ(planProblemText(*problem, plan, {{lang::kGerman}, ','}), row.german);
        EXPECT_EQ(planProblemText(*problem, plan, {{lang::kEnglish}, '.'}), row.english);
    }
}

// A needed f-number beyond the range of a long long once came out as "f/-9.22337203685478E17".
TEST(ScenePlanTexts, NoFNumberBeyondEveryScaleKeepsItsSign) {
    // 1e30 lies beyond any integer type. The text must keep it positive in exponent form, with no
    // minus sign and with E30 in it.
    const std::string text = noFNumberText(Real(1e30), {kestrova::lang::kEnglish}, '.');
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
    EXPECT_NE(text.find("E30"), std::string::npos) << text;
}

} // namespace
