/*
 * Lays out one camera position's time as segments and draws the whole session as a timeline
 * picture with a text description. positionSegments turns a plan into back-to-back exposure and
 * interval segments ending in one move. sessionPicture draws those same segments in every position
 * row, scaled so one position's span fills the track, above an axis of that span and a legend. The
 * totals line and sessionPictureDescription both use sessionEnd and the start time readStartTime
 * parses, in minutes after midnight. A refused plan gives a picture with only its title and an
 * empty description.
 */
#include "bracketing/core/SessionPicture.h"

#include "bracketing/core/PanoramaReport.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/PictureTags.h"
#include "lang/core/TextTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kestrova::bracketing {
namespace {

using platform::Anchor;
using platform::Drawing;
using platform::Ink;
using platform::Point;

// The picture's bands from the top: the totals' line, the exposures' labels in two lines (in
// one, "1920\" Bulb", where the picture is low), the rows, the axis of a position's time and
// the legend.
constexpr double kTotalsBaseline = 14;
constexpr double kLabelsBaseline = 29;
constexpr double kBulbBaseline = 41;
constexpr double kRowsTop = 46;
constexpr double kCompactRowsTop = 34;
// Pictures lower than this use the compact layout: rows start at kCompactRowsTop and a bulb word
// shares its exposure label's line.
constexpr double kLeastFullHeight = 160;
// Room kept under the rows for the axis, its tick labels and the legend.
constexpr double kBelowRows = 34;
constexpr double kRightMargin = 10;
constexpr double kTextSize = 10;
constexpr double kTotalsSize = 11;
// A row at least this high, at most that high; the exported picture gives each this much.
constexpr double kLeastRowPitch = 9;
constexpr double kLargestRowPitch = 22;
constexpr double kExportRowPitch = 14;

std::string words(int tag, lang::Language language,
                  std::initializer_list<std::string_view> arguments = {}) {
    return lang::tagged(tag, language, arguments);
}

// Roughly how wide a text is at `size` in a sans-serif face: characters, not bytes.
double textWidth(std::string_view text, double size) {
    // Bytes that are not UTF-8 continuation bytes (10xxxxxx) are counted, so "·" counts once; each
    // character is 0.6 of the size, so "00:00:00" at 10 is 48 wide.
    const auto characters =
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
    return 0.6 * size * static_cast<double>(characters);
}

long long wholeSeconds(double seconds) {
    // As clockText: a sum that should be whole may come out a hair above it.
    return static_cast<long long>(std::ceil(seconds - 1e-6));
}

std::string twoDigits(long long value) {
    // Only the last two digits are written: 123 gives "23".
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
}

// The time of day `seconds` after midnight, days left out: "21:42:56".
std::string timeOfDay(long long seconds) {
    // Whole days are dropped: 90000 s reads "01:00:00".
    const long long inDay = seconds % 86400;
    return twoDigits(inDay / 3600) + ':' + twoDigits(inDay / 60 % 60) + ':' + twoDigits(inDay % 60);
}

// A tick step for an axis of `span` seconds with room for `most` ticks: 1, 2, 5, 10, 15, 30
// seconds, 1, 2, 5, 10, 15, 30 minutes, 1, 2, 3, 6, 12 hours, then whole days.
double tickStep(double span, double most) {
    static constexpr double kSteps[] = {1,   2,   5,    10,   15,   30,    60,    120,   300,
                                        600, 900, 1800, 3600, 7200, 10800, 21600, 43200, 86400};
    // The first step that leaves at most `most` ticks: a 600 s span with room for 8 skips 60 (10
    // ticks) and takes 120 (5 ticks).
    for (const double step : kSteps)
        if (span / step <= most)
            return step;
    // Past the table, whole days scaled to fit, with max keeping a `most` below 1 from raising the
    // step: 1,000,000 s with room for 5 gives 86400 × ceil(11.57 / 5), 3 days.
    return 86400 * std::ceil(span / 86400 / std::max(1.0, most));
}

} // namespace

double sessionPictureExportHeight(int positions) {
    // One export pitch per position, from 1 up to kSessionPictureExportRows: one position gives 46
    // + 34 + 8 + 14 = 102.
    return kRowsTop + kBelowRows + 8 +
           kExportRowPitch * std::clamp(positions, 1, kSessionPictureExportRows);
}

