/*
 * Answers one dof or bracketing case from named options with what the calculator window would show
 * for the same inputs. runDofCase checks each option, runs the window's click calculation for the
 * texts it displays, then runs the depth-of-field core again for unrounded numbers. JSON takes
 * those unrounded values, while the text form takes the click's texts under the window's captions.
 * runBracketingCase computes one series row and takes its exposures from firstColumn to
 * lastColumn, with a warning when the row is not valid. Both text forms go through LabelledLines
 * and show the user's decimal separator.
 */
#include "cli/SingleCase.h"

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/OptionReaders.h"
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

// A label of the window joined from two tagged texts ("Hyperfokale" and "Distanz [m]"); the
// English focus label's first part is a single blank.
std::string label(std::string_view first, std::string_view second) {
    // Both parts are trimmed, and the joining blank appears only when both are non-empty: the
    // English focus first line, a single blank, trims to empty, so the label is just the second
    // part with no leading space.
    const std::string_view a = trimmedText(first);
    const std::string_view b = trimmedText(second);
    return std::string(a) + (a.empty() || b.empty() ? "" : " ") + std::string(b);
}

// A window's caption as a label: without the blanks the window's layout put around it.
std::string caption(int tag, lang::Language language) {
    return std::string(trimmedText(lang::tagged(tag, language)));
}

} // namespace

// --- dof -------------------------------------------------------------------------------------

void runDofCase(const Invocation& invocation) {
    const Options& options = invocation.options;
    std::ostream& out = invocation.out;
    // The locale's separator is used to read the typed numbers, whichever output format is chosen.
    const char userSeparator = userDecimalSeparator();
    const std::string focalText = required(options, "--focal-length");
    // Only checks the range; focalText itself, as typed, goes to the click below.
    const double focalLength = numberInRange(options, "--focal-length", focalText,
                                             dof::kFocalLengthRange, "mm", userSeparator);
    // listedFNumber gives a position in the f-number list and fNumberText turns it back into the
    // list's own text, which both the click and StrToReal read.
    const std::string_view fNumber =
        *dof::fNumberText(listedFNumber(options, "--f-number", required(options, "--f-number")));
    // The circle of confusion stays text: a named sensor format or a number, resolved to
    // millimetres only by cocMillimetres below.
    const std::string coc =
        sensorFormat(options, "--coc", required(options, "--coc"), userSeparator);
    const std::string distance = required(options, "--distance");
    const units::Unit unit = unitOption(options, false);
    const std::string unitText = unit == units::Unit::Metres ? "m" : "ft";
    // The result is discarded: the call is there to refuse a distance out of range before anything
    // is computed.
    distanceInRange(options, "--distance", distance, unit, userSeparator);
    const bool json = jsonFormat(options);
    // JSON's numbers always have '.'; a person reads the separator of the locale.
    const char separator = json ? '.' : userSeparator;

    // The distance is typed in the chosen unit, as after a click in that unit.
    const dof::DofClick click = dof::calculateDepthOfField(
        {focalText, std::string(fNumber), coc, distance}, unit, unit, separator);
    // Checked before the second core run, so an erroring case never reaches the JSON or text
    // output.
    if (click.error)
        // A floating-point fault, as the window's error box shows it.
        throw UsageError(*click.error + '.');
    // The same core once more for the unrounded values.
    const dof::DofResults results = dof::computeDepthOfField(
        focalLength, dof::StrToReal(fNumber, '.'), dof::cocMillimetres(coc, '.'),
        dof::focusDistance(dof::StrToReal(distance, '.'), unit, unit), unit);

    // Empty when the core has no value for the field; jsonNumber then receives the empty optional
    // as is.
    const auto value = [&results](DofField field) -> std::optional<double> {
        if (const std::optional<Real> result = results[field])
            return static_cast<double>(*result);
        return std::nullopt;
    };
    if (json) {
        // The window shows 0.0 and 100.0 for a share whose limit the focus lies at.
        const auto share = [&](DofField field, double none) {
            // Only the two shares get a fallback: an empty near share becomes 0 and an empty far
            // share 100.
            return jsonNumber(value(field).value_or(none));
        };
        // One JSON object on one line, its numbers written with '.'.
        out << "{\"unit\": " << jsonString(unitText)
            << ", \"hyperfocal\": " << jsonNumber(value(DofField::HyperFocalDistance))
            << ", \"near\": " << jsonNumber(value(DofField::NearPoint))
            << ", \"far\": " << jsonNumber(value(DofField::FarPoint))
            << ", \"total\": " << jsonNumber(value(DofField::Schaerfe_tot))
            << ", \"near_share\": " << share(DofField::Proz_NearPoint, 0)
            << ", \"far_share\": " << share(DofField::Proz_FarPoint, 100) << "}\n";
        return;
    }

    const lang::Language language = invocation.language;
    // The unit-dependent captions give the second half of several labels below.
    const dof::UnitCaptions captions = dof::unitCaptions(language, unit);
    // Reads the click's displayed text by the field's index; an unset text becomes empty rather
    // than failing.
    const auto text = [&click, separator](DofField field) {
        const auto& shown = click.texts[static_cast<std::size_t>(field)];
        return withSeparator(std::string(trimmedText(shown.value_or(""))), separator);
    };
    // A coc that is a named format's text is printed as the name; a plain number instead gets the
    // user's separator.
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
    // The two leading blanks indent each share under the limit line before it.
    lines.add("  " + caption(lang::kDofNearShare, language), text(DofField::Proz_NearPoint));
    lines.add(std::string(captions.label4), text(DofField::FarPoint));
    lines.add("  " + caption(lang::kDofFarShare, language), text(DofField::Proz_FarPoint));
    lines.add(label(lang::tagged(lang::kDofTotalFirstLine, language), captions.label9),
              text(DofField::Schaerfe_tot));
    lines.write(out);
}

