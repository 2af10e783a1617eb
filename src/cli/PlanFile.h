#pragma once
// --plan=FILE: a plan saved by a planner window or written by kestrova-calc --format=json, read
// back. Its "input" object names the options it was computed with (focal_length for
// --focal-length); they stand in for the options the command line does not give itself, so that
// the command computes the same plan again.

#include "lang/core/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// The largest plan file read: a plan of a thousand shots is well below it.
inline constexpr std::size_t kLargestPlanFile = 1 << 20;

// The arguments with --plan=FILE replaced by the plan's inputs as --name=value, for the options
// the command knows (`known`) and the arguments do not name; unchanged without --plan and for
// every subcommand but panorama, solve and stack. A member
// of the input that is a number keeps its digits, the decimal point written as
// decimalSeparator; null stands for infinity (far) or for an option not given. Throws
// UsageError, in the language, for a file that cannot be read or is not a saved plan of the
// command (panorama: a panorama plan; solve and stack: a scene plan).
std::vector<std::string> withPlanFile(std::string_view command,
                                      const std::vector<std::string_view>& arguments,
                                      const std::vector<std::string_view>& known,
                                      lang::Language language, char decimalSeparator);

} // namespace kestrova::cli
