#include "cli/PlanCommands.h"

#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/DofTable.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/PlanDistances.h"
#include "dof/core/ScenePlan.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/PlannerTexts.h"
#include "lang/core/TextTable.h"
#include "optics/core/SensorFormats.h"
#include "platform/core/Errors.h"

#include <cmath>
#include <exception>
#include <ostream>
#include <sstream>

namespace kestrova::cli {

namespace {

using dof::DistanceNotation;

// The window's captions, so that the command line and the window say the same.
constexpr int kFNumberTag = 413;
constexpr int kFocusTag = 414;
constexpr int kNearTag = 415;
constexpr int kFarTag = 416;
constexpr int kTotalTag = 417;
constexpr int kHyperfocalTag = 418;
constexpr int kDiffractionTag = 419;
constexpr int kStackFNumberTag = 421;
constexpr int kShotsTag = 423;
constexpr int kNumberTag = 424;
constexpr int kShotFocusTag = 425;
constexpr int kShotNearTag = 426;
constexpr int kShotFarTag = 427;

struct Request {
    dof::PlanLens lens;
    DistanceNotation notation;
    Real near;
    std::optional<Real> far;
    bool json;
    lang::Language language;
    char separator;
};

[[noreturn]] void refuse(dof::PlanProblem problem, const Request& r) {
    throw UsageError(dof::planProblemMessage(problem, r.lens, r.notation, r.separator, r.language));
}

// --from: where the distances are measured from; the lens unless the user says otherwise.
dof::DistanceFrom fromOption(const Options& options) {
    return choice(options, "--from", {"lens", "sensor"}) == "sensor" ? dof::DistanceFrom::Sensor
                                                                     : dof::DistanceFrom::Lens;
}

// The circle of confusion in millimetres: --coc when given (a format of the depth-of-field
// list or µm), else that of --sensor (a format of the planners' table or WxH in mm), else full
// frame's.
Real planCoc(const Options& options, char separator) {
    const auto sensor = options.value("--sensor");
    if (!sensor || options.value("--coc"))
        return dof::cocMillimetres(cocOption(options, separator), separator);
    return Real(sensorOption(options, "--sensor", *sensor).cocMicrometres) / 1000;
}

Request request(const Invocation& invocation) {
    const Options& options = invocation.options;
    Request r{};
    r.separator = separatorOption(options, userDecimalSeparator());
    r.language = invocation.language;
    r.json = jsonFormat(options);
    const units::Unit unit = unitOption(options, true);
    r.notation = unit == units::Unit::Metres ? DistanceNotation::Metres
                 : unit == units::Unit::Feet ? DistanceNotation::Feet
                                             : DistanceNotation::FeetAndInches;
    const double focalLength =
        numberInRange(options, "--focal-length", required(options, "--focal-length"),
                      dof::kFocalLengthRange, "mm", r.separator);
    r.lens = {focalLength, planCoc(options, r.separator), dof::unitOf(r.notation),
              fromOption(options)};
    r.near = distanceInRange(options, "--near", required(options, "--near"), unit, r.separator);
    r.far = distanceOrInfinity(options, "--far", required(options, "--far"), unit, r.separator);
    return r;
}

std::string caption(int tag, const Request& r) {
    return std::string(lang::textForTag(tag, r.language.offset));
}

std::string distance(std::optional<Real> value, const Request& r) {
    return value ? dof::distanceText(*value, r.notation, r.separator)
                 : std::string(dof::infinityText(r.language));
}

// A distance as a JSON number (CaseOutput's jsonNumber); null for infinity.
std::string jsonDistance(std::optional<Real> value) {
    if (!value)
        return jsonNumber(std::nullopt);
    // A distance beyond the range of a double has no JSON number; null would say infinity.
    if (!std::isfinite(static_cast<double>(*value)))
        throw FloatingPointError(std::string(lang::kOverflowMessage));
    return jsonNumber(static_cast<double>(*value));
}

std::string listText(int position) {
    return dof::fNumberName(position).substr(2);
}

std::string_view fromKey(const Request& r) {
    return r.lens.from == dof::DistanceFrom::Sensor ? "sensor" : "lens";
}

// The close-range lines both commands write under their results: where distances are
// measured from, the magnification and the effective f-number.
void closeRangeLines(std::ostream& out, const Request& r, Real magnification,
                     Real effectiveFNumber) {
    out << caption(lang::kPlanDistancesFrom, r) << ": "
        << caption(r.lens.from == dof::DistanceFrom::Sensor ? lang::kPlanFromSensor
                                                            : lang::kPlanFromLens,
                   r)
        << '\n'
        << caption(lang::kPlanMagnification, r) << ": "
        << dof::magnificationText(magnification, r.separator) << '\n'
        << caption(lang::kPlanEffectiveFNumber, r) << ": "
        << dof::effectiveFNumberText(effectiveFNumber, r.separator) << '\n';
}

// A step of the focus in millimetres: JSON number, and text to a hundredth.
std::string stepText(std::optional<Real> step, const Request& r) {
    if (!step)
        return "\u2013";
    return dof::generalText(static_cast<Real>(std::llround(static_cast<double>(*step) * 100)) / 100,
                            r.separator);
}

} // namespace

void runSolve(const Invocation& invocation) {
    std::ostream& out = invocation.out;
    const Request r = request(invocation);
    const auto result = dof::solvePlan(r.lens, r.near, r.far);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r);
    const dof::Solution& s = std::get<dof::Solution>(result);
    const auto limit = s.diffractionLimitPosition;
    if (r.json) {
        std::ostringstream json; // whole, so that a refused number leaves no half object
        json << "{\"f_number\": "
             << (s.fNumberPosition ? jsonString(listText(*s.fNumberPosition)) : "null")
             << ", \"focus\": " << jsonDistance(s.shot.focus.shown)
             << ", \"near\": " << jsonDistance(s.shot.nearLimit)
             << ", \"far\": " << jsonDistance(s.shot.farLimit)
             << ", \"hyperfocal\": " << jsonDistance(s.hyperfocal)
             << ", \"covered\": " << (s.covered ? "true" : "false")
             << ", \"diffraction\": " << (s.diffraction ? "true" : "false")
             << ", \"diffraction_limit\": " << (limit ? jsonString(listText(*limit)) : "null")
             << ", \"from\": " << jsonString(fromKey(r))
             << ", \"magnification\": " << jsonNumber(static_cast<double>(s.shot.magnification))
             << ", \"effective_f_number\": " << jsonNumber(static_cast<double>(s.effectiveFNumber))
             << "}\n";
        out << json.str();
        return;
    }
    const std::string fNumber = s.fNumberPosition
                                    ? dof::fNumberName(*s.fNumberPosition)
                                    : dof::noFNumberText(s.exactFNumber, r.language, r.separator);
    out << caption(kFNumberTag, r) << ": " << fNumber << '\n'
        << caption(kFocusTag, r) << ": " << distance(s.shot.focus.shown, r) << '\n'
        << caption(kNearTag, r) << ": " << distance(s.shot.nearLimit, r) << '\n'
        << caption(kFarTag, r) << ": " << distance(s.shot.farLimit, r) << '\n'
        << caption(kTotalTag, r) << ": "
        << (s.shot.farLimit ? distance(*s.shot.farLimit - s.shot.nearLimit, r)
                            : distance(std::nullopt, r))
        << '\n'
        << caption(kHyperfocalTag, r) << ": " << distance(s.hyperfocal, r) << '\n'
        << caption(kDiffractionTag, r) << ": "
        << dof::diffractionNote(s.shownPosition, r.lens.cocMillimetres, r.language,
                                s.shot.magnification)
        << '\n';
    closeRangeLines(out, r, s.shot.magnification, s.effectiveFNumber);
    out << dof::formulaLine(r.language) << '\n';
}

