#include "bracketing/core/PanoramaReport.h"

#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/NumberWriters.h"

#include <cmath>

namespace kestrova::bracketing {
namespace {

std::string withSeparator(std::string text, char decimalSeparator) {
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

// A field of a CSV line, quoted when it holds the field separator, a quote or a line break.
std::string csvField(std::string_view text, char fieldSeparator) {
    if (text.find_first_of(std::string{fieldSeparator, '"', '\n', '\r'}) == std::string::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string label(int tag, lang::Language language) {
    return std::string(lang::tagged(tag, language)) + ": ";
}

} // namespace

std::string_view rasterName(EvRaster raster) {
    return raster == EvRaster::OneThird ? "1/3" : "1/2";
}

std::string problemMessage(const PanoramaPlan& plan, lang::Language language) {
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
    std::string text(apertureValueText(raster, index));
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

} // namespace

std::vector<std::string> adviceLines(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                     lang::Language language, char decimalSeparator) {
    if (plan.stopsToFit == 0)
        return {lang::tagged(lang::kPanoramaOnTheScale, language)};
    const std::string stops = std::to_string(plan.stopsToFit);
    std::vector<std::string> lines{lang::tagged(lang::kPanoramaShortenBy, language, {stops})};
    if (inputs.apertureIndex) {
        if (plan.apertureIndexToFit)
            lines.push_back(lang::tagged(
                lang::kPanoramaOpenAperture, language,
                {stops, apertureInResult(inputs.raster, *inputs.apertureIndex, decimalSeparator),
                 apertureInResult(inputs.raster, *plan.apertureIndexToFit, decimalSeparator)}));
        else
            lines.push_back(lang::tagged(lang::kPanoramaApertureRunsOut, language));
    }
    if (inputs.iso)
        lines.push_back(lang::tagged(lang::kPanoramaRaiseIso, language,
                                     {std::to_string(*inputs.iso), std::to_string(plan.isoToFit)}));
    return lines;
}

std::string peopleNumber(double value, char decimalSeparator) {
    return platform::fixedText(value, 4, decimalSeparator, platform::TrailingZeros::Dropped);
}

// The scale's texts (speeds, EV steps, the f-number in use) stay as the windows show them, with
// '.'; the computed numbers, the advice's f-numbers among them, take the separator.
std::string planText(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language, char decimalSeparator) {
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
    if (plan.problem != PlanProblem::None)
        return text + problemMessage(plan, language) + '\n';

    text += label(lang::kPanoramaExposures, language);
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        text += (i == 0 ? "" : "  ") + plan.exposures[i].text;
        if (plan.exposures[i].bulb)
            text += " B";
    }
    text += '\n';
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

std::string planJson(const PanoramaPlan& plan) {
    std::vector<std::string> exposures;
    std::vector<std::string> seconds;
    for (const PlannedExposure& exposure : plan.exposures) {
        exposures.push_back(platform::jsonString(exposure.text));
        seconds.push_back(platform::jsonNumber(exposure.seconds));
    }
    using platform::JsonObject;
    return JsonObject(JsonObject::Layout::MemberPerLine)
               .value("exposures", platform::jsonArray(exposures))
               .value("exposures_s", platform::jsonArray(seconds))
               .value("bulb_from",
                      plan.bulbFrom ? std::to_string(*plan.bulbFrom) : std::string("null"))
               .number("per_position_s", plan.perPositionSeconds)
               .number("total_s", plan.totalSeconds)
               .value("frames", std::to_string(plan.frames))
               .value("stops_to_fit", std::to_string(plan.stopsToFit))
               .text() +
           '\n';
}

std::string planCsv(const PanoramaPlan& plan, lang::Language language, char decimalSeparator) {
    const char field = decimalSeparator == ',' ? ';' : ',';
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
    // Seconds in full: a spreadsheet sums them again.
    const auto seconds = [decimalSeparator](double value) {
        return withSeparator(platform::shortestText(value), decimalSeparator);
    };
    std::string csv = line({lang::tagged(lang::kPanoramaPictureColumn, language),
                            lang::tagged(lang::kPanoramaExposureColumn, language),
                            lang::tagged(lang::kPanoramaSecondsColumn, language),
                            lang::tagged(lang::kPanoramaBulb, language)});
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        const PlannedExposure& exposure = plan.exposures[i];
        csv += line({std::to_string(i + 1), exposure.text, seconds(exposure.seconds),
                     exposure.bulb ? lang::tagged(lang::kPanoramaBulb, language) : std::string()});
    }
    csv += line({lang::tagged(lang::kPanoramaPerPosition, language) + " [s]", "",
                 seconds(plan.perPositionSeconds)});
    csv += line(
        {lang::tagged(lang::kPanoramaTotal, language) + " [s]", "", seconds(plan.totalSeconds)});
    csv += line({lang::tagged(lang::kPanoramaFrames, language), "", std::to_string(plan.frames)});
    csv += line({lang::tagged(lang::kPanoramaBackOnScale, language) + " [EV]", "",
                 std::to_string(plan.stopsToFit)});
    return csv;
}

} // namespace kestrova::bracketing
