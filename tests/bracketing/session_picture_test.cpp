/*
 * Tests the session time line. One set of tests checks how a plan's exposures, intervals and move
 * are split into back-to-back segments for one camera position. Another checks how sessionPicture
 * draws those segments as rows of boxes, hatches and labels the bulb exposures, and folds the rows
 * that do not fit into one summary line. Others check how it words the session and its end time in
 * German and English, and how start times are read and end clock times are computed. Each drawing
 * is built from planPanorama's plan. A plan with a problem yields an empty drawing and an empty
 * description.
 */
#include "bracketing/core/SessionPicture.h"

#include "bracketing/core/PanoramaReport.h"

#include "DrawingShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::bracketing {
namespace {

using kestrova::test::withRole;

using platform::Drawing;
using platform::Shape;

// The expected texts below show that 0 yields German wording and 1000 English wording when passed
// to sessionPicture.
constexpr lang::Language kGerman{0};
constexpr lang::Language kEnglish{1000};

// The night example: 1/30 s, 2 EV apart, 9 pictures at each of 36 positions. The series runs
// 1/30", 1/8", 1/2", 2", 8", 30" on the scale and 120", 480", 1920" in bulb.
PanoramaInputs night() {
    // Fields not set here keep their PanoramaInputs defaults. Each lookup is dereferenced
    // unchecked, so the named shutter, step and count must exist in the raster.
    PanoramaInputs in;
    in.raster = EvRaster::OneThird;
    in.selectedShutterIndex = *findShutterIndex(in.raster, "1/30");
    in.evStepPosition = *findEvStepPosition(in.raster, "2");
    in.pictureCountPosition = *findPictureCountPosition("9");
    in.positions = 36;
    in.intervalSeconds = 1;
    in.moveSeconds = 2;
    return in;
}

// Relies on a box's first point being its left edge and its second point its right edge.
double widthOf(const Shape& box) {
    return box.points[1].x - box.points[0].x;
}

// Each position repeats the same segments, so the length of one position's segments times the
// number of positions must reproduce plan.totalSeconds.
TEST(SessionSegments, AreWhatTheTotalTimeIsMadeOf) {
    const struct {
        const char* name;
        PanoramaInputs in;
    } cases[] = {
        {"the night example", night()},
        {"no interval, no move",
         [] {
             // With a zero interval and a zero move, the count check below still expects 2n+1
             // segments, so zero-length segments are kept rather than dropped.
             PanoramaInputs in = night();
             in.intervalSeconds = 0;
             in.moveSeconds = 0;
             in.positions = 1;
             return in;
         }()},
        {"the worked example, 1/15 s, 7 pictures",
         [] {
             // This case leaves the raster at its default, unlike night().
             PanoramaInputs in;
             in.selectedShutterIndex = *findShutterIndex(in.raster, "1/15");
             in.evStepPosition = *findEvStepPosition(in.raster, "2");
             in.pictureCountPosition = *findPictureCountPosition("7");
             in.positions = 24;
             in.intervalSeconds = 1.5;
             in.moveSeconds = 3;
             return in;
         }()},
    };
    for (const auto& c : cases) {
        const PanoramaPlan plan = planPanorama(c.in);
        ASSERT_EQ(plan.problem, PlanProblem::None) << c.name;
        const auto segments = positionSegments(c.in, plan);
        // An exposure and its interval per picture, then the move; each starting where the one
        // before ended.
        ASSERT_EQ(segments.size(), 2 * plan.exposures.size() + 1) << c.name;
        // Running sum of the segment lengths: each start must equal the end of the segment before
        // it, and the final sum is one position's time.
        double at = 0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            EXPECT_DOUBLE_EQ(segments[i].start, at) << c.name << ", segment " << i;
            at += segments[i].seconds;
        }
        for (std::size_t j = 0; j < plan.exposures.size(); ++j) {
            EXPECT_EQ(segments[2 * j].kind, SessionSegment::Kind::Exposure);
            EXPECT_EQ(segments[2 * j].seconds, plan.exposures[j].seconds);
            EXPECT_EQ(segments[2 * j].bulb, plan.exposures[j].bulb);
            EXPECT_EQ(segments[2 * j + 1].kind, SessionSegment::Kind::Interval);
            EXPECT_EQ(segments[2 * j + 1].seconds, c.in.intervalSeconds);
        }
        EXPECT_EQ(segments.back().kind, SessionSegment::Kind::Move);
        EXPECT_EQ(segments.back().seconds, c.in.moveSeconds);
        // The tolerance is relative to the total, since 36 positions of long bulb times add up to
        // about 92 600 s.
        EXPECT_NEAR(at * c.in.positions, plan.totalSeconds, 1e-9 * plan.totalSeconds) << c.name;
    }
}