void runStack(const Invocation& invocation) {
    std::ostream& out = invocation.out;
    const Options& options = invocation.options;
    const Request r = request(invocation);
    // Without --f-number, the largest one the diffraction note does not flag at the near limit.
    const auto given = options.value("--f-number");
    const int position = given ? listedFNumber(options, "--f-number", *given)
                               : dof::stackFNumberDefault(r.lens, r.near);
    // --overlap in per cent, 0 to 50; a text that is no number is refused like one out of range,
    // with the planner's message that names the range.
    Real overlap = 0;
    if (const auto percent = options.value("--overlap")) {
        const auto value = dof::parseDistance(*percent, DistanceNotation::Metres, r.separator);
        if (!value)
            refuse(dof::PlanProblem::OverlapOutOfRange, r);
        overlap = Real(*value) / 100;
    }

    const auto result = dof::planStack(r.lens, position, r.near, r.far, overlap);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r);
    const dof::Stack& stack = std::get<dof::Stack>(result);
    if (r.json) {
        std::ostringstream json; // whole, so that a refused number leaves no half object
        json << "{\"f_number\": " << jsonString(listText(position)) << ", \"shots\": [";
        for (std::size_t i = 0; i < stack.shots.size(); ++i) {
            const dof::Shot& shot = stack.shots[i];
            json << (i ? ", " : "") << "{\"focus\": " << jsonDistance(shot.focus.shown)
                 << ", \"near\": " << jsonDistance(shot.nearLimit)
                 << ", \"far\": " << jsonDistance(shot.farLimit) << ", \"step_mm\": "
                 << (shot.stepMillimetres ? jsonNumber(static_cast<double>(*shot.stepMillimetres))
                                          : jsonNumber(std::nullopt))
                 << ", \"magnification\": " << jsonNumber(static_cast<double>(shot.magnification))
                 << '}';
        }
        json << "], \"from\": " << jsonString(fromKey(r))
             << ", \"overlap\": " << jsonNumber(static_cast<double>(overlap))
             << ", \"magnification\": " << jsonNumber(static_cast<double>(stack.magnification))
             << ", \"effective_f_number\": "
             << jsonNumber(static_cast<double>(stack.effectiveFNumber)) << "}\n";
        out << json.str();
        return;
    }
    out << caption(kStackFNumberTag, r) << ": " << dof::fNumberName(position) << '\n'
        << caption(kShotsTag, r) << ": " << stack.shots.size() << '\n';
    closeRangeLines(out, r, stack.magnification, stack.effectiveFNumber);
    out << caption(kNumberTag, r) << '\t' << caption(kShotFocusTag, r) << '\t'
        << caption(kShotNearTag, r) << '\t' << caption(kShotFarTag, r) << '\t'
        << caption(lang::kPlanStepColumn, r) << '\n';
    for (std::size_t i = 0; i < stack.shots.size(); ++i) {
        const dof::Shot& shot = stack.shots[i];
        out << i + 1 << '\t' << distance(shot.focus.shown, r) << '\t' << distance(shot.nearLimit, r)
            << '\t' << distance(shot.farLimit, r) << '\t' << stepText(shot.stepMillimetres, r)
            << '\n';
    }
    out << dof::formulaLine(r.language) << '\n';
}

} // namespace kestrova::cli
