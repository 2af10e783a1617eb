#pragma once
// kestrova-calc panorama: the panorama planner's plan for one set of options.

#include <iosfwd>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// The options after "panorama" (--raster, --shutter, --ev-step, --pictures, --positions, and
// optionally --interval, --move, --aperture, --iso, --format, --language). Writes the plan as
// text for people (the language of --language or the environment, the locale's decimal
// separator) or as JSON. Throws UsageError for a wrong command line, with the planner's own
// message in that language for a value it refuses.
void runPanorama(const std::vector<std::string_view>& arguments, std::ostream& out);

} // namespace kestrova::cli
