/*
 * Checks the panorama planner against the bracketing window's series, the exposure scale it runs
 * on into bulb, the times it adds up, its refusals and advice, and the JSON, CSV and text it
 * writes. Tests build PanoramaInputs, often from workedExample(), and pass them to planPanorama().
 * They then inspect the returned PanoramaPlan or hand inputs and plan, with a Language and a
 * decimal mark, to the advice and file writers. Picture j of a series sits at scale index selected
 * − j × step position, so a negative index is a bulb exposure past the scale's 30 s end at index
 * 0. The file tests run once for each user locale the fixture is instantiated with.
 */
#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/PanoramaPlan.h"
#include "bracketing/core/PanoramaReport.h"

#include "ScopedCLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kestrova::bracketing {
namespace {

using lang::kEnglish;
using lang::kGerman;
using lang::Language;

// Shorthands for the two rasters. In kThird one EV is three scale steps and in kHalf it is two,
// which is why the index arithmetic below divides by 3 or 2.
constexpr EvRaster kThird = EvRaster::OneThird;
constexpr EvRaster kHalf = EvRaster::OneHalf;

// The worked example: 1/3 EV, 1/15 s for the brightest part, EV step 2, 7 pictures, 24
// positions, the default interval and move, f/8 and ISO 100 for the advice.
PanoramaInputs workedExample() {
    // Fields not set here keep the PanoramaInputs defaults; the JSON of this example shows them as
    // an interval of 1 s and a move of 2 s.
    PanoramaInputs in;
    in.raster = kThird;
    in.selectedShutterIndex = 27; // 1/15
    // Step and picture positions count in raster steps: position 6 in thirds is six thirds, two
    // EV, and picture position p gives 2p + 1 pictures.
    in.evStepPosition = 6;        // 2 EV
    in.pictureCountPosition = 3;  // 7 pictures
    in.positions = 24;
    in.apertureIndex = 18; // f/8
    in.iso = 100;
    return in;
}

// Collects the exposure texts in plan order, shortest first, so a whole series can be compared
// with one vector literal.
std::vector<std::string> texts(const PanoramaPlan& plan) {
    std::vector<std::string> result;
    for (const auto& e : plan.exposures)
        result.push_back(e.text);
    return result;
}

TEST(PanoramaPlan, WorkedExampleRunsTwoPicturesIntoBulb) {
    // Picture j lies at index 27 − 6j: 27, 21, 15, 9, 3, −3, −9, so the last two are bulb, and the
    // longest, nine thirds past the end, needs three whole EV to fit.
    const PanoramaPlan plan = planPanorama(workedExample());
    ASSERT_EQ(plan.problem, PlanProblem::None);
    EXPECT_EQ(texts(plan),
              (std::vector<std::string>{"1/15\"", "1/4\"", "1\"", "4\"", "15\"", "60\"", "240\""}));
    const std::vector<double> seconds{1.0 / 15, 0.25, 1, 4, 15, 60, 240};
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_DOUBLE_EQ(plan.exposures[i].seconds, seconds[i]) << i;
        EXPECT_EQ(plan.exposures[i].bulb, i >= 5) << i;
    }
    EXPECT_EQ(plan.bulbFrom, 5);
    EXPECT_EQ(plan.stopsToFit, 3);
    // 320.3167 s of exposures plus one 1 s interval per picture; the total then adds the 2 s move
    // at each of the 24 positions: 24 × 329.3167 = 7903.6 s.
    EXPECT_NEAR(plan.perPositionSeconds, 320.3167 + 7, 0.0001);
    EXPECT_DOUBLE_EQ(plan.totalSeconds, 24 * (plan.perPositionSeconds + 2));
    EXPECT_EQ(plan.frames, 168);
    // clockText rounds up, so 327.3167 s shows as 328 s, which is 0:05:28, and 7903.6 s as 7904 s.
    EXPECT_EQ(clockText(plan.perPositionSeconds), "0:05:28");
    EXPECT_EQ(clockText(plan.totalSeconds), "2:11:44"); // 7903.6 s
    // Three EV are nine third stops: f/8 to f/2.8; ISO 100 to 800.
    EXPECT_EQ(plan.apertureIndexToFit, 9);
    // The ISO doubles once per EV: 100 × 2³ = 800.
    EXPECT_EQ(plan.isoToFit, 800);
}

// One scale lookup: index 0 is the last entry, 30 s, and negative indices run on into bulb;
// seconds and text are what exposureSeconds and exposureText must return.
struct ContinuationCase {
    const char* name;
    EvRaster raster;
    int index;
    double seconds;
    const char* text;
};

