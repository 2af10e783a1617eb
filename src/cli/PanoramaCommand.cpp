#include "cli/PanoramaCommand.h"

#include "bracketing/core/PanoramaPlan.h"
#include "bracketing/core/PanoramaReport.h"
#include "cli/CommandLine.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"

#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;

void runPanorama(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    const bool json = jsonFormat(options);
    const EvRaster raster = rasterOption(options);
    const std::string name(rasterName(raster));

    PanoramaInputs in;
    in.raster = raster;
    in.selectedShutterIndex = shutterOption(options, raster);
    in.evStepPosition = evStepOption(options, raster);
    in.pictureCountPosition = picturesOption(options);
    // A text that is no whole number is as far out of range as 0.
    in.positions = wholeNumber(required(options, "--positions")).value_or(0);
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
            throw UsageError(plannerText(kTagApertureNotOnScale, language, {*aperture, name}));
    }
    if (const auto iso = options.value("--iso"))
        in.iso = wholeNumber(*iso).value_or(0);

    const PanoramaPlan plan = planPanorama(in);
    if (plan.problem != PlanProblem::None)
        throw UsageError(problemMessage(plan, language));
    if (json)
        invocation.out << planJson(plan);
    else
        invocation.out << planText(in, plan, language, userDecimalSeparator());
}

} // namespace kestrova::cli
