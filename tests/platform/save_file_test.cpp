// The Save path of every plan on the disk: what a save does to each kind of thing already under
// the chosen name, as the user, as another user, and under a file-size limit. Every refusal
// keeps what was there and names its cause.

#include "platform/system/FileWrites.h"
#include "platform/system/SaveFile.h"

#include "FileBytes.h"
#include "Isolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kestrova::platform::SaveFailure;
using kestrova::platform::saveFile;
using kestrova::platform::SaveOutcome;
using kestrova::test::exitCodeOfChild;
using kestrova::test::Identity;
using kestrova::test::kCannotSetUp;
using kestrova::test::runAs;

// The user and group id that owns the files root sets up in SaveAsUser and that the save runs
// under there; only those root-only rows use it.
constexpr uid_t kNobody = 65534;
// Longer than kNew, so a save that wrote the new bytes over the old ones in place without cutting
// the file would leave a tail of old bytes and fail the content checks.
const std::string kOld = "the old plan, longer than the new one\n";
const std::string kNew = "the new plan\n";

using kestrova::test::directoryEntries;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

// Turns the outcome into its enumerator's name so a mismatch in EXPECT_STREQ prints readable
// names; a value outside the listed cases gives "?".
const char* failureName(SaveFailure failure) {
    switch (failure) {
    case SaveFailure::None:
        return "None";
    case SaveFailure::FolderNotWritable:
        return "FolderNotWritable";
    case SaveFailure::NotARegularFile:
        return "NotARegularFile";
    case SaveFailure::FileReadOnly:
        return "FileReadOnly";
    case SaveFailure::DiskFull:
        return "DiskFull";
    case SaveFailure::SizeLimit:
        return "SizeLimit";
    case SaveFailure::WriteFailed:
        return "WriteFailed";
    }
    return "?";
}

// A fresh directory per test that other users may enter, removed afterwards even when parts
// of it were made read-only.
class SaveFileTest : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so pattern names the created
    // directory afterwards.
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kestrova-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        // As the Save path names folders: links resolved.
        m_dir = fs::canonical(pattern);
        // mkdtemp creates the directory for its owner only; 0755 lets the unprivileged user of
        // SaveAsUser reach the folders below it.
        ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
    }
    // Owner permissions go back on every folder first, because remove_all cannot delete entries of
    // a folder it may not write. Links are skipped so nothing outside m_dir is changed, and errors
    // go to ignored so a half-built tree never throws here.
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(m_dir, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir, ignored);
    }

    fs::path m_dir;
};

// ---------------------------------------------------------------------------------------------
// What is under the name, saved over by its owner.

enum class There {
    Nothing,
    OwnFile,
    HardLink,
    LinkToFile,
    Fifo,
    DeviceNode,
    ReadOnlyFile,
    DanglingLink,
    Folder,
    MissingFolder
};

struct ThereCase {
    const char* name;
    There there;
    SaveFailure failure;
    const char* place; // what the message names, relative to the test's directory
};

void PrintTo(const ThereCase& c, std::ostream* out) {
    *out << c.name;
}

// place is compared, as m_dir / place, only when a failure is expected, so success rows leave it
// empty; for MissingFolder the message names the absent folder "gone", not the file.
const ThereCase kThereCases[] = {
    {"nothing_there_a_new_file", There::Nothing, SaveFailure::None, ""},
    {"own_file_replaced_with_its_mode", There::OwnFile, SaveFailure::None, ""},
    {"hard_link_stays_linked_new_content_on_both_names", There::HardLink, SaveFailure::None, ""},
    {"link_followed_to_its_target_in_another_folder", There::LinkToFile, SaveFailure::None, ""},
    {"fifo_refused_and_kept", There::Fifo, SaveFailure::NotARegularFile, "plan.json"},
    {"device_node_refused_and_kept", There::DeviceNode, SaveFailure::NotARegularFile, "plan.json"},
    {"read_only_file_refused_and_kept", There::ReadOnlyFile, SaveFailure::FileReadOnly,
     "plan.json"},
    {"link_that_leads_nowhere_refused", There::DanglingLink, SaveFailure::NotARegularFile,
     "plan.json"},
    {"folder_refused", There::Folder, SaveFailure::NotARegularFile, "plan.json"},
    {"missing_folder_named", There::MissingFolder, SaveFailure::FolderNotWritable, "gone"},
};

class SaveOver : public SaveFileTest, public ::testing::WithParamInterface<ThereCase> {};

