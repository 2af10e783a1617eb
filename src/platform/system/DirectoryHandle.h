#pragma once
// A directory held open by a handle (O_PATH) rather than named by a path. Files in it are
// opened relative to the handle, so:
// - the directory stays the one that was opened: deleted and made anew under the same name, it
//   is still the deleted one, and nothing is written into the stranger's new directory;
// - the length of its path costs nothing: no path of megabytes is built, resolved or refused
//   as too long (the kernel takes at most 4096 bytes).

#include <filesystem>
#include <string>

namespace kestrova::platform {

class DirectoryHandle {
public:
    // The process's current working directory, as it is now.
    static DirectoryHandle workingDirectory();
    // The directory a path names (resolved once, now); its name in messages is that path.
    static DirectoryHandle open(const std::filesystem::path& directory);

    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;
    ~DirectoryHandle();

    // -1 when the directory could not be opened; every file operation in it then fails.
    int fd() const { return m_fd; }

    // The directory's name for a message, found only when one is needed. For the working
    // directory: its present name, or the name it had when it was deleted; for a path longer
    // than the kernel names, found by walking up through the parents. Empty when none can be
    // found (no /proc and a deleted directory).
    std::string displayName() const;

private:
    DirectoryHandle(int fd, std::filesystem::path given, bool byPath);

    int m_fd = -1;
    std::filesystem::path m_given;
    bool m_byPath = false;
};

} // namespace kestrova::platform
