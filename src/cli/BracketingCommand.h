#pragma once
// kestrova-calc bracketing: runs of the bracketing window's compute button, one per input line.

#include "cli/CommandLine.h"

namespace kestrova::cli {

// Each line: raster (1/3 or 1/2) and the positions of the shutter-speed, EV-step and
// picture-count up-downs, tab-separated. Each writes the 15 cells of the result row, the
// status text and "beep" or nothing, tab-separated; the cells keep their blanks. The
// warning is in the invocation's language. Throws UsageError for a line that is not in this
// form.
void runBracketing(const Invocation& invocation);

} // namespace kestrova::cli
