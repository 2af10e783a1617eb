#include "cli/PanoramaCommand.h"

#include "bracketing/core/PanoramaLayoutReport.h"
#include "bracketing/core/PanoramaPlan.h"
#include "bracketing/core/PanoramaReport.h"
#include "bracketing/core/SessionPicture.h"
#include "cli/CommandLine.h"
#include "cli/LayoutCommand.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/TextTable.h"

#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;

namespace {
constexpr int kDefaultIso = 100;
} // namespace

PlannedPanorama plannedPanorama(const Options& options, lang::Language language) {
    const EvRaster raster = rasterOption(options);
    const std::string name(rasterName(raster));

    PanoramaInputs in;
    in.raster = raster;
    in.selectedShutterIndex = shutterOption(options, raster);
    in.evStepPosition = evStepOption(options, raster);
    in.pictureCountPosition = picturesOption(options);
    // The positions as typed, or from the lens: the layout options stand in for --positions.
    std::optional<PanoramaLayout> layout;
    if (hasLayoutOptions(options)) {
        if (options.value("--positions"))
            throw UsageError(lang::tagged(lang::kCalcPositionsOrLayout, language));
        layout = plannedLayout(options, language);
        in.positions = layout->positions;
    } else if (const auto positions = options.value("--positions")) {
        // A text that is no whole number is as far out of range as 0.
        in.positions = wholeNumber(*positions).value_or(0);
    } else {
        throw UsageError(lang::tagged(lang::kCalcPositionsNeeded, language));
    }
    if (const auto interval = options.value("--interval"))
        in.intervalSeconds = seconds(*interval);
    if (const auto move = options.value("--move"))
        in.moveSeconds = seconds(*move);
    if (const auto aperture = options.value("--aperture")) {
        // Either separator, as the bracketing window's scales are typed.
        std::string typed(*aperture);
        for (char& c : typed)
            if (c == ',')
                c = '.';
        in.apertureIndex = findApertureIndex(raster, typed);
        if (!in.apertureIndex)
            throw UsageError(
                lang::tagged(lang::kPanoramaApertureNotOnScale, language, {*aperture, name}));
    } else
        // The advice is always complete: f/8 and ISO 100 where the command line names none.
        in.apertureIndex = firstValues(raster).aperturePosition - 1;
    in.iso = kDefaultIso;
    if (const auto iso = options.value("--iso"))
        in.iso = wholeNumber(*iso).value_or(0);

    const PanoramaPlan plan = planPanorama(in);
    if (plan.problem != PlanProblem::None)
        throw UsageError(problemMessage(plan, language));
    return {in, plan, layout};
}

void runPanorama(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    const std::string format = formatOption(options, {"text", "csv", "json", "svg"});
    // The clock time the session starts at: the time line ends with the clock time.
    std::optional<int> start;
    if (const auto typed = options.value("--start")) {
        start = readStartTime(*typed);
        if (!start)
            refuseValue(options, "--start", {"HH:MM (20:00)"}, *typed);
        if (format != "svg")
            throw UsageError(lang::tagged(lang::kCalcStartOnlySvg, language));
    }
    const auto [in, plan, layout] = plannedPanorama(options, language);
    std::ostream& out = invocation.out;
    if (format == "svg") {
        // The session on its time line, as the planner saves it; with the layout options too.
        out << platform::svgText(sessionPicture(in, plan, start, language, userDecimalSeparator(),
                                                kSessionPictureExportWidth,
                                                sessionPictureExportHeight(in.positions)));
    } else if (format == "json") {
        // JSON and CSV: the same documents as the window's saved plan.
        out << (layout ? planJsonWithLayout(in, plan, language, *layout)
                       : planJson(in, plan, language));
    } else if (format == "csv") {
        const char separator = userDecimalSeparator();
        out << (layout ? planCsvWithLayout(in, plan, language, *layout, separator)
                       : planCsv(in, plan, language, separator));
    } else {
        out << planText(in, plan, language, userDecimalSeparator());
        if (layout)
            out << '\n' << layoutText(*layout, language, userDecimalSeparator());
    }
}

} // namespace kestrova::cli