TEST_P(SaveOver, KeepsWhatIsNotAPlanAndSaysWhy) {
    const ThereCase& c = GetParam();
    // Not const: the MissingFolder case moves it into a folder that is never created.
    fs::path path = m_dir / "plan.json";
    const fs::path other = m_dir / "other" / "target.json";
    switch (c.there) {
    case There::Nothing:
        break;
    case There::OwnFile:
    case There::HardLink:
        // 0640 differs from a usual default, so the success checks can see the mode survive a
        // replacement (OwnFile) or an in-place write (HardLink).
        writeBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        if (c.there == There::HardLink)
            fs::create_hard_link(path, m_dir / "second-name.json");
        break;
    case There::LinkToFile:
        fs::create_directory(other.parent_path());
        writeBytes(other, kOld);
        // A relative target, resolved against plan.json's folder, so the link leads into other/.
        fs::create_symlink("other/target.json", path);
        break;
    case There::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case There::DeviceNode:
        // The null device's numbers: a node that cannot harm even if it were written.
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make a device node here (no root, or a nodev mount): "
                         << std::strerror(errno);
        break;
    case There::ReadOnlyFile:
        writeBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        break;
    case There::DanglingLink:
        fs::create_symlink("nowhere.json", path);
        break;
    case There::Folder:
        fs::create_directory(path);
        break;
    case There::MissingFolder:
        path = m_dir / "gone" / "plan.json";
        break;
    }
    struct stat before {};
    // lstat describes the name's own entry, so a link is compared as a link and a FIFO is never
    // opened; existed is false for Nothing and MissingFolder, where nothing is compared after a
    // refusal.
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    const auto entriesBefore = directoryEntries(m_dir);

    const SaveOutcome outcome = saveFile(path.string(), kNew);

    EXPECT_STREQ(failureName(outcome.failure), failureName(c.failure));
    // On a refusal: the message names the expected place, no entry was added or removed, and the
    // entry keeps its inode and mode; contents are read only for a regular file, since reading a
    // FIFO would block.
    if (c.failure != SaveFailure::None) {
        EXPECT_EQ(outcome.place, (m_dir / c.place).string());
        EXPECT_EQ(directoryEntries(m_dir), entriesBefore);
        struct stat after {};
        if (existed) {
            ASSERT_EQ(::lstat(path.c_str(), &after), 0) << "removed";
            // A different inode would mean a new entry was renamed over the old one.
            EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
            EXPECT_EQ(after.st_mode, before.st_mode);
            if (S_ISREG(after.st_mode)) {
                EXPECT_EQ(readBytes(path), kOld);
            }
        }
        return;
    }
    // readBytes follows a link, so for LinkToFile this checks the target's content.
    EXPECT_EQ(readBytes(path), kNew);
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    switch (c.there) {
    case There::Nothing:
        // Only the new file: no temporary file stayed beside it.
        EXPECT_EQ(directoryEntries(m_dir), std::vector<std::string>{"plan.json"});
        break;
    case There::OwnFile:
        // The 07777 mask drops the file-type bits and keeps the permission and set-id bits.
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(directoryEntries(m_dir), entriesBefore) << "temporary file left behind";
        break;
    case There::HardLink:
        // Same inode and two links mean the file was written in place; a rename over plan.json
        // would have left second-name.json with the old bytes and one link each.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 2u);
        EXPECT_EQ(readBytes(m_dir / "second-name.json"), kNew);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        break;
    case There::LinkToFile:
        // lstat after the save still sees a link: the content went to the target, not to a file
        // put in the link's place.
        EXPECT_TRUE(S_ISLNK(after.st_mode)) << "the link was replaced by a file";
        EXPECT_EQ(readBytes(other), kNew);
        EXPECT_EQ(directoryEntries(other.parent_path()), std::vector<std::string>{"target.json"});
        break;
    default:
        break;
    }
}

