#include "dof/core/ScenePlanReport.h"

#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/ScenePlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonWriter.h"

#include <cmath>

namespace kestrova::dof {

namespace {

std::string listText(int position) {
    return fNumberName(position).substr(2);
}

std::string line(int captionTag, std::string_view value, lang::Language language) {
    return lang::tagged(captionTag, language) + ": " + std::string(value) + '\n';
}

// A distance as a JSON number; null for infinity.
std::string jsonDistance(std::optional<Real> value) {
    if (!value)
        return platform::jsonNumber(std::nullopt);
    if (!std::isfinite(static_cast<double>(*value)))
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    return platform::jsonNumber(static_cast<double>(*value));
}

constexpr int kResultCaptions[] = {lang::kPlanFNumber,    lang::kPlanFocus, lang::kPlanNearLimit,
                                   lang::kPlanFarLimit,   lang::kPlanTotal, lang::kPlanHyperfocal,
                                   lang::kPlanDiffraction};
constexpr int kShotCaptions[] = {lang::kPlanShotNumberColumn, lang::kPlanShotFocusColumn,
                                 lang::kPlanShotNearColumn, lang::kPlanShotFarColumn};

std::string resultLines(const std::optional<SolutionTexts>& texts, lang::Language language) {
    std::string text;
    for (std::size_t i = 0; i < std::size(kResultCaptions); ++i)
        text += line(kResultCaptions[i], texts ? (*texts)[i] : std::string(), language);
    return text;
}

} // namespace

std::string planProblemText(PlanProblem problem, lang::Language language) {
    int tag = 0;
    switch (problem) {
    case PlanProblem::FocalLengthNoNumber:
        tag = lang::kPlanFocalLengthNoNumber;
        break;
    case PlanProblem::CocNoNumber:
        tag = lang::kPlanCocNoNumber;
        break;
    case PlanProblem::NearNoNumber:
        tag = lang::kPlanNearNoNumber;
        break;
    case PlanProblem::FarNoNumber:
        tag = lang::kPlanFarNoNumber;
        break;
    case PlanProblem::FocalLengthNotAboveZero:
        tag = lang::kPlanFocalLengthNotAboveZero;
        break;
    case PlanProblem::CocNotAboveZero:
        tag = lang::kPlanCocNotAboveZero;
        break;
    case PlanProblem::NearNotAboveZero:
        tag = lang::kPlanNearNotAboveZero;
        break;
    case PlanProblem::FarNotBeyondNear:
        tag = lang::kPlanFarNotBeyondNear;
        break;
    case PlanProblem::NearNotBeyondFocalLength:
        tag = lang::kPlanNearNotBeyondFocalLength;
        break;
    case PlanProblem::TooManyShots:
        tag = lang::kPlanTooManyShots;
        break;
    }
    return lang::tagged(tag, language);
}

std::string fNumberName(int position) {
    std::string text(*fNumberText(position));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return "f/" + text;
}

std::string noFNumberText(Real exactFNumber, lang::Language language, char decimalSeparator) {
    // To a tenth, with its decimal always written: f/128.0, not f/128.
    const Real tenths = static_cast<Real>(std::llround(static_cast<double>(exactFNumber) * 10));
    std::string number = generalText(tenths / 10, decimalSeparator);
    if (number.find(decimalSeparator) == std::string::npos && number.find('E') == std::string::npos)
        number += std::string(1, decimalSeparator) + "0";
    return lang::tagged(lang::kPlanNoFNumber, language, {number});
}

std::string diffractionNote(int position, Real cocMillimetres, lang::Language language) {
    const bool flagged = diffractionFlagged(fNumberValue(position), cocMillimetres);
    std::string text =
        lang::tagged(flagged ? lang::kPlanDiffractionVisible : lang::kPlanDiffractionNone, language,
                     {listText(position)});
    if (const auto limit = diffractionLimit(cocMillimetres))
        return text + lang::tagged(lang::kPlanDiffractionLimit, language, {listText(*limit)});
    return text + lang::tagged(lang::kPlanDiffractionEverywhere, language);
}

std::string infinityText(lang::Language language) {
    return lang::tagged(lang::kPlanInfinity, language);
}

std::string planDistanceText(std::optional<Real> distance, units::Unit unit,
                             const ReportStyle& style) {
    return distance ? units::distanceText(*distance, unit, style.decimalSeparator)
                    : infinityText(style.language);
}

SolutionTexts solutionTexts(const Solution& solution, const ScenePlanResult& result,
                            const ReportStyle& style) {
    const Shot& shot = solution.shot;
    const auto distance = [&](std::optional<Real> value) {
        return planDistanceText(value, result.unit, style);
    };
    return {solution.fNumberPosition
                ? fNumberName(*solution.fNumberPosition)
                : noFNumberText(solution.exactFNumber, style.language, style.decimalSeparator),
            distance(shot.focus.shown),
            distance(shot.nearLimit),
            distance(shot.farLimit),
            distance(shot.farLimit ? std::optional<Real>(*shot.farLimit - shot.nearLimit)
                                   : std::nullopt),
            distance(solution.hyperfocal),
            diffractionNote(solution.shownPosition, result.cocMillimetres, style.language)};
}

std::vector<ShotTexts> shotTexts(const Stack& stack, units::Unit unit, const ReportStyle& style) {
    std::vector<ShotTexts> rows;
    for (std::size_t i = 0; i < stack.shots.size(); ++i) {
        const Shot& shot = stack.shots[i];
        rows.push_back({std::to_string(i + 1), planDistanceText(shot.focus.shown, unit, style),
                        planDistanceText(shot.nearLimit, unit, style),
                        planDistanceText(shot.farLimit, unit, style)});
    }
    return rows;
}

std::string solutionText(const ScenePlanResult& result, const ReportStyle& style) {
    if (!result.solution)
        return {};
    return resultLines(solutionTexts(*result.solution, result, style), style.language);
}

std::string stackText(const ScenePlanResult& result, const ReportStyle& style) {
    if (!result.stack)
        return {};
    const Stack& stack = *result.stack;
    std::string text =
        line(lang::kPlanStackFNumber, fNumberName(stack.fNumberPosition), style.language) +
        line(lang::kPlanShots, std::to_string(stack.shots.size()), style.language);
    for (std::size_t i = 0; i < std::size(kShotCaptions); ++i)
        text += (i == 0 ? "" : "\t") + lang::tagged(kShotCaptions[i], style.language);
    text += '\n';
    for (const ShotTexts& row : shotTexts(stack, result.unit, style))
        text += row[0] + '\t' + row[1] + '\t' + row[2] + '\t' + row[3] + '\n';
    return text;
}

std::string copyText(const SceneInputTexts& inputs, const ScenePlanResult& result,
                     const ReportStyle& style) {
    const lang::Language language = style.language;
    std::string text = line(lang::kPlanFocalLength, inputs.focalLength, language) +
                       line(lang::kPlanCoc, inputs.coc, language) +
                       line(lang::kPlanNear, inputs.near, language) +
                       line(lang::kPlanFar, inputs.far, language) + '\n';
    text += resultLines(result.solution ? std::optional<SolutionTexts>(
                                              solutionTexts(*result.solution, result, style))
                                        : std::nullopt,
                        language);
    if (result.stack && !result.stack->shots.empty())
        text += '\n' + stackText(result, style);
    if (result.problem)
        text += '\n' + planProblemText(*result.problem, language) + '\n';
    return text;
}

std::string solutionJson(const Solution& s) {
    const auto limit = s.diffractionLimitPosition;
    return platform::JsonObject()
        .value("f_number", s.fNumberPosition ? platform::jsonString(listText(*s.fNumberPosition))
                                             : std::string("null"))
        .value("focus", jsonDistance(s.shot.focus.shown))
        .value("near", jsonDistance(s.shot.nearLimit))
        .value("far", jsonDistance(s.shot.farLimit))
        .value("hyperfocal", jsonDistance(s.hyperfocal))
        .boolean("covered", s.covered)
        .boolean("diffraction", s.diffraction)
        .value("diffraction_limit",
               limit ? platform::jsonString(listText(*limit)) : std::string("null"))
        .text();
}

std::string stackJson(const Stack& stack) {
    std::vector<std::string> shots;
    for (const Shot& shot : stack.shots)
        shots.push_back(platform::JsonObject()
                            .value("focus", jsonDistance(shot.focus.shown))
                            .value("near", jsonDistance(shot.nearLimit))
                            .value("far", jsonDistance(shot.farLimit))
                            .text());
    return platform::JsonObject()
        .string("f_number", listText(stack.fNumberPosition))
        .value("shots", platform::jsonArray(shots))
        .text();
}

} // namespace kestrova::dof
