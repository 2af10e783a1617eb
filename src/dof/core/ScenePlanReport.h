#pragma once
// The scene plan in words: the result fields, the shot list, the problem messages, the text a
// user copies and kestrova-calc prints, and the JSON for scripts, in the language given. The
// window's Copy and kestrova-calc's solve and stack share it, as the panorama planner's window
// and command share PanoramaReport; the computation stays in ScenePlan. The texts come from
// the text table (lang/core/ScenePlannerTags.h), distances from units/core/Unit.

#include "dof/core/ScenePlan.h"
#include "lang/core/Language.h"
#include "units/core/Unit.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::dof {

// The planner's last answer, as a value: the window keeps it and writes it again in another
// language without a new click. A problem may stand beside a solution (a stack refused after
// a plan was made); a solution without one of the list's f-numbers comes with its stack.
struct ScenePlanResult {
    units::Unit unit = units::Unit::Metres; // the unit the distances are in and shown in
    Real cocMillimetres = 0;
    std::optional<Solution> solution;
    std::optional<Stack> stack;
    std::optional<PlanProblem> problem;
};

// How a report is written: the language of its words and the decimal separator of its
// numbers.
struct ReportStyle {
    lang::Language language;
    char decimalSeparator = '.';
};

// Why a plan cannot be made, in the language.
std::string planProblemText(PlanProblem problem, lang::Language language);

// The f-number as photographers write it ("f/5.6"), the note when no list f-number suffices
// ("none up to f/90 (needed: f/128.0) - focus stack"), the diffraction note ("none at f/4;
// largest f-number without: f/20") and the word for a limit at infinity.
std::string fNumberName(int position);
std::string noFNumberText(Real exactFNumber, lang::Language language, char decimalSeparator);
std::string diffractionNote(int position, Real cocMillimetres, lang::Language language);
std::string infinityText(lang::Language language);

// A distance of the plan in its unit, or the word for infinity.
std::string planDistanceText(std::optional<Real> distance, units::Unit unit,
                             const ReportStyle& style);

// The seven result fields of a solution: f-number, focus, near limit, far limit, total depth,
// hyperfocal distance, diffraction.
using SolutionTexts = std::array<std::string, 7>;
SolutionTexts solutionTexts(const Solution& solution, const ScenePlanResult& result,
                            const ReportStyle& style);

// The shot list's rows: number, focus, near limit, far limit.
using ShotTexts = std::array<std::string, 4>;
std::vector<ShotTexts> shotTexts(const Stack& stack, units::Unit unit, const ReportStyle& style);

// The inputs as typed, for the copied text.
struct SceneInputTexts {
    std::string focalLength;
    std::string coc;
    std::string near;
    std::string far; // the typed far limit, or the word for infinity when it is chosen
};

// kestrova-calc's text output of solve ("F-number: f/4" ... one line per result field) and of
// stack (the stack's f-number, the number of shots, the list with tabs).
std::string solutionText(const ScenePlanResult& result, const ReportStyle& style);
std::string stackText(const ScenePlanResult& result, const ReportStyle& style);

// What the window's Copy puts on the clipboard: the inputs, the result fields (empty without a
// solution), the stack when there is one and the message when there is a problem.
std::string copyText(const SceneInputTexts& inputs, const ScenePlanResult& result,
                     const ReportStyle& style);

// The JSON of solve and stack for scripts: distances in the unit's length, null for infinity,
// f-numbers as the list writes them. Throws FloatingPointError for a distance beyond the range
// of a double, which has no JSON number (null would say infinity).
std::string solutionJson(const Solution& solution);
std::string stackJson(const Stack& stack);

} // namespace kestrova::dof
