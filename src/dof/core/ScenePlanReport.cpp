/*
 * Turns a scene plan's result, a solution, a focus stack or a problem, into the texts the planner
 * shows and exports: field texts for the window, plain-text reports, a copy text, JSON and CSV.
 * solutionTexts and shotTexts build the per-field strings, and the report writers pair them with
 * captions from the text table by position in kResultCaptions and kShotCaptions. Displayed numbers
 * use the style's decimal separator. JSON numbers go through the platform writer, and an infinite
 * far limit becomes null. Every writer reads one ScenePlanResult, and its optional solution, stack
 * and problem decide which sections appear.
 */
#include "dof/core/ScenePlanReport.h"

#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/ScenePlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonWriter.h"
#include "platform/core/NumberWriters.h"

#include <cmath>

namespace kestrova::dof {

namespace {

// The list's f-number without its "f/" prefix and with '.' kept, as JSON wants it: "f/5.6" becomes
// "5.6".
std::string listText(int position) {
    return fNumberName(position).substr(2);
}

// The window's captions carry mnemonic marks; a line of text reads them without.
std::string line(int captionTag, std::string_view value, lang::Language language) {
    // One report line: the caption with its mnemonic mark removed, ": ", the value and a newline.
    return lang::withoutMnemonic(lang::tagged(captionTag, language)) + ": " + std::string(value) +
           '\n';
}

// A distance as a JSON number; null for infinity.
std::string jsonDistance(std::optional<Real> value) {
    // An absent value means infinity and is written as null. A present value that is not finite
    // raises the overflow error, so no JSON ever carries an inf or nan text.
    if (!value)
        return platform::jsonNumber(std::nullopt);
    if (!std::isfinite(static_cast<double>(*value)))
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    return platform::jsonNumber(static_cast<double>(*value));
}

// The order here is the order of the nine texts solutionTexts returns. resultLines, solutionText
// and planCsv pair caption i with text i, so both lists must change together.
constexpr int kResultCaptions[] = {
    lang::kPlanFNumber,     lang::kPlanFocus,         lang::kPlanNearLimit,
    lang::kPlanFarLimit,    lang::kPlanTotal,         lang::kPlanHyperfocal,
    lang::kPlanDiffraction, lang::kPlanMagnification, lang::kPlanEffectiveFNumber};
// Columns in the order shotTexts fills each row: shot number, focus, near, far, step.
constexpr int kShotCaptions[] = {lang::kPlanShotNumberColumn, lang::kPlanShotFocusColumn,
                                 lang::kPlanShotNearColumn, lang::kPlanShotFarColumn,
                                 lang::kPlanStepColumn};

// The JSON key for the measuring origin; only Sensor gives "sensor".
std::string fromKey(DistanceFrom from) {
    return from == DistanceFrom::Sensor ? "sensor" : "lens";
}

std::string jsonReal(Real value) {
    return platform::jsonNumber(static_cast<double>(value));
}

// With no solution, every caption is still written with an empty value, so the copy text keeps the
// same lines whether or not a plan was made.
std::string resultLines(const std::optional<SolutionTexts>& texts, lang::Language language) {
    std::string text;
    for (std::size_t i = 0; i < std::size(kResultCaptions); ++i)
        text += line(kResultCaptions[i], texts ? (*texts)[i] : std::string(), language);
    return text;
}

} // namespace

namespace {
// The shot list with tabs: the column captions, then a row per shot.
std::string shotList(const ScenePlanResult& result, const ReportStyle& style) {
    // Appended piece by piece: GCC 12 at -O3 takes "\t" + std::string(...) for an overlapping
    // copy (-Wrestrict), which the warnings-as-errors build refuses.
    std::string text;
    // A tab goes between captions, not before the first one.
    for (std::size_t i = 0; i < std::size(kShotCaptions); ++i)
        text.append(i == 0 ? "" : "\t").append(lang::tagged(kShotCaptions[i], style.language));
    text += '\n';
    // Reads result.stack without checking it; the callers of shotList only reach here when a stack
    // is present.
    for (const ShotTexts& row : shotTexts(*result.stack, result.unit, style)) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text.append(i == 0 ? "" : "\t").append(row[i]);
        text += '\n';
    }
    return text;
}
} // namespace

