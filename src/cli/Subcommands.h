#pragma once
// kestrova-calc's subcommands in one table: each one's name, the options it knows and what it
// runs. The message for a command line without a command names them from the table.

#include <iosfwd>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// Runs the command line after the program's name (without --help and --version, which main
// answers): reads the input lines from `in` where the subcommand takes them, writes the answer
// to `out` and a usage error to `err`, "kestrova-calc: ", the message and the hint to --help,
// in the language of --language or the user's locale. Returns the exit status: 0, or 1 for a
// usage error. Out of memory is left to the caller.
int runCommandLine(const std::vector<std::string_view>& arguments, std::istream& in,
                   std::ostream& out, std::ostream& err);

// The names of the subcommands, in the table's order.
std::vector<std::string_view> subcommandNames();

} // namespace kestrova::cli