std::vector<SessionSegment> positionSegments(const PanoramaInputs& inputs,
                                             const PanoramaPlan& plan) {
    std::vector<SessionSegment> segments;
    // A refused plan has no series; an empty result means nothing to draw.
    if (plan.problem != PlanProblem::None)
        return segments;
    double at = 0;
    // Starts accumulate: exposures of 0.5, 1 and 2 s with a 1 s interval start at 0, 1.5 and 3.5,
    // and a 2 s move runs from 6.5 to 8.5.
    for (std::size_t j = 0; j < plan.exposures.size(); ++j) {
        const PlannedExposure& exposure = plan.exposures[j];
        const int index = static_cast<int>(j);
        segments.push_back(
            {SessionSegment::Kind::Exposure, at, exposure.seconds, index, exposure.bulb});
        at += exposure.seconds;
        segments.push_back(
            {SessionSegment::Kind::Interval, at, inputs.intervalSeconds, index, false});
        at += inputs.intervalSeconds;
    }
    // The move carries -1 as its exposure index; the label loop checks the kind before indexing
    // exposures.
    segments.push_back({SessionSegment::Kind::Move, at, inputs.moveSeconds, -1, false});
    return segments;
}

std::optional<int> readStartTime(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Accepts H:MM or HH:MM, with one or two hour digits and exactly two minute digits; ":30",
    // "7:5" and "123:00" are refused.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    // Digits only, so signs and blanks are refused.
    const auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto hours = number(text.substr(0, colon));
    const auto minutes = number(text.substr(colon + 1));
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    // Minutes after midnight: "7:05" gives 425.
    return *hours * 60 + *minutes;
}

std::string startTimeText(int minutes) {
    return twoDigits(minutes / 60 % 24) + ':' + twoDigits(minutes % 60);
}

SessionEnd sessionEnd(int startMinutes, double seconds) {
    // Seconds after the start day's midnight, rounded up as clockText does: a start at 22:00
    // (1320) with 7200.3 s gives 79200 + 7201 = 86401, day 1 at "00:00:01".
    const long long end = startMinutes * 60LL + wholeSeconds(seconds);
    return {static_cast<int>(end / 86400), timeOfDay(end)};
}

std::string sessionPictureTitle(lang::Language language) {
    return words(lang::kSessionPictureTitle, language);
}

std::string sessionPictureDescription(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                      std::optional<int> startMinutes, lang::Language language,
                                      char decimalSeparator) {
    if (plan.problem != PlanProblem::None || plan.exposures.empty())
        return {};
    const std::string count = std::to_string(plan.exposures.size());
    // Exposures run from shortest to longest, so front and back give the range the sentence names.
    const std::string& shortest = plan.exposures.front().text;
    const std::string& longest = plan.exposures.back().text;
    std::string text =
        inputs.positions == 1
            ? words(lang::kSessionPictureOnePosition, language, {count, shortest, longest})
            : words(lang::kSessionPicturePositions, language,
                    {std::to_string(inputs.positions), count, shortest, longest});
    std::string bulbs;
    int bulbCount = 0;
    // Bulb texts are counted and joined with ", " for the bulb sentence.
    for (const PlannedExposure& exposure : plan.exposures)
        if (exposure.bulb) {
            bulbs += (bulbCount++ > 0 ? ", " : "") + exposure.text;
        }
    if (bulbCount > 0)
        text += words(lang::kSessionPictureBulb, language, {std::to_string(bulbCount), bulbs});
    text += words(lang::kSessionPictureTimes, language,
                  {peopleNumber(inputs.intervalSeconds, decimalSeparator),
                   clockText(plan.perPositionSeconds),
                   peopleNumber(inputs.moveSeconds, decimalSeparator)});
    text += words(lang::kSessionPictureTotal, language, {clockText(plan.totalSeconds)});
    if (startMinutes) {
        const SessionEnd end = sessionEnd(*startMinutes, plan.totalSeconds);
        const std::string start = startTimeText(*startMinutes);
        // The ending names the start day, the next day, or a later day with its count.
        text += end.days == 0 ? words(lang::kSessionPictureEndSameDay, language, {start, end.clock})
                : end.days == 1
                    ? words(lang::kSessionPictureEndNextDay, language, {start, end.clock})
                    : words(lang::kSessionPictureEndLater, language,
                            {start, end.clock, std::to_string(end.days)});
    }
    return text;
}