// --- bracketing ------------------------------------------------------------------------------

using bracketing::EvRaster;

void runBracketingCase(const Invocation& invocation) {
    const Options& options = invocation.options;
    std::ostream& out = invocation.out;
    // The raster is read first because the shutter and the EV step are checked against it.
    const EvRaster raster = rasterOption(options);
    const int shutter = shutterOption(options, raster);
    const int evStep = evStepOption(options, raster);
    const int pictures = picturesOption(options);
    const lang::Language language = invocation.language;
    const bool json = jsonFormat(options);

    // As the window's run with these inputs: the count edit shows the picture count's text.
    const bracketing::SeriesRow row = bracketing::computeSeries(
        {raster, shutter, pictures, evStep, bracketing::pictureCountText(pictures)});
    std::vector<std::string> exposures;
    // Columns are inclusive at both ends; each cell is trimmed of the blanks the window's layout
    // added.
    for (int column = row.firstColumn; column <= row.lastColumn; ++column)
        exposures.emplace_back(trimmedText(row.cells[static_cast<std::size_t>(column)].view()));

    if (json) {
        out << "{\"exposures\": [";
        for (std::size_t i = 0; i < exposures.size(); ++i)
            out << (i == 0 ? "" : ", ") << jsonString(exposures[i]);
        // warning is true exactly when the row is not valid; the exposures are still listed.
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
    // The exposures are joined by two blanks, e.g. "1/60  1/30  1/15", each with the user's
    // separator.
    std::string series;
    for (const std::string& exposure : exposures)
        series += (series.empty() ? "" : "  ") + shown(exposure);
    // An invalid row shows only "-" here, and the overrun warning follows after the lines.
    lines.add(caption(lang::kBracketingSeries, language), row.valid ? series : std::string("-"));
    lines.write(out);
    if (!row.valid)
        out << trimmedText(lang::overrunWarning(language)) << '\n';
}

} // namespace kestrova::cli
