#include "cli/SingleCase.h"

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/UserLocale.h"
#include "dof/core/DepthOfField.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/UnitCaptions.h"
#include "lang/core/CalculatorTags.h"
#include "lang/core/Language.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/TextTable.h"

#include <algorithm>
#include <array>
#include <exception>
#include <ostream>

namespace kestrova::cli {

namespace {

using dof::DofField;

// The value options that ask for one case instead of input lines; the other options of the
// case are allowed beside them.
const std::vector<std::string_view> kDofValueOptions = {"--focal-length", "--f-number", "--coc",
                                                        "--distance",     "--unit",     "--format"};
const std::vector<std::string_view> kBracketingValueOptions = {"--raster", "--shutter", "--ev-step",
                                                               "--pictures", "--format"};

bool namesOneOf(std::string_view argument, const std::vector<std::string_view>& names) {
    const std::string_view name = argument.substr(0, argument.find('='));
    return std::ranges::find(names, name) != names.end();
}

std::string required(const Options& options, std::string_view name) {
    auto value = options.value(name);
    if (!value)
        throw UsageError(std::string(name) + "=... is missing");
    return *value;
}

// A label of the window joined from two tagged texts ("Hyperfokale" and "Distanz [m]"); the
// English focus label's first part is a single blank.
std::string label(std::string_view first, std::string_view second) {
    const std::string_view a = trimmedText(first);
    const std::string_view b = trimmedText(second);
    return std::string(a) + (a.empty() || b.empty() ? "" : " ") + std::string(b);
}

// A window's caption as a label: without the blanks the window's layout put around it.
std::string caption(int tag, lang::Language language) {
    return std::string(trimmedText(lang::tagged(tag, language)));
}

// --- dof -------------------------------------------------------------------------------------

double positive(std::string_view option, const std::string& text) {
    double value = 0;
    try {
        // Either separator, as the window's fields take them.
        value = dof::StrToReal(text, '.');
    } catch (const std::exception&) {
        throw UsageError(std::string(option) + ": '" + text + "' is no number");
    }
    if (!(value > 0))
        throw UsageError(std::string(option) + ": '" + text + "' is not above 0");
    return value;
}

// The f-number as the list writes it ("10 "), from "10", "f/10" or "5,6".
std::string_view listedFNumber(std::string_view typed) {
    std::string wanted(trimmedText(typed));
    if (wanted.starts_with("f/"))
        wanted.erase(0, 2);
    std::ranges::replace(wanted, ',', '.');
    std::vector<std::string> allowed;
    for (int position = dof::kFNumberFirst; position <= dof::kFNumberLast; ++position) {
        const std::string_view text = *dof::fNumberText(position);
        if (trimmedText(text) == wanted)
            return text;
        allowed.emplace_back(trimmedText(text));
    }
    throw UsageError("--f-number: '" + std::string(typed) +
                     "' is not in the list; the window offers " + joined(allowed));
}

// A sensor format of the list (its name or the unique start of it, in any case), else a
// number of micrometres as the field takes it.
std::string sensorFormat(const std::string& typed) {
    const auto lower = [](std::string_view text) {
        std::string result(text);
        for (char& c : result)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return result;
    };
    std::vector<std::string> matches;
    std::vector<std::string> names;
    for (const dof::NamedSensorFormat& format : dof::namedSensorFormats()) {
        if (format.text == typed)
            return typed;
        names.emplace_back(format.text);
        if (!typed.empty() && lower(format.text).starts_with(lower(typed)))
            matches.emplace_back(format.text);
    }
    if (matches.size() == 1)
        return matches.front();
    if (matches.size() > 1)
        throw UsageError("--coc: '" + typed +
                         "' starts more than one sensor format: " + joined(matches));
    try {
        positive("--coc", typed);
    } catch (const UsageError&) {
        throw UsageError("--coc: '" + typed +
                         "' is neither a number of micrometres nor a sensor format of the list (" +
                         joined(names) + ")");
    }
    return typed;
}

void runDofCase(const Options& options, std::ostream& out) {
    const std::string focalText = required(options, "--focal-length");
    const double focalLength = positive("--focal-length", focalText);
    const std::string_view fNumber = listedFNumber(required(options, "--f-number"));
    const std::string coc = sensorFormat(required(options, "--coc"));
    const std::string distance = required(options, "--distance");
    positive("--distance", distance);
    const std::string unitText = options.value("--unit").value_or("m");
    if (unitText != "m" && unitText != "ft")
        throw UsageError("--unit: '" + unitText + "' is neither m nor ft");
    const units::Unit unit = unitText == "m" ? units::Unit::Metres : units::Unit::Feet;
    const bool json = jsonFormat(options);
    // JSON's numbers always have '.'; a person reads the separator of the locale.
    const char separator = json ? '.' : userDecimalSeparator();

    // The distance is typed in the chosen unit, as after a click in that unit.
    const dof::DofClick click = dof::calculateDepthOfField(
        {focalText, std::string(fNumber), coc, distance}, unit, unit, separator);
    if (click.error)
        // A floating-point fault, as the window's error box shows it.
        throw UsageError(*click.error + '.');
    // The same core once more for the unrounded values.
    const dof::DofResults results = dof::computeDepthOfField(
        focalLength, dof::StrToReal(fNumber, '.'), dof::cocMillimetres(coc, '.'),
        dof::focusDistance(dof::StrToReal(distance, '.'), unit, unit), unit);

    const auto value = [&results](DofField field) -> std::optional<double> {
        if (const std::optional<Real> result = results[field])
            return static_cast<double>(*result);
        return std::nullopt;
    };
    if (json) {
        // The window shows 0.0 and 100.0 for a share whose limit the focus lies at.
        const auto share = [&](DofField field, double none) {
            return jsonNumber(value(field).value_or(none));
        };
        out << "{\"unit\": " << jsonString(unitText)
            << ", \"hyperfocal\": " << jsonNumber(value(DofField::HyperFocalDistance))
            << ", \"near\": " << jsonNumber(value(DofField::NearPoint))
            << ", \"far\": " << jsonNumber(value(DofField::FarPoint))
            << ", \"total\": " << jsonNumber(value(DofField::Schaerfe_tot))
            << ", \"near_share\": " << share(DofField::Proz_NearPoint, 0)
            << ", \"far_share\": " << share(DofField::Proz_FarPoint, 100) << "}\n";
        return;
    }

    const lang::Language language = userLanguage();
    const dof::UnitCaptions captions = dof::unitCaptions(language, unit);
    const auto text = [&click, separator](DofField field) {
        const auto& shown = click.texts[static_cast<std::size_t>(field)];
        return withSeparator(std::string(trimmedText(shown.value_or(""))), separator);
    };
    const bool named = std::ranges::any_of(
        dof::namedSensorFormats(), [&coc](const auto& format) { return format.text == coc; });
    LabelledLines lines;
    lines.add(caption(lang::kDofFocalLength, language),
              withSeparator(dof::generalText(focalLength, '.'), separator));
    lines.add(caption(lang::kDofFNumber, language),
              withSeparator(std::string(trimmedText(fNumber)), separator));
    lines.add(caption(lang::kDofCoc, language), named ? coc : withSeparator(coc, separator));
    lines.add(label(lang::tagged(lang::kDofFocusFirstLine, language), captions.label6),
              text(DofField::DistanceToObject));
    lines.add(label(lang::tagged(lang::kDofHyperfocalFirstLine, language), captions.label3),
              text(DofField::HyperFocalDistance));
    // Each share beside the limit it belongs to, as in the window.
    lines.add(std::string(captions.label5), text(DofField::NearPoint));
    lines.add("  " + caption(lang::kDofNearShare, language), text(DofField::Proz_NearPoint));
    lines.add(std::string(captions.label4), text(DofField::FarPoint));
    lines.add("  " + caption(lang::kDofFarShare, language), text(DofField::Proz_FarPoint));
    lines.add(label(lang::tagged(lang::kDofTotalFirstLine, language), captions.label9),
              text(DofField::Schaerfe_tot));
    lines.write(out);
}

// --- bracketing ------------------------------------------------------------------------------

using bracketing::EvRaster;

// The shutter speed's index in the raster's scale, from "1/125", "1/125\"" or "1,5".
int shutterIndex(EvRaster raster, std::string_view typed) {
    std::string wanted(trimmedText(typed));
    if (wanted.ends_with('"'))
        wanted.pop_back();
    std::ranges::replace(wanted, ',', '.');
    std::vector<std::string> allowed;
    const auto scale = bracketing::shutterScale(raster);
    for (std::size_t i = 0; i < scale.size(); ++i) {
        std::string shown(trimmedText(bracketing::displayText(scale[i])));
        if (shown.ends_with('"'))
            shown.pop_back();
        if (shown == wanted)
            return static_cast<int>(i);
        allowed.push_back(shown);
    }
    throw UsageError("--shutter: '" + std::string(typed) + "' is not on the scale of the " +
                     (raster == EvRaster::OneThird ? "1/3" : "1/2") +
                     " EV raster: " + joined(allowed));
}

int evStepPosition(EvRaster raster, std::string_view typed) {
    std::string wanted(trimmedText(typed));
    std::ranges::replace(wanted, ',', '.');
    std::vector<std::string> allowed;
    for (int position = 1; position <= bracketing::kEvStepPositions; ++position) {
        const std::string shown(trimmedText(bracketing::evStepText(raster, position)));
        if (shown == wanted)
            return position;
        allowed.push_back(shown);
    }
    throw UsageError("--ev-step: '" + std::string(typed) + "' is not offered in the " +
                     (raster == EvRaster::OneThird ? "1/3" : "1/2") +
                     " EV raster: " + joined(allowed));
}

int picturesPosition(std::string_view typed) {
    std::vector<std::string> allowed;
    for (int position = 1; position <= bracketing::kPictureCountPositions; ++position) {
        const std::string shown(trimmedText(bracketing::pictureCountText(position)));
        if (shown == trimmedText(typed))
            return position;
        allowed.push_back(shown);
    }
    throw UsageError("--pictures: '" + std::string(typed) + "' is not offered: " + joined(allowed));
}

void runBracketingCase(const Options& options, std::ostream& out) {
    const std::string rasterText = required(options, "--raster");
    if (rasterText != "1/3" && rasterText != "1/2")
        throw UsageError("--raster: '" + rasterText + "' is neither 1/3 nor 1/2");
    const EvRaster raster = rasterText == "1/3" ? EvRaster::OneThird : EvRaster::OneHalf;
    const int shutter = shutterIndex(raster, required(options, "--shutter"));
    const int evStep = evStepPosition(raster, required(options, "--ev-step"));
    const int pictures = picturesPosition(required(options, "--pictures"));
    const lang::Language language = languageOption(options, userLanguage());
    const bool json = jsonFormat(options);

    // As the window's run with these inputs: the count edit shows the picture count's text.
    const bracketing::SeriesRow row = bracketing::computeSeries(
        {raster, shutter, pictures, evStep, bracketing::pictureCountText(pictures)});
    std::vector<std::string> exposures;
    for (int column = row.firstColumn; column <= row.lastColumn; ++column)
        exposures.emplace_back(trimmedText(row.cells[static_cast<std::size_t>(column)].view()));

    if (json) {
        out << "{\"exposures\": [";
        for (std::size_t i = 0; i < exposures.size(); ++i)
            out << (i == 0 ? "" : ", ") << jsonString(exposures[i]);
        out << "], \"warning\": " << (row.valid ? "false" : "true") << "}\n";
        return;
    }
    // The scales write "1.3" in every locale; a person reads the separator of theirs.
    const char separator = userDecimalSeparator();
    const auto shown = [separator](std::string_view text) {
        return withSeparator(std::string(trimmedText(text)), separator);
    };
    LabelledLines lines;
    lines.add(caption(lang::kBracketingShutter, language),
              shown(bracketing::displayText(bracketing::shutterSpeedEntry(raster, shutter))));
    lines.add(caption(lang::kBracketingEvStep, language),
              shown(bracketing::evStepText(raster, evStep)));
    lines.add(caption(lang::kBracketingPictures, language),
              std::string(trimmedText(bracketing::pictureCountText(pictures))));
    std::string series;
    for (const std::string& exposure : exposures)
        series += (series.empty() ? "" : "  ") + shown(exposure);
    lines.add(caption(lang::kBracketingSeries, language), row.valid ? series : std::string("-"));
    lines.write(out);
    if (!row.valid)
        out << trimmedText(lang::overrunWarning(language)) << '\n';
}

} // namespace

bool isSingleCase(std::string_view command, const std::vector<std::string_view>& arguments) {
    const auto& names = command == "dof"          ? kDofValueOptions
                        : command == "bracketing" ? kBracketingValueOptions
                                                  : std::vector<std::string_view>{};
    return std::ranges::any_of(arguments,
                               [&names](std::string_view a) { return namesOneOf(a, names); });
}

void runSingleCase(std::string_view command, const std::vector<std::string_view>& arguments,
                   std::ostream& out) {
    if (command == "dof") {
        runDofCase(Options(arguments, kDofValueOptions), out);
    } else {
        std::vector<std::string_view> known = kBracketingValueOptions;
        known.push_back("--language");
        runBracketingCase(Options(arguments, known), out);
    }
}

} // namespace kestrova::cli
