#include "cli/PlanCommands.h"

#include "cli/CaseOutput.h"
#include "cli/CommandLine.h"
#include "cli/DofTable.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/ScenePicture.h"
#include "dof/core/ScenePlan.h"
#include "dof/core/ScenePlanReport.h"
#include "optics/core/SensorFormats.h"
#include "platform/core/Drawing.h"
#include "platform/core/Errors.h"
#include "units/core/Unit.h"

#include <exception>
#include <ostream>

namespace kestrova::cli {

namespace {

using units::Unit;

// --format: text for people, JSON for scripts, or the planner's picture as SVG.
enum class Format { Text, Json, Svg };

struct Request {
    dof::PlanLens lens;
    Real near;
    std::optional<Real> far;
    Format format;
    lang::Language language;
    char separator;
};

dof::ReportStyle style(const Request& r) {
    return {r.language, r.separator};
}

// The plan's frame without an answer yet.
dof::ScenePlanResult planOf(const Request& r) {
    dof::ScenePlanResult plan;
    plan.takeInputs(r.lens, r.near, r.far);
    return plan;
}

[[noreturn]] void refuse(dof::PlanProblem problem, const Request& r) {
    throw UsageError(dof::planProblemText(problem, planOf(r), style(r)));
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
    const std::string format = formatOption(options, {"text", "json", "svg"});
    r.format = format == "json" ? Format::Json : format == "svg" ? Format::Svg : Format::Text;
    const Unit unit = unitOption(options, true);
    r.lens.unit = unit;
    r.lens.focalLength =
        numberInRange(options, "--focal-length", required(options, "--focal-length"),
                      dof::kFocalLengthRange, "mm", r.separator);
    r.lens.cocMillimetres = planCoc(options, r.separator);
    r.lens.from = fromOption(options);
    r.near = distanceInRange(options, "--near", required(options, "--near"), unit, r.separator);
    r.far = distanceOrInfinity(options, "--far", required(options, "--far"), unit, r.separator);
    return r;
}

// The answer in the chosen format, written whole, so that a refused number leaves no half
// object. The SVG is the picture the window saves: the same drawing at the export size, in the
// language and with the decimal separator of the request.
void write(std::ostream& out, const dof::ScenePlanResult& plan, const Request& r,
           std::string (*json)(const dof::ScenePlanResult&),
           std::string (*text)(const dof::ScenePlanResult&, const dof::ReportStyle&)) {
    switch (r.format) {
    case Format::Json:
        out << json(plan) + '\n';
        break;
    case Format::Svg:
        out << platform::svgText(
            dof::scenePicture(plan, style(r), dof::kScenePictureWidth, dof::kScenePictureHeight));
        break;
    case Format::Text:
        out << text(plan, style(r));
        break;
    }
}

} // namespace

void runSolve(const Invocation& invocation) {
    std::ostream& out = invocation.out;
    const Request r = request(invocation);
    const auto result = dof::solvePlan(r.lens, r.near, r.far);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r);
    dof::ScenePlanResult plan = planOf(r);
    plan.solution = std::get<dof::Solution>(result);
    write(out, plan, r, dof::solutionJson, dof::solutionText);
}

void runStack(const Invocation& invocation) {
    std::ostream& out = invocation.out;
    const Options& options = invocation.options;
    const Request r = request(invocation);
    // Without --f-number, the largest one the diffraction note does not flag at the near limit.
    const auto given = options.value("--f-number");
    const int position = given ? listedFNumber(options, "--f-number", *given)
                               : dof::stackFNumberDefault(r.lens, r.near);
    dof::ScenePlanResult plan = planOf(r);
    // --overlap in per cent, 0 to 50; a text that is no number is refused like one out of range,
    // with the planner's message that names the range.
    if (const auto percent = options.value("--overlap")) {
        const auto value = units::parseDistance(*percent, Unit::Metres);
        if (!value)
            refuse(dof::PlanProblem::OverlapOutOfRange, r);
        plan.overlap = *value / 100;
    }

    const auto result = dof::planStack(r.lens, position, r.near, r.far, plan.overlap);
    if (const auto* problem = std::get_if<dof::PlanProblem>(&result))
        refuse(*problem, r);
    plan.stack = std::get<dof::Stack>(result);
    write(out, plan, r, dof::stackJson, dof::stackText);
}

} // namespace kestrova::cli
