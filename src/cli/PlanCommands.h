#pragma once
// kestrova-calc solve and stack: the scene planner on the command line. solve finds the
// f-number and the focus that hold a wanted zone sharp; stack plans the shots of a focus stack
// at a chosen f-number. Text for people in the user's language and decimal separator, or one
// JSON object for scripts.

#include "lang/core/Language.h"

#include <iosfwd>

namespace kestrova::cli {

class Options;

// Read --focal-length, --coc, --near, --far, --unit and --format (stack also --f-number);
// throw UsageError for a value they cannot use, in the user's language where the planner
// refuses the zone.
void runSolve(const Options& options, std::ostream& out, char decimalSeparator,
              lang::Language language);
void runStack(const Options& options, std::ostream& out, char decimalSeparator,
              lang::Language language);

} // namespace kestrova::cli