// Maps each problem to its text tag. Only the two near-limit problems carry an argument, the bound
// the near limit had to pass, so they return from inside the switch.
std::string planProblemText(PlanProblem problem, const ScenePlanResult& result,
                            const ReportStyle& style) {
    // Every enumerator is handled below, so this zero only survives a value outside the enum.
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
    case PlanProblem::NearBelowFourFocalLengths: {
        // The focal length (or four of them) in the user's unit.
        const Real millimetres = shortestDistance(result.from, Real(result.focalLength));
        // Millimetres become metres for Metres and feet for both feet units, the lengths PlanLens
        // distances are typed in. For a 50 mm lens measured from the sensor, the bound is 200 mm,
        // shown as 0.2 m.
        const Real distance = result.unit == units::Unit::Metres
                                  ? millimetres / 1000
                                  : millimetres * units::kFeetPerMillimetre;
        return lang::tagged(
            problem == PlanProblem::NearNotBeyondFocalLength ? lang::kPlanNearNotBeyondFocalLength
                                                             : lang::kPlanNearTooCloseFromSensor,
            style.language, {units::distanceText(distance, result.unit, style.decimalSeparator)});
    }
    case PlanProblem::OverlapOutOfRange:
        tag = lang::kPlanOverlapOutOfRange;
        break;
    case PlanProblem::TooManyShots:
        tag = lang::kPlanTooManyShots;
        break;
    }
    return lang::tagged(tag, style.language);
}

// fNumberText's text can end in padding spaces, which are trimmed before "f/" is prefixed. The
// position is expected to be one of the list's, 1 to 40.
std::string fNumberName(int position) {
    std::string text(*fNumberText(position));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return "f/" + text;
}