// The fourth argument names each instance after its row, so the test names read as the cases.
INSTANTIATE_TEST_SUITE_P(Cases, SaveOver, ::testing::ValuesIn(kThereCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// Saved by an unprivileged user, where root would pass any permission: a link into a folder the
// user may not write, and files of other users.

enum class Setting { LinkIntoReadOnlyFolder, OthersWritableFile, OthersReadOnlyFile };

struct UserCase {
    const char* name;
    Setting setting;
    SaveFailure failure;
    const char* place; // relative to the test's directory
};

void PrintTo(const UserCase& c, std::ostream* out) {
    *out << c.name;
}

// place is relative to m_dir; for the link row it is the folder of the link's target, not the
// folder holding the link.
const UserCase kUserCases[] = {
    {"link_into_a_read_only_folder_names_the_target_folder", Setting::LinkIntoReadOnlyFolder,
     SaveFailure::FolderNotWritable, "locked"},
    {"others_writable_file_written_in_place_keeps_owner_and_mode", Setting::OthersWritableFile,
     SaveFailure::None, ""},
    {"others_read_only_file_refused", Setting::OthersReadOnlyFile, SaveFailure::FileReadOnly,
     "mine/plan.json"},
};

class SaveAsUser : public SaveFileTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(SaveAsUser, KeepsWhatIsThereOrWritesInPlace) {
    const UserCase& c = GetParam();
    // Only root can create kNobody's files and switch to that user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make another user's files and to become that user";
    // The user's own folder, where a link or another user's file stands.
    const fs::path mine = m_dir / "mine";
    fs::create_directory(mine);
    // mine belongs to the user, so a refusal there can only come from the file or the link's
    // target folder.
    ASSERT_EQ(::chown(mine.c_str(), kNobody, kNobody), 0);
    const fs::path path = mine / "plan.json";
    fs::path real = path;
    switch (c.setting) {
    case Setting::LinkIntoReadOnlyFolder: {
        // The user's own file, writable, in a folder of root's: only the folder is in the way.
        const fs::path locked = m_dir / "locked";
        fs::create_directory(locked);
        real = locked / "plan.json";
        writeBytes(real, kOld);
        ASSERT_EQ(::chown(real.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(real.c_str(), 0644), 0);
        fs::create_symlink(real, path);
        break;
    }
    case Setting::OthersWritableFile:
    case Setting::OthersReadOnlyFile:
        writeBytes(path, kOld);
        // The file stays root's; 0666 lets the user write it, 0644 does not.
        ASSERT_EQ(::chmod(path.c_str(), c.setting == Setting::OthersWritableFile ? 0666 : 0644), 0);
        break;
    }
    struct stat before {};
    // stat follows the link, so before describes the file the content would land in.
    ASSERT_EQ(::stat(real.c_str(), &before), 0);
    const auto entriesBefore = directoryEntries(real.parent_path());

    // The lambda runs as kNobody and its return value comes back as code; a wrong failure returns
    // 10 plus the failure's enumerator value, a wrong place 2.
    const int code = runAs({kNobody, kNobody, {kNobody}}, [&] {
        const SaveOutcome outcome = saveFile(path.string(), kNew);
        if (outcome.failure != c.failure)
            return 10 + static_cast<int>(outcome.failure);
        return c.failure == SaveFailure::None || outcome.place == (m_dir / c.place).string() ? 0
                                                                                             : 2;
    });
    if (code == kCannotSetUp)
        GTEST_SKIP() << "cannot switch to an unprivileged user here";
    EXPECT_EQ(code, 0) << "10 + the failure seen, or 2 for a wrong place in the message";

    struct stat after {};
    ASSERT_EQ(::stat(real.c_str(), &after), 0);
    // Inode, owner and mode hold in every row, the successful one too: a user's save of another
    // user's writable file must write in place, keeping root as owner.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readBytes(real), c.failure == SaveFailure::None ? kNew : kOld);
    // The folder of the real file gets no leftover temporary file, even on success.
    EXPECT_EQ(directoryEntries(real.parent_path()), entriesBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAsUser, ::testing::ValuesIn(kUserCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// A file-size limit of 0 (ulimit -f 0) in a child: the save ends in the size-limit error, not
// in SIGXFSZ, and the old bytes stay. Once with the signal as the system leaves it (the Save
// path holds it back itself), once ignored as the program does from its start.

enum class Kind { OwnFile, HardLink, NewFile };

struct LimitCase {
    const char* name;
    Kind kind;
    // Whether the child ignores SIGXFSZ the way the program does at start, or keeps the default,
    // which ends the process.
    bool ignoredByTheProgram;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

const LimitCase kLimitCases[] = {
    {"own_file_replaced", Kind::OwnFile, false},
    {"hard_link_written_in_place", Kind::HardLink, false},
    {"new_file", Kind::NewFile, false},
    {"own_file_with_the_signal_ignored_as_the_program_does", Kind::OwnFile, true},
};

class SaveUnderAFileSizeLimit : public SaveFileTest,
                                public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SaveUnderAFileSizeLimit, EndsInTheWriteErrorAndKeepsTheOldBytes) {
    const LimitCase& c = GetParam();
    const fs::path path = m_dir / "plan.json";
    if (c.kind != Kind::NewFile)
        writeBytes(path, kOld);
    if (c.kind == Kind::HardLink)
        fs::create_hard_link(path, m_dir / "second-name.json");
    const auto entriesBefore = directoryEntries(m_dir);

    // Run in a child so the size limit and the signal disposition never reach the test process; a
    // code of -1 is read as death by a signal.
    const int code = exitCodeOfChild([&] {
        if (c.ignoredByTheProgram)
            kestrova::platform::ignoreFileSizeSignal();
        else
            ::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limit of 0: any write that would make a file larger than 0 bytes goes past
        // the limit.
        const rlimit limit{0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return kCannotSetUp;
        const SaveOutcome outcome = saveFile(path.string(), kNew);
        // place must be the path exactly as passed to saveFile.
        return outcome.failure == SaveFailure::SizeLimit && outcome.place == path.string()
                   ? 0
                   : 10 + static_cast<int>(outcome.failure);
    });
    ASSERT_NE(code, kCannotSetUp);
    EXPECT_EQ(code, 0) << (code == -1 ? "killed by a signal (SIGXFSZ)"
                                      : "10 + the failure seen instead of SizeLimit");
    // For NewFile this also shows no empty plan.json was left behind.
    EXPECT_EQ(directoryEntries(m_dir), entriesBefore) << "a file left behind";
    // NewFile had no old bytes to keep.
    if (c.kind != Kind::NewFile) {
        EXPECT_EQ(readBytes(path), kOld);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveUnderAFileSizeLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
