#include "cli/LayoutCommand.h"

#include "bracketing/core/PanoramaLayoutReport.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;

namespace {

std::string requiredOption(const Options& options, std::string_view name) {
    return required(options, name);
}

// A decimal number with '.' or ',' as the window's fields take them; empty for any other text.
std::optional<double> decimalNumber(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const char* first = text.data();
    // from_chars takes no '+'; a minus it does.
    const auto [end, error] = std::from_chars(first, first + text.size(), value);
    if (text.empty() || error != std::errc() || end != first + text.size())
        return std::nullopt;
    return value;
}

double numberOption(const Options& options, std::string_view name, double fallback) {
    const auto text = options.value(name);
    if (!text)
        return fallback;
    const auto value = decimalNumber(*text);
    if (!value)
        throw UsageError(std::string(name) + ": '" + *text + "' is no number");
    return *value;
}

// The sensor's sides in millimetres: WIDTHxHEIGHT ("36x24", "23.6×15.6"). A name of the
// sensor-format table would be looked up here, before the sides are read.
std::pair<double, double> sensorSides(const std::string& text) {
    const auto refuse = [&text]() -> UsageError {
        return UsageError("--sensor takes WIDTHxHEIGHT in millimetres (36x24), not '" + text + "'");
    };
    std::size_t cross = text.find_first_of("xX");
    std::size_t after = cross + 1;
    if (const std::size_t sign = text.find("\u00d7"); sign != std::string::npos) {
        cross = sign;
        after = sign + std::string_view("\u00d7").size();
    }
    if (cross == std::string::npos)
        throw refuse();
    const auto width = decimalNumber(text.substr(0, cross));
    const auto height = decimalNumber(text.substr(after));
    if (!width || !height)
        throw refuse();
    return {*width, *height};
}

// "-30:60", or one pitch for a single row there.
std::pair<double, double> pitchRange(const std::string& text) {
    const std::size_t colon = text.find(':');
    const auto low = decimalNumber(text.substr(0, colon));
    const auto high = colon == std::string::npos ? low : decimalNumber(text.substr(colon + 1));
    if (!low || !high)
        throw UsageError("--pitch takes LOW:HIGH in degrees (-30:60), not '" + text + "'");
    return {*low, *high};
}

void readRounding(const std::string& text, LayoutInputs& in) {
    if (text == "none") {
        in.rounding = RowRounding::None;
        return;
    }
    if (text == "even") {
        in.rounding = RowRounding::Even;
        return;
    }
    in.rounding = RowRounding::Rotator;
    std::string_view rest = text;
    for (;;) {
        const std::string_view item = rest.substr(0, rest.find(','));
        int count = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), count);
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || count < 1)
            throw UsageError("--round takes none, even or the rotator's counts (6,8,10,12), "
                             "not '" +
                             text + "'");
        in.rotatorCounts.push_back(count);
        if (item.size() == rest.size())
            return;
        rest.remove_prefix(item.size() + 1);
    }
}

} // namespace

std::vector<std::string_view> withLayoutSwitches(const std::vector<std::string_view>& arguments) {
    std::vector<std::string_view> result;
    for (const std::string_view argument : arguments) {
        if (argument == "--zenith")
            result.push_back("--zenith=on");
        else if (argument == "--nadir")
            result.push_back("--nadir=on");
        else if (argument.starts_with("--zenith=") || argument.starts_with("--nadir="))
            throw UsageError("'" + std::string(argument.substr(0, argument.find('='))) +
                             "' is a switch and takes no value");
        else
            result.push_back(argument);
    }
    return result;
}

bool hasLayoutOptions(const Options& options) {
    return std::ranges::any_of(kLayoutOptions, [&options](std::string_view name) {
        return options.value(name).has_value();
    });
}

LayoutInputs layoutInputs(const Options& options) {
    LayoutInputs in;
    const std::string focal = requiredOption(options, "--focal-length");
    const auto focalLength = decimalNumber(focal);
    if (!focalLength)
        throw UsageError("--focal-length: '" + focal + "' is no number");
    in.focalLengthMm = *focalLength;
    std::tie(in.sensorWidthMm, in.sensorHeightMm) =
        sensorSides(requiredOption(options, "--sensor"));
    const std::string orientation = requiredOption(options, "--orientation");
    if (orientation != "landscape" && orientation != "portrait")
        throw UsageError("--orientation takes landscape or portrait, not '" + orientation + "'");
    in.orientation = orientation == "landscape" ? Orientation::Landscape : Orientation::Portrait;
    if (const auto projection = options.value("--projection")) {
        if (*projection == "rectilinear")
            in.projection = Projection::Rectilinear;
        else if (*projection == "equisolid")
            in.projection = Projection::Equisolid;
        else if (*projection == "equidistant")
            in.projection = Projection::Equidistant;
        else
            throw UsageError("--projection takes rectilinear, equisolid or equidistant, not '" +
                             *projection + "'");
    }
    in.overlapPercent = numberOption(options, "--overlap", in.overlapPercent);
    in.yawDegrees = numberOption(options, "--yaw", in.yawDegrees);
    if (const auto pitch = options.value("--pitch"))
        std::tie(in.pitchLow, in.pitchHigh) = pitchRange(*pitch);
    in.zenith = options.value("--zenith").has_value();
    in.nadir = options.value("--nadir").has_value();
    if (const auto rounding = options.value("--round"))
        readRounding(*rounding, in);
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
    const bool json = jsonFormat(options);
    const PanoramaLayout layout = plannedLayout(options, language);
    if (json)
        invocation.out << layoutJson(layout) << '\n';
    else
        invocation.out << layoutText(layout, language, userDecimalSeparator());
}

} // namespace kestrova::cli
