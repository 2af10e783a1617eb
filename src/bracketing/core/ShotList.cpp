/*
 * Turns a plan and a layout into the list of every frame and writes that list in three ways.
 * shotList walks the layout's positions in order and, at each position, the plan's exposures in
 * index order, numbering frames once across the whole session. shotsText and shotsCsv share one
 * header of localised column names in the same order as their rows, while shotsJson uses fixed
 * keys. A plan or layout with a problem yields an empty list, and each writer still renders that
 * as a bare header or an empty array.
 */
#include "bracketing/core/ShotList.h"

#include "bracketing/core/PanoramaLayoutReport.h"
#include "bracketing/core/PanoramaReport.h"
#include "lang/core/PanoramaLayoutTags.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/StitcherTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/NumberWriters.h"

namespace kestrova::bracketing {

// The raster divides the position's scale entries: 6 entries give 2 EV on a one-third raster and 3
// EV on a half raster.
double evStep(const PanoramaInputs& inputs) {
    return inputs.evStepPosition / (inputs.raster == EvRaster::OneThird ? 3.0 : 2.0);
}

std::vector<Shot> shotList(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                           const PanoramaLayout& layout) {
    std::vector<Shot> shots;
    // Either problem gives no frames at all, not a partial list.
    if (plan.problem != PlanProblem::None || layout.problem != LayoutProblem::None)
        return shots;
    const std::size_t pictures = plan.exposures.size();
    const double step = evStep(inputs);
    // Incremented inside the push, so the first frame is 1 and numbering runs on across positions:
    // with 3 exposures, position 2 starts at frame 4.
    int frame = 0;
    for (std::size_t position = 0; position < layout.shots.size(); ++position)
        for (std::size_t i = 0; i < pictures; ++i) {
            const PlannedExposure& exposure = plan.exposures[i];
            // The plan's last exposure counts as the brightest: with 3 pictures 2 EV apart,
            // indices 0, 1 and 2 get 4, 2 and 0 EV.
            shots.push_back({++frame, static_cast<int>(position + 1), layout.shots[position].yaw,
                             layout.shots[position].pitch, exposure.text, exposure.seconds,
                             static_cast<double>(pictures - 1 - i) * step, exposure.bulb});
        }
    return shots;
}

namespace {

// The order of these columns must match the order of the fields in shotsText's and shotsCsv's
// rows.
std::vector<std::string> header(lang::Language language) {
    return {lang::tagged(lang::kShotsFrame, language),
            lang::tagged(lang::kShotsPosition, language),
            lang::tagged(lang::kLayoutYaw, language),
            lang::tagged(lang::kLayoutPitch, language),
            lang::tagged(lang::kPanoramaExposureColumn, language),
            lang::tagged(lang::kShotsExposure, language),
            lang::tagged(lang::kShotsEvFromBrightest, language),
            lang::tagged(lang::kPanoramaBulb, language)};
}

std::string evText(double ev, char decimalSeparator) {
    return platform::fixedText(ev, 2, decimalSeparator, platform::TrailingZeros::Dropped);
}

} // namespace

std::string shotsText(const std::vector<Shot>& shots, lang::Language language,
                      char decimalSeparator) {
    // The header is the first row, so an empty list still prints the title and the header.
    std::vector<std::vector<std::string>> rows{header(language)};
    for (const Shot& shot : shots)
        rows.push_back({std::to_string(shot.frame), std::to_string(shot.position),
                        layoutAngleText(shot.yaw, decimalSeparator),
                        layoutAngleText(shot.pitch, decimalSeparator), shot.exposureText,
                        peopleNumber(shot.seconds, decimalSeparator),
                        evText(shot.evBelowBrightest, decimalSeparator),
                        shot.bulb ? lang::tagged(lang::kPanoramaBulb, language) : ""});
    return lang::tagged(lang::kShotsTitle, language) + ":\n" + textTable(rows);
}

std::string shotsCsv(const std::vector<Shot>& shots, lang::Language language,
                     char decimalSeparator) {
    // Where ',' is the decimal separator it cannot also part the fields, so ';' does.
    const char field = decimalSeparator == ',' ? ';' : ',';
    // Joins the fields with that separator, passes each one through csvField with the same
    // separator, and ends the line with CRLF.
    const auto line = [field](const std::vector<std::string>& fields) {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i)
            text.append(i == 0 ? std::string() : std::string(1, field))
                .append(csvField(fields[i], field));
        return text + "\r\n";
    };
    // Angles and seconds in full: a spreadsheet computes with them.
    const auto number = [decimalSeparator](double value) {
        // shortestText's decimal point is replaced by the caller's separator.
        return withSeparator(platform::shortestText(value), decimalSeparator);
    };
    std::string csv = line(header(language));
    for (const Shot& shot : shots)
        csv += line({std::to_string(shot.frame), std::to_string(shot.position), number(shot.yaw),
                     number(shot.pitch), shot.exposureText, number(shot.seconds),
                     number(shot.evBelowBrightest),
                     shot.bulb ? lang::tagged(lang::kPanoramaBulb, language) : ""});
    return csv;
}

std::string shotsJson(const std::vector<Shot>& shots, const std::string& indent) {
    std::string json = "[";
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        // Each element goes on its own line after the indent and two spaces; every element but the
        // first is preceded by a comma that ends the one before it.
        json += std::string(i == 0 ? "" : ",") + '\n' + indent + "  " +
                platform::JsonObject()
                    .value("frame", std::to_string(shot.frame))
                    .value("position", std::to_string(shot.position))
                    .number("yaw", shot.yaw)
                    .number("pitch", shot.pitch)
                    .string("exposure", shot.exposureText)
                    .number("seconds", shot.seconds)
                    .number("ev_below_brightest", shot.evBelowBrightest)
                    .boolean("bulb", shot.bulb)
                    .text();
    }
    // The closing bracket stands on its own line at the indent; an empty list gives "[", a line
    // end, the indent and "]".
    return json + '\n' + indent + ']';
}

} // namespace kestrova::bracketing
