#pragma once
// The session on a time line: one bar per camera position, made of what the plan's time is
// made of (PanoramaPlan: each exposure, the camera's interval after each picture, the head's
// move and settle per position), each segment as wide as its time; bulb exposures hatched and
// labelled "Bulb", not told by colour alone. The positions stand in rows, each starting where
// the one above ended, so that the rows read like lines of text; the whole session's time, and
// the clock time at its end when a start time is given, stand above them.

#include "bracketing/core/PanoramaPlan.h"
#include "lang/core/Language.h"
#include "platform/core/Drawing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

// The picture's width when it is copied, saved or written by kestrova-calc panorama
// --format=svg; its height grows with the rows it shows (sessionPictureExportHeight).
inline constexpr double kSessionPictureExportWidth = 960;
// The rows an exported picture shows before the rest are summed up in one line.
inline constexpr int kSessionPictureExportRows = 40;
double sessionPictureExportHeight(int positions);

struct SessionSegment {
    enum class Kind { Exposure, Interval, Move };
    Kind kind;
    double start;   // seconds from the position's start
    double seconds; // how long
    int exposure;   // for Exposure and its Interval: the index in the plan's exposures
    bool bulb;
};

// One position's time in the order it passes: each exposure of the series (shortest first, as
// they are shot) followed by the camera's interval, then the head's move. The segments of all
// positions together make up the plan's total time.
std::vector<SessionSegment> positionSegments(const PanoramaInputs& inputs,
                                             const PanoramaPlan& plan);

// A start time as typed: "20:00" or "7:05" (hours 0 to 23, two-digit minutes); empty for
// anything else. The minutes after midnight.
std::optional<int> readStartTime(std::string_view text);
std::string startTimeText(int minutes); // "07:05"

// The clock time a session of `seconds` ends at when it starts `startMinutes` after midnight:
// the seconds rounded up to whole ones (as clockText), the days that pass, the time "HH:MM:SS".
struct SessionEnd {
    int days;
    std::string clock;
};
SessionEnd sessionEnd(int startMinutes, double seconds);

std::string sessionPictureTitle(lang::Language language);
// The session in words: the positions and their exposures, the bulb ones, the interval, the
// time per position, the move, the whole time, and with a start time the clock time at the end.
std::string sessionPictureDescription(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                      std::optional<int> startMinutes, lang::Language language,
                                      char decimalSeparator);

// The picture of a plan without a problem at this size. Segments carry their kind as the SVG's
// class ("exposure", "exposure bulb", "interval", "move"; the hatching "hatch"); rows that do
// not fit are summed up in one line between the first rows and the last.
platform::Drawing sessionPicture(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                 std::optional<int> startMinutes, lang::Language language,
                                 char decimalSeparator, double width, double height);

} // namespace kestrova::bracketing
