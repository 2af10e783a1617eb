/*
 * Runs the shots and project subcommands and rewrites the --replace switch before options are
 * parsed. runShots needs the layout options, plans the panorama as the panorama command does and
 * lists every shot as text, CSV or JSON. withReplaceSwitch turns a bare --replace into
 * --replace=on and refuses a value given to it, leaving everything after "--" alone. runProject
 * reads a saved plan from --plan, prepares the stitcher project for the operand files, makes every
 * check before the first write and then reports each file written.
 */
#include "cli/StitcherCommands.h"

#include "bracketing/core/ShotList.h"
#include "bracketing/core/StitcherProject.h"
#include "bracketing/system/StitcherFiles.h"
#include "cli/LayoutCommand.h"
#include "cli/OptionReaders.h"
#include "cli/PanoramaCommand.h"
#include "cli/UserLocale.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/StitcherTags.h"
#include "lang/core/TextTable.h"
#include "platform/system/FileStart.h"

#include <ostream>

namespace kestrova::cli {

using namespace kestrova::bracketing;

void runShots(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    // The format is read before the layout check, so a wrong --format is refused first.
    const std::string format = formatOption(options, {"text", "csv", "json"});
    // Without the layout there is no yaw or pitch to list.
    if (!hasLayoutOptions(options))
        throw UsageError(lang::tagged(lang::kShotsNeedLayout, language));
    const PlannedPanorama planned = plannedPanorama(options, language);
    // The layout is dereferenced on the strength of the check above: plannedPanorama fills it when
    // the layout options are given.
    const std::vector<Shot> shots = shotList(planned.inputs, planned.plan, *planned.layout);
    if (format == "json")
        invocation.out << shotsJson(shots) << '\n';
    else if (format == "csv")
        invocation.out << shotsCsv(shots, language, userDecimalSeparator());
    else
        invocation.out << shotsText(shots, language, userDecimalSeparator());
}

// Works on raw arguments before an Invocation exists, so the message language is taken from the
// arguments or the user's setting.
std::vector<std::string_view> withReplaceSwitch(const std::vector<std::string_view>& arguments) {
    std::vector<std::string_view> result;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        // Once "--" is seen, it stays seen: {"--replace", "--", "--replace"} becomes
        // {"--replace=on", "--", "--replace"}.
        optionsEnded = optionsEnded || argument == "--";
        if (!optionsEnded && argument == "--replace")
            result.push_back("--replace=on");
        else if (!optionsEnded && argument.starts_with("--replace="))
            throw UsageError(lang::tagged(lang::kCalcSwitchTakesValue,
                                          messageLanguage(arguments, userLanguage()),
                                          {"--replace"}));
        else
            result.push_back(argument);
    }
    return result;
}

namespace {

// A plan is a few kilobytes; a file far larger is no plan, and is not read whole.
constexpr std::size_t kLargestPlan = 16 << 20;

// fileStart reads at most kLargestPlan bytes; an empty result is reported as an unreadable plan.
ProjectPlan readPlan(const std::string& path, lang::Language language) {
    const auto text = platform::fileStart(path, kLargestPlan);
    if (!text)
        throw UsageError(lang::tagged(lang::kProjectPlanUnreadable, language, {path}));
    // The refusal text comes already in the language, so it is thrown unchanged.
    ProjectPlanReading reading = readProjectPlan(*text, path, language);
    if (!reading.plan)
        throw UsageError(reading.refusal);
    return *reading.plan;
}

} // namespace

void runProject(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    const ProjectPlan plan = readPlan(required(options, "--plan"), language);
    // ".pto" is appended when missing: "pano" becomes "pano.pto", while "pano.pto" stays as it is.
    std::string output = options.value("--output").value_or(std::string(kDefaultProjectName));
    if (!output.ends_with(".pto"))
        output += ".pto";
    // Operands are the image files the project is built from; a refusal here comes before any
    // existence check or write.
    const PreparedProject project = prepareProject(plan, options.operands(), output, language);
    if (!project.refusal.empty())
        throw UsageError(project.refusal);
    // Every check before the first write: a refusal leaves the folder as it was.
    if (!options.value("--replace"))
        if (const std::vector<std::string> existing = existingFiles(project); !existing.empty())
            throw UsageError(lang::tagged(lang::kProjectExists, language, {existing.front()}));
    // Written files are reported before a failure is thrown, so the user sees which files exist
    // after a partial write.
    const WrittenProject written = writeProject(project, language);
    for (const std::string& path : written.written)
        invocation.out << lang::tagged(lang::kProjectWritten, language, {path}) << '\n';
    if (!written.failure.empty())
        throw UsageError(written.failure);
}

} // namespace kestrova::cli
