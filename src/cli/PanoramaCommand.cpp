#include "cli/PanoramaCommand.h"

#include "bracketing/core/PanoramaLayoutReport.h"
#include "bracketing/core/PanoramaPlan.h"
#include "bracketing/core/PanoramaReport.h"
#include "cli/CommandLine.h"
#include "cli/LayoutCommand.h"
#include "cli/UserLocale.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;

namespace {

std::string required(const Options& options, std::string_view name) {
    const auto value = options.value(name);
    if (!value)
        throw UsageError("panorama needs " + std::string(name) + "=...");
    return *value;
}

// A whole number, or nothing for any other text.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Seconds with '.' or ',' as the window's fields take them; NaN for any other text, which the
// plan refuses with its own message.
double seconds(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nan("");
    return value;
}

// The raster's EV steps as the message lists them: "1/3, 2/3, 1, 1 1/3, 1 2/3, 2".
std::string evStepList(EvRaster raster) {
    std::string list;
    for (int position = 1; position <= kEvStepPositions; ++position)
        list += (position == 1 ? "" : ", ") + std::string(evStepText(raster, position).substr(2));
    return list;
}

} // namespace

void runPanorama(const std::vector<std::string_view>& arguments, std::ostream& out) {
    std::vector<std::string_view> known{"--raster",    "--shutter",  "--ev-step", "--pictures",
                                        "--positions", "--interval", "--move",    "--aperture",
                                        "--iso",       "--format",   "--language"};
    known.insert(known.end(), std::begin(kLayoutOptions), std::end(kLayoutOptions));
    const Options options(withLayoutSwitches(arguments), known);
    const lang::Language language = languageOption(options, userLanguage());
    const std::string format = options.value("--format").value_or("text");
    if (format != "text" && format != "json")
        throw UsageError("--format: '" + format + "' is none of text, json");

    const std::string rasterText = required(options, "--raster");
    if (rasterText != "1/3" && rasterText != "1/2")
        throw UsageError("--raster takes 1/3 or 1/2, not '" + rasterText + "'");
    const EvRaster raster = rasterText == "1/3" ? EvRaster::OneThird : EvRaster::OneHalf;
    const std::string name(rasterName(raster));

    PanoramaInputs in;
    in.raster = raster;
    const std::string shutter = required(options, "--shutter");
    const auto shutterIndex = findShutterIndex(raster, shutter);
    if (!shutterIndex)
        throw UsageError(plannerText(kTagShutterNotOnScale, language, {shutter, name}));
    in.selectedShutterIndex = *shutterIndex;
    const std::string evStep = required(options, "--ev-step");
    const auto evStepPosition = findEvStepPosition(raster, evStep);
    if (!evStepPosition)
        throw UsageError(
            plannerText(kTagEvStepNotInRaster, language, {evStep, name, evStepList(raster)}));
    in.evStepPosition = *evStepPosition;
    const std::string pictures = required(options, "--pictures");
    const auto picturePosition = findPictureCountPosition(pictures);
    if (!picturePosition)
        throw UsageError(plannerText(kTagPicturesNotACount, language, {pictures}));
    in.pictureCountPosition = *picturePosition;
    // The positions as typed, or from the lens: the layout options stand in for --positions.
    std::optional<PanoramaLayout> layout;
    if (hasLayoutOptions(options)) {
        if (options.value("--positions"))
            throw UsageError("panorama takes --positions=N or the layout options "
                             "(--focal-length=MM ...), not both");
        layout = plannedLayout(options, language);
        in.positions = layout->positions;
    } else if (const auto positions = options.value("--positions")) {
        // A text that is no whole number is as far out of range as 0.
        in.positions = wholeNumber(*positions).value_or(0);
    } else {
        throw UsageError("panorama needs --positions=N, or the layout options "
                         "--focal-length=MM --sensor=WxH --orientation=...");
    }
    if (const auto interval = options.value("--interval"))
        in.intervalSeconds = seconds(*interval);
    if (const auto move = options.value("--move"))
        in.moveSeconds = seconds(*move);
    if (const auto aperture = options.value("--aperture")) {
        in.apertureIndex = findApertureIndex(raster, *aperture);
        if (!in.apertureIndex)
            throw UsageError(plannerText(kTagApertureNotOnScale, language, {*aperture, name}));
    }
    if (const auto iso = options.value("--iso"))
        in.iso = wholeNumber(*iso).value_or(0);

    const PanoramaPlan plan = planPanorama(in);
    if (plan.problem != PlanProblem::None)
        throw UsageError(problemMessage(plan, language));
    if (format == "json") {
        out << (layout ? planJsonWithLayout(plan, *layout) : planJson(plan));
    } else {
        out << planText(in, plan, language, userDecimalSeparator());
        if (layout)
            out << '\n' << layoutText(*layout, language, userDecimalSeparator());
    }
}

} // namespace kestrova::cli
