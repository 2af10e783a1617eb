#include "cli/BracketingCommand.h"

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "cli/CommandLine.h"
#include "lang/core/OwnTexts.h"

#include <istream>
#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;
using lang::kBlankStatusText;
using lang::overrunWarning;

namespace {

EvRaster rasterField(int lineNumber, std::string_view text) {
    if (text == "1/3")
        return EvRaster::OneThird;
    if (text == "1/2")
        return EvRaster::OneHalf;
    throw lineError(lineNumber, "the raster '" + std::string(text) + "' is neither 1/3 nor 1/2");
}

} // namespace

void runBracketing(std::istream& in, std::ostream& out, lang::Language language) {
    std::string line;
    for (int lineNumber = 1; readLine(in, line); ++lineNumber) {
        const std::vector<std::string> fields = splitFields(line);
        if (fields.size() != 4)
            throw lineError(lineNumber, std::to_string(fields.size()) +
                                            " fields instead of 4 (raster, shutter-speed, "
                                            "EV-step and picture-count positions)");
        const EvRaster raster = rasterField(lineNumber, fields[0]);
        const int shutter =
            positionField(lineNumber, "shutter-speed position", fields[1], 1, kShutterSteps13);
        const int evSteps =
            positionField(lineNumber, "EV-step position", fields[2], 1, kEvStepPositions);
        const int pictures = positionField(lineNumber, "picture-count position", fields[3], 1,
                                           kPictureCountPositions);

        // As the window's run: the count edit showing the text of the picture-count up-down's
        // position.
        const SeriesRow row = computeSeries({raster, shutterIndexAtPosition(raster, shutter),
                                             pictures, evSteps, pictureCountText(pictures)});
        // A series that does not fit leaves every cell empty: the grid is cleared before and
        // after it.
        for (const ShutterSpeedEntry& cell : row.cells)
            out << (row.valid ? cell.view() : std::string_view()) << '\t';
        if (row.valid)
            out << kBlankStatusText << '\t' << '\n';
        else
            out << overrunWarning(language) << '\t' << "beep\n";
    }
}

} // namespace kestrova::cli
