#pragma once
// kestrova-calc dof: clicks of the depth-of-field window's compute button, one per input line.

#include "cli/CommandLine.h"

namespace kestrova::cli {

// Each line: unit (m or ft), focal length, f-number, circle of confusion and focus distance,
// tab-separated. Each writes the seven result fields after the click and the error box's
// message (or nothing), tab-separated. An empty line starts over as a freshly opened window
// and is answered by an empty line, so that output lines stay beside their input lines.
// The decimal separator is --separator's or the user's locale's. Throws UsageError for a line
// that is not in this form, in the invocation's language.
void runDof(const Invocation& invocation);

} // namespace kestrova::cli
