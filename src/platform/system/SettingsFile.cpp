#include "platform/system/SettingsFile.h"

#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::platform {
namespace {

// Closes a descriptor when the scope ends, for the error paths.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }
    // Closes now and reports whether the close went well: on some file systems a full disk
    // shows only here.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "/proc/self/fd/<fd>", which names the open file itself rather than a path to it.
std::string procSelfFd(int fd) {
    // Built in place: GCC 12 at -O3 takes appending to a string literal's copy for an
    // overlapping copy (-Wrestrict), which the warnings-as-errors build refuses.
    char path[32] = "/proc/self/fd/";
    constexpr std::size_t prefix = sizeof "/proc/self/fd/" - 1;
    *std::to_chars(path + prefix, path + sizeof path - 1, fd).ptr = '\0';
    return path;
}

// Opens name (relative to dir) as the kernel resolves it, so a symbolic link is followed under
// the kernel's own rules (fs.protected_symlinks refuses a stranger's link in a sticky shared
// directory), but only when it leads to a regular file: a device node or FIFO behind the name
// is never opened for reading or writing, since that alone can block or have effects of its
// own. `info` is the status of the file opened. -1 with errno set otherwise; ENOENT means
// nothing (or a dangling link) is there.
int openRegularFile(int dir, const char* name, int flags, struct stat& info) {
    const FileDescriptor place(::openat(dir, name, O_PATH | O_CLOEXEC));
    if (place.get() < 0 || ::fstat(place.get(), &info) != 0) {
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    // Reopens that very file, not whatever the name leads to by now. Without /proc the name is
    // opened again and only the same file accepted.
    flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(procSelfFd(place.get()).c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        fd = ::openat(dir, name, flags);
    }
    if (fd < 0) {
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || !sameFile(opened, info)) {
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    info = opened;
    return fd;
}

// The whole content of an open regular file of at most kMaxSettingsFileSize bytes, read from
// its start; nullopt when it is larger (it may have grown since its status was taken) or
// cannot be read.
std::optional<std::string> readBounded(int fd, const struct stat& info) {
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > kMaxSettingsFileSize) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == content.size()) {
            // One byte beyond the limit tells a file that grew past it.
            content.resize(std::min(content.size() + 8192, kMaxSettingsFileSize + 1));
            if (got == content.size()) {
                return std::nullopt;
            }
        }
        const ssize_t n =
            ::pread(fd, content.data() + got, content.size() - got, static_cast<off_t>(got));
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0) {
            content.resize(got);
            return content;
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

bool writeAll(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

// A name no one can guess, for a temporary file in a directory others may write.
std::string randomName(std::string_view target) {
    std::uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        random =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    char digits[20];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), random, 36).ptr;
    std::string name(".");
    name.append(target).append(".tmp-");
    name.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return name;
}

// A new file in a directory, either without a name (O_TMPFILE, so that a crash leaves nothing
// behind) or, on a file system without that, under a random name. It is removed again unless
// published.
class TemporaryFile {
public:
    TemporaryFile(int dir, std::string_view target, mode_t mode) : m_dir(dir), m_target(target) {
        m_fd.reset(::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        m_error = m_fd.get() >= 0 ? 0 : errno;
        if (m_error != EOPNOTSUPP && m_error != EISDIR && m_error != EINVAL) {
            return;
        }
        for (int attempt = 0; attempt < 10 && m_fd.get() < 0; ++attempt) {
            std::string name = randomName(target);
            m_fd.reset(::openat(dir, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            m_error = m_fd.get() >= 0 ? 0 : errno;
            if (m_fd.get() >= 0) {
                m_name = std::move(name);
            } else if (m_error != EEXIST) {
                return;
            }
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!m_name.empty()) {
            ::unlinkat(m_dir, m_name.c_str(), 0);
        }
    }

    int fd() const { return m_fd.get(); }
    // Why the file could not be created (errno), 0 when it was.
    int error() const { return m_error; }

    // Gives the file the target's name: next to an existing file (replace) or only where no
    // entry of that name exists, a dangling link included (create).
    bool publish(bool replace) {
        if (m_name.empty()) {
            if (!replace) {
                return linkUnnamed(m_target);
            }
            std::string name = randomName(m_target);
            if (!linkUnnamed(name)) {
                return false;
            }
            m_name = std::move(name);
        }
        const bool published =
            replace ? ::renameat(m_dir, m_name.c_str(), m_dir, m_target.c_str()) == 0
                    : ::linkat(m_dir, m_name.c_str(), m_dir, m_target.c_str(), 0) == 0;
        if (published && replace) {
            m_name.clear();
        }
        return published;
    }

private:
    bool linkUnnamed(const std::string& name) {
        if (::linkat(AT_FDCWD, procSelfFd(m_fd.get()).c_str(), m_dir, name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        // Without /proc: the kernel allows this form to a process that may read any file.
        return errno == ENOENT && ::linkat(m_fd.get(), "", m_dir, name.c_str(), AT_EMPTY_PATH) == 0;
    }

    int m_dir;
    std::string m_target;
    FileDescriptor m_fd;
    int m_error = 0;
    std::string m_name; // empty while the file has no name
};

// Makes a rename or link in dir durable. Some file systems cannot sync a directory; the new
// content is in place by now either way, so a failure here is no write error.
void syncDirectory(int dir) {
    const FileDescriptor readable(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.get() >= 0) {
        ::fsync(readable.get());
    }
}

bool writeNewFile(int dir, const std::string& name, std::string_view content) {
    // 0666 less the umask, as any program creating a file gets.
    TemporaryFile file(dir, name, 0666);
    if (file.fd() < 0 || !writeAll(file.fd(), content, 0) || ::fsync(file.fd()) != 0 ||
        !file.publish(false)) {
        return false;
    }
    syncDirectory(dir);
    return true;
}

enum class Replacement { Done, Failed, WouldChangeTheFile };

// Replaces the file `name` in dir, whose status is `info`, by one holding content: write a new
// file beside it, flush it to disk, rename it over the old one. A crash or a full disk
// therefore leaves the old file whole. The new file keeps the old one's mode and group; set-id
// bits are never carried over. WouldChangeTheFile when the directory takes no new file or the
// group cannot be kept, so that the caller writes in place instead.
Replacement replaceAtomically(int dir, const std::string& name, std::string_view content,
                              const struct stat& info) {
    TemporaryFile file(dir, name, 0600);
    if (file.fd() < 0) {
        return file.error() == EACCES || file.error() == EPERM || file.error() == EROFS
                   ? Replacement::WouldChangeTheFile
                   : Replacement::Failed;
    }
    struct stat created {};
    if (::fstat(file.fd(), &created) != 0) {
        return Replacement::Failed;
    }
    // A group the user is no member of cannot be given to the new file.
    if (created.st_gid != info.st_gid &&
        ::fchown(file.fd(), static_cast<uid_t>(-1), info.st_gid) != 0) {
        return Replacement::WouldChangeTheFile;
    }
    if (::fchmod(file.fd(), info.st_mode & 0777) != 0 || !writeAll(file.fd(), content, 0) ||
        ::fsync(file.fd()) != 0) {
        return Replacement::Failed;
    }
    // Someone who may write the directory could have put another file in the name's place
    // since it was read; that one is not replaced.
    struct stat current {};
    if (::fstatat(dir, name.c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(current, info) || current.st_nlink != 1 || !file.publish(true)) {
        return Replacement::Failed;
    }
    syncDirectory(dir);
    return Replacement::Done;
}

// Writes content over the open file, which keeps its inode and with it its owner, group, mode,
// links and every name it has. Only the bytes from the first change on are written. The blocks
// for the new length are claimed first, so a full disk fails before a byte is changed.
bool writeInPlace(int fd, std::string_view before, std::string_view content) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return false;
    }
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), content.begin(), content.end()).first -
        before.begin());
    return writeAll(fd, content.substr(same), static_cast<off_t>(same)) &&
           (content.size() >= before.size() ||
            ::ftruncate(fd, static_cast<off_t>(content.size())) == 0) &&
           ::fsync(fd) == 0;
}

} // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::string SettingsFile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    struct stat info {};
    const FileDescriptor file(openRegularFile(AT_FDCWD, m_path.c_str(), O_RDONLY, info));
    const auto content = file.get() >= 0 ? readBounded(file.get(), info) : std::nullopt;
    if (!content) {
        return std::string(defaultValue);
    }
    return findIniValue(*content, section, key).value_or(std::string(defaultValue));
}

