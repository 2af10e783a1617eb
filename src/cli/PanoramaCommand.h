#pragma once
// kestrova-calc panorama: the panorama planner's plan for one set of options.

#include "cli/CommandLine.h"

namespace kestrova::cli {

// The options after "panorama" (--raster, --shutter, --ev-step, --pictures, --positions, and
// optionally --interval, --move, --aperture, --iso, --format, --language). Writes the plan as
// text for people (the invocation's language, the locale's decimal separator) or as JSON.
// Throws UsageError for a wrong command line, with the planner's own message in that language
// for a value it refuses.
void runPanorama(const Invocation& invocation);

} // namespace kestrova::cli
