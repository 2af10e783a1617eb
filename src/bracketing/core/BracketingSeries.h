#pragma once
// The series of one camera position: the selected (shortest) shutter speed at the right end,
// every picture to its left s scale entries longer, centred on the middle column of a
// 15-column row. A series that would need an entry before index 0 (longer than 30 s) does
// not fit and gives the overrun warning instead.

#include "bracketing/core/ExposureScales.h"

#include <array>
#include <string_view>

namespace kestrova::bracketing {

inline constexpr int kSeriesColumns = 15;
inline constexpr int kMiddleColumn = 7;

struct SeriesInputs {
    EvRaster raster = EvRaster::OneThird;
    int selectedShutterIndex = 0;
    int pictureSteps = 1;       // p: 2p + 1 pictures
    int evSteps = 1;            // s: scale entries between neighbouring pictures
    std::string_view countText; // the number-of-pictures edit, which must match p
};

struct SeriesRow {
    // Empty or a whole 9-character scale entry, trailing blanks included.
    std::array<ShutterSpeedEntry, kSeriesColumns> cells{};
    bool valid = false;
    // Columns firstColumn..lastColumn are filled; a run writes them from lastColumn down
    // to firstColumn. Both are 0 and -1 for a row that does not fit, so nothing is written.
    int firstColumn = 0;
    int lastColumn = -1;
};

// LongestShutterIndex = SelectedShutterIndex - 2ps; the series fits when it is >= 0.
constexpr int longestShutterIndex(int selectedShutterIndex, int pictureSteps, int evSteps) {
    return selectedShutterIndex - 2 * pictureSteps * evSteps;
}

SeriesRow computeSeries(const SeriesInputs& inputs);

} // namespace kestrova::bracketing
