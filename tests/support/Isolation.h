#pragma once
// Other users, mount namespaces and full file systems for tests that need them, the one place
// for them. Two forms:
// - in a forked child process (runAs, withSmallFileSystem): the identity and the mounts go away
//   with it and the test process stays root with its own view of the file system. The child
//   reports by its exit code (0 for success) and says on stderr what went wrong. For code that
//   needs no windows.
// - for a scope of the test process itself (ScopedEffectiveUser, ScopedSmallFileSystem): for
//   window tests, whose windows live in this process and cannot follow it into a child.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace kestrova::test {

// Exit code of a child that could not set up its isolation (no privileges for it here).
inline constexpr int kCannotSetUp = 77;

// Runs body in a forked child; its return value is the child's exit code, an exception ends it
// with 1. -1 when the child was killed by a signal.
int exitCodeOfChild(const std::function<int()>& body);

// A user as the kernel sees a process: its user, its primary group and its other groups.
struct Identity {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Runs body in a child as `who`, for real: supplementary groups, then group and user as real,
// effective and saved IDs, so nothing in the child can return to root. kCannotSetUp when the
// test process may not switch users (it is no root).
int runAs(const Identity& who, const std::function<int()>& body);

// Runs body in a child with a mount namespace of its own, in which a fresh tmpfs of `size`
// ("64k") is mounted on mountPoint. kCannotSetUp when the mount is not allowed here.
int withSmallFileSystem(const std::filesystem::path& mountPoint, const char* size,
                        const std::function<int()>& body);

// Fills the file system of dir to its last byte with a file named "filler".
void fillFileSystem(const std::filesystem::path& dir);

// Switches the effective user and group to uid for the scope, when running as root (the real
// user stays root, so the scope can switch back). switched() is false when it could not.
class ScopedEffectiveUser {
public:
    explicit ScopedEffectiveUser(uid_t uid);
    ~ScopedEffectiveUser();
    ScopedEffectiveUser(const ScopedEffectiveUser&) = delete;
    ScopedEffectiveUser& operator=(const ScopedEffectiveUser&) = delete;
    bool switched() const { return m_switched; }

private:
    bool m_switched = false;
};

// Gives the calling thread a mount namespace of its own with a fresh tmpfs of `size` ("64k")
// on mountPoint, unmounted when the scope ends. mounted() is false when that is not allowed
// here; errorText() then says why.
class ScopedSmallFileSystem {
public:
    ScopedSmallFileSystem(std::filesystem::path mountPoint, const char* size);
    ~ScopedSmallFileSystem();
    ScopedSmallFileSystem(const ScopedSmallFileSystem&) = delete;
    ScopedSmallFileSystem& operator=(const ScopedSmallFileSystem&) = delete;
    bool mounted() const { return m_mounted; }
    const std::string& errorText() const { return m_error; }

private:
    std::filesystem::path m_mountPoint;
    bool m_mounted = false;
    std::string m_error;
};

// Sets a kernel setting under /proc/sys for the scope and restores the value it had; a test
// that needs Debian's defaults on a machine that has other ones. ok() is false when it could
// not be set (no root).
class KernelSetting {
public:
    KernelSetting(std::string name, std::string value);
    ~KernelSetting();
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_path;
    std::string m_previous;
    bool m_ok = false;
};

// A directory whose path is longer than the kernel takes (4096 bytes): levels of 250
// characters below `top`, made and removed relative to open handles, since no path of that
// length can be used. Only the deepest level is held open; the settings file (or a directory
// in its place) there is removed with it.
class DeepDirectory {
public:
    DeepDirectory(const std::filesystem::path& top, std::size_t pathBytes);
    ~DeepDirectory();
    DeepDirectory(const DeepDirectory&) = delete;
    DeepDirectory& operator=(const DeepDirectory&) = delete;
    int fd() const { return m_fd; }

    static inline const std::string kName = std::string(250, 'd');

private:
    int m_fd = -1;
    std::size_t m_levels = 0;
};

} // namespace kestrova::test
