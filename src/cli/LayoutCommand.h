#pragma once
// kestrova-calc layout: the camera positions from the lens, and the same layout options for
// kestrova-calc panorama, which then takes its positions from the layout.

#include "bracketing/core/PanoramaLayout.h"
#include "cli/CommandLine.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// The layout's options, each --name=VALUE but the switches --zenith and --nadir.
inline constexpr std::string_view kLayoutOptions[] = {
    "--focal-length", "--sensor", "--orientation", "--projection", "--overlap",
    "--yaw",          "--pitch",  "--zenith",      "--nadir",      "--round"};

// The arguments with the switches --zenith and --nadir in the --name=value form that Options
// reads; a value given to a switch is refused.
std::vector<std::string_view> withLayoutSwitches(const std::vector<std::string_view>& arguments);

// True when any layout option is given.
bool hasLayoutOptions(const Options& options);

// The layout's inputs from the options (--focal-length, --sensor and --orientation required).
// Throws UsageError for a text that is no value of its option; the ranges are the layout's to
// judge (planLayout and its messages).
bracketing::LayoutInputs layoutInputs(const Options& options);

// The layout, or UsageError with the layout's message in the language for inputs it refuses.
bracketing::PanoramaLayout plannedLayout(const Options& options, lang::Language language);

// The options after "layout": the layout as text for people (the language of --language or the
// environment, the locale's decimal separator) or as JSON (--format=json).
void runLayout(const Invocation& invocation);

} // namespace kestrova::cli
