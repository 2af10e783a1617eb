#include "platform/system/SettingsFile.h"

#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"
#include "platform/core/ShortPath.h"
#include "platform/system/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::platform {
namespace {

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

enum class Replacement { Done, Failed, WouldChangeTheFile, FileChanged };

// FileChanged when another program created the file in the meantime.
Replacement writeNewFile(int dir, const std::string& name, std::string_view content) {
    // 0666 less the umask, as any program creating a file gets.
    TemporaryFile file(dir, name, 0666);
    if (file.fd() < 0 || !writeAll(file.fd(), content, 0) || ::fsync(file.fd()) != 0) {
        return Replacement::Failed;
    }
    if (!file.publish(false)) {
        return errno == EEXIST ? Replacement::FileChanged : Replacement::Failed;
    }
    syncDirectory(dir);
    return Replacement::Done;
}

// The file is still what was read: no writer changed its content, length or inode since, and
// its name still leads to it.
bool unchangedSinceRead(int dir, const std::string& name, int fd, const struct stat& read,
                        int nameFlags) {
    struct stat now {};
    struct stat named {};
    return ::fstat(fd, &now) == 0 && sameFile(now, read) && now.st_size == read.st_size &&
           now.st_ctim.tv_sec == read.st_ctim.tv_sec &&
           now.st_ctim.tv_nsec == read.st_ctim.tv_nsec &&
           ::fstatat(dir, name.c_str(), &named, nameFlags) == 0 && sameFile(named, read);
}

// Appends to the new file what was appended to the old one behind the content that was read.
void carryOverAppended(int oldFd, std::string_view before, int newFd) {
    struct stat now {};
    if (::fstat(oldFd, &now) != 0 || now.st_size <= static_cast<off_t>(before.size())) {
        return;
    }
    const auto current = readBounded(oldFd, now);
    if (!current || !current->starts_with(before)) {
        return;
    }
    const FileDescriptor appending(
        ::open(procSelfFd(newFd).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (appending.get() >= 0) {
        std::string_view extra = std::string_view(*current).substr(before.size());
        while (!extra.empty()) {
            const ssize_t written = ::write(appending.get(), extra.data(), extra.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                break;
            }
            extra.remove_prefix(static_cast<std::size_t>(written));
        }
        ::fsync(appending.get());
    }
}

// Replaces the file `name` in dir, whose status is `info`, by one holding content: write a new
// file beside it, flush it to disk, rename it over the old one. A crash or a full disk
// therefore leaves the old file whole. The new file keeps the old one's mode and group; set-id
// bits are never carried over. WouldChangeTheFile when the directory takes no new file or the
// group cannot be kept, so that the caller writes in place instead.
Replacement replaceAtomically(int dir, const std::string& name, std::string_view before,
                              std::string_view content, int readFd, const struct stat& info,
                              bool lastAttempt) {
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
    // The new file is locked before it gets the name, so that another instance that opens it
    // by the name waits until its content is complete.
    if (::fchmod(file.fd(), info.st_mode & 0777) != 0 || !writeAll(file.fd(), content, 0) ||
        ::fsync(file.fd()) != 0) {
        return Replacement::Failed;
    }
    ::flock(file.fd(), LOCK_EX | LOCK_NB);
    // A script may have appended to the file since it was read, or someone who may write the
    // directory put another file in the name's place: that content is read again, never
    // replaced. Lines appended to this very file are taken along on the last attempt instead
    // (a script that appends faster than the disk syncs would otherwise never let it through).
    struct stat named {};
    if (::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(named, info)) {
        return Replacement::Failed;
    }
    if (!lastAttempt && !unchangedSinceRead(dir, name, readFd, info, AT_SYMLINK_NOFOLLOW)) {
        return Replacement::FileChanged;
    }
    if (!file.publish(true)) {
        return Replacement::Failed;
    }
    // A writer without the lock that opened the old file before the rename and writes after it
    // (or slipped in between the check and the rename) appends to the replaced file; what it
    // appended there, behind the content that was read, is carried over to the new one.
    carryOverAppended(readFd, before, file.fd());
    syncDirectory(dir);
    return Replacement::Done;
}

// Writes content over the open file, which keeps its inode and with it its owner, group, mode,
// links and every name it has. Only the bytes from the first change on are written. A write
// can stop halfway where the blocks cannot be claimed first (ext2, some network and FUSE file
// systems) or a file-size limit applies; so a growing file gets its new end first, and only
// when that is on the disk are old bytes overwritten; a failed growth is cut back to the old
// length. A shrinking file is cut last: killed just before, it keeps a stale tail.
bool writeInPlace(int fd, std::string_view before, std::string_view content) {
    // Claiming the blocks first fails a full disk before anything changed, where supported.
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        return false;
    }
    if (content.size() > before.size()) {
        const auto oldLength = static_cast<off_t>(before.size());
        if (!writeAll(fd, content.substr(before.size()), oldLength) || ::fsync(fd) != 0) {
            const int error = errno;
            ::ftruncate(fd, oldLength);
            ::fsync(fd);
            errno = error;
            return false;
        }
    }
    const std::size_t common = std::min(before.size(), content.size());
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(common),
                      content.begin())
            .first -
        before.begin());
    return writeAll(fd, content.substr(same, common - same), static_cast<off_t>(same)) &&
           (content.size() >= before.size() ||
            ::ftruncate(fd, static_cast<off_t>(content.size())) == 0) &&
           ::fsync(fd) == 0;
}

