#pragma once
// The plan of a whole panorama: the bracketing series of one camera position, continued in
// bulb where the bracketing window only warns, the session's time, the frames, and how many
// EV bring the series back on the shutter-speed scale. The pictures on the scale are those of
// the bracketing window's series (BracketingSeries), entry for entry; beyond the scale's 30 s
// each value is twice the one a whole EV earlier in the series' own scale continued.

#include "bracketing/core/ExposureScales.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

// What a plan refuses. A picture longer than a day is no plan anyone follows at a panoramic
// head, and its doubling would soon leave every sensible number behind.
inline constexpr double kLongestPlannedExposure = 86400;
inline constexpr int kMostPositions = 10000;
inline constexpr double kLongestPause = 3600;
inline constexpr int kLowestIso = 1;
inline constexpr int kHighestIso = 1000000;

struct PanoramaInputs {
    EvRaster raster = EvRaster::OneThird;
    int selectedShutterIndex = 36; // in the raster's scale; the shortest picture of the series
    int evStepPosition = 1;        // s: scale entries between neighbouring pictures, 1..6
    int pictureCountPosition = 1;  // p: 2p + 1 pictures, 1..7
    int positions = 1;
    double intervalSeconds = 1;       // the camera's time to save and trigger, per picture
    double moveSeconds = 2;           // the head's move and settle, per position
    std::optional<int> apertureIndex; // in the raster's aperture scale, for the advice
    std::optional<int> iso;           // for the advice
};

enum class PlanProblem {
    None,
    PositionsOutOfRange,   // fewer than 1 or more than kMostPositions
    IntervalOutOfRange,    // below 0 or above kLongestPause, or no number
    MoveOutOfRange,        // likewise
    IsoOutOfRange,         // below kLowestIso or above kHighestIso
    PictureLongerThanADay, // the longest picture needs more than kLongestPlannedExposure
};

struct PlannedExposure {
    std::string text; // what a cell shows without its padding: 1/125" on the scale, 60" in bulb
    double seconds;   // the number the text shows: 1/125" is 0.008 s
    bool bulb;        // beyond the scale's 30 s
};

struct PanoramaPlan {
    PlanProblem problem = PlanProblem::None;
    // For PictureLongerThanADay: how long the longest picture would take.
    double longestSeconds = 0;

    // From the selected, shortest picture towards the longest: the order of the series.
    std::vector<PlannedExposure> exposures;
    std::optional<int> bulbFrom; // index of the first bulb picture in `exposures`
    double perPositionSeconds = 0;
    double totalSeconds = 0;
    long long frames = 0;
    // The whole EV by which the series must be shortened to end on the scale; 0 when it does.
    int stopsToFit = 0;
    // The advice, when the aperture and the ISO are given and stopsToFit > 0. The aperture
    // index after opening by stopsToFit; empty when the scale runs out first.
    std::optional<int> apertureIndexToFit;
    long long isoToFit = 0;
    // The aperture and the ISO as given (for a stitcher's exposure values); none when not given.
    std::optional<double> fNumber;
    std::optional<int> iso;
};

// The value of scale entry `index`, continued beyond index 0 (30 s) towards negative indexes.
double exposureSeconds(EvRaster raster, int index);
// Its text without padding, with the inch sign.
std::string exposureText(EvRaster raster, int index);

PanoramaPlan planPanorama(const PanoramaInputs& inputs);

// The whole EV that bring a longest picture at `longestIndex` back on the scale.
int stopsToFit(EvRaster raster, int longestIndex);

// Seconds as h:mm:ss, rounded up to the next whole second: a session planned a little too long
// is late by nothing.
std::string clockText(double seconds);

// The inputs as the window shows them, without the padding: a shutter speed of the raster's
// scale ("1/125", with or without the inch sign), an EV step ("1 1/3", "1.5"), an f-number
// ("8", "5.6", "f/8"). Empty when the text names none.
std::optional<int> findShutterIndex(EvRaster raster, std::string_view text);
std::optional<int> findEvStepPosition(EvRaster raster, std::string_view text);
std::optional<int> findApertureIndex(EvRaster raster, std::string_view text);
// "3" to "15" pictures (odd): the picture-count position.
std::optional<int> findPictureCountPosition(std::string_view text);

// The scale's f-number text without padding ("8", "5.6").
std::string_view apertureValueText(EvRaster raster, int index);

} // namespace kestrova::bracketing