TEST(PanoramaPlan, TheScaleContinuesInBulbByDoublingOneEvEarlier) {
    // For a negative index the value is twice the value one EV further up the scale. In thirds, −3
    // is 2 × 30 = 60 and −7 is 2 × 80 = 160; in halves, −2 is 2 × 30 = 60. Indices on the scale
    // keep its rounded entries, so halves index 11 is 0.7 s.
    const ContinuationCase cases[] = {
        {"last entry of the thirds", kThird, 0, 30, "30\""},
        {"thirds: 40", kThird, -1, 40, "40\""},
        {"thirds: 50", kThird, -2, 50, "50\""},
        {"thirds: 60", kThird, -3, 60, "60\""},
        {"thirds: 80", kThird, -4, 80, "80\""},
        {"thirds: 100", kThird, -5, 100, "100\""},
        {"thirds: 120", kThird, -6, 120, "120\""},
        {"thirds: 160 in the third round", kThird, -7, 160, "160\""},
        {"last entry of the halves", kHalf, 0, 30, "30\""},
        {"halves: 40", kHalf, -1, 40, "40\""},
        {"halves: 60", kHalf, -2, 60, "60\""},
        {"halves: 80", kHalf, -3, 80, "80\""},
        {"halves: 120", kHalf, -4, 120, "120\""},
        {"an entry on the scale reads as it shows: 0.8", kThird, 16, 0.8, "0.8\""},
        {"an entry on the scale reads as it shows: 1/125", kThird, 36, 0.008, "1/125\""},
        {"halves: 0.7 is 0.7, not the square root of a half", kHalf, 11, 0.7, "0.7\""},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(exposureSeconds(c.raster, c.index), c.seconds) << c.name;
        EXPECT_EQ(exposureText(c.raster, c.index), c.text) << c.name;
    }
}

// Every input the bracketing window offers, in both rasters: where the window shows a series,
// the plan has the same pictures; where it warns, the plan has bulb pictures, and its pictures
// on the scale are still the scale's entries.
TEST(PanoramaPlan, OnTheScaleItIsTheBracketingWindowsSeries) {
    // compared counts pictures checked against a valid window row, and continued counts series
    // that the window refuses but the plan carries into bulb. Both must end up positive.
    int compared = 0;
    int continued = 0;
    for (const EvRaster raster : {kThird, kHalf}) {
        // Every selected index, step position and picture count position of each raster, so every
        // input the window offers is covered.
        for (int selected = 0; selected < shutterScaleSize(raster); ++selected) {
            for (int s = 1; s <= kEvStepPositions; ++s) {
                for (int p = 1; p <= kPictureCountPositions; ++p) {
                    const std::string name = std::string(rasterName(raster)) + " EV, index " +
                                             std::to_string(selected) + ", s " + std::to_string(s) +
                                             ", p " + std::to_string(p);
                    // The window's own series for the same input, built with the picture count
                    // position's text.
                    const SeriesRow row =
                        computeSeries({raster, selected, p, s, pictureCountText(p)});
                    PanoramaInputs in;
                    in.raster = raster;
                    in.selectedShutterIndex = selected;
                    in.evStepPosition = s;
                    in.pictureCountPosition = p;
                    const PanoramaPlan plan = planPanorama(in);
                    // A plan refused for a too-long picture must match a window showing no series.
                    // No other refusal is allowed here, since positions, interval and move keep
                    // their defaults.
                    if (plan.problem == PlanProblem::PictureLongerThanADay) {
                        EXPECT_FALSE(row.valid) << name;
                        continue;
                    }
                    ASSERT_EQ(plan.problem, PlanProblem::None) << name;
                    ASSERT_EQ(plan.exposures.size(), static_cast<std::size_t>(2 * p + 1));
                    // The window shows a series exactly when the plan has no bulb picture, and
                    // then no stops are needed to fit.
                    EXPECT_EQ(row.valid, !plan.bulbFrom.has_value()) << name;
                    EXPECT_EQ(row.valid, plan.stopsToFit == 0) << name;
                    for (int j = 0; j <= 2 * p; ++j) {
                        const PlannedExposure& e = plan.exposures[static_cast<std::size_t>(j)];
                        // Scale index of picture j; with selected 27 and step 6 this gives 27, 21,
                        // 15 and so on.
                        const int index = selected - j * s;
                        if (row.valid) {
                            // Picture j stands j columns left of the row's right end.
                            const std::string_view cell = displayText(
                                row.cells[static_cast<std::size_t>(kMiddleColumn + p - j)]);
                            // Window cells hold two leading spaces before the text and the plan's
                            // text has none, so the test adds them.
                            EXPECT_EQ("  " + e.text, cell) << name << ", picture " << j;
                            ++compared;
                        } else if (index >= 0) {
                            // When the window refuses the series, only the pictures still on the
                            // scale can be compared, each against the scale's own entry at its
                            // index.
                            EXPECT_EQ("  " + e.text, displayText(shutterSpeedEntry(raster, index)))
                                << name << ", picture " << j;
                        }
                        EXPECT_EQ(e.bulb, index < 0) << name << ", picture " << j;
                        // bulbFrom is the first bulb picture; with none, value_or puts it at 2p +
                        // 1, past every j. As the index falls with each j, every picture from
                        // bulbFrom on is bulb and none before it.
                        EXPECT_EQ(plan.bulbFrom.value_or(2 * p + 1) <= j, e.bulb) << name;
                    }
                    // The bool adds 1 for each series the window refused.
                    continued += !row.valid;
                }
            }
        }
    }
    // Both sides of the scale's end were reached.
    EXPECT_GT(compared, 0);
    EXPECT_GT(continued, 0);
}

