#pragma once
// kestrova-calc solve and stack: the scene planner on the command line. solve finds the
// f-number and the focus that hold a wanted zone sharp; stack plans the shots of a focus stack
// at a chosen f-number. Text for people in the invocation's language and the decimal
// separator of --separator or the locale, or one JSON object for scripts.

#include "cli/CommandLine.h"

namespace kestrova::cli {

// Read --focal-length, --sensor, --coc, --from, --near, --far, --unit, --format and
// --separator (stack also --f-number and --overlap); throw UsageError for a value they cannot use,
// in the invocation's language, with the planner's own message where the planner refuses the zone.
void runSolve(const Invocation& invocation);
void runStack(const Invocation& invocation);

} // namespace kestrova::cli