// Only the number's '.' can change, since the "f/" prefix holds none.
std::string fNumberName(int position, char decimalSeparator) {
    std::string text = fNumberName(position);
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

std::string noFNumberText(Real exactFNumber, lang::Language language, char decimalSeparator) {
    // To a tenth, with its decimal always written: f/128.0, not f/128.
    // Rounded through a whole number only where one holds it; beyond, tenths do not matter.
    const double exact = static_cast<double>(exactFNumber);
    // Worked example: N* = 128.04 gives llround(1280.4) = 1280, then 128.0, which generalText may
    // write as "128", and the line below appends the separator and 0.
    const Real rounded =
        std::fabs(exact) < 1e15 ? static_cast<Real>(std::llround(exact * 10)) / 10 : exactFNumber;
    std::string number = generalText(rounded, decimalSeparator);
    // A number in exponent form gets no ".0" added.
    if (number.find(decimalSeparator) == std::string::npos && number.find('E') == std::string::npos)
        number += std::string(1, decimalSeparator) + "0";
    return lang::tagged(lang::kPlanNoFNumber, language, {number});
}

// Judges the effective f-number N * (1 + m) against the circle of confusion, then appends either
// the largest unflagged list f-number at this magnification or, when diffractionLimit finds none,
// the note that diffraction shows everywhere.
std::string diffractionNote(int position, Real cocMillimetres, lang::Language language,
                            char decimalSeparator, Real magnification) {
    const bool flagged =
        diffractionFlagged(effectiveFNumber(fNumberValue(position), magnification), cocMillimetres);
    // List names with the user's separator and without "f/", to fit inside the tagged sentences.
    const auto number = [decimalSeparator](int listed) {
        return fNumberName(listed, decimalSeparator).substr(2);
    };
    std::string text =
        lang::tagged(flagged ? lang::kPlanDiffractionVisible : lang::kPlanDiffractionNone, language,
                     {number(position)});
    if (const auto limit = diffractionLimit(cocMillimetres, magnification))
        return text + lang::tagged(lang::kPlanDiffractionLimit, language, {number(*limit)});
    return text + lang::tagged(lang::kPlanDiffractionEverywhere, language);
}

std::string infinityText(lang::Language language) {
    return lang::tagged(lang::kPlanInfinity, language);
}

// Written as 1 over m to one decimal: m = 0.25 gives "1:4.0".
std::string magnificationText(Real magnification, char decimalSeparator) {
    return "1:" + platform::fixedText(static_cast<double>(1 / magnification), 1, decimalSeparator);
}

// One decimal with trailing zeros dropped: f/5.6 at m = 0.25 gives 7.0, shown without its zero.
std::string effectiveFNumberText(Real effectiveFNumber, char decimalSeparator) {
    return "f/" + platform::fixedText(static_cast<double>(effectiveFNumber), 1, decimalSeparator,
                                      platform::TrailingZeros::Dropped);
}

// An en dash stands for no step: the first shot of a stack, or a shot outside one. Steps are
// millimetres to two decimals in every unit.
std::string stepText(std::optional<Real> stepMillimetres, char decimalSeparator) {
    if (!stepMillimetres)
        return "\u2013";
    return platform::fixedText(static_cast<double>(*stepMillimetres), 2, decimalSeparator,
                               platform::TrailingZeros::Dropped);
}

// The chosen origin as the caption of its radio choice, without the mnemonic mark.
std::string distanceFromText(DistanceFrom from, lang::Language language) {
    return lang::withoutMnemonic(lang::tagged(
        from == DistanceFrom::Sensor ? lang::kPlanFromSensor : lang::kPlanFromLens, language));
}

std::string formulaLine(lang::Language language) {
    return lang::tagged(lang::kPlanFormulaLine, language);
}

// None is the far limit at infinity and is written as the infinity word.
std::string planDistanceText(std::optional<Real> distance, units::Unit unit,
                             const ReportStyle& style) {
    return distance ? units::distanceText(*distance, unit, style.decimalSeparator)
                    : infinityText(style.language);
}

// Nine texts in kResultCaptions order. When N* lies beyond f/90, the f-number field explains that
// instead of naming one. The total depth exists only with a finite far limit. The diffraction note
// is judged at shownPosition, f/90 when no list f-number suffices, since those are the figures
// shown.
SolutionTexts solutionTexts(const Solution& solution, const ScenePlanResult& result,
                            const ReportStyle& style) {
    const Shot& shot = solution.shot;
    const auto distance = [&](std::optional<Real> value) {
        return planDistanceText(value, result.unit, style);
    };
    return {solution.fNumberPosition
                ? fNumberName(*solution.fNumberPosition, style.decimalSeparator)
                : noFNumberText(solution.exactFNumber, style.language, style.decimalSeparator),
            distance(shot.focus.shown),
            distance(shot.nearLimit),
            distance(shot.farLimit),
            distance(shot.farLimit ? std::optional<Real>(*shot.farLimit - shot.nearLimit)
                                   : std::nullopt),
            distance(solution.hyperfocal),
            diffractionNote(solution.shownPosition, result.cocMillimetres, style.language,
                            style.decimalSeparator, shot.magnification),
            magnificationText(shot.magnification, style.decimalSeparator),
            effectiveFNumberText(solution.effectiveFNumber, style.decimalSeparator)};
}

// One row per shot, numbered from 1, with columns in kShotCaptions order.
std::vector<ShotTexts> shotTexts(const Stack& stack, units::Unit unit, const ReportStyle& style) {
    std::vector<ShotTexts> rows;
    for (std::size_t i = 0; i < stack.shots.size(); ++i) {
        const Shot& shot = stack.shots[i];
        rows.push_back({std::to_string(i + 1), planDistanceText(shot.focus.shown, unit, style),
                        planDistanceText(shot.nearLimit, unit, style),
                        planDistanceText(shot.farLimit, unit, style),
                        stepText(shot.stepMillimetres, style.decimalSeparator)});
    }
    return rows;
}

// Empty when there is no solution. The "distances from" line goes in just before the magnification
// caption, so it heads the close-range lines.
std::string solutionText(const ScenePlanResult& result, const ReportStyle& style) {
    if (!result.solution)
        return {};
    // The seven fields of the depth of field, then the close-range lines: where the distances
    // are measured from, magnification and effective f-number.
    const SolutionTexts texts = solutionTexts(*result.solution, result, style);
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (kResultCaptions[i] == lang::kPlanMagnification)
            text += line(lang::kPlanDistancesFrom, distanceFromText(result.from, style.language),
                         style.language);
        text += line(kResultCaptions[i], texts[i], style.language);
    }
    return text + formulaLine(style.language) + '\n';
}

// Empty without a stack. Header lines are followed by the tabbed shot list and the formula line.
std::string stackText(const ScenePlanResult& result, const ReportStyle& style) {
    if (!result.stack)
        return {};
    const Stack& stack = *result.stack;
    std::string text =
        line(lang::kPlanStackFNumber, fNumberName(stack.fNumberPosition, style.decimalSeparator),
             style.language) +
        line(lang::kPlanShots, std::to_string(stack.shots.size()), style.language) +
        line(lang::kPlanDistancesFrom, distanceFromText(result.from, style.language),
             style.language) +
        line(lang::kPlanMagnification,
             magnificationText(stack.magnification, style.decimalSeparator), style.language) +
        line(lang::kPlanEffectiveFNumber,
             effectiveFNumberText(stack.effectiveFNumber, style.decimalSeparator), style.language);
    return text + shotList(result, style) + formulaLine(style.language) + '\n';
}

