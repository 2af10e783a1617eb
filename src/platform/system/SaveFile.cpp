#include "platform/system/SaveFile.h"

#include "lang/core/SaveTags.h"
#include "lang/core/TextTable.h"
#include "platform/system/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::platform {
namespace {

// The folder part and the name of a path, as the kernel resolves it ("plan.csv" is in ".").
std::pair<std::string, std::string> splitPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Why a write failed, for the message; `denied` is what a refused permission means where the
// write was tried.
SaveOutcome failureOf(int error, const std::string& path, SaveOutcome denied) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return {SaveFailure::DiskFull, path};
    case EFBIG:
        return {SaveFailure::SizeLimit, path};
    case EACCES:
    case EPERM:
    case EROFS:
        return denied;
    default:
        return {SaveFailure::WriteFailed, path};
    }
}

// A new file where nothing of the name exists: made under no name and linked in once complete,
// never over something that appeared meanwhile.
SaveOutcome saveNewFile(const std::string& path, std::string_view content) {
    const auto [folder, name] = splitPath(path);
    const SaveOutcome denied{SaveFailure::FolderNotWritable, folder};
    const FileDescriptor dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || name.empty())
        return denied;
    // 0666 less the umask, as any program creating a file gets.
    TemporaryFile file(dir.get(), name, 0666);
    if (file.fd() < 0)
        return failureOf(file.error() == ENOENT ? EACCES : file.error(), path, denied);
    if (!writeAll(file.fd(), content, 0) || ::fsync(file.fd()) != 0 || !file.publish(false))
        return failureOf(errno, path, denied);
    syncDirectory(dir.get());
    return {};
}

// The user's own file of one name: a new file beside it, with its mode and group, renamed over
// it once complete. Nothing when the group cannot be kept (the file is then written in place).
std::optional<SaveOutcome> replaceFile(int dir, const std::string& folder, const std::string& name,
                                       const std::string& path, const struct stat& info,
                                       std::string_view content) {
    const SaveOutcome denied{SaveFailure::FolderNotWritable, folder};
    TemporaryFile file(dir, name, 0600);
    if (file.fd() < 0)
        return failureOf(file.error(), path, denied);
    struct stat created {};
    if (::fstat(file.fd(), &created) != 0)
        return failureOf(errno, path, denied);
    // A group the user is no member of cannot be given to the new file.
    if (created.st_gid != info.st_gid &&
        ::fchown(file.fd(), static_cast<uid_t>(-1), info.st_gid) != 0)
        return std::nullopt;
    // Set-id bits are never carried over.
    if (::fchmod(file.fd(), info.st_mode & 0777) != 0 || !writeAll(file.fd(), content, 0) ||
        ::fsync(file.fd()) != 0)
        return failureOf(errno, path, denied);
    // Someone who may write the folder may have put another file in the name's place since:
    // that one is not replaced unseen.
    struct stat named {};
    if (::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(named, info))
        return SaveOutcome{SaveFailure::WriteFailed, path};
    if (!file.publish(true))
        return failureOf(errno, path, denied);
    syncDirectory(dir);
    return SaveOutcome{};
}

// Writes content over the open file, which keeps its inode and with it its owner, mode and
// every name. A write can stop halfway (a full disk where blocks cannot be claimed first, a
// file-size limit), so the blocks are claimed and the file grows to its new end first; old
// bytes change only once that is on the disk, and a failed growth is cut back to the old length.
// A limit below the file's size would stop even the overwriting of old bytes halfway: such a
// write is not begun.
SaveOutcome writeInPlace(int fd, off_t oldSize, const std::string& path, std::string_view content) {
    const SaveOutcome denied{SaveFailure::FileReadOnly, path};
    const auto newSize = static_cast<off_t>(content.size());
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(std::max(oldSize, newSize)) > limit.rlim_cur)
        return {SaveFailure::SizeLimit, path};
    if (newSize > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return failureOf(errno, path, denied);
    if (newSize > oldSize) {
        if (!writeAll(fd, content.substr(static_cast<std::size_t>(oldSize)), oldSize) ||
            ::fsync(fd) != 0) {
            const int error = errno;
            ::ftruncate(fd, oldSize);
            ::fsync(fd);
            return failureOf(error, path, denied);
        }
    }
    const auto common = static_cast<std::size_t>(std::min(oldSize, newSize));
    if (!writeAll(fd, content.substr(0, common), 0) ||
        (newSize < oldSize && ::ftruncate(fd, newSize) != 0) || ::fsync(fd) != 0)
        return failureOf(errno, path, denied);
    return {};
}

} // namespace