void SettingsFile::writeString(std::string_view section, std::string_view key,
                               std::string_view value) {
    checkIniWritable(section, key, value);
    const auto fail = [this] { throw WriteError(lang::writeErrorMessage(m_path.string())); };

    const std::string name = m_path.filename().string();
    std::filesystem::path directory = m_path.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    const FileDescriptor dir(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (name.empty() || dir.get() < 0) {
        fail();
    }

    struct stat info {};
    const FileDescriptor file(openRegularFile(dir.get(), name.c_str(), O_RDWR, info));
    if (file.get() < 0) {
        // Nothing there: a new file. A dangling link stays a link and is refused.
        if (errno != ENOENT ||
            !writeNewFile(dir.get(), name, setIniValue("", section, key, value))) {
            fail();
        }
        return;
    }
    // Opening for writing has checked the permission as the effective user. A file without
    // write permission is refused even for root, who could otherwise write it: read-only means
    // read-only here, as on the system the program comes from. A file beyond the size limit is
    // not the program's and is never rewritten or cut.
    if ((info.st_mode & 0222) == 0) {
        fail();
    }
    const auto content = readBounded(file.get(), info);
    if (!content) {
        fail();
    }
    const std::string updated = setIniValue(*content, section, key, value);
    if (updated.size() > kMaxSettingsFileSize) {
        fail();
    }

    // Replacing the file gives it a new inode. That keeps what makes the file this file only for
    // a file of one name, owned by the user and standing in the directory itself (not behind a
    // link, whose target is written in place, never replaced by a regular file).
    struct stat named {};
    const bool replaceable = info.st_nlink == 1 && info.st_uid == ::geteuid() &&
                             ::fstatat(dir.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                             sameFile(named, info);
    if (replaceable) {
        switch (replaceAtomically(dir.get(), name, updated, info)) {
        case Replacement::Done:
            return;
        case Replacement::Failed:
            fail();
            return;
        case Replacement::WouldChangeTheFile:
            break;
        }
    }
    if (!writeInPlace(file.get(), *content, updated)) {
        fail();
    }
}

} // namespace kestrova::platform
