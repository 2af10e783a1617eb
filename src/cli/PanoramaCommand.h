#pragma once
// kestrova-calc panorama: the panorama planner's plan for one set of options.

#include "bracketing/core/PanoramaLayout.h"
#include "bracketing/core/PanoramaPlan.h"
#include "cli/CommandLine.h"

#include <optional>

namespace kestrova::cli {

struct PlannedPanorama {
    bracketing::PanoramaInputs inputs;
    bracketing::PanoramaPlan plan;
    std::optional<bracketing::PanoramaLayout> layout; // with the layout options
};

// The plan of panorama's options (kestrova-calc shots takes the same); UsageError with the
// planner's message in the language for what it refuses.
PlannedPanorama plannedPanorama(const Options& options, lang::Language language);

// The options after "panorama" (--raster, --shutter, --ev-step, --pictures, --positions, and
// optionally --interval, --move, --aperture, --iso, --format, --language). Writes the plan as
// text for people (the invocation's language, the locale's decimal separator) or as JSON.
// Throws UsageError for a wrong command line, with the planner's own message in that language
// for a value it refuses.
void runPanorama(const Invocation& invocation);

} // namespace kestrova::cli
