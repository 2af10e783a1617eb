#pragma once
// kestrova-calc dof-table: a depth-of-field chart for one lens, to print and take along. Rows
// are f-numbers of the window's list, columns focus distances, and each cell holds the near
// and far limits as the window shows them after a compute click with these inputs.

#include "cli/CommandLine.h"

#include <string>

namespace kestrova::cli {

// Reads --focal-length, --coc, --unit, --f-numbers, --distances, --format and --separator;
// throws UsageError for a value it cannot use, in the invocation's language. The chart's own
// words are English in every language.
void runDofTable(const Invocation& invocation);

// The text of --coc as the sensor-format field would show it: a format of the list (its full
// text or the unique start of its name, in any case) or a number of micrometres; the full
// frame without the option. Throws UsageError for anything else.
std::string cocOption(const Options& options, char decimalSeparator);

} // namespace kestrova::cli