// The smallest whole EV: the series shortened by it ends on the scale, by one EV less it does
// not.
TEST(PanoramaPlan, StopsToFitAreTheFewestThatBringTheSeriesBack) {
    for (const EvRaster raster : {kThird, kHalf}) {
        // Raster steps per EV.
        const int k = raster == kThird ? 3 : 2;
        for (int longest = -90; longest < 10; ++longest) {
            // The expected count is the smallest whole EV count with longest + stops × k ≥ 0:
            // −longest / k rounded up for a negative index, 0 otherwise. Thirds −2 gives 1 and −9
            // gives 3; halves −6 gives 3.
            const int stops = stopsToFit(raster, longest);
            EXPECT_GE(longest + stops * k, 0) << longest;
            if (stops > 0)
                EXPECT_LT(longest + (stops - 1) * k, 0) << longest;
            else
                EXPECT_GE(longest, 0);
        }
    }
}

// The times add up for every series that fits within a day, with pauses of none, whole and
// fractional seconds.
TEST(PanoramaPlan, TimesAddUp) {
    // A grid over both rasters: every fifth selected index, all step and count positions, position
    // counts up to kMostPositions, and pauses of zero, whole and fractional seconds.
    for (const EvRaster raster : {kThird, kHalf}) {
        for (int selected = 0; selected < shutterScaleSize(raster); selected += 5) {
            for (int s = 1; s <= kEvStepPositions; ++s) {
                for (int p = 1; p <= kPictureCountPositions; ++p) {
                    for (const int positions : {1, 7, 24, kMostPositions}) {
                        for (const double interval : {0.0, 1.0, 2.5}) {
                            for (const double move : {0.0, 2.0, 0.3}) {
                                const PanoramaInputs in{raster,   selected, s,  p, positions,
                                                        interval, move,     {}, {}};
                                const PanoramaPlan plan = planPanorama(in);
                                // Series whose longest picture exceeds a day are refused and have
                                // no times to check.
                                if (plan.problem == PlanProblem::PictureLongerThanADay)
                                    continue;
                                ASSERT_EQ(plan.problem, PlanProblem::None);
                                double sum = 0;
                                for (const auto& e : plan.exposures)
                                    sum += e.seconds;
                                const int n = 2 * p + 1;
                                // The interval is counted once per picture, n = 2p + 1 times, and
                                // the move once per position on top of that position's time.
                                EXPECT_DOUBLE_EQ(plan.perPositionSeconds, sum + n * interval);
                                EXPECT_DOUBLE_EQ(plan.totalSeconds,
                                                 positions * (sum + n * interval + move));
                                // frames is a long long; positions is widened before the product,
                                // so 10000 positions of 15 pictures multiply in that type.
                                EXPECT_EQ(plan.frames, static_cast<long long>(positions) * n);
                            }
                        }
                    }
                }
            }
        }
    }
}

// One refused input, the problem the planner must report, and the message problemMessage must give
// in German and in English.
struct ProblemCase {
    const char* name;
    PanoramaInputs inputs;
    PlanProblem problem;
    const char* german;
    const char* english;
};

// Returns a copy of the worked example with one change; the captureless lambdas below convert to
// this function pointer.
PanoramaInputs with(void (*change)(PanoramaInputs&)) {
    PanoramaInputs in = workedExample();
    change(in);
    return in;
}

