#pragma once
// kestrova-calc bracketing: runs of the bracketing window's compute button, one per input line.

#include "lang/core/Language.h"

#include <iosfwd>

namespace kestrova::cli {

// Each line: raster (1/3 or 1/2) and the positions of the shutter-speed, EV-step and
// picture-count up-downs, tab-separated. Each writes the 15 cells of the result row, the
// status text and "beep" or nothing, tab-separated; the cells keep their blanks. The
// warning is in the language given. Throws UsageError for a line that is
// not in this form.
void runBracketing(std::istream& in, std::ostream& out, lang::Language language);

} // namespace kestrova::cli
