// The order of the settings write's steps towards the disk. A crash or power cut right after a
// write must find the old content or the new one, whole: the new file's content is synced before
// any name leads to it, the directory is synced after the name changed, and a file written in
// place is synced after its last change. Nothing of this shows in the file's bytes, so this test
// records the calls themselves: the linker sends the settings code's fsync, fdatasync, linkat,
// renameat, pwrite and ftruncate through the wrappers below (--wrap, see CMakeLists.txt), which
// note which file or directory each call was about, in order.

#include "platform/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

enum class Step { Sync, Name, Change };

struct Event {
    Step step;
    dev_t device;
    ino_t inode; // the file or directory synced or changed; the file a new name leads to
};

bool g_recording = false;
std::vector<Event>* g_events = nullptr;

void noteFile(Step step, int fd) {
    struct stat info {};
    if (g_recording && ::fstat(fd, &info) == 0)
        g_events->push_back({step, info.st_dev, info.st_ino});
}

void noteName(int result, int dir, const char* name) {
    struct stat info {};
    if (g_recording && result == 0 && ::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) == 0)
        g_events->push_back({Step::Name, info.st_dev, info.st_ino});
}

} // namespace

extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_linkat(int oldDir, const char* oldName, int newDir, const char* newName, int flags);
int __real_renameat(int oldDir, const char* oldName, int newDir, const char* newName);
ssize_t __real_pwrite(int fd, const void* bytes, size_t count, off_t offset);
ssize_t __real_pwrite64(int fd, const void* bytes, size_t count, off_t offset);
int __real_ftruncate(int fd, off_t length);
int __real_ftruncate64(int fd, off_t length);

int __wrap_fsync(int fd) {
    const int result = __real_fsync(fd);
    if (result == 0)
        noteFile(Step::Sync, fd);
    return result;
}
int __wrap_fdatasync(int fd) {
    const int result = __real_fdatasync(fd);
    if (result == 0)
        noteFile(Step::Sync, fd);
    return result;
}
int __wrap_linkat(int oldDir, const char* oldName, int newDir, const char* newName, int flags) {
    const int result = __real_linkat(oldDir, oldName, newDir, newName, flags);
    noteName(result, newDir, newName);
    return result;
}
int __wrap_renameat(int oldDir, const char* oldName, int newDir, const char* newName) {
    const int result = __real_renameat(oldDir, oldName, newDir, newName);
    noteName(result, newDir, newName);
    return result;
}
// A change is noted before it is made: a sync that follows it counts only when it comes after.
ssize_t __wrap_pwrite(int fd, const void* bytes, size_t count, off_t offset) {
    noteFile(Step::Change, fd);
    return __real_pwrite(fd, bytes, count, offset);
}
ssize_t __wrap_pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
    noteFile(Step::Change, fd);
    return __real_pwrite64(fd, bytes, count, offset);
}
int __wrap_ftruncate(int fd, off_t length) {
    noteFile(Step::Change, fd);
    return __real_ftruncate(fd, length);
}
int __wrap_ftruncate64(int fd, off_t length) {
    noteFile(Step::Change, fd);
    return __real_ftruncate64(fd, length);
}
}

namespace {

namespace fs = std::filesystem;
using kestrova::platform::SettingsFile;

enum class Before { NoFile, OneName, TwoNames };

struct DurabilityCase {
    const char* name;
    Before before;
    bool named; // the content reaches the name through a link or rename (else written in place)
};

void PrintTo(const DurabilityCase& c, std::ostream* out) {
    *out << c.name;
}

const DurabilityCase kCases[] = {
    {"new_file_synced_before_its_name_and_the_directory_after", Before::NoFile, true},
    {"own_file_replaced_synced_before_the_rename_and_the_directory_after", Before::OneName, true},
    {"file_of_two_names_written_in_place_synced_after_its_last_change", Before::TwoNames, false},
};

struct Identity {
    dev_t device;
    ino_t inode;
    bool is(const Event& e) const { return e.device == device && e.inode == inode; }
};

Identity identityOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_dev, info.st_ino};
}

std::string listed(const std::vector<Event>& events, Identity file, Identity dir) {
    std::ostringstream out;
    for (const Event& e : events) {
        out << (e.step == Step::Sync   ? " sync"
                : e.step == Step::Name ? " name"
                                       : " change")
            << (file.is(e)  ? "(file)"
                : dir.is(e) ? "(directory)"
                            : "(other)");
    }
    return out.str();
}

class SettingsDurability : public ::testing::TestWithParam<DurabilityCase> {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kestrova-durable-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        m_dir = pattern;
        g_events = &m_events;
    }
    void TearDown() override {
        g_recording = false;
        g_events = nullptr;
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path m_dir;
    std::vector<Event> m_events;
};

TEST_P(SettingsDurability, StepsReachTheDiskInOrder) {
    const DurabilityCase& c = GetParam();
    const fs::path path = m_dir / "INI_Sprache.ini";
    if (c.before != Before::NoFile)
        std::ofstream(path, std::ios::binary) << "[Sprachwahl]\nSprachOffset=0\n";
    if (c.before == Before::TwoNames)
        fs::create_hard_link(path, m_dir / "second_name.ini");

    g_recording = true;
    SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
    g_recording = false;

    const Identity file = identityOf(path);
    const Identity dir = identityOf(m_dir);
    const std::string trace = listed(m_events, file, dir);
    int firstName = -1;
    int lastName = -1;
    int lastChange = -1;
    int firstSync = -1;
    int lastSync = -1;
    int lastDirectorySync = -1;
    for (int i = 0; i < static_cast<int>(m_events.size()); ++i) {
        const Event& e = m_events[static_cast<std::size_t>(i)];
        if (file.is(e)) {
            if (e.step == Step::Name) {
                firstName = firstName < 0 ? i : firstName;
                lastName = i;
            } else if (e.step == Step::Change) {
                lastChange = i;
            } else {
                firstSync = firstSync < 0 ? i : firstSync;
                lastSync = i;
            }
        } else if (dir.is(e) && e.step == Step::Sync) {
            lastDirectorySync = i;
        }
    }
    ASSERT_GE(firstSync, 0) << "the file's content was never synced:" << trace;
    if (c.named) {
        ASSERT_GE(firstName, 0) << "no link or rename gave the file its name:" << trace;
        EXPECT_LT(firstSync, firstName) << "a name led to content not yet on the disk:" << trace;
        EXPECT_GT(lastDirectorySync, lastName)
            << "the directory was not synced after the name changed:" << trace;
    } else {
        EXPECT_LT(firstName, 0) << "a file of two names must keep its inode:" << trace;
        ASSERT_GE(lastChange, 0) << "no write was seen:" << trace;
        EXPECT_GT(lastSync, lastChange) << "the last change was not synced:" << trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDurability, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