Drawing sessionPicture(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                       std::optional<int> startMinutes, lang::Language language,
                       char decimalSeparator, double width, double height) {
    Drawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.title = sessionPictureTitle(language);
    // Title and description are set before any early return, so a picture with no room to draw
    // still has them.
    drawing.description =
        sessionPictureDescription(inputs, plan, startMinutes, language, decimalSeparator);
    const std::vector<SessionSegment> segments = positionSegments(inputs, plan);
    if (segments.empty())
        return drawing;
    // One row covers a position's pictures, intervals and move; every row uses this same time
    // scale.
    const double span = plan.perPositionSeconds + inputs.moveSeconds;
    const int positions = std::max(1, inputs.positions);

    // Each row starts with the clock time (or the time since the start) its position begins at.
    const auto rowStart = [&](int position) {
        // Position n starts n × span after the beginning, shown as a time of day when a start is
        // given, else as elapsed h:mm:ss.
        const double seconds = position * span;
        return startMinutes ? timeOfDay(*startMinutes * 60LL + wholeSeconds(seconds))
                            : clockText(seconds);
    };
    // The margin fits the last position's start, the latest time, but never less than "00:00:00",
    // plus 8.
    const double left =
        std::max(textWidth(rowStart(positions - 1), kTextSize), textWidth("00:00:00", kTextSize)) +
        8;
    const double right = width - kRightMargin;
    // Too little track or a zero span ends the drawing; the span check also keeps x from dividing
    // by zero.
    if (right - left < 40 || span <= 0)
        return drawing;
    const auto x = [&](double seconds) { return left + seconds / span * (right - left); };

    // The totals: the whole session, and the clock times at its start and end.
    std::string totals =
        words(lang::kSessionPictureTotalLabel, language, {clockText(plan.totalSeconds)});
    if (startMinutes) {
        const SessionEnd end = sessionEnd(*startMinutes, plan.totalSeconds);
        totals += "  \u00b7  " +
                  words(lang::kSessionPictureStartLabel, language, {startTimeText(*startMinutes)});
        totals += "  \u00b7  " + words(lang::kSessionPictureEndLabel, language, {end.clock});
        if (end.days == 1)
            totals += ' ' + words(lang::kSessionPictureOneDayLater, language);
        else if (end.days > 1)
            totals +=
                ' ' + words(lang::kSessionPictureDaysLater, language, {std::to_string(end.days)});
    }
    drawing.text({left, kTotalsBaseline}, totals, Anchor::Start, kTotalsSize, Ink::Text, true,
                 "total");

    // Above the rows, what each exposure is, where its segment leaves room: the same for every
    // position. Bulb ones say so below their time.
    const std::string bulbWord = words(lang::kPanoramaBulb, language);
    const bool compact = height < kLeastFullHeight;
    const double rowsTop = compact ? kCompactRowsTop : kRowsTop;
    // Right edge of the last placed label; labels are placed greedily from left to right.
    double labelsEnd = left - 4;
    for (const SessionSegment& segment : segments) {
        if (segment.kind == SessionSegment::Kind::Interval)
            continue;
        const std::string label =
            segment.kind == SessionSegment::Kind::Move
                ? words(lang::kSessionPictureMove, language)
                : plan.exposures[static_cast<std::size_t>(segment.exposure)].text;
        const double middle = x(segment.start + segment.seconds / 2);
        const double labelWidth = textWidth(label, kTextSize);
        const double bulbWidth = segment.bulb ? textWidth(bulbWord, kTextSize) : 0.0;
        // Compact bulb labels sit side by side with a 4-wide gap, so their widths add; otherwise
        // they stack and the wider one decides.
        const double half = (compact && segment.bulb ? labelWidth + 4 + bulbWidth
                                                     : std::max(labelWidth, bulbWidth)) /
                            2;
        // A label is skipped when it would come within 4 of the previous one or pass width - 2.
        if (middle - half < labelsEnd + 4 || middle + half > width - 2)
            continue;
        if (compact && segment.bulb) {
            drawing.text({middle - half, kLabelsBaseline}, label, Anchor::Start, kTextSize,
                         Ink::Text, false, "segment-label");
            drawing.text({middle + half, kLabelsBaseline}, bulbWord, Anchor::End, kTextSize,
                         Ink::Text, true, "bulb-label");
        } else {
            drawing.text({middle, kLabelsBaseline}, label, Anchor::Middle, kTextSize, Ink::Text,
                         false, "segment-label");
            if (segment.bulb)
                drawing.text({middle, kBulbBaseline}, bulbWord, Anchor::Middle, kTextSize,
                             Ink::Text, true, "bulb-label");
        }
        labelsEnd = middle + half;
    }

    // The rows: all of them where each gets kLeastRowPitch, else the first ones, a line for
    // those left out and the last.
    const double rowsBottom = height - kBelowRows;
    const double room = rowsBottom - rowsTop;
    if (room < kLeastRowPitch)
        return drawing;
    // If not all positions fit, at least three lines stay: the first rows, the "more" line and the
    // last row.
    const int fitting = static_cast<int>(room / kLeastRowPitch);
    const bool allRows = positions <= fitting;
    const int lines = allRows ? positions : std::max(3, fitting);
    const double pitch = std::min(kLargestRowPitch, room / lines);
    const double barHeight = std::max(3.0, std::min(16.0, pitch - 3));
    const double labelSize = std::min(kTextSize, std::max(7.0, pitch - 1));
    // Row-start labels are thinned so each gets its size plus 2 of height.
    const int labelEvery = static_cast<int>(std::ceil((labelSize + 2) / pitch));

    const auto drawRow = [&](int position, int line) {
        // The bar is centred vertically in its line.
        const double top = rowsTop + line * pitch + (pitch - barHeight) / 2;
        const double bottom = top + barHeight;
        for (const SessionSegment& segment : segments) {
            const Point from{x(segment.start), top};
            const Point to{x(segment.start + segment.seconds), bottom};
            switch (segment.kind) {
            case SessionSegment::Kind::Exposure:
                if (segment.bulb) {
                    drawing.box(from, to, Ink::Accent, 1, Ink::Accent, 0.25, "exposure bulb");
                    drawing.hatch(from, to, Ink::Text, std::max(4.0, barHeight / 2));
                } else {
                    drawing.box(from, to, Ink::Accent, 0, Ink::Accent, 0.8, "exposure");
                }
                break;
            case SessionSegment::Kind::Interval:
                drawing.box(from, to, Ink::Second, 0, Ink::Second, 0.35, "interval");
                break;
            case SessionSegment::Kind::Move:
                drawing.box(from, to, Ink::Second, 1, Ink::Second, 0.1, "move");
                break;
            }
        }
        // Every labelEvery-th line is labelled, and the last position always is.
        if (line % labelEvery == 0 || position == positions - 1)
            drawing.text({left - 6, top + barHeight / 2 + 0.35 * labelSize}, rowStart(position),
                         Anchor::End, labelSize, Ink::Text, false, "row-start");
    };
    if (allRows) {
        for (int position = 0; position < positions; ++position)
            drawRow(position, position);
    } else {
        // Positions 0 to lines - 3 fill the first lines: with 100 positions and 10 lines, 8 rows
        // are drawn, 91 are left out and position 99 comes last.
        for (int line = 0; line < lines - 2; ++line)
            drawRow(line, line);
        const int leftOut = positions - (lines - 1);
        drawing.text({left, rowsTop + (lines - 2) * pitch + pitch / 2 + 0.35 * labelSize},
                     words(lang::kSessionPictureMore, language, {std::to_string(leftOut)}),
                     Anchor::Start, labelSize, Ink::Text, false, "more");
        drawRow(positions - 1, lines - 1);
    }

    // The axis of a position's time, ticks a label's width apart.
    const double axis = rowsTop + lines * pitch + 2;
    drawing.line({left, axis}, {right, axis}, Ink::Text);
    // Room for ticks: the track width over one "0:00:00" label plus 16 of spacing.
    const double step = tickStep(span, (right - left) / (textWidth("0:00:00", kTextSize) + 16));
    // The 1e-9 lets the tick at the span itself survive the rounding of repeated additions.
    for (double t = 0; t <= span + 1e-9; t += step) {
        drawing.line({x(t), axis}, {x(t), axis + 3}, Ink::Text);
        drawing.text({x(t), axis + 3 + kTextSize}, clockText(t), Anchor::Middle, kTextSize);
    }

    // The legend: hatching and fills with their words, so that nothing hangs on colour.
    const double legendBaseline = std::min(height - 3, axis + 3 + 2 * kTextSize + 4);
    double at = left;
    // Each swatch repeats a row's style so the legend matches the bars; at moves past the swatch,
    // its word and a 14 gap.
    const auto swatch = [&](const char* role, const std::string& word) {
        const Point from{at, legendBaseline - 9};
        const Point to{at + 16, legendBaseline};
        const std::string kind = role;
        // The style is picked by the role text; any role not named here gets the move's style.
        if (kind == "exposure bulb") {
            drawing.box(from, to, Ink::Accent, 1, Ink::Accent, 0.25, "legend");
            drawing.hatch(from, to, Ink::Text, 4.5, "legend");
        } else if (kind == "exposure") {
            drawing.box(from, to, Ink::Accent, 0, Ink::Accent, 0.8, "legend");
        } else if (kind == "interval") {
            drawing.box(from, to, Ink::Second, 0, Ink::Second, 0.35, "legend");
        } else {
            drawing.box(from, to, Ink::Second, 1, Ink::Second, 0.1, "legend");
        }
        drawing.text({at + 20, legendBaseline}, word, Anchor::Start, kTextSize);
        at += 20 + textWidth(word, kTextSize) + 14;
    };
    swatch("exposure", words(lang::kSessionPictureExposure, language));
    swatch("exposure bulb", bulbWord);
    swatch("interval", words(lang::kSessionPictureInterval, language));
    swatch("move", words(lang::kSessionPictureMove, language));
    return drawing;
}

} // namespace kestrova::bracketing
