/*
 * Turns the layout options into LayoutInputs, plans the layout with planLayout and prints it as
 * text, JSON or an SVG picture. Raw arguments pass through withLayoutSwitches first, so that the
 * bare switches --zenith and --nadir reach Options in the --name=value form it reads. layoutInputs
 * reads each option through the OptionReaders helpers and leaves range checks to planLayout.
 * plannedLayout turns a layout problem into a UsageError, and runLayout and the panorama command
 * both call it.
 */
#include "cli/LayoutCommand.h"

#include "bracketing/core/LayoutPicture.h"
#include "bracketing/core/PanoramaLayoutReport.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/TextTable.h"
#include "optics/core/SensorFormats.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;

namespace {

// An absent option gives `fallback`, but a present text that is no number throws from typedNumber
// rather than falling back.
double numberOption(const Options& options, std::string_view name, double fallback) {
    const auto text = options.value(name);
    return text ? typedNumber(options, name, *text) : fallback;
}

// "-30:60", or one pitch for a single row there.
std::pair<double, double> pitchRange(const Options& options, const std::string& text) {
    const std::size_t colon = text.find(':');
    // Without a colon, find gives npos, substr(0, npos) is the whole text and high equals low:
    // "15" gives {15, 15} and "-30:60" gives {-30, 60}. Any unreadable half is re-reported by
    // refuseValue with the LOW:HIGH shape, and refuseValue never returns.
    try {
        const double low = typedNumber(options, "--pitch", text.substr(0, colon));
        const double high = colon == std::string::npos
                                ? low
                                : typedNumber(options, "--pitch", text.substr(colon + 1));
        return {low, high};
    } catch (const UsageError&) {
        refuseValue(options, "--pitch", {"LOW:HIGH (-30:60)"}, text);
    }
}

// Only the exact words "none" and "even" are taken as words; any other text must be a comma list
// of whole counts of at least 1. For "6,8", the first item is "6", the prefix "6," is removed,
// then "8" is the last item because no comma is left. "6,,8" or "6," reach an empty item, which
// wholeNumber refuses.
void readRounding(const Options& options, const std::string& text, LayoutInputs& in) {
    if (text == "none") {
        in.rounding = RowRounding::None;
        return;
    }
    if (text == "even") {
        in.rounding = RowRounding::Even;
        return;
    }
    // The mode is set before the list is checked; a refusal throws, so the half-filled inputs are
    // never used.
    in.rounding = RowRounding::Rotator;
    std::string_view rest = text;
    for (;;) {
        const std::string_view item = rest.substr(0, rest.find(','));
        const auto count = wholeNumber(item);
        if (!count || *count < 1)
            refuseValue(options, "--round", {"none", "even", "N,N,... (6,8,10,12)"}, text);
        in.rotatorCounts.push_back(*count);
        if (item.size() == rest.size())
            return;
        rest.remove_prefix(item.size() + 1);
    }
}

} // namespace

// Options has not been built yet, so the message language comes from messageLanguage on the raw
// arguments. The result views the caller's strings and the literals, so the arguments must outlive
// it.
std::vector<std::string_view> withLayoutSwitches(const std::vector<std::string_view>& arguments) {
    std::vector<std::string_view> result;
    for (const std::string_view argument : arguments) {
        if (argument == "--zenith")
            result.push_back("--zenith=on");
        else if (argument == "--nadir")
            result.push_back("--nadir=on");
        else if (argument.starts_with("--zenith=") || argument.starts_with("--nadir="))
            throw UsageError(lang::tagged(lang::kCalcSwitchTakesValue,
                                          messageLanguage(arguments, userLanguage()),
                                          {argument.substr(0, argument.find('='))}));
        else
            result.push_back(argument);
    }
    return result;
}

// A single layout option such as --pitch counts. The panorama command then plans a layout, and the
// missing --focal-length is refused there.
bool hasLayoutOptions(const Options& options) {
    return std::ranges::any_of(kLayoutOptions, [&options](std::string_view name) {
        return options.value(name).has_value();
    });
}

LayoutInputs layoutInputs(const Options& options) {
    LayoutInputs in;
    in.focalLengthMm = typedNumber(options, "--focal-length", required(options, "--focal-length"));
    const optics::Sensor sensor = sensorOption(options, "--sensor", required(options, "--sensor"));
    in.sensorWidthMm = sensor.widthMillimetres;
    in.sensorHeightMm = sensor.heightMillimetres;
    // choice alone would fall back to "landscape" when the option is absent, so required runs
    // first to make the option obligatory.
    required(options, "--orientation");
    in.orientation = choice(options, "--orientation", {"landscape", "portrait"}) == "landscape"
                         ? Orientation::Landscape
                         : Orientation::Portrait;
    const std::string projection =
        choice(options, "--projection", {"rectilinear", "equisolid", "equidistant"});
    in.projection = projection == "rectilinear" ? Projection::Rectilinear
                    : projection == "equisolid" ? Projection::Equisolid
                                                : Projection::Equidistant;
    // Overlap and yaw keep the defaults of LayoutInputs when they are not given.
    in.overlapPercent = numberOption(options, "--overlap", in.overlapPercent);
    in.yawDegrees = numberOption(options, "--yaw", in.yawDegrees);
    if (const auto pitch = options.value("--pitch"))
        std::tie(in.pitchLow, in.pitchHigh) = pitchRange(options, *pitch);
    // The switch's presence alone decides, and withLayoutSwitches has already turned the bare
    // switch into "=on".
    in.zenith = options.value("--zenith").has_value();
    in.nadir = options.value("--nadir").has_value();
    if (const auto rounding = options.value("--round"))
        readRounding(options, *rounding, in);
    return in;
}

PanoramaLayout plannedLayout(const Options& options, lang::Language language) {
    const PanoramaLayout layout = planLayout(layoutInputs(options));
    if (layout.problem != LayoutProblem::None)
        throw UsageError(layoutProblemMessage(layout, language));
    return layout;
}

void runLayout(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    // The format is checked before planning, so a bad --format is reported ahead of any layout
    // problem.
    const std::string format = formatOption(options, {"text", "json", "svg"});
    const PanoramaLayout layout = plannedLayout(options, language);
    if (format == "json")
        invocation.out << layoutJson(layout) << '\n';
    else if (format == "svg")
        // The picture the panorama planner saves, at its export size.
        invocation.out << platform::svgText(layoutPicture(layout, language, userDecimalSeparator(),
                                                          kLayoutPictureExportWidth,
                                                          kLayoutPictureExportHeight));
    else
        invocation.out << layoutText(layout, language, userDecimalSeparator());
}

} // namespace kestrova::cli
