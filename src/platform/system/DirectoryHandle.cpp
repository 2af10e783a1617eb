#include "platform/system/DirectoryHandle.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::platform {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The name of the entry of `parent` that is `child`. The entry's inode number finds it in one
// pass; a mount point's entry shows the inode below the mount, so when no number matches, the
// directories are looked at one by one.
bool entryName(int parent, const struct stat& child, std::string& name) {
    for (const bool byStatus : {false, true}) {
        const int listing = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listing < 0)
            return false;
        DIR* dir = ::fdopendir(listing);
        if (dir == nullptr) {
            ::close(listing);
            return false;
        }
        bool found = false;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view entryName = entry->d_name;
            if (entryName == "." || entryName == "..")
                continue;
            struct stat info {};
            if (byStatus ? (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN)
                         : entry->d_ino == child.st_ino) {
                if (::fstatat(parent, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                    sameFile(info, child)) {
                    name = entryName;
                    found = true;
                    break;
                }
            }
        }
        ::closedir(dir);
        if (found)
            return true;
    }
    return false;
}

// The absolute name of a directory by its handle, one parent at a time up to the root: what
// getcwd does, but relative to open handles, so each step costs the same however deep the
// directory lies (resolving "../../.." by ever longer paths took seconds at a megabyte).
std::string nameByWalkingUp(int fd) {
    struct stat here {};
    int current = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (current < 0 || ::fstat(current, &here) != 0) {
        if (current >= 0)
            ::close(current);
        return {};
    }
    std::vector<std::string> names;
    std::string name;
    for (;;) {
        const int parent = ::openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        struct stat up {};
        if (parent < 0 || ::fstat(parent, &up) != 0) {
            if (parent >= 0)
                ::close(parent);
            return {};
        }
        if (sameFile(up, here)) { // the root is its own parent
            ::close(parent);
            break;
        }
        if (!entryName(parent, here, name)) {
            ::close(parent);
            return {};
        }
        names.push_back(std::move(name));
        here = up;
        current = parent;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path.append("/").append(*it);
    return path.empty() ? "/" : path;
}

} // namespace

DirectoryHandle::DirectoryHandle(int fd, std::filesystem::path given, bool byPath)
    : m_fd(fd), m_given(std::move(given)), m_byPath(byPath) {}

DirectoryHandle DirectoryHandle::workingDirectory() {
    return {::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC), {}, false};
}

DirectoryHandle DirectoryHandle::open(const std::filesystem::path& directory) {
    return {::open(directory.empty() ? "." : directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC),
            directory, true};
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_given(std::move(other.m_given)),
      m_byPath(other.m_byPath) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_given = std::move(other.m_given);
        m_byPath = other.m_byPath;
    }
    return *this;
}

DirectoryHandle::~DirectoryHandle() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string DirectoryHandle::displayName() const {
    if (m_byPath)
        return m_given.string();
    if (m_fd < 0)
        return {};
    // The kernel's name of the open directory, marked " (deleted)" once it is deleted: the
    // name it had then is the one to quote.
    char link[32] = "/proc/self/fd/";
    constexpr std::size_t prefix = sizeof "/proc/self/fd/" - 1;
    *std::to_chars(link + prefix, link + sizeof link - 1, m_fd).ptr = '\0';
    std::string name(PATH_MAX + 1, '\0');
    const ssize_t length = ::readlink(link, name.data(), name.size());
    if (length > 0 && static_cast<std::size_t>(length) < name.size()) {
        name.resize(static_cast<std::size_t>(length));
        constexpr std::string_view kDeleted = " (deleted)";
        if (name.ends_with(kDeleted))
            name.resize(name.size() - kDeleted.size());
        return name;
    }
    // Longer than the kernel names (ENAMETOOLONG), or no /proc.
    return nameByWalkingUp(m_fd);
}

} // namespace kestrova::platform
