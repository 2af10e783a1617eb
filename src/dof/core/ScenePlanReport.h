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
    // Where the distances are measured from, the focal length (a distance refused as too close
    // names the shortest one, made of it) and the share of a shot's depth the next repeats.
    DistanceFrom from = DistanceFrom::Lens;
    double focalLength = 0;
    Real overlap = 0;
    // The wanted limits the answer was computed for, in the unit's length; no far limit means
    // infinity. A saved plan carries them, so that kestrova-calc can compute it again.
    Real near = 0;
    std::optional<Real> far;

    // The frame of a plan for these inputs (unit, circle, reference, focal length, wanted
    // limits); the answer fields stay as they are.
    void takeInputs(const PlanLens& lens, Real wantedNear, std::optional<Real> wantedFar) {
        unit = lens.unit;
        cocMillimetres = lens.cocMillimetres;
        from = lens.from;
        focalLength = lens.focalLength;
        near = wantedNear;
        far = wantedFar;
    }
};

// How a report is written: the language of its words and the decimal separator of its
// numbers.
struct ReportStyle {
    lang::Language language;
    char decimalSeparator = '.';
};

// Why a plan cannot be made, in the language; a near limit too close names the shortest
// distance (the focal length from the lens, four of them from the sensor plane) in the
// result's unit (0.1 m, 1.3123 ft).
std::string planProblemText(PlanProblem problem, const ScenePlanResult& result,
                            const ReportStyle& style);

// The f-number as photographers write it ("f/5.6"), the note when no list f-number suffices
// ("none up to f/90 (needed: f/128.0) - focus stack"), the diffraction note ("none at f/4;
// largest f-number without: f/20"; at close range judged by the effective f-number) and the
// word for a limit at infinity.
// In a result the list's f-number takes the user's separator ("f/5,6"); the list itself and
// JSON keep '.'.
std::string fNumberName(int position);
std::string fNumberName(int position, char decimalSeparator);
std::string noFNumberText(Real exactFNumber, lang::Language language, char decimalSeparator);
std::string diffractionNote(int position, Real cocMillimetres, lang::Language language,
                            char decimalSeparator, Real magnification = 0);
std::string infinityText(lang::Language language);

// Close range for people: the magnification as 1:x to a tenth (1:1.0, 1:124.0), the effective
// f-number to a tenth without a trailing zero (f/32, f/7.2), a stack's focus step to a
// hundredth of a millimetre (a dash for the first shot), the distance reference and the
// formula line.
std::string magnificationText(Real magnification, char decimalSeparator);
std::string effectiveFNumberText(Real effectiveFNumber, char decimalSeparator);
std::string stepText(std::optional<Real> stepMillimetres, char decimalSeparator);
std::string distanceFromText(DistanceFrom from, lang::Language language);
std::string formulaLine(lang::Language language);

// A distance of the plan in its unit, or the word for infinity.
std::string planDistanceText(std::optional<Real> distance, units::Unit unit,
                             const ReportStyle& style);

// The nine result fields of a solution: f-number, focus, near limit, far limit, total depth,
// hyperfocal distance, diffraction, magnification, effective f-number.
using SolutionTexts = std::array<std::string, 9>;
SolutionTexts solutionTexts(const Solution& solution, const ScenePlanResult& result,
                            const ReportStyle& style);

// The shot list's rows: number, focus, near limit, far limit, focus step in millimetres.
using ShotTexts = std::array<std::string, 5>;
std::vector<ShotTexts> shotTexts(const Stack& stack, units::Unit unit, const ReportStyle& style);

// The inputs as typed, for the copied text.
struct SceneInputTexts {
    std::string focalLength;
    std::string coc;
    std::string near;
    std::string far;  // the typed far limit, or the word for infinity when it is chosen
    std::string from; // where the distances are measured from, as the window names it
};

// kestrova-calc's text output of solve ("F-number: f/4" ... one line per result field, the
// distance reference, the formula line) and of stack (the stack's f-number, the number of
// shots, the distance reference, magnification and effective f-number of the first shot, the
// list with tabs, the formula line).
std::string solutionText(const ScenePlanResult& result, const ReportStyle& style);
std::string stackText(const ScenePlanResult& result, const ReportStyle& style);

// A distance as typed, with its unit: "1.5 m", "4.9 ft"; feet and inches in their notation
// (5' 6.0"). A text that is no distance of the unit stays as typed.
std::string typedDistanceText(std::string_view typed, units::Unit unit, char decimalSeparator);

// What the window's Copy puts on the clipboard: the inputs, the result fields (empty without a
// solution) and the formula line, the stack when there is one and the message when there is a
// problem.
std::string copyText(const SceneInputTexts& inputs, const ScenePlanResult& result,
                     const ReportStyle& style);

// The JSON of solve and stack for scripts, and the file the window saves, one document for each:
// "input" (below), then distances in the unit's length, null for infinity, f-numbers as the
// list writes them, where distances are measured from ("lens", "sensor"), magnification and
// effective f-number as numbers, a stack's overlap as a share and each shot's step in
// millimetres. Throws FloatingPointError for a distance beyond the range of a double, which has
// no JSON number (null would say infinity).
std::string solutionJson(const ScenePlanResult& result);
std::string stackJson(const ScenePlanResult& result);

// The inputs as the members of "input", named after kestrova-calc's options with values it
// takes back: focal_length (mm), coc (µm), near, far (null: infinity), unit ("m", "ft",
// "ft-in"), from ("lens", "sensor"), and with a stack its f_number and overlap (per cent).
std::string inputJson(const ScenePlanResult& result);

// What the window saves as JSON: the solution's document with the stack beside it ("stack",
// the stack's members without its input) when there is a solution, else the stack's document.
// Empty when there is neither.
std::string planJson(const ScenePlanResult& result);

// What the window saves as CSV for a spreadsheet of the user's locale: the inputs as header
// rows (caption, value with its unit), the result fields in rows of their own, the formula
// line, then the stack (its f-number, its number of shots, the list's captions and a row per
// shot) and the message of a problem. Texts as the window shows them. With ',' as decimal
// separator the fields are separated by ';', else by ','.
std::string planCsv(const SceneInputTexts& inputs, const ScenePlanResult& result,
                    const ReportStyle& style);

} // namespace kestrova::dof