TEST(PanoramaPlan, RefusedInputsSayWhyInBothLanguages) {
    const ProblemCase cases[] = {
        {"no position", with([](PanoramaInputs& in) { in.positions = 0; }),
         PlanProblem::PositionsOutOfRange,
         "Die Anzahl der Kamerapositionen muss zwischen 1 und 10000 liegen.",
         "The number of camera positions must be from 1 to 10000."},
        {"more positions than any head takes",
         with([](PanoramaInputs& in) { in.positions = kMostPositions + 1; }),
         PlanProblem::PositionsOutOfRange,
         "Die Anzahl der Kamerapositionen muss zwischen 1 und 10000 liegen.",
         "The number of camera positions must be from 1 to 10000."},
        {"a negative interval", with([](PanoramaInputs& in) { in.intervalSeconds = -0.1; }),
         PlanProblem::IntervalOutOfRange, "Das Intervall muss zwischen 0 und 3600 s liegen.",
         "The interval must be from 0 to 3600 s."},
        {"an interval that is no number", with([](PanoramaInputs& in) {
             // NaN must be refused with the same problem as a negative interval.
             in.intervalSeconds = std::numeric_limits<double>::quiet_NaN();
         }),
         PlanProblem::IntervalOutOfRange, "Das Intervall muss zwischen 0 und 3600 s liegen.",
         "The interval must be from 0 to 3600 s."},
        {"a move longer than an hour", with([](PanoramaInputs& in) { in.moveSeconds = 3601; }),
         PlanProblem::MoveOutOfRange,
         "Die Zeit für Drehen und Ausschwingen muss zwischen 0 und 3600 s liegen.",
         "The move-and-settle time must be from 0 to 3600 s."},
        {"ISO 0", with([](PanoramaInputs& in) { in.iso = 0; }), PlanProblem::IsoOutOfRange,
         "Der ISO-Wert muss zwischen 1 und 1000000 liegen.", "The ISO must be from 1 to 1000000."},
        // 30 s, 15 pictures two EV apart: the longest would be 30 s doubled 28 times.
        {"a picture longer than a day", with([](PanoramaInputs& in) {
             // Index 0 is 30 s and position 7 gives 15 pictures; with the example's six-third step
             // the longest index is 0 − 14 × 6 = −84, and the message prints the whole product as
             // digits.
             in.selectedShutterIndex = 0;
             in.pictureCountPosition = 7;
         }),
         PlanProblem::PictureLongerThanADay,
         "Das längste Bild bräuchte 8053063680 s, mehr als einen Tag: kürzere Verschlusszeit, "
         "kleinere EV-Schrittweite oder weniger Bilder wählen.",
         "The longest picture would take 8053063680 s, more than a day: choose a shorter "
         "shutter speed, smaller EV steps or fewer pictures."},
    };
    for (const auto& c : cases) {
        const PanoramaPlan plan = planPanorama(c.inputs);
        EXPECT_EQ(plan.problem, c.problem) << c.name;
        // A refused plan carries no exposures.
        EXPECT_TRUE(plan.exposures.empty()) << c.name;
        EXPECT_EQ(problemMessage(plan, Language{kGerman}), c.german) << c.name;
        EXPECT_EQ(problemMessage(plan, Language{kEnglish}), c.english) << c.name;
    }
}

// The messages say "from 0 to 3600 s": an hour itself is allowed, for the interval and the move.
TEST(PanoramaPlan, AnIntervalAndAMoveOfAnHourAreAllowed) {
    // Both limits at exactly 3600 s are accepted, as the messages' "from 0 to 3600 s" reads.
    PanoramaInputs in = workedExample();
    in.intervalSeconds = 3600;
    in.moveSeconds = 3600;
    const PanoramaPlan plan = planPanorama(in);
    ASSERT_EQ(plan.problem, PlanProblem::None);
    // 320.32 s of exposures and seven intervals per position, 24 positions with a move each.
    EXPECT_NEAR(plan.totalSeconds, 24 * (320.31666666666666 + 7 * 3600 + 3600), 1e-6);
}

