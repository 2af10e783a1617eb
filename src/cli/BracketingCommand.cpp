/*
 * Reads tab-separated lines from the invocation's input and answers each with one output line from
 * computeSeries, as one click of the bracketing window's compute button would. Each line is split,
 * checked for exactly four fields, and read through rasterField and positionField, which checks
 * every position against its own range starting at 1. The shutter position is then turned into an
 * index of the chosen raster before the series is computed. A malformed line throws a UsageError
 * naming its line number, so nothing is written for that line or any line after it.
 */
#include "cli/BracketingCommand.h"

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "cli/CommandLine.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/TextTable.h"

#include <istream>
#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;
using lang::kBlankStatusText;
using lang::overrunWarning;

namespace {

// Only these two exact texts are taken; anything else, even "1/3" with a blank around it, throws
// the raster message for this line.
EvRaster rasterField(int lineNumber, std::string_view text, lang::Language language) {
    if (text == "1/3")
        return EvRaster::OneThird;
    if (text == "1/2")
        return EvRaster::OneHalf;
    throw lineError(lineNumber, lang::tagged(lang::kCalcRasterField, language, {text}), language);
}

} // namespace

void runBracketing(const Invocation& invocation) {
    std::istream& in = invocation.in;
    std::ostream& out = invocation.out;
    const lang::Language language = invocation.language;
    std::string line;
    for (int lineNumber = 1; readLine(in, line, lineNumber, language); ++lineNumber) {
        const std::vector<std::string> fields = splitFields(line);
        if (fields.size() != 4)
            throw lineError(lineNumber,
                            lang::tagged(lang::kCalcFieldCount, language,
                                         {std::to_string(fields.size()), "4",
                                          lang::tagged(lang::kCalcBracketingFields, language)}),
                            language);
        const EvRaster raster = rasterField(lineNumber, fields[0], language);
        // The shutter position is checked against kShutterSteps13 whichever raster the line names;
        // shutterIndexAtPosition then maps it to an index of that raster.
        const int shutter = positionField(lineNumber, lang::kCalcShutterPosition, fields[1], 1,
                                          kShutterSteps13, language);
        const int evSteps = positionField(lineNumber, lang::kCalcEvStepPosition, fields[2], 1,
                                          kEvStepPositions, language);
        const int pictures = positionField(lineNumber, lang::kCalcPicturesPosition, fields[3], 1,
                                           kPictureCountPositions, language);

        // As the window's run: the count edit showing the text of the picture-count up-down's
        // position.
        const SeriesRow row = computeSeries({raster, shutterIndexAtPosition(raster, shutter),
                                             pictures, evSteps, pictureCountText(pictures)});
        // A series that does not fit leaves every cell empty: the grid is cleared before and
        // after it.
        for (const ShutterSpeedEntry& cell : row.cells)
            out << (row.valid ? cell.view() : std::string_view()) << '\t';
        // Both branches write the same number of fields: a fitting series gets the blank status
        // and an empty last field, and an overrun gets the warning and "beep".
        if (row.valid)
            out << kBlankStatusText << '\t' << '\n';
        else
            out << overrunWarning(language) << '\t' << "beep\n";
    }
}

} // namespace kestrova::cli
