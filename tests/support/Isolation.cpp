/*
 * Implements the isolation helpers. runAs and withSmallFileSystem wrap their setup in
 * exitCodeOfChild, so identity changes and mounts happen only in a forked child whose exit code
 * carries the result, kCannotSetUp when a setup call fails. The scoped classes make the same kinds
 * of change in the test process itself and undo them in their destructors: effective IDs, a
 * private mount namespace with a tmpfs, a /proc/sys value, and a chain of long-named directories
 * reached only through file descriptors.
 */
#include "Isolation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrova::test {

int exitCodeOfChild(const std::function<int()>& body) {
    // Flushed before fork, so output still buffered in the parent is not written twice, once by
    // each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Starts at 1, so an exception from body ends the child with exit code 1.
        int code = 1;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "unexpected exception: %s\n", error.what());
        }
        // The child leaves by _exit, which skips atexit handlers and the static destructors it
        // inherited; this flush is the only one its stdio buffers get.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    // Retried when a signal interrupts the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runAs(const Identity& who, const std::function<int()>& body) {
    return exitCodeOfChild([&] {
        // Order matters: setgroups and setresgid need root, which is gone once setresuid has run;
        // setting real, effective and saved uid together drops the saved root ID as well.
        if (::setgroups(who.groups.size(), who.groups.data()) != 0 ||
            ::setresgid(who.gid, who.gid, who.gid) != 0 ||
            ::setresuid(who.uid, who.uid, who.uid) != 0) {
            std::fprintf(stderr, "cannot become user %u: %s\n", static_cast<unsigned>(who.uid),
                         std::strerror(errno));
            return kCannotSetUp;
        }
        return body();
    });
}

int withSmallFileSystem(const std::filesystem::path& mountPoint, const char* size,
                        const std::function<int()>& body) {
    return exitCodeOfChild([&] {
        // A size of "64k" gives the options "size=64k".
        const std::string options = std::string("size=") + size;
        // The namespace is unshared and its mounts made private recursively first, so the tmpfs
        // mounted next does not propagate to the parent and vanishes with the child.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            std::fprintf(stderr, "cannot mount a small file system: %s\n", std::strerror(errno));
            return kCannotSetUp;
        }
        return body();
    });
}

void fillFileSystem(const std::filesystem::path& dir) {
    // When the file cannot be opened, filler is null and both the loop and the close are skipped.
    std::FILE* filler = std::fopen((dir / "filler").c_str(), "wb");
    const std::string block(1024, 'f');
    // Each 1024-byte block is written and flushed, so the loop stops at the first write or flush
    // that fails.
    while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    if (filler) {
        // What a full buffer could not write is lost; the file system is full either way.
        std::fclose(filler);
    }
}

ScopedEffectiveUser::ScopedEffectiveUser(uid_t uid) {
    // Only root may set other effective IDs, and uid 0 would change nothing, so both cases leave
    // m_switched false. The group takes the same number as the user, and is set first: after
    // seteuid to another user, setegid would no longer be allowed.
    if (::geteuid() == 0 && uid != 0) {
        m_switched = ::setegid(uid) == 0 && ::seteuid(uid) == 0;
    }
}

ScopedEffectiveUser::~ScopedEffectiveUser() {
    // User before group: only with effective uid 0 again may the effective gid return to 0.
    if (m_switched) {
        [[maybe_unused]] const int user = ::seteuid(0);
        [[maybe_unused]] const int group = ::setegid(0);
    }
}

ScopedSmallFileSystem::ScopedSmallFileSystem(std::filesystem::path mountPoint, const char* size)
    : m_mountPoint(std::move(mountPoint)) {
    const std::string options = std::string("size=") + size;
    // The same steps as withSmallFileSystem, but in this process; the chain stops at the first
    // failing call, whose errno is saved below.
    m_mounted = ::unshare(CLONE_NEWNS) == 0 &&
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                ::mount("tmpfs", m_mountPoint.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!m_mounted) {
        m_error = std::strerror(errno);
    }
}

ScopedSmallFileSystem::~ScopedSmallFileSystem() {
    // MNT_DETACH unmounts lazily, so files still open on the tmpfs do not make the unmount fail.
    if (m_mounted) {
        ::umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
}

KernelSetting::KernelSetting(std::string name, std::string value)
    : m_path("/proc/sys/" + std::move(name)) {
    // The value is read first; if that fails, m_ok stays false and the destructor writes nothing
    // back.
    std::ifstream in(m_path);
    std::getline(in, m_previous);
    if (!in) {
        return;
    }
    std::ofstream out(m_path);
    // True only when the new value and its newline were written and flushed without a stream
    // error.
    m_ok = static_cast<bool>(out << value << '\n' << std::flush);
}

KernelSetting::~KernelSetting() {
    if (m_ok) {
        std::ofstream(m_path) << m_previous << '\n';
    }
}

DeepDirectory::DeepDirectory(const std::filesystem::path& top, std::size_t pathBytes) {
    // Each level is made and opened relative to the previous descriptor, which is then closed, so
    // one descriptor is open at a time and no long path reaches the kernel. Each level adds 251
    // bytes (name plus separator): a top of 20 bytes and pathBytes 4097 give 17 levels, since 20 +
    // 16 × 251 = 4036 still falls short.
    m_fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t bytes = top.string().size(); bytes < pathBytes && m_fd >= 0;
         bytes += kName.size() + 1) {
        ::mkdirat(m_fd, kName.c_str(), 0700);
        const int next = ::openat(m_fd, kName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(m_fd);
        m_fd = next;
        // Counted even when openat failed; the loop then ends because m_fd is negative.
        ++m_levels;
    }
}

DeepDirectory::~DeepDirectory() {
    ::unlinkat(m_fd, "INI_Sprache.ini", 0);
    ::unlinkat(m_fd, "INI_Sprache.ini", AT_REMOVEDIR);
    for (; m_levels > 0 && m_fd >= 0; --m_levels) {
        // Opens ".." before closing the current level, then removes that level by name from its
        // parent, one level per pass; a level that still holds entries stays in place.
        const int parent = ::openat(m_fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(m_fd);
        ::unlinkat(parent, kName.c_str(), AT_REMOVEDIR);
        m_fd = parent;
    }
    // After the loop m_fd is the top directory's descriptor, or -1.
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

} // namespace kestrova::test