SaveOutcome saveFile(const std::string& path, std::string_view content) {
    const FileSizeSignalHeld fileSizeSignal;
    // The name as the kernel resolves it, links followed; never opened for reading or writing
    // before it is known to be a regular file (a FIFO's open blocks, a device's has effects).
    const FileDescriptor place(::open(path.c_str(), O_PATH | O_CLOEXEC));
    struct stat info {};
    if (place.get() < 0) {
        struct stat link {};
        if (errno == ENOENT && ::lstat(path.c_str(), &link) == 0) // a link that leads nowhere
            return {SaveFailure::NotARegularFile, path};
        if (errno == ENOENT)
            return saveNewFile(path, content);
        return {errno == ELOOP ? SaveFailure::NotARegularFile : SaveFailure::FolderNotWritable,
                errno == ELOOP ? path : splitPath(path).first};
    }
    if (::fstat(place.get(), &info) != 0)
        return {SaveFailure::WriteFailed, path};
    if (!S_ISREG(info.st_mode))
        return {SaveFailure::NotARegularFile, path};

    // Where the file really is: behind a link, the target's folder takes the new file.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved)
        return {SaveFailure::WriteFailed, path};
    const std::string real = resolved.get();
    const auto [folder, name] = splitPath(real);
    const FileDescriptor dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat named {};
    if (dir.get() < 0 || ::fstatat(dir.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(named, info))
        return {SaveFailure::WriteFailed, path}; // moved while it was looked at

    // Read-only is refused also where the file would be replaced rather than written, and by
    // root, who could write it anyway.
    const FileDescriptor file(
        ::open(procSelfFd(place.get()).c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if ((info.st_mode & 0222) == 0 || file.get() < 0)
        return failureOf(file.get() < 0 ? errno : EACCES, path, {SaveFailure::FileReadOnly, real});
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !sameFile(opened, info))
        return {SaveFailure::WriteFailed, path};

    // Replacing gives the file a new inode. That keeps what makes the file this file only for a
    // file of one name owned by the user.
    if (info.st_nlink == 1 && info.st_uid == ::geteuid()) {
        if (auto replaced = replaceFile(dir.get(), folder, name, path, info, content))
            return *replaced;
    }
    return writeInPlace(file.get(), info.st_size, path, content);
}

std::string saveFailureMessage(const SaveOutcome& outcome, lang::Language language) {
    const auto tag = [&]() -> int {
        switch (outcome.failure) {
        case SaveFailure::None:
            return 0;
        case SaveFailure::FolderNotWritable:
            return lang::kSaveFolderNotWritable;
        case SaveFailure::NotARegularFile:
            return lang::kSaveNotARegularFile;
        case SaveFailure::FileReadOnly:
            return lang::kSaveFileReadOnly;
        case SaveFailure::DiskFull:
            return lang::kSaveDiskFull;
        case SaveFailure::SizeLimit:
            return lang::kSaveSizeLimit;
        case SaveFailure::WriteFailed:
            return lang::kSaveWriteFailed;
        }
        return lang::kSaveWriteFailed;
    }();
    if (tag == 0)
        return {};
    return lang::tagged(tag, language, {outcome.place});
}

} // namespace kestrova::platform
