#include "bracketing/core/BracketingSeries.h"

namespace kestrova::bracketing {

SeriesRow computeSeries(const SeriesInputs& inputs) {
    SeriesRow row;
    const auto scale = shutterScale(inputs.raster);
    const int p = inputs.pictureSteps;
    const int s = inputs.evSteps;
    const int selected = inputs.selectedShutterIndex;

    // The count text is checked against p itself: the initial "1" of a window that was
    // never set up, or any text that does not belong to p, is treated like an overrun.
    if (inputs.countText.empty() || inputs.countText != pictureCountText(p)) {
        return row;
    }
    // The up-downs keep s within 1..6 and the index within the scale; a value outside is
    // refused here rather than read past the table's end.
    if (s < 1 || s > kEvStepPositions || selected < 0 ||
        selected >= static_cast<int>(scale.size())) {
        return row;
    }
    if (longestShutterIndex(selected, p, s) < 0) {
        return row;
    }

    row.valid = true;
    row.firstColumn = kMiddleColumn - p;
    row.lastColumn = kMiddleColumn + p;
    for (int j = 0; j <= 2 * p; ++j) {
        row.cells[kMiddleColumn + p - j] = scale[selected - j * s];
    }
    return row;
}

} // namespace kestrova::bracketing
