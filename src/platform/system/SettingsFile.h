#pragma once
// The settings file on disk: the INI text of core/IniText.h, read from and written to a file so
// that it keeps its identity (links, owners and other names stay as they were).

#include "platform/core/IniText.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrova::platform {

// The largest settings file the program reads or writes. A real one holds a few lines; a larger
// file is not the program's (or is a trap: gigabytes of newlines) and is left alone.
inline constexpr std::size_t kMaxSettingsFileSize = 256 * 1024;

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    // The value of key in section, blanks around it removed; defaultValue when the file cannot
    // be read, is no regular file, is larger than kMaxSettingsFileSize, or the section or key is
    // missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Sets key=value, creating the file when it is missing. The file keeps its identity: a file
    // of one name, owned by the user, in a directory the user may write is replaced atomically
    // (it holds either the old or the new content, never a part) with its mode and group; any
    // other file (a link's target, a file of several names, another user's file, a file in a
    // directory the user may not write) is written in place and synced, as the profile
    // functions do. Throws kestrova::WriteError with the path when the file cannot be written
    // (no regular file, read-only, larger than kMaxSettingsFileSize, a dangling link, a full
    // disk); the old file then stays as it was.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::filesystem::path m_path;
};

} // namespace kestrova::platform
