#pragma once
// The settings file on disk: the INI text of core/IniText.h, read from and written to a file so
// that it keeps its identity (links, owners and other names stay as they were).

#include "platform/core/IniText.h"
#include "platform/system/DirectoryHandle.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::platform {

// The largest settings file the program reads or writes. A real one holds a few lines; a larger
// file is not the program's (or is a trap: gigabytes of newlines) and is left alone.
inline constexpr std::size_t kMaxSettingsFileSize = 256 * 1024;

// How often a write starts over when another program changed the file between its reading
// and its replacement, before it gives up with WriteError.
inline constexpr int kSettingsWriteAttempts = 20;

class SettingsFile {
public:
    // The file `path`, in the directory its parent names, opened now.
    explicit SettingsFile(std::filesystem::path path);
    // The file `name` in a directory held open; the directory must outlive this object.
    SettingsFile(const DirectoryHandle& directory, std::string name);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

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
    // disk, a file-size limit); the old file then stays as it was, byte for byte. The message
    // quotes the path shortened in the middle (core/ShortPath.h).
    //
    // Other writers: the read, change and write run under an advisory lock on the file (flock),
    // so two instances of the program take turns; a writer that takes no lock (a script
    // appending lines) is noticed by the file's size, change time and inode, checked right
    // before the new content takes its place, and the write starts over from a new read.
    // A write that is stopped halfway (a full disk where space cannot be claimed first, a
    // file-size limit, whose SIGXFSZ is held back and taken for an error) leaves the old file:
    // an in-place write grows the file first and changes old bytes only once that worked.
    // A temporary file left by an earlier, killed write (".<name>.tmp-...", the user's own,
    // older than a minute) is removed after a successful write.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

private:
    [[noreturn]] void fail() const;

    std::optional<DirectoryHandle> m_ownDirectory;
    const DirectoryHandle* m_directory;
    std::string m_name;
};

} // namespace kestrova::platform
