/*
 * Renders a PanoramaPlan and its inputs for people and files: plain text, JSON and CSV, plus the
 * problem message and advice lines they share. Every output first repeats the inputs and then
 * lists the exposures, the times, the frames and adviceLines. planText alone stops after the
 * inputs with the problem message; planJson and planCsv write whatever the plan holds. Wording
 * comes from lang::tagged by tag and language. The scale's own texts keep their '.', while
 * computed numbers go through peopleNumber with the caller's separator, and JSON's advice is built
 * with '.'.
 */
#include "bracketing/core/PanoramaReport.h"

#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/NumberWriters.h"

#include <cmath>

namespace kestrova::bracketing {

// Every '.' is replaced, not only decimal points: "v1.2.3" with ',' becomes "v1,2,3".
std::string withSeparator(std::string text, char decimalSeparator) {
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

// A field of a CSV line, quoted when it holds the field separator, a quote or a line break.
std::string csvField(std::string_view text, char fieldSeparator) {
    // The characters to look for are the field separator, the quote, LF and CR; a field without
    // any of them is written as it is.
    if (text.find_first_of(std::string{fieldSeparator, '"', '\n', '\r'}) == std::string::npos)
        return std::string(text);
    std::string quoted = "\"";
    // Inner quotes are doubled and the field is wrapped in quotes: 1/125" becomes "1/125""", so
    // every exposure text, carrying the inch sign, ends up quoted.
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

namespace {

// Every caption ends in ": " before its value.
std::string label(int tag, lang::Language language) {
    return std::string(lang::tagged(tag, language)) + ": ";
}

} // namespace

std::string_view rasterName(EvRaster raster) {
    // Any raster other than OneThird is named "1/2".
    return raster == EvRaster::OneThird ? "1/3" : "1/2";
}

std::string problemMessage(const PanoramaPlan& plan, lang::Language language) {
    // Only the day-long message takes an argument, the longest picture's seconds; the return after
    // the switch covers values outside the named ones.
    switch (plan.problem) {
    case PlanProblem::None:
        return {};
    case PlanProblem::PositionsOutOfRange:
        return lang::tagged(lang::kPanoramaPositionsOutOfRange, language);
    case PlanProblem::IntervalOutOfRange:
        return lang::tagged(lang::kPanoramaIntervalOutOfRange, language);
    case PlanProblem::MoveOutOfRange:
        return lang::tagged(lang::kPanoramaMoveOutOfRange, language);
    case PlanProblem::IsoOutOfRange:
        return lang::tagged(lang::kPanoramaIsoOutOfRange, language);
    case PlanProblem::PictureLongerThanADay:
        return lang::tagged(lang::kPanoramaLongerThanADay, language,
                            {platform::shortestText(plan.longestSeconds)});
    }
    return {};
}

namespace {

// A scale's f-number inside a result: its text with the separator given.
std::string apertureInResult(EvRaster raster, int index, char decimalSeparator) {
    // The same replacement as withSeparator, applied to the scale's f-number text: "5.6" with ','
    // gives "5,6".
    std::string text(apertureValueText(raster, index));
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

} // namespace

std::vector<std::string> adviceLines(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                     lang::Language language, char decimalSeparator) {
    // A series already on the scale gets this one line, whatever aperture and ISO were given.
    if (plan.stopsToFit == 0)
        return {lang::tagged(lang::kPanoramaOnTheScale, language)};
    const std::string stops = std::to_string(plan.stopsToFit);
    // Lines come in this order: the EV to shorten by, then the aperture line when an aperture was
    // given, then the ISO line when an ISO was given.
    std::vector<std::string> lines{lang::tagged(lang::kPanoramaShortenBy, language, {stops})};
    if (inputs.apertureIndex) {
        // apertureIndexToFit is empty when opening would pass the scale's first entry; the
        // runs-out line then takes the place of the from-to advice.
        if (plan.apertureIndexToFit)
            lines.push_back(lang::tagged(
                lang::kPanoramaOpenAperture, language,
                {stops, apertureInResult(inputs.raster, *inputs.apertureIndex, decimalSeparator),
                 apertureInResult(inputs.raster, *plan.apertureIndexToFit, decimalSeparator)}));
        else
            lines.push_back(lang::tagged(lang::kPanoramaApertureRunsOut, language));
    }
    // The ISO line pairs the given ISO with planPanorama's doubled isoToFit.
    if (inputs.iso)
        lines.push_back(lang::tagged(lang::kPanoramaRaiseIso, language,
                                     {std::to_string(*inputs.iso), std::to_string(plan.isoToFit)}));
    return lines;
}

std::string peopleNumber(double value, char decimalSeparator) {
    // Asks fixedText for four decimals with trailing zeros dropped and the separator given, so 2.5
    // with ',' reads "2,5".
    return platform::fixedText(value, 4, decimalSeparator, platform::TrailingZeros::Dropped);
}

// The scale's texts (speeds, EV steps, the f-number in use) stay as the windows show them, with
// '.'; the computed numbers, the advice's f-numbers among them, take the separator.
std::string planText(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language, char decimalSeparator) {
    // The inputs are written even for a refused plan, so the user sees what was refused.
    std::string text = lang::tagged(lang::kPanoramaPlanTitle, language) + '\n';
    text +=
        label(lang::kPanoramaRaster, language) + std::string(rasterName(inputs.raster)) + " EV\n";
    text += label(lang::kPanoramaShutter, language) +
            exposureText(inputs.raster, inputs.selectedShutterIndex) + '\n';
    text += label(lang::kPanoramaEvStep, language) +
            std::string(evStepText(inputs.raster, inputs.evStepPosition).substr(2)) + '\n';
    text += label(lang::kPanoramaPictures, language) +
            std::to_string(2 * inputs.pictureCountPosition + 1) + '\n';
    text += label(lang::kPanoramaPositions, language) + std::to_string(inputs.positions) + '\n';
    text += label(lang::kPanoramaInterval, language) +
            peopleNumber(inputs.intervalSeconds, decimalSeparator) + '\n';
    text += label(lang::kPanoramaMove, language) +
            peopleNumber(inputs.moveSeconds, decimalSeparator) + '\n';
    if (inputs.apertureIndex)
        text += label(lang::kPanoramaAperture, language) + "f/" +
                std::string(apertureValueText(inputs.raster, *inputs.apertureIndex)) + '\n';
    if (inputs.iso)
        text += label(lang::kPanoramaIso, language) + std::to_string(*inputs.iso) + '\n';
    // With a problem the text ends after the inputs with its message; no exposures or times
    // follow.
    if (plan.problem != PlanProblem::None)
        return text + problemMessage(plan, language) + '\n';

    text += label(lang::kPanoramaExposures, language);
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        // Series order, shortest first, two spaces apart; bulb pictures carry " B".
        text += (i == 0 ? "" : "  ") + plan.exposures[i].text;
        if (plan.exposures[i].bulb)
            text += " B";
    }
    text += '\n';
    // Each time appears twice: as h:mm:ss rounded up by clockText, and as seconds with the
    // separator.
    text += label(lang::kPanoramaPerPosition, language) + clockText(plan.perPositionSeconds) +
            " (" + peopleNumber(plan.perPositionSeconds, decimalSeparator) + " s)\n";
    text += label(lang::kPanoramaTotal, language) + clockText(plan.totalSeconds) + " (" +
            peopleNumber(plan.totalSeconds, decimalSeparator) + " s)\n";
    text += label(lang::kPanoramaFrames, language) + std::to_string(plan.frames) + '\n';
    text += label(lang::kPanoramaBackOnScale, language);
    const std::vector<std::string> advice = adviceLines(inputs, plan, language, decimalSeparator);
    for (std::size_t i = 0; i < advice.size(); ++i)
        text += (i == 0 ? "" : "\n  ") + advice[i];
    return text + '\n';
}

namespace {

// The EV step as the window's list shows it: "2", "1 1/3".
std::string evStepName(const PanoramaInputs& inputs) {
    return std::string(evStepText(inputs.raster, inputs.evStepPosition).substr(2));
}

} // namespace

std::string inputJson(const PanoramaInputs& inputs) {
    using platform::JsonObject;
    // Members given through value take text that is already JSON, hence jsonString for the
    // aperture, bare digits for the counts and the literal null; string members get their text
    // quoted by the writer.
    return JsonObject()
        .string("raster", rasterName(inputs.raster))
        .string("shutter", exposureText(inputs.raster, inputs.selectedShutterIndex))
        .string("ev_step", evStepName(inputs))
        .value("pictures", std::to_string(2 * inputs.pictureCountPosition + 1))
        .value("positions", std::to_string(inputs.positions))
        .number("interval", inputs.intervalSeconds)
        .number("move", inputs.moveSeconds)
        .value("aperture",
               inputs.apertureIndex
                   ? platform::jsonString(apertureValueText(inputs.raster, *inputs.apertureIndex))
                   : std::string("null"))
        .value("iso", inputs.iso ? std::to_string(*inputs.iso) : std::string("null"))
        .text();
}

std::string planJson(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language) {
    // exposures and exposures_s are parallel arrays in series order; for a refused plan both are
    // empty and bulb_from is null.
    std::vector<std::string> exposures;
    std::vector<std::string> seconds;
    for (const PlannedExposure& exposure : plan.exposures) {
        exposures.push_back(platform::jsonString(exposure.text));
        seconds.push_back(platform::jsonNumber(exposure.seconds));
    }
    std::vector<std::string> advice;
    // JSON's numbers, f-numbers in the advice included, are written with '.'.
    for (const std::string& line : adviceLines(inputs, plan, language, '.'))
        advice.push_back(platform::jsonString(line));
    using platform::JsonObject;
    // The input member embeds inputJson's text; the document ends with a newline.
    return JsonObject(JsonObject::Layout::MemberPerLine)
               .value("input", inputJson(inputs))
               .value("exposures", platform::jsonArray(exposures))
               .value("exposures_s", platform::jsonArray(seconds))
               .value("bulb_from",
                      plan.bulbFrom ? std::to_string(*plan.bulbFrom) : std::string("null"))
               .number("per_position_s", plan.perPositionSeconds)
               .number("total_s", plan.totalSeconds)
               .value("frames", std::to_string(plan.frames))
               .value("stops_to_fit", std::to_string(plan.stopsToFit))
               .number("aperture", plan.fNumber)
               .value("iso", plan.iso ? std::to_string(*plan.iso) : std::string("null"))
               .value("advice", platform::jsonArray(advice))
               .text() +
           '\n';
}

std::string planCsv(const PanoramaInputs& inputs, const PanoramaPlan& plan, lang::Language language,
                    char decimalSeparator) {
    // With a decimal comma the field separator becomes ';', so "2,5" stays one field for that
    // locale's spreadsheets.
    const char field = decimalSeparator == ',' ? ';' : ',';
    // Joins the fields with the separator, quoting each through csvField, and ends the row with
    // CRLF.
    const auto line = [field](std::initializer_list<std::string_view> fields) {
        std::string text;
        bool first = true;
        for (const std::string_view f : fields) {
            if (!first)
                text += field;
            first = false;
            text += csvField(f, field);
        }
        return text + "\r\n";
    };
    const auto number = [decimalSeparator](double value) {
        return peopleNumber(value, decimalSeparator);
    };
    const auto caption = [language](int tag) { return lang::tagged(tag, language); };

    // The inputs as header rows: caption, value, as the window and the copied text show them.
    std::string csv =
        line({caption(lang::kPanoramaRaster), std::string(rasterName(inputs.raster)) + " EV"});
    csv += line({caption(lang::kPanoramaShutter),
                 exposureText(inputs.raster, inputs.selectedShutterIndex)});
    csv += line({caption(lang::kPanoramaEvStep), evStepName(inputs)});
    csv += line(
        {caption(lang::kPanoramaPictures), std::to_string(2 * inputs.pictureCountPosition + 1)});
    csv += line({caption(lang::kPanoramaPositions), std::to_string(inputs.positions)});
    csv += line({caption(lang::kPanoramaInterval), number(inputs.intervalSeconds)});
    csv += line({caption(lang::kPanoramaMove), number(inputs.moveSeconds)});
    if (inputs.apertureIndex)
        csv += line({caption(lang::kPanoramaAperture),
                     "f/" + std::string(apertureValueText(inputs.raster, *inputs.apertureIndex))});
    if (inputs.iso)
        csv += line({caption(lang::kPanoramaIso), std::to_string(*inputs.iso)});
    // A bare CRLF is the empty row between blocks.
    csv += "\r\n";

    // The pictures in the window's order: the longest at the left, the selected, shortest one
    // last; numbered as they stand there.
    csv += line({caption(lang::kPanoramaPictureColumn), caption(lang::kPanoramaExposureColumn),
                 caption(lang::kPanoramaSecondsColumn), caption(lang::kPanoramaBulb)});
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        // Rows are taken from the back: with three pictures, row 1 is exposures[2], the longest,
        // and row 3 is the selected one.
        const PlannedExposure& exposure = plan.exposures[plan.exposures.size() - 1 - i];
        // The bulb column repeats the bulb caption for bulb pictures and stays empty for the rest.
        csv += line({std::to_string(i + 1), exposure.text, number(exposure.seconds),
                     exposure.bulb ? caption(lang::kPanoramaBulb) : std::string()});
    }
    csv += "\r\n";

    // The totals in rows of their own: caption, the clock as the window shows it, seconds.
    csv += line({caption(lang::kPanoramaPerPosition), clockText(plan.perPositionSeconds),
                 number(plan.perPositionSeconds) + " s"});
    // The seconds column carries " s", so it reads as text beside the clock.
    csv += line({caption(lang::kPanoramaTotal), clockText(plan.totalSeconds),
                 number(plan.totalSeconds) + " s"});
    csv += line({caption(lang::kPanoramaFrames), std::to_string(plan.frames)});
    // The advice: its caption beside the first line only.
    const std::vector<std::string> advice = adviceLines(inputs, plan, language, decimalSeparator);
    for (std::size_t i = 0; i < advice.size(); ++i)
        csv += line({i == 0 ? caption(lang::kPanoramaBackOnScale) : std::string(), advice[i]});
    return csv;
}

} // namespace kestrova::bracketing