TEST(PanoramaPlan, TheLongestPictureMayTakeADayButNoMore) {
    // 1/3 EV: 30 s doubled eleven times is 61440 s; the 1/2 EV scale's 20 s twelve times is
    // 81920 s, and thirteen times too long.
    PanoramaInputs in;
    in.raster = kThird;
    in.selectedShutterIndex = 3; // 15 s
    in.evStepPosition = 6;
    in.pictureCountPosition = 6; // 13 pictures: 12 × 2 EV = 24 EV from 15 s
    // Longest index 3 − 12 × 6 = −69.
    EXPECT_EQ(planPanorama(in).problem, PlanProblem::PictureLongerThanADay);
    in.pictureCountPosition = 5; // 20 EV from 15 s: 15 × 2^20 s, still too long
    EXPECT_EQ(planPanorama(in).problem, PlanProblem::PictureLongerThanADay);
    in.selectedShutterIndex = 36; // 1/125 s, 20 EV: index 36 - 60 = -24, 30 × 2^8 = 7680 s
    const PanoramaPlan plan = planPanorama(in);
    ASSERT_EQ(plan.problem, PlanProblem::None);
    EXPECT_EQ(plan.exposures.back().text, "7680\"");
    // −24 is eight whole EV of thirds past the end.
    EXPECT_EQ(plan.stopsToFit, 8);
}

// aperture and iso are optional; leaving one out drops its line of advice, as the cases below
// show.
struct AdviceCase {
    const char* name;
    EvRaster raster;
    int selected, s, p;
    std::optional<int> aperture;
    std::optional<int> iso;
    std::vector<std::string> german;
    std::vector<std::string> english;
};

TEST(PanoramaPlan, AdviceNamesTheApertureAndIsoThatFit) {
    // Halves: 2 EV is step position 4 and 3 EV six half stops, so index 12 (f/8) goes to 6 (f/2.8)
    // and ISO 200 × 2³ = 1600. From f/2, index 6, nine thirds would pass index 0. Index 4 with a
    // one-third step and 7 pictures ends at −2, and even two thirds need one whole EV.
    const AdviceCase cases[] = {
        {"on the scale: nothing to change",
         kThird,
         36,
         1,
         1,
         18,
         100,
         {"Die ganze Serie liegt auf der Verschlusszeitenskala."},
         {"The whole series is on the scale."}},
        {"worked example: f/8 to f/2.8, ISO 100 to 800",
         kThird,
         27,
         6,
         3,
         18,
         100,
         {"Die Serie um 3 EV verkürzen:", "Blende um 3 Blendenstufen öffnen, f/8 → f/2,8",
          "oder ISO erhöhen, 100 → 800"},
         {"Shorten the series by 3 EV:", "open the aperture by 3 stops, f/8 → f/2.8",
          "or raise the ISO, 100 → 800"}},
        {"half stops: f/8 opened by 3 EV is f/2.8 of that scale",
         kHalf,
         18, // 1/15
         4,  // 2 EV
         3,  // 7 pictures: 12 EV, longest index 18 - 24 = -6
         12, // f/8
         200,
         {"Die Serie um 3 EV verkürzen:", "Blende um 3 Blendenstufen öffnen, f/8 → f/2,8",
          "oder ISO erhöhen, 200 → 1600"},
         {"Shorten the series by 3 EV:", "open the aperture by 3 stops, f/8 → f/2.8",
          "or raise the ISO, 200 → 1600"}},
        {"f/2 has only two stops left on the scale",
         kThird,
         27,
         6,
         3,
         6, // f/2
         std::nullopt,
         {"Die Serie um 3 EV verkürzen:", "Blende öffnen: auf der Blendenskala nicht möglich"},
         {"Shorten the series by 3 EV:", "open the aperture: not possible on the scale"}},
        {"exactly to the scale's widest f-number",
         kThird,
         27,
         6,
         3,
         9, // f/2.8, nine thirds above f/1.0
         std::nullopt,
         {"Die Serie um 3 EV verkürzen:", "Blende um 3 Blendenstufen öffnen, f/2,8 → f/1,0"},
         {"Shorten the series by 3 EV:", "open the aperture by 3 stops, f/2.8 → f/1.0"}},
        {"a third past the end still needs a whole EV",
         kThird,
         4, // 13 s
         1,
         3, // six thirds: longest index -2
         std::nullopt,
         6400,
         {"Die Serie um 1 EV verkürzen:", "oder ISO erhöhen, 6400 → 12800"},
         {"Shorten the series by 1 EV:", "or raise the ISO, 6400 → 12800"}},
    };
    for (const auto& c : cases) {
        // One position, a 1 s interval and a 2 s move, so only raster, speed, step, count,
        // aperture and ISO vary.
        const PanoramaInputs in{c.raster, c.selected, c.s, c.p, 1, 1, 2, c.aperture, c.iso};
        const PanoramaPlan plan = planPanorama(in);
        ASSERT_EQ(plan.problem, PlanProblem::None) << c.name;
        // German under a German locale: the f-numbers of the advice take its comma.
        EXPECT_EQ(adviceLines(in, plan, Language{kGerman}, ','), c.german) << c.name;
        // English takes '.' in its f-numbers.
        EXPECT_EQ(adviceLines(in, plan, Language{kEnglish}, '.'), c.english) << c.name;
    }
}

