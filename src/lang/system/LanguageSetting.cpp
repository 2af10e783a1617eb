#include "lang/system/LanguageSetting.h"

#include "platform/core/Errors.h"
#include "platform/system/SettingsFile.h"

#include <string>
#include <string_view>
#include <system_error>

namespace kestrova::lang {

namespace {
constexpr std::string_view kSection = "Sprachwahl";
constexpr std::string_view kKey = "SprachOffset";
constexpr const char* kFileName = "INI_Sprache.ini";

// The working directory by name. A directory deleted while it is the working directory has no
// name that getcwd() could give, but the kernel keeps the one it had in /proc/self/cwd, marked
// " (deleted)": the settings file that can no longer be written there is named by it. Without
// /proc the bare file name is all that can be said.
std::filesystem::path workingDirectory() {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    if (!error)
        return directory;
    std::string former = std::filesystem::read_symlink("/proc/self/cwd", error).string();
    if (error)
        return {};
    constexpr std::string_view kDeleted = " (deleted)";
    if (former.ends_with(kDeleted))
        former.resize(former.size() - kDeleted.size());
    return former;
}
} // namespace

std::filesystem::path iniFilePath() {
    return workingDirectory() / kFileName;
}

int readStoredOffset(const std::filesystem::path& file) {
    const std::string value = platform::SettingsFile(file).readString(kSection, kKey, "");
    return value.empty() ? kGerman : parseInteger(value);
}

void writeStoredOffset(const std::filesystem::path& file, int offset) {
    platform::SettingsFile(file).writeString(kSection, kKey, std::to_string(offset));
}

int readStoredOffset(const platform::DirectoryHandle& directory) {
    const std::string value =
        platform::SettingsFile(directory, kFileName).readString(kSection, kKey, "");
    return value.empty() ? kGerman : parseInteger(value);
}

void writeStoredOffset(const platform::DirectoryHandle& directory, int offset) {
    platform::SettingsFile(directory, kFileName)
        .writeString(kSection, kKey, std::to_string(offset));
}

} // namespace kestrova::lang
