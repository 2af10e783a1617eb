#include "cli/PlanCommands.h"

#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/DofTable.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/ScenePlan.h"
#include "dof/core/ScenePlanReport.h"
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

[[noreturn]] void refuse(dof::PlanProblem problem, lang::Language language) {
    throw UsageError(std::string(dof::planProblemText(problem, language)));
}

Real distanceOption(const Options& options, std::string_view name, const Request& request,
                    dof::PlanProblem noNumber) {
    const auto value = units::parseDistance(required(options, name), request.lens.unit);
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
        refuse(dof::PlanProblem::FocalLengthNoNumber, r.language);
    const std::string coc = cocOption(options, separator);
    r.lens.focalLength = static_cast<double>(*f);
    r.lens.cocMillimetres = dof::cocMillimetres(coc, separator);
    r.near = distanceOption(options, "--near", r, dof::PlanProblem::NearNoNumber);
    if (required(options, "--far") != "infinity")
        r.far = distanceOption(options, "--far", r, dof::PlanProblem::FarNoNumber);
    return r;
}

dof::ReportStyle style(const Request& r) {
    return {r.language, r.separator};
}

void solve(const Options& options, std::ostream& out, char decimalSeparator,
           lang::Language language) {
    const Request r = request(options, decimalSeparator, language);
    const auto result = dof::solvePlan(r.lens, r.near, r.far);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r.language);
    const dof::ScenePlanResult plan{
        r.lens.unit, r.lens.cocMillimetres, std::get<dof::Solution>(result), {}, {}};
    // Whole, so that a refused number leaves no half object.
    out << (r.json ? dof::solutionJson(*plan.solution) + '\n' : dof::solutionText(plan, style(r)));
}

void stack(const Options& options, std::ostream& out, char decimalSeparator,
           lang::Language language) {
    const Request r = request(options, decimalSeparator, language);
    std::string wanted = required(options, "--f-number");
    if (wanted.starts_with("f/"))
        wanted.erase(0, 2);
    for (char& c : wanted)
        if (c == ',')
            c = '.';
    int position = 0;
    for (int p = dof::kFNumberFirst; p <= dof::kFNumberLast; ++p)
        if (dof::fNumberName(p).substr(2) == wanted)
            position = p;
    if (position == 0)
        throw UsageError("--f-number: '" + required(options, "--f-number") +
                         "' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)");

    const auto result = dof::planStack(r.lens, position, r.near, r.far);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r.language);
    const dof::ScenePlanResult plan{
        r.lens.unit, r.lens.cocMillimetres, {}, std::get<dof::Stack>(result), {}};
    out << (r.json ? dof::stackJson(*plan.stack) + '\n' : dof::stackText(plan, style(r)));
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
