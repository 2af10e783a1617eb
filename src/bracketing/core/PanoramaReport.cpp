#include "bracketing/core/PanoramaReport.h"

#include "lang/core/OwnTexts.h"
#include "lang/core/TextTable.h"
#include "platform/core/Errors.h"

#include <charconv>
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
    return plannerText(tag, language) + ": ";
}

} // namespace

std::string plannerText(int tag, lang::Language language,
                        std::initializer_list<std::string_view> arguments) {
    const std::string_view pattern = lang::textForTag(tag, language.offset);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto number = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && number < arguments.size()) {
            text += arguments.begin()[number];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string_view rasterName(EvRaster raster) {
    return raster == EvRaster::OneThird ? "1/3" : "1/2";
}

std::string problemMessage(const PanoramaPlan& plan, lang::Language language) {
    switch (plan.problem) {
    case PlanProblem::None:
        return {};
    case PlanProblem::PositionsOutOfRange:
        return plannerText(kTagPositionsOutOfRange, language);
    case PlanProblem::IntervalOutOfRange:
        return plannerText(kTagIntervalOutOfRange, language);
    case PlanProblem::MoveOutOfRange:
        return plannerText(kTagMoveOutOfRange, language);
    case PlanProblem::IsoOutOfRange:
        return plannerText(kTagIsoOutOfRange, language);
    case PlanProblem::PictureLongerThanADay:
        return plannerText(kTagLongerThanADay, language, {numberText(plan.longestSeconds)});
    }
    return {};
}

std::vector<std::string> adviceLines(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                     lang::Language language) {
    if (plan.stopsToFit == 0)
        return {plannerText(kTagOnTheScale, language)};
    const std::string stops = std::to_string(plan.stopsToFit);
    std::vector<std::string> lines{plannerText(kTagShortenBy, language, {stops})};
    if (inputs.apertureIndex) {
        if (plan.apertureIndexToFit)
            lines.push_back(
                plannerText(kTagOpenAperture, language,
                            {stops, apertureValueText(inputs.raster, *inputs.apertureIndex),
                             apertureValueText(inputs.raster, *plan.apertureIndexToFit)}));
        else
            lines.push_back(plannerText(kTagApertureRunsOut, language));
    }
    if (inputs.iso)
        lines.push_back(plannerText(kTagRaiseIso, language,
                                    {std::to_string(*inputs.iso), std::to_string(plan.isoToFit)}));
    return lines;
}

std::string peopleNumber(double value, char decimalSeparator) {
    char buffer[48];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (!std::isfinite(value) || error != std::errc())
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    std::string text(buffer, end);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return withSeparator(text, decimalSeparator);
}

// The scale's texts (speeds, EV steps, f-numbers) stay as the windows show them, with '.';
// only the computed numbers take the separator.
std::string planText(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language, char decimalSeparator) {
    std::string text = plannerText(kTagPlanTitle, language) + '\n';
    text += label(kTagRaster, language) + std::string(rasterName(inputs.raster)) + " EV\n";
    text += label(kTagShutter, language) +
            exposureText(inputs.raster, inputs.selectedShutterIndex) + '\n';
    text += label(kTagEvStep, language) +
            std::string(evStepText(inputs.raster, inputs.evStepPosition).substr(2)) + '\n';
    text +=
        label(kTagPictures, language) + std::to_string(2 * inputs.pictureCountPosition + 1) + '\n';
    text += label(kTagPositions, language) + std::to_string(inputs.positions) + '\n';
    text += label(kTagInterval, language) + peopleNumber(inputs.intervalSeconds, decimalSeparator) +
            '\n';
    text += label(kTagMove, language) + peopleNumber(inputs.moveSeconds, decimalSeparator) + '\n';
    if (inputs.apertureIndex)
        text += label(kTagAperture, language) + "f/" +
                std::string(apertureValueText(inputs.raster, *inputs.apertureIndex)) + '\n';
    if (inputs.iso)
        text += label(kTagIso, language) + std::to_string(*inputs.iso) + '\n';
    if (plan.problem != PlanProblem::None)
        return text + problemMessage(plan, language) + '\n';

    text += label(kTagExposures, language);
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        text += (i == 0 ? "" : "  ") + plan.exposures[i].text;
        if (plan.exposures[i].bulb)
            text += " B";
    }
    text += '\n';
    text += label(kTagPerPosition, language) + clockText(plan.perPositionSeconds) + " (" +
            peopleNumber(plan.perPositionSeconds, decimalSeparator) + " s)\n";
    text += label(kTagTotal, language) + clockText(plan.totalSeconds) + " (" +
            peopleNumber(plan.totalSeconds, decimalSeparator) + " s)\n";
    text += label(kTagFrames, language) + std::to_string(plan.frames) + '\n';
    text += label(kTagBackOnScale, language);
    const std::vector<std::string> advice = adviceLines(inputs, plan, language);
    for (std::size_t i = 0; i < advice.size(); ++i)
        text += (i == 0 ? "" : "\n  ") + advice[i];
    return text + '\n';
}

std::string planJson(const PanoramaPlan& plan) {
    std::string exposures;
    std::string seconds;
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        const std::string comma = i == 0 ? "" : ", ";
        exposures += comma + '"';
        for (char c : plan.exposures[i].text) {
            if (c == '"' || c == '\\')
                exposures += '\\';
            exposures += c;
        }
        exposures += '"';
        seconds += comma + numberText(plan.exposures[i].seconds);
    }
    return "{\n"
           "  \"exposures\": [" +
           exposures +
           "],\n"
           "  \"exposures_s\": [" +
           seconds +
           "],\n"
           "  \"bulb_from\": " +
           (plan.bulbFrom ? std::to_string(*plan.bulbFrom) : std::string("null")) +
           ",\n"
           "  \"per_position_s\": " +
           numberText(plan.perPositionSeconds) +
           ",\n"
           "  \"total_s\": " +
           numberText(plan.totalSeconds) +
           ",\n"
           "  \"frames\": " +
           std::to_string(plan.frames) +
           ",\n"
           "  \"stops_to_fit\": " +
           std::to_string(plan.stopsToFit) + "\n}\n";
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
        return withSeparator(numberText(value), decimalSeparator);
    };
    std::string csv =
        line({plannerText(kTagPictureColumn, language), plannerText(kTagExposureColumn, language),
              plannerText(kTagSecondsColumn, language), plannerText(kTagBulb, language)});
    for (std::size_t i = 0; i < plan.exposures.size(); ++i) {
        const PlannedExposure& exposure = plan.exposures[i];
        csv += line({std::to_string(i + 1), exposure.text, seconds(exposure.seconds),
                     exposure.bulb ? plannerText(kTagBulb, language) : std::string()});
    }
    csv += line(
        {plannerText(kTagPerPosition, language) + " [s]", "", seconds(plan.perPositionSeconds)});
    csv += line({plannerText(kTagTotal, language) + " [s]", "", seconds(plan.totalSeconds)});
    csv += line({plannerText(kTagFrames, language), "", std::to_string(plan.frames)});
    csv += line(
        {plannerText(kTagBackOnScale, language) + " [EV]", "", std::to_string(plan.stopsToFit)});
    return csv;
}

} // namespace kestrova::bracketing
