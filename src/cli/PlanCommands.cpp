#include "cli/PlanCommands.h"

#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/DofTable.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/ScenePlan.h"
#include "dof/core/ScenePlanReport.h"
#include "optics/core/SensorFormats.h"
#include "platform/core/Errors.h"
#include "units/core/Unit.h"

#include <exception>
#include <ostream>

namespace kestrova::cli {

namespace {

using units::Unit;

struct Request {
    dof::PlanLens lens;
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

dof::ReportStyle style(const Request& r) {
    return {r.language, r.separator};
}

// The plan's frame without an answer yet: unit, circle of confusion, reference, focal length.
dof::ScenePlanResult planOf(const Request& r) {
    dof::ScenePlanResult plan;
    plan.unit = r.lens.unit;
    plan.cocMillimetres = r.lens.cocMillimetres;
    plan.from = r.lens.from;
    plan.focalLength = r.lens.focalLength;
    return plan;
}

[[noreturn]] void refuse(dof::PlanProblem problem, const Request& r) {
    throw UsageError(dof::planProblemText(problem, planOf(r), style(r)));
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
    const auto value = units::parseDistance(required(options, name), request.lens.unit);
    if (!value)
        refuse(noNumber, request);
    return *value;
}

Request request(const Options& options, char separator, lang::Language language) {
    Request r{};
    r.separator = separator;
    r.language = language;
    r.json = jsonFormat(options);
    const std::string unit = options.value("--unit").value_or("m");
    if (unit == "m")
        r.lens.unit = Unit::Metres;
    else if (unit == "ft")
        r.lens.unit = Unit::Feet;
    else if (unit == "ft-in")
        r.lens.unit = Unit::FeetAndInches;
    else
        throw UsageError("--unit: '" + unit + "' is none of m, ft, ft-in");

    const std::string focalLength = required(options, "--focal-length");
    // Millimetres, read as a plain number of the metre notation.
    const auto f = units::parseDistance(focalLength, Unit::Metres);
    if (!f)
        refuse(dof::PlanProblem::FocalLengthNoNumber, r);
    r.lens.focalLength = static_cast<double>(*f);
    r.lens.cocMillimetres = planCoc(options, separator);
    r.lens.from = fromOption(options);
    r.near = distanceOption(options, "--near", r, dof::PlanProblem::NearNoNumber);
    if (required(options, "--far") != "infinity")
        r.far = distanceOption(options, "--far", r, dof::PlanProblem::FarNoNumber);
    return r;
}

void solve(const Options& options, std::ostream& out, char decimalSeparator,
           lang::Language language) {
    const Request r = request(options, decimalSeparator, language);
    const auto result = dof::solvePlan(r.lens, r.near, r.far);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r);
    dof::ScenePlanResult plan = planOf(r);
    plan.solution = std::get<dof::Solution>(result);
    // Whole, so that a refused number leaves no half object.
    out << (r.json ? dof::solutionJson(plan) + '\n' : dof::solutionText(plan, style(r)));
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
            if (dof::fNumberName(p).substr(2) == wanted)
                position = p;
        if (position == 0)
            throw UsageError("--f-number: '" + *given +
                             "' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)");
    } else {
        position = dof::stackFNumberDefault(r.lens, r.near);
    }
    dof::ScenePlanResult plan = planOf(r);
    // --overlap in per cent, 0 to 50; a text that is no number is refused like one out of range.
    if (const auto given = options.value("--overlap")) {
        const auto percent = units::parseDistance(*given, Unit::Metres);
        if (!percent)
            refuse(dof::PlanProblem::OverlapOutOfRange, r);
        plan.overlap = *percent / 100;
    }

    const auto result = dof::planStack(r.lens, position, r.near, r.far, plan.overlap);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r);
    plan.stack = std::get<dof::Stack>(result);
    out << (r.json ? dof::stackJson(plan) + '\n' : dof::stackText(plan, style(r)));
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
