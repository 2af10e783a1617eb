/*
 * Turns a plan and the photographs' paths into the project's files on disk, in two steps.
 * prepareProject checks the image count, every name, and each image's head and size, then builds
 * every file's absolute path and content without writing anything. existingFiles lets the caller
 * see which of those paths are already taken. writeProject then saves the files in order, so any
 * refusal comes before the first file is written.
 */
#include "bracketing/system/StitcherFiles.h"

#include "lang/core/StitcherTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/ImageSize.h"
#include "platform/system/FileStart.h"
#include "platform/system/SaveFile.h"

#include <filesystem>
#include <system_error>

namespace kestrova::bracketing {

namespace fs = std::filesystem;

namespace {

// The image as the project in `folder` names it: relative to that folder, else (where no
// relative path leads there) absolute; the same file either way.
std::string nameFrom(const fs::path& folder, const std::string& image) {
    std::error_code error;
    // Normalising removes "." and ".." so that lexically_relative compares like with like; if the
    // absolute path cannot be formed, the name stays as given.
    const fs::path absolute = fs::absolute(image, error).lexically_normal();
    if (error)
        return image;
    const fs::path relative = absolute.lexically_relative(folder);
    // lexically_relative gives an empty path when no relative path leads from the folder, for
    // example from another root name; the absolute path is used then.
    return relative.empty() ? absolute.string() : relative.string();
}

PreparedProject refused(std::string message) {
    return {std::move(message), {}};
}

// Whoever may read the file may run it: the script runs as ./merge.sh too.
void makeRunnable(const std::string& path) {
    std::error_code error;
    const fs::perms mode = fs::status(path, error).permissions();
    if (error)
        return;
    // Each read bit present adds its matching execute bit, so mode 0644 becomes 0755; no bit is
    // ever removed, and any failure is ignored.
    const auto runs = [mode](fs::perms read, fs::perms run) {
        return (mode & read) != fs::perms::none ? run : fs::perms::none;
    };
    fs::permissions(path,
                    mode | runs(fs::perms::owner_read, fs::perms::owner_exec) |
                        runs(fs::perms::group_read, fs::perms::group_exec) |
                        runs(fs::perms::others_read, fs::perms::others_exec),
                    error);
}

} // namespace

PreparedProject prepareProject(const ProjectPlan& plan, const std::vector<std::string>& images,
                               const std::string& projectPath, lang::Language language) {
    // The count is checked first, so a wrong number of images is refused before any image is read.
    if (std::string count = imageCountRefusal(plan, images.size(), language); !count.empty())
        return refused(std::move(count));
    const auto unfit = [language](std::string_view name) {
        return refused(lang::tagged(lang::kProjectNameUnfit, language, {name}));
    };
    std::error_code error;
    const fs::path project = fs::absolute(projectPath, error).lexically_normal();
    if (error)
        return unfit(projectPath);
    const fs::path folder = project.parent_path();
    const std::string stem = project.stem().string();
    if (!fitsProject(stem))
        return unfit(stem);

    std::vector<ProjectImage> frames;
    for (const std::string& image : images) {
        const std::string name = nameFrom(folder, image);
        if (!fitsProject(name))
            return unfit(name);
        // Only the head of the file is read, enough for imageSize to tell the width and height.
        const auto head = platform::fileStart(image, platform::kImageHeadBytes);
        if (!head)
            return refused(lang::tagged(lang::kProjectImageUnreadable, language, {image}));
        const auto size = platform::imageSize(*head);
        if (!size)
            return refused(lang::tagged(lang::kProjectImageNoSize, language, {image}));
        frames.push_back({name, size->width, size->height});
    }
    PreparedProject prepared;
    // projectFiles names each file relative to the project's folder; here each name is joined to
    // that folder to give the path written.
    for (ProjectFile& file : projectFiles(plan, frames, stem, language))
        prepared.files.emplace_back((folder / file.name).string(), std::move(file.content));
    return prepared;
}

std::vector<std::string> existingFiles(const PreparedProject& project) {
    std::vector<std::string> existing;
    for (const auto& [path, content] : project.files) {
        std::error_code error;
        // symlink_status does not follow links, so a dangling link counts as existing; a lookup
        // that fails leaves the path out.
        if (fs::exists(fs::symlink_status(path, error)))
            existing.push_back(path);
    }
    return existing;
}

WrittenProject writeProject(const PreparedProject& project, lang::Language language) {
    WrittenProject result;
    for (const auto& [path, content] : project.files) {
        const platform::SaveOutcome outcome = platform::saveFile(path, content);
        // The first failure ends the loop, so written lists only the files saved before it.
        if (outcome.failure != platform::SaveFailure::None) {
            result.failure = platform::saveFailureMessage(outcome, language);
            return result;
        }
        if (fs::path(path).filename() == kMergeScriptName)
            makeRunnable(path);
        result.written.push_back(path);
    }
    return result;
}

} // namespace kestrova::bracketing