TEST(PanoramaPlan, ClockTextRoundsUpToTheNextSecond) {
    // clockText writes hours:minutes:seconds, hours unpadded and unbounded (25, 100), and any
    // fraction carries to the next second: 59.2 gives 0:01:00 and 3599.5 gives 1:00:00.
    // 7.0000000001 still shows 7 s, so an excess that small does not count as a fraction.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00:00"},      {0.001, "0:00:01"},   {7.0000000001, "0:00:07"},
        {59.2, "0:01:00"},   {3599.5, "1:00:00"},  {3600, "1:00:00"},
        {90061, "25:01:01"}, {359999, "99:59:59"}, {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(clockText(seconds), text) << seconds;
}

TEST(PanoramaPlan, InputTextsAsTheWindowShowsThem) {
    // The parsers take text as the window shows it: speeds with or without the trailing second
    // mark and surrounding spaces. They return nullopt for text not on the raster's own scale,
    // such as 1/160 in halves, the bulb continuation 40, or an empty string.
    EXPECT_EQ(findShutterIndex(kThird, "1/125"), 36);
    EXPECT_EQ(findShutterIndex(kThird, "1/125\""), 36);
    EXPECT_EQ(findShutterIndex(kThird, "  1/125\"  "), 36);
    EXPECT_EQ(findShutterIndex(kHalf, "1/125"), 24);
    EXPECT_EQ(findShutterIndex(kThird, "30"), 0);
    EXPECT_EQ(findShutterIndex(kHalf, "1/160"), std::nullopt) << "a third stop only";
    EXPECT_EQ(findShutterIndex(kThird, "40"), std::nullopt) << "bulb is no selected speed";
    EXPECT_EQ(findShutterIndex(kThird, ""), std::nullopt);

    // EV step texts map to positions in raster steps: 1 1/3 is four thirds, and 2 is six thirds or
    // four halves. 1.5 is accepted only in halves, and a trailing space is allowed.
    EXPECT_EQ(findEvStepPosition(kThird, "1 1/3"), 4);
    EXPECT_EQ(findEvStepPosition(kThird, "2"), 6);
    EXPECT_EQ(findEvStepPosition(kHalf, "2"), 4);
    EXPECT_EQ(findEvStepPosition(kHalf, "1.5"), 3);
    EXPECT_EQ(findEvStepPosition(kThird, "1.5"), std::nullopt);
    EXPECT_EQ(findEvStepPosition(kHalf, "3 "), 6);

    // Apertures are accepted with or without the f/ prefix, and each raster has its own index for
    // the same f-number.
    EXPECT_EQ(findApertureIndex(kThird, "8"), 18);
    EXPECT_EQ(findApertureIndex(kThird, "f/5.6"), 15);
    EXPECT_EQ(findApertureIndex(kThird, "1"), 0) << "the scale writes 1.0";
    EXPECT_EQ(findApertureIndex(kHalf, "6.7"), 11);
    EXPECT_EQ(findApertureIndex(kHalf, "6.3"), std::nullopt);
    EXPECT_EQ(findApertureIndex(kThird, "acht"), std::nullopt);

    // Picture counts are odd, from 3 at position 1 up to 15 at position 7; 4 and 17 are not
    // offered.
    EXPECT_EQ(findPictureCountPosition("3"), 1);
    EXPECT_EQ(findPictureCountPosition("15"), 7);
    EXPECT_EQ(findPictureCountPosition("4"), std::nullopt);
    EXPECT_EQ(findPictureCountPosition("17"), std::nullopt);
}

// The files and the copied text, under every user locale: the numbers in JSON keep their '.',
// whatever the C library's locale says.
class PanoramaFiles : public test::UnderUserLocale {};

TEST_P(PanoramaFiles, JsonOfTheWorkedExampleCarriesItsInputsAndAdvice) {
    // The JSON repeats the inputs as the window shows them: raster, speed, step and aperture as
    // text, and pictures as a count. It then gives the plan: both exposure lists shortest first,
    // bulb_from, times in unrounded seconds, frames, stops, the aperture and ISO, and the advice
    // lines.
    EXPECT_EQ(planJson(workedExample(), planPanorama(workedExample()), Language{kEnglish}),
              "{\n"
              "  \"input\": {\"raster\": \"1/3\", \"shutter\": \"1/15\\\"\", \"ev_step\": \"2\", "
              "\"pictures\": 7, \"positions\": 24, \"interval\": 1, \"move\": 2, \"aperture\": "
              "\"8\", \"iso\": 100},\n"
              "  \"exposures\": [\"1/15\\\"\", \"1/4\\\"\", \"1\\\"\", \"4\\\"\", \"15\\\"\", "
              "\"60\\\"\", \"240\\\"\"],\n"
              "  \"exposures_s\": [0.06666666666666667, 0.25, 1, 4, 15, 60, 240],\n"
              "  \"bulb_from\": 5,\n"
              "  \"per_position_s\": 327.31666666666666,\n"
              "  \"total_s\": 7903.6,\n"
              "  \"frames\": 168,\n"
              "  \"stops_to_fit\": 3,\n"
              "  \"aperture\": 8,\n"
              "  \"iso\": 100,\n"
              "  \"advice\": [\"Shorten the series by 3 EV:\", \"open the aperture by 3 stops, "
              "f/8 \u2192 f/2.8\", \"or raise the ISO, 100 \u2192 800\"]\n"
              "}\n");
    // Without aperture and ISO (a plan made elsewhere), on the scale: null and one line.
    PanoramaInputs fits = workedExample();
    // Position 1 gives three pictures at indices 27, 21 and 15, all on the scale: 1.3167 s of
    // exposure plus three 1 s intervals is 4.3167 s, and the single position adds one 2 s move.
    fits.pictureCountPosition = 1;
    fits.positions = 1;
    fits.apertureIndex.reset();
    fits.iso.reset();
    // A missing aperture and ISO show as null in the input and in the output, and bulb_from is
    // null when no picture is bulb.
    EXPECT_EQ(planJson(fits, planPanorama(fits), Language{kEnglish}),
              "{\n"
              "  \"input\": {\"raster\": \"1/3\", \"shutter\": \"1/15\\\"\", \"ev_step\": \"2\", "
              "\"pictures\": 3, \"positions\": 1, \"interval\": 1, \"move\": 2, \"aperture\": "
              "null, \"iso\": null},\n"
              "  \"exposures\": [\"1/15\\\"\", \"1/4\\\"\", \"1\\\"\"],\n"
              "  \"exposures_s\": [0.06666666666666667, 0.25, 1],\n"
              "  \"bulb_from\": null,\n"
              "  \"per_position_s\": 4.316666666666666,\n"
              "  \"total_s\": 6.316666666666666,\n"
              "  \"frames\": 3,\n"
              "  \"stops_to_fit\": 0,\n"
              "  \"aperture\": null,\n"
              "  \"iso\": null,\n"
              "  \"advice\": [\"The whole series is on the scale.\"]\n"
              "}\n");
}

// The inputs as header rows, the pictures as the window shows them (longest first), the totals
// and the advice in rows of their own, numbers with the window's digits.
TEST_P(PanoramaFiles, CsvWithTheSeparatorsOfTheLanguageAndLocale) {
    // The CSV lists pictures longest first, numbered from 1. Exposure texts are quoted with their
    // quote mark doubled, and seconds take at most four decimals with the given decimal mark.
    // German separates fields with ';', so ',' can serve as its decimal mark.
    const PanoramaPlan plan = planPanorama(workedExample());
    const std::string german = planCsv(workedExample(), plan, Language{kGerman}, ',');
    // Each line ends in CRLF, and a blank line separates the inputs, the pictures and the totals.
    EXPECT_TRUE(german.starts_with("EV-Raster;1/3 EV\r\n")) << german;
    EXPECT_NE(german.find("\r\n\r\nBild;Belichtung;Sekunden;Bulb\r\n"
                          "1;\"240\"\"\";240;Bulb\r\n"
                          "2;\"60\"\"\";60;Bulb\r\n"
                          "3;\"15\"\"\";15;\r\n"
                          "4;\"4\"\"\";4;\r\n"
                          "5;\"1\"\"\";1;\r\n"
                          "6;\"1/4\"\"\";0,25;\r\n"
                          "7;\"1/15\"\"\";0,0667;\r\n\r\n"),
              std::string::npos)
        << german;
    // English separates fields with ','. Advice lines after the first start with an empty field,
    // and a line holding a comma is quoted.
    const std::string english = planCsv(workedExample(), plan, Language{kEnglish}, '.');
    EXPECT_EQ(english, "EV raster,1/3 EV\r\n"
                       "Shutter speed (brightest part),\"1/15\"\"\"\r\n"
                       "EV step,2\r\n"
                       "Pictures per position,7\r\n"
                       "Camera positions,24\r\n"
                       "Interval between two pictures [s],1\r\n"
                       "Move and settle per position [s],2\r\n"
                       "Aperture,f/8\r\n"
                       "ISO,100\r\n"
                       "\r\n"
                       "Picture,Exposure,Seconds,Bulb\r\n"
                       "1,\"240\"\"\",240,Bulb\r\n"
                       "2,\"60\"\"\",60,Bulb\r\n"
                       "3,\"15\"\"\",15,\r\n"
                       "4,\"4\"\"\",4,\r\n"
                       "5,\"1\"\"\",1,\r\n"
                       "6,\"1/4\"\"\",0.25,\r\n"
                       "7,\"1/15\"\"\",0.0667,\r\n"
                       "\r\n"
                       "Time per position,0:05:28,327.3167 s\r\n"
                       "Whole panorama,2:11:44,7903.6 s\r\n"
                       "Frames,168\r\n"
                       "Back on the scale,Shorten the series by 3 EV:\r\n"
                       ",\"open the aperture by 3 stops, f/8 \u2192 f/2.8\"\r\n"
                       ",\"or raise the ISO, 100 \u2192 800\"\r\n");
}

TEST_P(PanoramaFiles, TextForPeople) {
    // planText lists exposures shortest first, two spaces apart, with " B" after each bulb
    // picture. It prints seconds with the given decimal mark, and the advice lines after the first
    // are indented.
    EXPECT_EQ(planText(workedExample(), planPanorama(workedExample()), Language{kGerman}, ','),
              "Panorama-Plan\n"
              "EV-Raster: 1/3 EV\n"
              "Verschlusszeit (hellster Bereich): 1/15\"\n"
              "EV-Schrittweite: 2\n"
              "Bilder je Position: 7\n"
              "Kamerapositionen: 24\n"
              "Intervall zwischen zwei Bildern [s]: 1\n"
              "Drehen und Ausschwingen je Position [s]: 2\n"
              "Blende: f/8\n"
              "ISO: 100\n"
              "Belichtungszeiten je Position (B: Bulb): 1/15\"  1/4\"  1\"  4\"  15\"  60\" B  "
              "240\" B\n"
              "Zeit je Position: 0:05:28 (327,3167 s)\n"
              "Gesamtzeit des Panoramas: 2:11:44 (7903,6 s)\n"
              "Bilder insgesamt: 168\n"
              "Zurück auf die Verschlusszeitenskala: Die Serie um 3 EV verkürzen:\n"
              "  Blende um 3 Blendenstufen öffnen, f/8 → f/2,8\n"
              "  oder ISO erhöhen, 100 → 800\n");
    // Index 12 (0.5 s), step position 3 (1.5 EV in halves) and three pictures give indices 12, 9
    // and 6: 0.5, 1.5 and 4 s. That is 6 s plus three 0.5 s intervals, 7.5 s per position, and
    // three positions with 1.25 s moves make 26.25 s.
    PanoramaInputs half = workedExample();
    half.raster = kHalf;
    half.selectedShutterIndex = 12; // 0.5
    half.evStepPosition = 3;        // 1.5
    half.pictureCountPosition = 1;
    half.positions = 3;
    half.intervalSeconds = 0.5;
    half.moveSeconds = 1.25;
    half.apertureIndex = std::nullopt;
    half.iso = std::nullopt;
    // With no aperture or ISO, their lines are left out of the text.
    EXPECT_EQ(planText(half, planPanorama(half), Language{kEnglish}, '.'),
              "Panorama plan\n"
              "EV raster: 1/2 EV\n"
              "Shutter speed (brightest part): 0.5\"\n"
              "EV step: 1.5\n"
              "Pictures per position: 3\n"
              "Camera positions: 3\n"
              "Interval between two pictures [s]: 0.5\n"
              "Move and settle per position [s]: 1.25\n"
              "Exposures per position (B: bulb): 0.5\"  1.5\"  4\"\n"
              "Time per position: 0:00:08 (7.5 s)\n"
              "Whole panorama: 0:00:27 (26.25 s)\n"
              "Frames: 9\n"
              "Back on the scale: The whole series is on the scale.\n");
}

// Instantiates the PanoramaFiles tests once for each user locale the macro supplies.
INSTANTIATE_USER_LOCALES(PanoramaFiles);

} // namespace
} // namespace kestrova::bracketing
