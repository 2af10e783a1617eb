#include "cli/PlanCommands.h"

#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/DofTable.h"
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

std::string required(const Options& options, std::string_view name) {
    const auto value = options.value(name);
    if (!value)
        throw UsageError(std::string(name) + " is missing");
    return *value;
}

[[noreturn]] void refuse(dof::PlanProblem problem, lang::Language language) {
    throw UsageError(std::string(dof::planProblemText(problem, language)));
}

[[noreturn]] void refuse(dof::PlanProblem problem, const Request& r) {
    throw UsageError(dof::planProblemMessage(problem, r.lens, r.notation, r.separator, r.language));
}

// --from: where the distances are measured from; the lens unless the user says otherwise.
dof::DistanceFrom fromOption(const Options& options) {
    const std::string from = options.value("--from").value_or("lens");
    if (from == "lens")
        return dof::DistanceFrom::Lens;
    if (from == "sensor")
        return dof::DistanceFrom::Sensor;
    throw UsageError("--from: '" + from + "' is neither sensor nor lens");
}

// The circle of confusion: --coc when given (a format of the depth-of-field list or µm), else
// that of --sensor (a format of the planners' table or WxH in mm), else full frame's.
Real planCoc(const Options& options, char separator) {
    const auto sensor = options.value("--sensor");
    if (!sensor || options.value("--coc"))
        return dof::cocMillimetres(cocOption(options, separator), separator);
    const auto read = optics::readSensor(*sensor);
    if (!read) {
        std::string keys;
        for (const optics::SensorFormat& format : optics::sensorFormats())
            keys += (keys.empty() ? "" : ", ") + std::string(format.key);
        throw UsageError("--sensor: '" + *sensor + "' is none of " + keys +
                         " nor WIDTHxHEIGHT in mm");
    }
    return Real(read->cocMicrometres) / 1000;
}

Real distanceOption(const Options& options, std::string_view name, const Request& request,
                    dof::PlanProblem noNumber) {
    const auto value =
        dof::parseDistance(required(options, name), request.notation, request.separator);
    if (!value)
        refuse(noNumber, request.language);
    return *value;
}

Request request(const Options& options, char separator, lang::Language language) {
    Request r{};
    r.separator = separator;
    r.language = language;
    r.json = jsonFormat(options);
    const std::string unit = options.value("--unit").value_or("m");
    if (unit == "m")
        r.notation = DistanceNotation::Metres;
    else if (unit == "ft")
        r.notation = DistanceNotation::Feet;
    else if (unit == "ft-in")
        r.notation = DistanceNotation::FeetAndInches;
    else
        throw UsageError("--unit: '" + unit + "' is none of m, ft, ft-in");

    const std::string focalLength = required(options, "--focal-length");
    const auto f = dof::parseDistance(focalLength, DistanceNotation::Metres, separator);
    if (!f)
        refuse(dof::PlanProblem::FocalLengthNoNumber, r.language);
    r.lens = {*f, planCoc(options, separator), dof::unitOf(r.notation), fromOption(options)};
    r.near = distanceOption(options, "--near", r, dof::PlanProblem::NearNoNumber);
    if (required(options, "--far") != "infinity")
        r.far = distanceOption(options, "--far", r, dof::PlanProblem::FarNoNumber);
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

void solve(const Options& options, std::ostream& out, char decimalSeparator,
           lang::Language language) {
    const Request r = request(options, decimalSeparator, language);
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

void stack(const Options& options, std::ostream& out, char decimalSeparator,
           lang::Language language) {
    const Request r = request(options, decimalSeparator, language);
    // Without --f-number, the largest one the diffraction note does not flag at the near limit.
    int position = 0;
    if (const auto given = options.value("--f-number")) {
        std::string wanted = *given;
        if (wanted.starts_with("f/"))
            wanted.erase(0, 2);
        for (char& c : wanted)
            if (c == ',')
                c = '.';
        for (int p = dof::kFNumberFirst; p <= dof::kFNumberLast; ++p)
            if (listText(p) == wanted)
                position = p;
        if (position == 0)
            throw UsageError("--f-number: '" + *given +
                             "' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)");
    } else {
        position = dof::stackFNumberDefault(r.lens, r.near);
    }
    // --overlap in per cent, 0 to 50; a text that is no number is refused like one out of range.
    Real overlap = 0;
    if (const auto given = options.value("--overlap")) {
        const auto percent = dof::parseDistance(*given, DistanceNotation::Metres, r.separator);
        if (!percent)
            refuse(dof::PlanProblem::OverlapOutOfRange, r);
        overlap = Real(*percent) / 100;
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

// A number beyond the extended range ends the computation as in the window; here it is a
// usage error with the window's message.
template <typename Command>
void runCommand(Command command, const Options& options, std::ostream& out, char separator,
                lang::Language language) {
    try {
        command(options, out, separator, language);
    } catch (const kestrova::Error& error) {
        throw UsageError(error.what());
    }
}

} // namespace

void runSolve(const Options& options, std::ostream& out, char decimalSeparator,
              lang::Language language) {
    runCommand(solve, options, out, decimalSeparator, language);
}

void runStack(const Options& options, std::ostream& out, char decimalSeparator,
              lang::Language language) {
    runCommand(stack, options, out, decimalSeparator, language);
}

} // namespace kestrova::cli