// The night example drawn at the export size: all 36 rows, each tiling the bar from its left
// end to its right end in proportion to the time, the three bulb exposures hatched.
TEST(SessionPicture, TheNightExampleRowByRowWithItsBulbExposuresHatched) {
    const PanoramaInputs in = night();
    const PanoramaPlan plan = planPanorama(in);
    const auto segments = positionSegments(in, plan);
    // One row spans a position's exposures and intervals plus the move, so a box's width is its
    // seconds / span × bar width.
    const double span = plan.perPositionSeconds + in.moveSeconds;
    const Drawing drawing =
        sessionPicture(in, plan, std::nullopt, kEnglish, '.', kSessionPictureExportWidth,
                       sessionPictureExportHeight(in.positions));

    // Collects the boxes in drawing order, which the indexing below assumes is position by
    // position, and within a position segment by segment.
    std::vector<const Shape*> row;
    for (const Shape& shape : drawing.shapes)
        if (shape.role == "exposure" || shape.role == "exposure bulb" || shape.role == "interval" ||
            shape.role == "move")
            row.push_back(&shape);
    ASSERT_EQ(row.size(), segments.size() * 36);
    // The bar's left end is the first box's left edge, and its right end is the right edge of the
    // first row's last box.
    const double left = row.front()->points[0].x;
    const double right = row[segments.size() - 1]->points[1].x;
    EXPECT_DOUBLE_EQ(right, kSessionPictureExportWidth - 10);
    for (int position = 0; position < 36; ++position) {
        // Each box must start exactly where the previous one ended, so rounding leaves no gaps and
        // no overlaps within a row.
        double x = left;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const Shape& box = *row[position * segments.size() + i];
            EXPECT_NEAR(box.points[0].x, x, 1e-9) << "position " << position << ", segment " << i;
            EXPECT_NEAR(widthOf(box), segments[i].seconds / span * (right - left), 1e-9);
            x = box.points[1].x;
        }
        EXPECT_NEAR(x, right, 1e-9);
    }
    // 1920" of 2571.66 s: the longest bulb exposure takes 74.7 % of the bar.
    EXPECT_NEAR(widthOf(*row[16]) / (right - left), 1920 / 2571.6583333333333, 1e-9);

    // Three exposures past the scale in each of 36 rows.
    const auto bulbs = withRole(drawing, "exposure bulb");
    ASSERT_EQ(bulbs.size(), 3u * 36);
    // Exposure j sits at segment 2j, so row[12] is the seventh exposure (120", the first in bulb),
    // row[10] is the sixth (30"), and row[16] is the ninth (1920").
    EXPECT_EQ(row[12]->role, "exposure bulb"); // 120"
    EXPECT_EQ(row[10]->role, "exposure");      // 30" is on the scale
    // Every bulb exposure has hatching inside it, and nothing else has.
    const auto hatching = withRole(drawing, "hatch");
    std::vector<int> linesIn(bulbs.size());
    // A hatch line counts as inside a bulb box when its x and y extents fall within the box, with
    // 1e-9 of slack. It is credited to the first such box only.
    for (const Shape* line : hatching) {
        bool inside = false;
        for (std::size_t b = 0; b < bulbs.size(); ++b) {
            const auto& box = bulbs[b]->points;
            if (line->points[0].x >= box[0].x - 1e-9 && line->points[1].x <= box[1].x + 1e-9 &&
                line->points[1].y >= box[0].y - 1e-9 && line->points[0].y <= box[1].y + 1e-9) {
                ++linesIn[b];
                inside = true;
                break;
            }
        }
        EXPECT_TRUE(inside);
    }
    for (std::size_t b = 0; b < bulbs.size(); ++b)
        EXPECT_GT(linesIn[b], 0) << "bulb exposure " << b;
    // And they are labelled: each bulb exposure's time with "Bulb" below it, where it fits.
    const auto bulbLabels = withRole(drawing, "bulb-label");
    // Only three labels for 108 bulb boxes, one per bulb exposure time rather than one per row.
    ASSERT_EQ(bulbLabels.size(), 3u);
    for (const Shape* label : bulbLabels)
        EXPECT_EQ(label->text, "Bulb");
}