// The inputs are copied as the user typed them. The result lines always appear, empty without a
// solution. The stack section appears only when it holds shots, and any problem comes last.
std::string copyText(const SceneInputTexts& inputs, const ScenePlanResult& result,
                     const ReportStyle& style) {
    const lang::Language language = style.language;
    std::string text = line(lang::kPlanFocalLength, inputs.focalLength, language) +
                       line(lang::kPlanCoc, inputs.coc, language) +
                       line(lang::kPlanNear, inputs.near, language) +
                       line(lang::kPlanFar, inputs.far, language) +
                       line(lang::kPlanDistancesFrom, inputs.from, language) + '\n';
    text += resultLines(result.solution ? std::optional<SolutionTexts>(
                                              solutionTexts(*result.solution, result, style))
                                        : std::nullopt,
                        language);
    text += formulaLine(language) + '\n';
    if (result.stack && !result.stack->shots.empty())
        text += '\n' +
                line(lang::kPlanStackFNumber,
                     fNumberName(result.stack->fNumberPosition, style.decimalSeparator), language) +
                line(lang::kPlanShots, std::to_string(result.stack->shots.size()), language) +
                shotList(result, style);
    if (result.problem)
        text += '\n' + planProblemText(*result.problem, result, style) + '\n';
    return text;
}

namespace {

// The return after the switch covers a value outside the enum.
std::string_view unitKey(units::Unit unit) {
    switch (unit) {
    case units::Unit::Metres:
        return "m";
    case units::Unit::Feet:
        return "ft";
    case units::Unit::FeetAndInches:
        return "ft-in";
    }
    return "m";
}

// The f-number is a JSON string of the list text, or null when N* lies beyond the list.
// diffraction_limit is null when even f/1.0 is flagged. Distances go through jsonDistance, so an
// infinite far limit is null.
void solutionMembers(platform::JsonObject& json, const ScenePlanResult& result) {
    const Solution& s = *result.solution;
    const auto limit = s.diffractionLimitPosition;
    json.value("f_number", s.fNumberPosition ? platform::jsonString(listText(*s.fNumberPosition))
                                             : std::string("null"))
        .value("focus", jsonDistance(s.shot.focus.shown))
        .value("near", jsonDistance(s.shot.nearLimit))
        .value("far", jsonDistance(s.shot.farLimit))
        .value("hyperfocal", jsonDistance(s.hyperfocal))
        .boolean("covered", s.covered)
        .boolean("diffraction", s.diffraction)
        .value("diffraction_limit",
               limit ? platform::jsonString(listText(*limit)) : std::string("null"))
        .string("from", fromKey(result.from))
        .value("magnification", jsonReal(s.shot.magnification))
        .value("effective_f_number", jsonReal(s.effectiveFNumber));
}

// Each shot becomes its own JSON object. step_mm is null for the first shot. overlap is written
// here as the share (0 to 0.5), while inputJson writes it in percent.
void stackMembers(platform::JsonObject& json, const ScenePlanResult& result) {
    const Stack& stack = *result.stack;
    std::vector<std::string> shots;
    for (const Shot& shot : stack.shots)
        shots.push_back(platform::JsonObject()
                            .value("focus", jsonDistance(shot.focus.shown))
                            .value("near", jsonDistance(shot.nearLimit))
                            .value("far", jsonDistance(shot.farLimit))
                            .number("step_mm", shot.stepMillimetres
                                                   ? std::optional<double>(
                                                         static_cast<double>(*shot.stepMillimetres))
                                                   : std::nullopt)
                            .value("magnification", jsonReal(shot.magnification))
                            .text());
    // Whether a stack exists is for the caller to check: stackMembers reads result.stack without
    // checking it.
    json.string("f_number", listText(stack.fNumberPosition))
        .value("shots", platform::jsonArray(shots))
        .string("from", fromKey(result.from))
        .value("overlap", jsonReal(result.overlap))
        .value("magnification", jsonReal(stack.magnification))
        .value("effective_f_number", jsonReal(stack.effectiveFNumber));
}

} // namespace

// The circle of confusion is written in micrometres (0.03 mm becomes 30). The stack inputs appear
// only with a stack, and overlap is in percent: 0.25 becomes 25.
std::string inputJson(const ScenePlanResult& result) {
    platform::JsonObject json;
    json.number("focal_length", result.focalLength)
        .number("coc", static_cast<double>(result.cocMillimetres * 1000))
        .value("near", jsonDistance(result.near))
        .value("far", jsonDistance(result.far))
        .string("unit", unitKey(result.unit))
        .string("from", fromKey(result.from));
    if (result.stack)
        json.string("f_number", listText(result.stack->fNumberPosition))
            .number("overlap", static_cast<double>(result.overlap * 100));
    return json.text();
}

