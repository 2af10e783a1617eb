/*
 * Writes a file so that it appears under its name only once complete. A temporary file is made
 * relative to a directory handle, unnamed through O_TMPFILE or under a random hidden name, and is
 * then published by rename or link. writeAll writes every byte at a given offset. The SIGXFSZ
 * helpers make a write past the file size limit fail instead of raising the signal.
 */
#include "platform/system/FileWrites.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iterator>

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>

namespace kestrova::platform {
namespace {

// A name no one can guess, for a temporary file in a directory others may write.
std::string randomName(std::string_view target) {
    std::uint64_t random = 0;
    // When getrandom fails or returns short, the steady clock's count is used instead; the O_EXCL
    // open still refuses a name that already exists.
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        random =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // 20 digits are ample: a 64-bit value needs at most 13 base-36 digits, since 36^13 exceeds
    // 2^64.
    char digits[20];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), random, 36).ptr;
    std::string name(".");
    name.append(target).append(".tmp-");
    name.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return name;
}

} // namespace

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string procSelfFd(int fd) {
    // Built in place: GCC 12 at -O3 takes appending to a string literal's copy for an
    // overlapping copy (-Wrestrict), which the warnings-as-errors build refuses.
    char path[32] = "/proc/self/fd/";
    constexpr std::size_t prefix = sizeof "/proc/self/fd/" - 1;
    *std::to_chars(path + prefix, path + sizeof path - 1, fd).ptr = '\0';
    return path;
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
        // pwrite may write only part of the bytes, so the offset moves with the view and the next
        // call continues where the last one stopped.
        offset += written;
    }
    return true;
}

TemporaryFile::TemporaryFile(int dir, std::string_view target, mode_t mode)
    : m_dir(dir), m_target(target) {
    m_fd.reset(::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    m_error = m_fd.get() >= 0 ? 0 : errno;
    // Only errors that mean O_TMPFILE is unsupported lead to a named file; any other failure stays
    // in m_error.
    if (m_error != EOPNOTSUPP && m_error != EISDIR && m_error != EINVAL) {
        return;
    }
    for (int attempt = 0; attempt < 10 && m_fd.get() < 0; ++attempt) {
        std::string name = randomName(target);
        m_fd.reset(::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            mode));
        m_error = m_fd.get() >= 0 ? 0 : errno;
        if (m_fd.get() >= 0) {
            m_name = std::move(name);
        } else if (m_error != EEXIST) {
            return;
        }
    }
}

TemporaryFile::~TemporaryFile() {
    if (!m_name.empty()) {
        ::unlinkat(m_dir, m_name.c_str(), 0);
    }
}

bool TemporaryFile::publish(bool replace) {
    // An unnamed file is linked straight at the target when not replacing, because linkat fails if
    // the target exists. Otherwise it is linked under a random name first, which the rename then
    // moves over the target.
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
    const bool published = replace
                               ? ::renameat(m_dir, m_name.c_str(), m_dir, m_target.c_str()) == 0
                               : ::linkat(m_dir, m_name.c_str(), m_dir, m_target.c_str(), 0) == 0;
    // After a rename the temporary name no longer exists. After a link it remains, and the
    // destructor unlinks it while leaving the target.
    if (published && replace) {
        m_name.clear();
    }
    return published;
}

bool TemporaryFile::linkUnnamed(const std::string& name) {
    if (::linkat(AT_FDCWD, procSelfFd(m_fd.get()).c_str(), m_dir, name.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    // Without /proc: the kernel allows this form to a process that may read any file.
    return errno == ENOENT && ::linkat(m_fd.get(), "", m_dir, name.c_str(), AT_EMPTY_PATH) == 0;
}

void syncDirectory(int dir) {
    const FileDescriptor readable(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.get() >= 0) {
        ::fsync(readable.get());
    }
}

FileSizeSignalHeld::FileSizeSignalHeld() {
    sigemptyset(&m_signal);
    sigaddset(&m_signal, SIGXFSZ);
    // m_held is true only when this call blocked SIGXFSZ itself; if the signal was already
    // blocked, the destructor leaves both the mask and any pending signal alone.
    m_held = ::pthread_sigmask(SIG_BLOCK, &m_signal, &m_previous) == 0 &&
             !sigismember(&m_previous, SIGXFSZ);
}

FileSizeSignalHeld::~FileSizeSignalHeld() {
    if (!m_held) {
        return;
    }
    const timespec now{0, 0};
    // Pending SIGXFSZ signals are taken before the old mask returns, so none is delivered
    // afterwards.
    while (::sigtimedwait(&m_signal, nullptr, &now) == SIGXFSZ) {
    }
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void ignoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace kestrova::platform