TEST(SessionPicture, RowsThatDoNotFitAreSummedUpInOneLine) {
    const PanoramaInputs in = night();
    const PanoramaPlan plan = planPanorama(in);
    // 150 high, the labels in one line: 82 for the rows, 9 lines of 9, the first seven, one for
    // the 28 left out, and the last.
    const Drawing drawing = sessionPicture(in, plan, std::nullopt, kGerman, ',', 800, 150);
    // Eight rows are drawn: the first seven and the last. The other 36 − 8 = 28 are summed up in
    // the "more" line.
    EXPECT_EQ(withRole(drawing, "exposure bulb").size(), 3u * 8);
    const auto more = withRole(drawing, "more");
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0]->text, "\u2026 28 weitere Kamerapositionen ebenso");
    // The bulb exposures still say so, beside their time.
    const auto bulbLabels = withRole(drawing, "bulb-label");
    ASSERT_FALSE(bulbLabels.empty());
    const auto times = withRole(drawing, "segment-label");
    EXPECT_EQ(times.back()->text, "1920\"");
    EXPECT_EQ(bulbLabels.back()->text, "Bulb");
    // Equal y places the Bulb label on the same line as its time label.
    EXPECT_EQ(bulbLabels.back()->points[0].y, times.back()->points[0].y);
    // The last row starts 35 positions of 0:42:52 in: 25:00:10 after the start.
    const auto starts = withRole(drawing, "row-start");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.front()->text, "0:00:00");
    // The last drawn row is position 36, so 35 full positions precede it, each lasting
    // perPositionSeconds plus the 2 s move.
    EXPECT_EQ(starts.back()->text, clockText(35 * (plan.perPositionSeconds + 2)));
}

// sessionEnd takes the start in minutes after midnight plus a duration in seconds. It counts the
// midnights passed in days. A fraction rounds up to the next second, but a sum within a hair of a
// whole second does not. For example, 20:00 plus 92579.7 s rounds to 92580 s, which is 25:43:00,
// giving 45:43, one day on, 21:43:00.
TEST(SessionEnd, TheClockTimeAtTheEndOverMidnightToo) {
    const struct {
        const char* name;
        int start;
        double seconds;
        int days;
        const char* clock;
    } cases[] = {
        {"the same evening", 20 * 60, 3 * 3600 + 10 * 60 + 5, 0, "23:10:05"},
        {"over midnight", 23 * 60 + 30, 3600, 1, "00:30:00"},
        {"a part of a second rounds up", 8 * 60, 3600.2, 0, "09:00:01"},
        {"a sum a hair above a whole second stays", 8 * 60, 3600 + 1e-9, 0, "09:00:00"},
        {"nothing at midnight", 0, 0, 0, "00:00:00"},
        {"two days on", 22 * 60, 26 * 3600, 2, "00:00:00"},
        {"the night example's 25:43:00 from 20:00", 20 * 60, 92579.7, 1, "21:43:00"},
    };
    for (const auto& c : cases) {
        const SessionEnd end = sessionEnd(c.start, c.seconds);
        EXPECT_EQ(end.days, c.days) << c.name;
        EXPECT_EQ(end.clock, c.clock) << c.name;
    }
}

