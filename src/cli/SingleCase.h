#pragma once
// kestrova-calc dof and bracketing for people: one case from named options
// (--focal-length=50 --f-number=8 ...), answered with labelled lines in the invocation's
// language and the user's number format, or with JSON for scripts. Without any of these
// options the two subcommands keep reading tab-separated lines from standard input (the
// subcommand table chooses, Subcommands.cpp).

#include "cli/CommandLine.h"

namespace kestrova::cli {

// Compute the one case and write it; throw UsageError for a missing option or a value the
// window would not take, naming the values it would.
void runDofCase(const Invocation& invocation);
void runBracketingCase(const Invocation& invocation);

} // namespace kestrova::cli
