#pragma once
// kestrova-calc dof and bracketing for people: one case from named options
// (--focal-length=50 --f-number=8 ...), answered with labelled lines in the user's language
// and number format, or with JSON for scripts. Without any of these options the two
// subcommands keep reading tab-separated lines from standard input.

#include <iosfwd>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// True when the command is dof or bracketing and one of its value options is given.
bool isSingleCase(std::string_view command, const std::vector<std::string_view>& arguments);

// Computes the one case and writes it; throws UsageError for a missing option or a value the
// window would not take, naming the values it would.
void runSingleCase(std::string_view command, const std::vector<std::string_view>& arguments,
                   std::ostream& out);

} // namespace kestrova::cli