std::string solutionJson(const ScenePlanResult& result) {
    platform::JsonObject json;
    json.value("input", inputJson(result));
    solutionMembers(json, result);
    return json.text();
}

std::string stackJson(const ScenePlanResult& result) {
    platform::JsonObject json;
    json.value("input", inputJson(result));
    stackMembers(json, result);
    return json.text();
}

// Without a solution, a stack is reported as the top-level object, and with neither the result is
// empty. Otherwise the solution is top level and any stack nests under "stack". Both forms end in
// a newline.
std::string planJson(const ScenePlanResult& result) {
    if (!result.solution)
        return result.stack ? stackJson(result) + '\n' : std::string();
    platform::JsonObject json;
    json.value("input", inputJson(result));
    solutionMembers(json, result);
    if (result.stack) {
        platform::JsonObject stack;
        stackMembers(stack, result);
        json.value("stack", stack.text());
    }
    return json.text() + '\n';
}

std::string planCsv(const SceneInputTexts& inputs, const ScenePlanResult& result,
                    const ReportStyle& style) {
    // With a decimal comma, fields are split by ';', so that a value such as 5,6 stays one field.
    const char field = style.decimalSeparator == ',' ? ';' : ',';
    // A field is quoted only when it holds the separator, a quote or a line break, and inner
    // quotes are doubled: a"b becomes "a""b".
    const auto csvField = [field](std::string_view text) {
        if (text.find_first_of(std::string{field, '"', '\n', '\r'}) == std::string::npos)
            return std::string(text);
        std::string quoted = "\"";
        for (const char c : text) {
            if (c == '"')
                quoted += '"';
            quoted += c;
        }
        return quoted + '"';
    };
    const auto row = [&](const std::vector<std::string>& fields) {
        std::string text;
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i == 0 ? "" : std::string(1, field)) + csvField(fields[i]);
        // Rows end in CR LF, as CSV readers expect.
        return text + "\r\n";
    };
    const lang::Language language = style.language;
    const auto caption = [language](int tag) {
        return lang::withoutMnemonic(lang::tagged(tag, language));
    };

    // The input block, then an empty line before the results.
    std::string csv = row({caption(lang::kPlanFocalLength), inputs.focalLength}) +
                      row({caption(lang::kPlanCoc), inputs.coc}) +
                      row({caption(lang::kPlanNear), inputs.near}) +
                      row({caption(lang::kPlanFar), inputs.far}) +
                      row({caption(lang::kPlanDistancesFrom), inputs.from}) + "\r\n";
    if (result.solution) {
        const SolutionTexts texts = solutionTexts(*result.solution, result, style);
        for (std::size_t i = 0; i < texts.size(); ++i)
            csv += row({caption(kResultCaptions[i]), texts[i]});
        csv += row({formulaLine(language)});
    }
    if (result.stack) {
        // The stack section repeats the shot-list captions as a CSV row, then one row per shot.
        csv += "\r\n" +
               row({caption(lang::kPlanStackFNumber), fNumberName(result.stack->fNumberPosition)}) +
               row({caption(lang::kPlanShots), std::to_string(result.stack->shots.size())});
        std::vector<std::string> captions;
        for (const int tag : kShotCaptions)
            captions.push_back(caption(tag));
        csv += row(captions);
        for (const ShotTexts& shot : shotTexts(*result.stack, result.unit, style))
            csv += row({shot.begin(), shot.end()});
    }
    // A problem ends the file as a one-field row.
    if (result.problem)
        csv += "\r\n" + row({planProblemText(*result.problem, result, style)});
    return csv;
}

// Echoes a typed distance with its unit. Text that does not parse, or parses to a non-finite
// number, comes back unchanged. Feet-and-inches is reformatted by the unit code. For metres and
// feet the typed digits are kept, trimmed of spaces and tabs, so no precision is lost: " 2.50 " in
// metres gives "2.50 m".
std::string typedDistanceText(std::string_view typed, units::Unit unit, char decimalSeparator) {
    const auto distance = units::parseDistance(typed, unit);
    if (!distance || !std::isfinite(static_cast<double>(*distance)))
        return std::string(typed);
    if (unit == units::Unit::FeetAndInches)
        return units::distanceText(*distance, unit, decimalSeparator);
    // The number as typed, so that no digit of it is lost, and its unit.
    std::string number(typed);
    while (!number.empty() && (number.back() == ' ' || number.back() == '\t'))
        number.pop_back();
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t'))
        number.erase(0, 1);
    return number + (unit == units::Unit::Metres ? " m" : " ft");
}

} // namespace kestrova::dof