// Takes the advisory lock on the file that every instance of the program takes for its read,
// change and write. Waits a bounded time: a program that holds the lock for ever must not
// freeze the window. A file system without locks (some network mounts) is written without.
bool lockFile(int fd) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP;
        }
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Removes temporary files of this settings file that a killed write left behind: the user's own
// regular files named ".<name>.tmp-..." and older than a minute (a younger one may belong to a
// write of another instance that is still under way).
void removeLeftovers(int dir, const std::string& name) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return;
    }
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    const std::string prefix = "." + name + ".tmp-";
    const std::time_t aMinuteAgo = std::time(nullptr) - 60;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view entryName = entry->d_name;
        struct stat info {};
        if (entryName.starts_with(prefix) &&
            ::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < aMinuteAgo) {
            ::unlinkat(dir, entry->d_name, 0);
        }
    }
    ::closedir(entries);
}

} // namespace

SettingsFile::SettingsFile(std::filesystem::path path)
    : m_ownDirectory(DirectoryHandle::open(path.parent_path())), m_directory(&*m_ownDirectory),
      m_name(path.filename().string()) {}

SettingsFile::SettingsFile(const DirectoryHandle& directory, std::string name)
    : m_directory(&directory), m_name(std::move(name)) {}

void SettingsFile::fail() const {
    std::string path = m_directory->displayName();
    if (!path.empty() && !path.ends_with('/')) {
        path.push_back('/');
    }
    path.append(m_name);
    throw WriteError(lang::writeErrorMessage(shortenedPath(path)));
}

std::string SettingsFile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    struct stat info {};
    const FileDescriptor file(
        m_directory->fd() >= 0 && !m_name.empty()
            ? openRegularFile(m_directory->fd(), m_name.c_str(), O_RDONLY, info)
            : -1);
    const auto content = file.get() >= 0 ? readBounded(file.get(), info) : std::nullopt;
    if (!content) {
        return std::string(defaultValue);
    }
    return findIniValue(*content, section, key).value_or(std::string(defaultValue));
}

void SettingsFile::writeString(std::string_view section, std::string_view key,
                               std::string_view value) {
    checkIniWritable(section, key, value);
    const int dir = m_directory->fd();
    if (m_name.empty() || dir < 0) {
        fail();
    }
    const FileSizeSignalHeld fileSizeSignal;

    for (int attempt = 0; attempt < kSettingsWriteAttempts; ++attempt) {
        struct stat info {};
        const FileDescriptor file(openRegularFile(dir, m_name.c_str(), O_RDWR, info));
        if (file.get() < 0) {
            // Nothing there: a new file. A dangling link stays a link and is refused.
            if (errno != ENOENT) {
                fail();
            }
            switch (writeNewFile(dir, m_name, setIniValue("", section, key, value))) {
            case Replacement::Done:
                return;
            case Replacement::FileChanged:
                continue;
            default:
                fail();
            }
        }
        if (!lockFile(file.get())) {
            fail();
        }
        // Waiting for the lock, the file may have been replaced by the instance that held it.
        if (::fstat(file.get(), &info) != 0 ||
            !unchangedSinceRead(dir, m_name, file.get(), info, 0)) {
            continue;
        }
        // Opening for writing has checked the permission as the effective user. A file without
        // write permission is refused even for root, who could otherwise write it: read-only
        // means read-only here, as on the system the program comes from. A file beyond the size
        // limit is not the program's and is never rewritten or cut.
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

        // Replacing the file gives it a new inode. That keeps what makes the file this file only
        // for a file of one name, owned by the user and standing in the directory itself (not
        // behind a link, whose target is written in place, never replaced by a regular file).
        struct stat named {};
        const bool replaceable = info.st_nlink == 1 && info.st_uid == ::geteuid() &&
                                 ::fstatat(dir, m_name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                                 sameFile(named, info);
        if (replaceable) {
            const Replacement outcome =
                replaceAtomically(dir, m_name, *content, updated, file.get(), info,
                                  attempt + 1 == kSettingsWriteAttempts);
            if (outcome == Replacement::Done) {
                removeLeftovers(dir, m_name);
                return;
            }
            if (outcome == Replacement::FileChanged) {
                continue;
            }
            if (outcome == Replacement::Failed) {
                fail();
            }
        }
        // A writer without the lock may have changed it since the read.
        if (!unchangedSinceRead(dir, m_name, file.get(), info, 0)) {
            continue;
        }
        if (!writeInPlace(file.get(), *content, updated)) {
            fail();
        }
        removeLeftovers(dir, m_name);
        return;
    }
    // Changed under every attempt: another program keeps writing it.
    fail();
}

} // namespace kestrova::platform