// Only H:MM or HH:MM is accepted, with an hour from 0 to 23 and exactly two minute digits from 00
// to 59. Spaces, signs, a missing colon or three hour digits give nullopt. "7:05" gives 7 × 60 + 5
// = 425, and startTimeText pads it back to "07:05".
TEST(StartTime, ReadAsTyped) {
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {"20:00", 1200},         {"7:05", 425},
        {"07:05", 425},          {"0:00", 0},
        {"23:59", 1439},         {"24:00", std::nullopt},
        {"12:60", std::nullopt}, {"7:5", std::nullopt},
        {"ab:cd", std::nullopt}, {"", std::nullopt},
        {" 7:05", std::nullopt}, {"-1:00", std::nullopt},
        {"1200", std::nullopt},  {"123:00", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readStartTime(c.text), c.minutes) << '"' << c.text << '"';
    EXPECT_EQ(startTimeText(425), "07:05");
}

TEST(SessionPicture, TheWordsStateTheSessionInBothLanguages) {
    const PanoramaInputs in = night();
    const PanoramaPlan plan = planPanorama(in);
    // clockText lets the hours run past 24, as "25:43:00" shows.
    const std::string perPosition = clockText(plan.perPositionSeconds);
    const std::string total = clockText(plan.totalSeconds);
    ASSERT_EQ(total, "25:43:00");
    // Start at 20:00, with the decimal comma for German text.
    const Drawing german = sessionPicture(in, plan, 20 * 60, kGerman, ',', 700, 300);
    EXPECT_EQ(german.title, "Zeitplan der Aufnahmen");
    EXPECT_EQ(german.description,
              "36 Kamerapositionen mit je 9 Belichtungen von 1/30\" bis 1920\", davon 3 in Bulb "
              "(120\", 480\", 1920\"). Nach jedem Bild 1 s Intervall, " +
                  perPosition +
                  " je Position, dazu 2 s Drehen und Ausschwingen. Insgesamt 25:43:00. Start "
                  "20:00, Ende 21:43:00 am nächsten Tag.");
    const auto totals = withRole(german, "total");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0]->text,
              "Gesamt 25:43:00  \u00b7  Start 20:00  \u00b7  Ende 21:43:00 (+1 Tag)");

    // A single position with a half-second interval switches the description to "One camera
    // position" and shows 0.5 with a decimal point. Without a start time, the total line carries
    // no start or end.
    PanoramaInputs one = in;
    one.positions = 1;
    one.intervalSeconds = 0.5;
    const PanoramaPlan short_ = planPanorama(one);
    const Drawing english = sessionPicture(one, short_, std::nullopt, kEnglish, '.', 700, 300);
    EXPECT_EQ(english.title, "Time line of the session");
    EXPECT_EQ(english.description,
              "One camera position of 9 exposures, from 1/30\" to 1920\", 3 of them in bulb "
              "(120\", 480\", 1920\"). After each picture an interval of 0.5 s, " +
                  clockText(short_.perPositionSeconds) +
                  " per position, and 2 s to move and settle. " + clockText(short_.totalSeconds) +
                  " in all.");
    EXPECT_EQ(withRole(english, "total")[0]->text, "Total " + clockText(short_.totalSeconds));

    // Days later, and the same day.
    const Drawing later = sessionPicture(in, plan, 23 * 60, kEnglish, '.', 700, 300);
    EXPECT_TRUE(later.description.ends_with(" Start 23:00, end 00:43:00, 2 days later."))
        << later.description;
    // One position takes 42:48 from 06:00 and ends the same day, so no day suffix is written.
    const Drawing sameDay = sessionPicture(one, short_, 6 * 60, kGerman, ',', 700, 300);
    EXPECT_TRUE(sameDay.description.ends_with(" Start 06:00, Ende 06:42:48."))
        << sameDay.description;

    // A plan with a problem draws nothing and says nothing.
    PanoramaInputs wrong = in;
    // Zero positions makes planPanorama report a problem.
    wrong.positions = 0;
    const Drawing none =
        sessionPicture(wrong, planPanorama(wrong), std::nullopt, kGerman, ',', 700, 300);
    EXPECT_TRUE(none.shapes.empty());
    EXPECT_TRUE(none.description.empty());
}

} // namespace
} // namespace kestrova::bracketing
