#pragma once
// From the plan to the picture on the command line: kestrova-calc shots (every frame of a
// planned panorama in shooting order) and kestrova-calc project (a Hugin project and its merge
// script for the photographs of a saved plan).

#include "cli/CommandLine.h"

#include <string_view>
#include <vector>

namespace kestrova::cli {

// panorama's options with the layout options: the shot list as text for people, CSV for a
// spreadsheet of the user's locale or JSON (--format=text|csv|json).
void runShots(const Invocation& invocation);

// The arguments with the switch --replace in the --name=value form that Options reads (up to
// "--", after which every argument is an image).
std::vector<std::string_view> withReplaceSwitch(const std::vector<std::string_view>& arguments);

// --plan=PLAN.json [--output=NAME.pto] [--replace] IMAGE...: writes NAME.pto (every frame, each
// position's exposures one stack), NAME-fused.pto (the fused images at the planned places) and
// merge.sh beside them, through the Save path. Nothing is written when the images do not match
// the plan, cannot be read, or a file is already there without --replace.
void runProject(const Invocation& invocation);

} // namespace kestrova::cli
