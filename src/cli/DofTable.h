#pragma once
// kestrova-calc dof-table: a depth-of-field chart for one lens, to print and take along. Rows
// are f-numbers of the window's list, columns focus distances, and each cell holds the near
// and far limits as the window shows them after a compute click with these inputs.

#include <iosfwd>

namespace kestrova::cli {

class Options;

// Reads --focal-length, --coc, --unit, --f-numbers, --distances and --format; throws
// UsageError for a value it cannot use.
void runDofTable(const Options& options, std::ostream& out, char decimalSeparator);

} // namespace kestrova::cli
