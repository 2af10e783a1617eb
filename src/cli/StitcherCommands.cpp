#include "cli/StitcherCommands.h"

#include "bracketing/core/ShotList.h"
#include "bracketing/core/StitcherProject.h"
#include "cli/LayoutCommand.h"
#include "cli/OptionReaders.h"
#include "cli/PanoramaCommand.h"
#include "cli/UserLocale.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/StitcherTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/ImageSize.h"
#include "platform/core/JsonReader.h"
#include "platform/system/FileStart.h"
#include "platform/system/SaveFile.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace kestrova::cli {

using namespace kestrova::bracketing;
namespace fs = std::filesystem;

void runShots(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    const std::string format = formatOption(options, {"text", "csv", "json"});
    // Without the layout there is no yaw or pitch to list.
    if (!hasLayoutOptions(options))
        throw UsageError(lang::tagged(lang::kShotsNeedLayout, language));
    const PlannedPanorama planned = plannedPanorama(options, language);
    const std::vector<Shot> shots = shotList(planned.inputs, planned.plan, *planned.layout);
    if (format == "json")
        invocation.out << shotsJson(shots) << '\n';
    else if (format == "csv")
        invocation.out << shotsCsv(shots, language, userDecimalSeparator());
    else
        invocation.out << shotsText(shots, language, userDecimalSeparator());
}

std::vector<std::string_view> withReplaceSwitch(const std::vector<std::string_view>& arguments) {
    std::vector<std::string_view> result;
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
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

ProjectPlan readPlan(const std::string& path, lang::Language language) {
    const auto text = platform::fileStart(path, kLargestPlan);
    if (!text)
        throw UsageError(lang::tagged(lang::kProjectPlanUnreadable, language, {path}));
    const auto document = platform::readJson(*text);
    const auto plan = document ? projectPlan(*document) : std::nullopt;
    if (!plan)
        throw UsageError(lang::tagged(lang::kProjectNotAPlan, language, {path}));
    if (!plan->fNumber)
        throw UsageError(lang::tagged(lang::kProjectNoAperture, language, {path}));
    return *plan;
}

// The image as the project in `folder` names it: relative to that folder where it lies below
// or beside it, else absolute; the same file either way.
std::string nameFrom(const fs::path& folder, const std::string& image) {
    std::error_code error;
    const fs::path absolute = fs::absolute(image, error).lexically_normal();
    if (error)
        return image;
    const fs::path relative = absolute.lexically_relative(folder);
    return relative.empty() ? absolute.string() : relative.string();
}

void checkFits(std::string_view name, lang::Language language) {
    if (!fitsProject(name))
        throw UsageError(lang::tagged(lang::kProjectNameUnfit, language, {name}));
}

} // namespace

void runProject(const Invocation& invocation) {
    const Options& options = invocation.options;
    const lang::Language language = invocation.language;
    const ProjectPlan plan = readPlan(required(options, "--plan"), language);
    const std::vector<std::string>& images = options.operands();
    const std::size_t expected = plan.positions.size() * plan.exposures.size();
    if (images.size() != expected)
        throw UsageError(lang::tagged(lang::kProjectImageCount, language,
                                      {std::to_string(images.size()), std::to_string(expected),
                                       std::to_string(plan.positions.size()),
                                       std::to_string(plan.exposures.size())}));

    std::string output = options.value("--output").value_or("panorama.pto");
    if (!output.ends_with(".pto"))
        output += ".pto";
    std::error_code error;
    const fs::path outputPath = fs::absolute(output, error).lexically_normal();
    if (error)
        throw UsageError(lang::tagged(lang::kProjectNameUnfit, language, {output}));
    const fs::path folder = outputPath.parent_path();
    const std::string stem = outputPath.stem().string();
    checkFits(stem, language);
    const MergeNames names{stem + "-merged", stem + "-fused.pto", "panorama.tif"};

    std::vector<ProjectImage> frames;
    for (const std::string& image : images) {
        const std::string name = nameFrom(folder, image);
        checkFits(name, language);
        const auto head = platform::fileStart(image, platform::kImageHeadBytes);
        if (!head)
            throw UsageError(lang::tagged(lang::kProjectImageUnreadable, language, {image}));
        const auto size = platform::imageSize(*head);
        if (!size)
            throw UsageError(lang::tagged(lang::kProjectImageNoSize, language, {image}));
        frames.push_back({name, size->width, size->height});
    }
    std::vector<ProjectImage> fused;
    for (std::size_t p = 0; p < plan.positions.size(); ++p) {
        const ProjectImage& first = frames[p * plan.exposures.size()];
        fused.push_back(
            {fusedImageName(names, static_cast<int>(p + 1)), first.width, first.height});
    }

    const std::pair<fs::path, std::string> files[] = {
        {outputPath, stitcherProject(plan, frames)},
        {folder / names.fusedProject, fusedProject(plan, fused)},
        {folder / "merge.sh", mergeScript(plan, frames, names, language)},
    };
    // Every check before the first write: a refusal leaves the folder as it was.
    if (!options.value("--replace"))
        for (const auto& [path, content] : files)
            if (fs::exists(fs::symlink_status(path, error)))
                throw UsageError(lang::tagged(lang::kProjectExists, language, {path.string()}));
    for (const auto& [path, content] : files) {
        const platform::SaveOutcome outcome = platform::saveFile(path.string(), content);
        if (outcome.failure != platform::SaveFailure::None)
            throw UsageError(platform::saveFailureMessage(outcome, language));
        invocation.out << lang::tagged(lang::kProjectWritten, language, {path.string()}) << '\n';
    }
    // The script runs as ./merge.sh too: whoever may read it may run it.
    const fs::path script = folder / "merge.sh";
    const fs::perms mode = fs::status(script, error).permissions();
    if (!error)
        fs::permissions(
            script,
            mode |
                ((mode & fs::perms::owner_read) != fs::perms::none ? fs::perms::owner_exec
                                                                   : fs::perms::none) |
                ((mode & fs::perms::group_read) != fs::perms::none ? fs::perms::group_exec
                                                                   : fs::perms::none) |
                ((mode & fs::perms::others_read) != fs::perms::none ? fs::perms::others_exec
                                                                    : fs::perms::none),
            error);
}

} // namespace kestrova::cli
