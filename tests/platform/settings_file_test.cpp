#include "platform/core/Errors.h"
#include "platform/core/ShortPath.h"
#include "platform/system/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Isolation.h"
#include "TextDifference.h"

#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kestrova::WriteError;
using kestrova::platform::findIniValue;
using kestrova::platform::kMaxSettingsFileSize;
using kestrova::platform::setIniValue;
using kestrova::platform::SettingsFile;
using kestrova::test::exitCodeOfChild;
using kestrova::test::fillFileSystem;
using kestrova::test::Identity;
using kestrova::test::kCannotSetUp;
using kestrova::test::runAs;
using kestrova::test::withSmallFileSystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> directoryEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh directory per test, removed afterwards even when it was made read-only.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kestrova-ini-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        m_dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_dir, ignored);
    }

    fs::path m_dir;
};

// ---------------------------------------------------------------------------------------------
// Writing: the exact bytes after setting one key.

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

const WriteCase kWriteCases[] = {
    {"empty_file_gets_section_and_key", "", "Sprachwahl", "SprachOffset", "0",
     "[Sprachwahl]\nSprachOffset=0\n"},
    {"existing_key_replaced_in_place", "[Sprachwahl]\nSprachOffset=0\n", "Sprachwahl",
     "SprachOffset", "1000", "[Sprachwahl]\nSprachOffset=1000\n"},
    {"other_sections_comments_and_blank_lines_kept",
     "; Kestrova settings\n\n[Fenster]\nLinks = 10\n\n[Sprachwahl]\n; 0 or 1000\nSprachOffset=0\n"
     "Farbe=blau\n\n[Zuletzt]\nDatei=x.txt\n",
     "Sprachwahl", "SprachOffset", "1000",
     "; Kestrova settings\n\n[Fenster]\nLinks = 10\n\n[Sprachwahl]\n; 0 or 1000\n"
     "SprachOffset=1000\nFarbe=blau\n\n[Zuletzt]\nDatei=x.txt\n"},
    {"crlf_file_keeps_crlf", "[A]\r\nx=1\r\n[Sprachwahl]\r\nSprachOffset=0\r\n[B]\r\ny=2\r\n",
     "Sprachwahl", "SprachOffset", "1000",
     "[A]\r\nx=1\r\n[Sprachwahl]\r\nSprachOffset=1000\r\n[B]\r\ny=2\r\n"},
    {"crlf_file_added_key_ends_in_crlf", "[Sprachwahl]\r\nAndere=1\r\n\r\n[B]\r\n", "Sprachwahl",
     "SprachOffset", "0", "[Sprachwahl]\r\nAndere=1\r\nSprachOffset=0\r\n\r\n[B]\r\n"},
    {"crlf_file_added_section_ends_in_crlf", "[A]\r\nx=1\r\n", "Sprachwahl", "SprachOffset", "0",
     "[A]\r\nx=1\r\n[Sprachwahl]\r\nSprachOffset=0\r\n"},
    {"replaced_line_keeps_its_own_line_end", "[Sprachwahl]\nSprachOffset=0\r\nx=1\n", "Sprachwahl",
     "SprachOffset", "1000", "[Sprachwahl]\nSprachOffset=1000\r\nx=1\n"},
    {"bom_kept_and_header_behind_it_found", "\xEF\xBB\xBF[Sprachwahl]\r\nSprachOffset=0\r\n",
     "Sprachwahl", "SprachOffset", "1000", "\xEF\xBB\xBF[Sprachwahl]\r\nSprachOffset=1000\r\n"},
    {"bom_only_file", "\xEF\xBB\xBF", "Sprachwahl", "SprachOffset", "0",
     "\xEF\xBB\xBF[Sprachwahl]\nSprachOffset=0\n"},
    {"mixed_case_names_keep_the_files_spelling", "[SPRACHWAHL]\nsprachoffset=0\n", "Sprachwahl",
     "SprachOffset", "1000", "[SPRACHWAHL]\nsprachoffset=1000\n"},
    {"blanks_around_names_and_value_dropped_from_the_line",
     "  [ Sprachwahl ]  \n\t SprachOffset  =  0  \n", "Sprachwahl", "SprachOffset", "1000",
     "  [ Sprachwahl ]  \nSprachOffset=1000\n"},
    {"duplicate_key_first_one_written", "[Sprachwahl]\nSprachOffset=0\nSprachOffset=500\n",
     "Sprachwahl", "SprachOffset", "1000", "[Sprachwahl]\nSprachOffset=1000\nSprachOffset=500\n"},
    {"duplicate_section_first_one_written", "[Sprachwahl]\nx=1\n[Sprachwahl]\nSprachOffset=0\n",
     "Sprachwahl", "SprachOffset", "1000",
     "[Sprachwahl]\nx=1\nSprachOffset=1000\n[Sprachwahl]\nSprachOffset=0\n"},
    {"key_missing_added_after_last_line_of_section",
     "[Sprachwahl]\nAndere=1\n; note\n\n\n[Fenster]\nSprachOffset=7\n", "Sprachwahl",
     "SprachOffset", "0",
     "[Sprachwahl]\nAndere=1\n; note\nSprachOffset=0\n\n\n[Fenster]\nSprachOffset=7\n"},
    {"key_missing_in_empty_last_section", "[A]\nx=1\n[Sprachwahl]\n", "Sprachwahl", "SprachOffset",
     "0", "[A]\nx=1\n[Sprachwahl]\nSprachOffset=0\n"},
    {"key_missing_in_last_section_without_trailing_line_end", "[Sprachwahl]\nAndere=1",
     "Sprachwahl", "SprachOffset", "0", "[Sprachwahl]\nAndere=1\nSprachOffset=0\n"},
    {"section_missing_appended_at_the_end", "[A]\nx=1\n\n", "Sprachwahl", "SprachOffset", "0",
     "[A]\nx=1\n\n[Sprachwahl]\nSprachOffset=0\n"},
    {"section_missing_no_trailing_line_end", "[A]\nx=1", "Sprachwahl", "SprachOffset", "0",
     "[A]\nx=1\n[Sprachwahl]\nSprachOffset=0\n"},
    {"key_above_first_section_is_in_no_section", "SprachOffset=5\n", "Sprachwahl", "SprachOffset",
     "0", "SprachOffset=5\n[Sprachwahl]\nSprachOffset=0\n"},
    {"key_in_other_section_untouched", "[Fenster]\nSprachOffset=5\n", "Sprachwahl", "SprachOffset",
     "0", "[Fenster]\nSprachOffset=5\n[Sprachwahl]\nSprachOffset=0\n"},
    {"commented_key_is_no_key", "[Sprachwahl]\n;SprachOffset=5\n", "Sprachwahl", "SprachOffset",
     "0", "[Sprachwahl]\n;SprachOffset=5\nSprachOffset=0\n"},
    {"empty_section_name", "[A]\nx=1\n", "", "k", "v", "[A]\nx=1\n[]\nk=v\n"},
    {"empty_section_name_existing", "[]\nk=1\n[A]\nk=2\n", "", "k", "v", "[]\nk=v\n[A]\nk=2\n"},
    {"empty_value_written", "[Sprachwahl]\nSprachOffset=1000\n", "Sprachwahl", "SprachOffset", "",
     "[Sprachwahl]\nSprachOffset=\n"},
    {"unterminated_key_line_stays_unterminated", "[Sprachwahl]\nSprachOffset=0", "Sprachwahl",
     "SprachOffset", "1000", "[Sprachwahl]\nSprachOffset=1000"},
    {"header_with_trailing_comment", "[Sprachwahl] ; language\nSprachOffset=0\n", "Sprachwahl",
     "SprachOffset", "1000", "[Sprachwahl] ; language\nSprachOffset=1000\n"},
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class IniWrite : public SettingsFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(IniWrite, TextFunctionGivesExactBytes) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(setIniValue(c.before, c.section, c.key, c.value), c.after);
}

TEST_P(IniWrite, FileHoldsExactBytesAndReadsBack) {
    const WriteCase& c = GetParam();
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(path, c.before);
    SettingsFile file(path);
    file.writeString(c.section, c.key, c.value);
    EXPECT_EQ(readBytes(path), c.after);
    EXPECT_EQ(file.readString(c.section, c.key, "default"), c.value);
    EXPECT_EQ(directoryEntries(m_dir), std::vector<std::string>{"INI_Sprache.ini"})
        << "temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Cases, IniWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsFileTest, UnreadableFileGivesTheDefault) {
    const SettingsFile missing(m_dir / "none.ini");
    EXPECT_EQ(missing.readString("Sprachwahl", "SprachOffset", "dflt"), "dflt");

    fs::create_directory(m_dir / "dir.ini");
    const SettingsFile directory(m_dir / "dir.ini");
    EXPECT_EQ(directory.readString("Sprachwahl", "SprachOffset", "dflt"), "dflt");

    writeBytes(m_dir / "other.ini", "[Andere]\nSprachOffset=1000\n");
    const SettingsFile keyMissing(m_dir / "other.ini");
    EXPECT_EQ(keyMissing.readString("Sprachwahl", "SprachOffset", "dflt"), "dflt");
}

// ---------------------------------------------------------------------------------------------
// Writing to the file system.

TEST_F(SettingsFileTest, CreatesMissingFileWithUmaskPermissions) {
    const mode_t oldMask = ::umask(022);
    SettingsFile file(m_dir / "INI_Sprache.ini");
    file.writeString("Sprachwahl", "SprachOffset", "0");
    ::umask(oldMask);
    EXPECT_EQ(readBytes(m_dir / "INI_Sprache.ini"), "[Sprachwahl]\nSprachOffset=0\n");
    EXPECT_EQ(fs::status(m_dir / "INI_Sprache.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(SettingsFileTest, KeepsPermissionsOfExistingFile) {
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(path, "[Sprachwahl]\nSprachOffset=0\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
    SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write);
}

TEST_F(SettingsFileTest, WritesThroughSymbolicLink) {
    fs::create_directory(m_dir / "real");
    writeBytes(m_dir / "real" / "settings.ini", "[Sprachwahl]\nSprachOffset=0\n");
    fs::create_symlink("real/settings.ini", m_dir / "INI_Sprache.ini");

    SettingsFile(m_dir / "INI_Sprache.ini").writeString("Sprachwahl", "SprachOffset", "1000");

    EXPECT_TRUE(fs::is_symlink(m_dir / "INI_Sprache.ini"));
    EXPECT_EQ(readBytes(m_dir / "real" / "settings.ini"), "[Sprachwahl]\nSprachOffset=1000\n");
    EXPECT_EQ(directoryEntries(m_dir / "real"), std::vector<std::string>{"settings.ini"});
}

// Every case that cannot be written names the full path and leaves what was there unchanged,
// with no temporary file left over. Each case fails for root as well.
TEST_F(SettingsFileTest, UnwritableFileGivesWriteErrorAndKeepsOldState) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
    };
    const Case cases[] = {
        {"directory_in_the_files_place", [](const fs::path& p) { fs::create_directory(p); }},
        {"read_only_file",
         [](const fs::path& p) {
             writeBytes(p, "[Sprachwahl]\nSprachOffset=0\n");
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
         }},
        {"dangling_link", [](const fs::path& p) { fs::create_symlink("gone/nowhere.ini", p); }},
        {"link_to_a_device", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }},
        {"missing_directory", [](const fs::path&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = m_dir / c.name;
        fs::create_directory(dir);
        const fs::path path = std::string(c.name) == "missing_directory"
                                  ? dir / "gone" / "INI_Sprache.ini"
                                  : dir / "INI_Sprache.ini";
        c.prepare(path);
        const auto entriesBefore = directoryEntries(dir);
        const std::string bytesBefore = fs::is_regular_file(path) ? readBytes(path) : "";

        try {
            SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
            ADD_FAILURE() << "no WriteError";
        } catch (const WriteError& error) {
            EXPECT_STREQ(error.what(),
                         ("In " + path.string() + " kann nicht geschrieben werden").c_str());
        }
        EXPECT_EQ(directoryEntries(dir), entriesBefore);
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(readBytes(path), bytesBefore);
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The remaining failures need another user or a full disk; both are set up in a child process
// (tests/support) so that the identity and the mount go away with it.
// Writes the key and checks that it fails with the path in the message, and that the file and
// its directory are as they were.
int expectFailedWrite(const fs::path& path) {
    const std::string before = readBytes(path);
    const auto entriesBefore = directoryEntries(path.parent_path());
    try {
        SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
        std::fprintf(stderr, "no WriteError\n");
        return 1;
    } catch (const WriteError& error) {
        if (error.what() != "In " + path.string() + " kann nicht geschrieben werden") {
            std::fprintf(stderr, "wrong message: %s\n", error.what());
            return 2;
        }
    }
    if (readBytes(path) != before) {
        std::fprintf(stderr, "previous content changed\n");
        return 3;
    }
    if (directoryEntries(path.parent_path()) != entriesBefore) {
        std::fprintf(stderr, "directory changed (temporary file left?)\n");
        return 4;
    }
    return 0;
}

TEST_F(SettingsFileTest, FullDiskKeepsPreviousContent) {
    const fs::path mountPoint = m_dir / "small";
    fs::create_directory(mountPoint);
    const fs::path path = mountPoint / "INI_Sprache.ini";
    // Large enough that the new content cannot fit once the disk is full.
    const std::string before =
        "[Sprachwahl]\nSprachOffset=0\n[Notiz]\nText=" + std::string(3000, 'n') + "\n";

    const int code = withSmallFileSystem(mountPoint, "64k", [&] {
        writeBytes(path, before);
        fillFileSystem(mountPoint);
        if (readBytes(path) != before) {
            std::fprintf(stderr, "set-up spoilt the file\n");
            return 5;
        }
        return expectFailedWrite(path);
    });
    if (code == kCannotSetUp) {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(code, 0);
}

// ---------------------------------------------------------------------------------------------
// The size limit: a larger file is not read and never rewritten or cut, and a write never makes
// the file larger than the limit (beyond it the program could neither read nor write it again,
// and the language would be lost).

TEST_F(SettingsFileTest, FileBeyondTheSizeLimitIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool readable;
        const char* value; // written after the read
        bool written;      // else WriteError, and the file stays as it was
    };
    const std::string setting = "[Sprachwahl]\nSprachOffset=1000\n";
    const auto padded = [&](std::size_t size) {
        return [&, size](const fs::path& p) {
            writeBytes(p, setting + std::string(size - setting.size(), '\n'));
        };
    };
    const Case cases[] = {
        {"at_the_limit", padded(kMaxSettingsFileSize), true, "0", true},
        // "1000" becomes "1000000": three bytes more.
        {"a_write_that_grows_it_to_the_limit", padded(kMaxSettingsFileSize - 3), true, "1000000",
         true},
        {"a_write_that_would_grow_it_one_byte_beyond", padded(kMaxSettingsFileSize - 2), true,
         "1000000", false},
        {"one_byte_beyond", padded(kMaxSettingsFileSize + 1), false, "0", false},
        {"fifty_megabytes_of_newlines", padded(50'000'000), false, "0", false},
        // A sparse file costs no disk, but gigabytes of memory to a reader without a limit.
        {"sparse_four_gigabytes",
         [&](const fs::path& p) {
             writeBytes(p, setting);
             fs::resize_file(p, 4ull << 30);
         },
         false, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_dir / c.name;
        c.make(path);
        const auto sizeBefore = fs::file_size(path);
        const std::string bytesBefore =
            sizeBefore <= 2 * kMaxSettingsFileSize ? readBytes(path) : std::string();
        SettingsFile file(path);
        EXPECT_EQ(file.readString("Sprachwahl", "SprachOffset", "dflt"),
                  c.readable ? "1000" : "dflt");
        try {
            file.writeString("Sprachwahl", "SprachOffset", c.value);
            EXPECT_TRUE(c.written) << "no WriteError";
        } catch (const WriteError& error) {
            EXPECT_FALSE(c.written) << error.what();
            EXPECT_EQ(error.what(), "In " + path.string() + " kann nicht geschrieben werden");
        }
        if (c.written) {
            const std::string padding = bytesBefore.substr(setting.size());
            EXPECT_PRED_FORMAT2(kestrova::test::sameText,
                                "[Sprachwahl]\nSprachOffset=" + std::string(c.value) + "\n" +
                                    padding,
                                readBytes(path));
            EXPECT_LE(fs::file_size(path), kMaxSettingsFileSize);
        } else {
            EXPECT_EQ(fs::file_size(path), sizeBefore);
            if (!bytesBefore.empty()) {
                EXPECT_PRED_FORMAT2(kestrova::test::sameText, bytesBefore, readBytes(path));
            }
        }
        fs::remove(path);
    }
}

// Text functions on a text of many short lines keep no per-line state: the text of the
// size limit in lines of one byte reads and writes quickly (a hang guard, not a timing).
TEST(IniText, ManyShortLinesAtTheLimit) {
    const std::string content = "[Sprachwahl]\n" + std::string(kMaxSettingsFileSize - 13, '\n');
    EXPECT_EQ(findIniValue(content, "Sprachwahl", "SprachOffset"), std::nullopt);
    EXPECT_PRED_FORMAT2(kestrova::test::sameText,
                        "[Sprachwahl]\nSprachOffset=1\n" +
                            std::string(kMaxSettingsFileSize - 13, '\n'),
                        setIniValue(content, "Sprachwahl", "SprachOffset", "1"));
    EXPECT_PRED_FORMAT2(kestrova::test::sameText, content + "[x]\nk=1\n",
                        setIniValue(content, "x", "k", "1"));
}

// ---------------------------------------------------------------------------------------------
// A FIFO or device behind the name (directly or through a link) is never opened, since the
// open alone can block or act; only a regular file is. The FIFO shows any open to inotify.

TEST_F(SettingsFileTest, FifoBehindTheNameIsNeverOpened) {
    const fs::path fifo = m_dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    fs::create_symlink("fifo", m_dir / "INI_Sprache.ini");
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closeWatch{watch};
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);

    for (const fs::path& path : {fifo, m_dir / "INI_Sprache.ini"}) {
        SCOPED_TRACE(path.filename().string());
        SettingsFile file(path);
        EXPECT_EQ(file.readString("Sprachwahl", "SprachOffset", "dflt"), "dflt");
        EXPECT_THROW(file.writeString("Sprachwahl", "SprachOffset", "0"), WriteError);
        char events[256];
        EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
    }
}

// ---------------------------------------------------------------------------------------------
// Identity: a save keeps the file what it was (mode, owner, group, names). Each row is set up
// by root and saved by the row's user in a child process; needs root.

constexpr uid_t kOwner = 1000;
constexpr uid_t kMember = 1001; // another member of the shared group
constexpr uid_t kStranger = 1002;
constexpr gid_t kShared = 2000;
constexpr gid_t kForeign = 3000; // a group the writer is no member of

enum class Place { Plain, HardLinked, BehindLink };

struct IdentityCase {
    const char* name;
    uid_t dirOwner;
    gid_t dirGroup;
    mode_t dirMode;
    uid_t fileOwner;
    gid_t fileGroup;
    mode_t fileMode;
    Place place;
    Identity writer;
    bool replaced;    // a new file renamed into place, or the old one written in place
    mode_t modeAfter; // the permission bits after the save
};

void PrintTo(const IdentityCase& c, std::ostream* out) {
    *out << c.name;
}

const IdentityCase kIdentityCases[] = {
    {"own_file_in_own_directory",
     kMember,
     kMember,
     0755,
     kMember,
     kMember,
     0640,
     Place::Plain,
     {kMember, kMember, {kMember}},
     true,
     0640},
    {"own_file_of_a_shared_group",
     kMember,
     kMember,
     0755,
     kMember,
     kShared,
     0664,
     Place::Plain,
     {kMember, kMember, {kMember, kShared}},
     true,
     0664},
    {"shared_file_saved_by_another_member",
     kOwner,
     kShared,
     02775,
     kOwner,
     kShared,
     0664,
     Place::Plain,
     {kMember, kMember, {kMember, kShared}},
     false,
     0664},
    {"own_file_of_a_group_the_user_is_not_in",
     kMember,
     kMember,
     0755,
     kMember,
     kForeign,
     0664,
     Place::Plain,
     {kMember, kMember, {kMember}},
     false,
     0664},
    {"hard_linked_file",
     kMember,
     kMember,
     0755,
     kMember,
     kMember,
     0644,
     Place::HardLinked,
     {kMember, kMember, {kMember}},
     false,
     0644},
    {"link_to_own_file",
     kMember,
     kMember,
     0755,
     kMember,
     kMember,
     0600,
     Place::BehindLink,
     {kMember, kMember, {kMember}},
     false,
     0600},
    {"writable_file_in_a_read_only_directory",
     0,
     0,
     0555,
     0,
     0,
     0666,
     Place::Plain,
     {kMember, kMember, {kMember}},
     false,
     0666},
    {"set_id_bits_never_carried_over",
     kMember,
     kMember,
     0755,
     kMember,
     kMember,
     06755,
     Place::Plain,
     {kMember, kMember, {kMember}},
     true,
     0755},
    {"root_saving_a_users_file",
     kMember,
     kMember,
     0755,
     kMember,
     kMember,
     0644,
     Place::Plain,
     {0, 0, {0}},
     false,
     0644},
};

class SaveKeepsIdentity : public SettingsFileTest,
                          public ::testing::WithParamInterface<IdentityCase> {};

std::string describe(const struct stat& info) {
    char text[96];
    std::snprintf(text, sizeof text, "%04o %u:%u links %u",
                  static_cast<unsigned>(info.st_mode & 07777), static_cast<unsigned>(info.st_uid),
                  static_cast<unsigned>(info.st_gid), static_cast<unsigned>(info.st_nlink));
    return text;
}

TEST_P(SaveKeepsIdentity, ModeOwnerGroupAndLinks) {
    const IdentityCase& c = GetParam();
    ASSERT_EQ(::geteuid(), 0u) << "sets up files of other users: run as root";
    fs::permissions(m_dir, fs::perms::others_exec, fs::perm_options::add);
    const fs::path dir = m_dir / "dir";
    fs::create_directory(dir);
    const fs::path real = dir / (c.place == Place::BehindLink ? "real.ini" : "INI_Sprache.ini");
    const fs::path path = dir / "INI_Sprache.ini";
    writeBytes(real, "; kept\n[Sprachwahl]\nSprachOffset=0\n");
    ASSERT_EQ(::chown(real.c_str(), c.fileOwner, c.fileGroup), 0);
    ASSERT_EQ(::chmod(real.c_str(), c.fileMode), 0);
    if (c.place == Place::HardLinked) {
        fs::create_hard_link(real, dir / "second_name.ini");
    }
    if (c.place == Place::BehindLink) {
        fs::create_symlink("real.ini", path);
        ASSERT_EQ(::lchown(path.c_str(), c.fileOwner, c.fileGroup), 0);
    }
    ASSERT_EQ(::chown(dir.c_str(), c.dirOwner, c.dirGroup), 0);
    ASSERT_EQ(::chmod(dir.c_str(), c.dirMode), 0);

    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const auto entriesBefore = directoryEntries(dir);
    const int code = runAs(c.writer, [&] {
        SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
        return 0;
    });
    ASSERT_EQ(code, 0) << "the save failed";

    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    std::printf("[ figures  ] %-40s %s -> %s, %s\n", c.name, describe(before).c_str(),
                describe(after).c_str(), after.st_ino == before.st_ino ? "in place" : "replaced");
    EXPECT_EQ(readBytes(path), "; kept\n[Sprachwahl]\nSprachOffset=1000\n");
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    EXPECT_EQ(after.st_mode & 07777, c.modeAfter);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(fs::is_symlink(path), c.place == Place::BehindLink);
    EXPECT_EQ(directoryEntries(dir), entriesBefore) << "temporary file left behind";
    if (c.place == Place::HardLinked) {
        EXPECT_EQ(readBytes(dir / "second_name.ini"), readBytes(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveKeepsIdentity, ::testing::ValuesIn(kIdentityCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A link planted in a shared sticky directory (/tmp, a shared working directory) by someone
// else is the kernel's to refuse (fs.protected_symlinks, on by default on Debian): the program
// lets the kernel follow it instead of resolving it by hand. The user's own link there works.
TEST_F(SettingsFileTest, StrangersLinkInASharedStickyDirectoryIsNotFollowed) {
    ASSERT_EQ(::geteuid(), 0u) << "sets up files of other users: run as root";
    const kestrova::test::KernelSetting protectedLinks("fs/protected_symlinks", "1");
    ASSERT_TRUE(protectedLinks.ok());
    fs::permissions(m_dir, fs::perms::others_exec, fs::perm_options::add);
    const fs::path shared = m_dir / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    const fs::path notes = m_dir / "notes.txt";
    const fs::path path = shared / "INI_Sprache.ini";

    for (const uid_t linkOwner : {kStranger, kMember}) {
        SCOPED_TRACE(linkOwner == kStranger ? "a stranger's link" : "the user's own link");
        writeBytes(notes, "my notes\n");
        ASSERT_EQ(::chown(notes.c_str(), kMember, kMember), 0);
        fs::remove(path);
        fs::create_symlink(notes, path);
        ASSERT_EQ(::lchown(path.c_str(), linkOwner, linkOwner), 0);

        const int code = runAs({kMember, kMember, {kMember}}, [&] {
            try {
                SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
                return 0;
            } catch (const WriteError&) {
                return 1;
            }
        });
        if (linkOwner == kStranger) {
            EXPECT_EQ(code, 1) << "no write error";
            EXPECT_EQ(readBytes(notes), "my notes\n");
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(readBytes(notes), "my notes\n[Sprachwahl]\nSprachOffset=1000\n");
        }
        EXPECT_TRUE(fs::is_symlink(path));
    }
}

// Someone who may write the directory swaps the settings file for a link to the user's private
// file and back, as fast as they can, while the user saves. The private content must never
// end up in a file others may read: the mode comes from the file the content came from.
TEST_F(SettingsFileTest, PrivateContentNeverReachesAReadableFileWhileTheNameIsSwapped) {
    const fs::path privateFile = m_dir / "private.txt";
    writeBytes(privateFile, "SECRET\n");
    fs::permissions(privateFile, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(path, "[Sprachwahl]\nSprachOffset=0\n");
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const fs::path link = m_dir / "swap-link";
        const fs::path file = m_dir / "swap-file";
        while (!stop) {
            std::error_code ignored;
            fs::create_symlink(privateFile, link, ignored);
            fs::rename(link, path, ignored);
            writeBytes(file, "[Sprachwahl]\nSprachOffset=0\n");
            fs::permissions(file,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read,
                            ignored);
            fs::rename(file, path, ignored);
        }
    });
    struct Join {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Join() {
            stop = true;
            thread.join();
        }
    } join{stop, swapper};

    int saved = 0;
    for (int round = 0; round < 1000; ++round) {
        try {
            SettingsFile(path).writeString("Sprachwahl", "SprachOffset", std::to_string(round));
            ++saved;
        } catch (const WriteError&) {
            // The swap came between the reading and the replacing: refused, which is right.
        }
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            // Mode and content from one descriptor of the entry itself, never through a link:
            // the name keeps changing under this check as well.
            const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) {
                continue;
            }
            struct stat info {};
            std::string content(4096, '\0');
            const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                              (info.st_mode & 0077) != 0 && entry.path() != privateFile;
            const ssize_t got = read ? ::read(fd, content.data(), content.size()) : 0;
            ::close(fd);
            content.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
            ASSERT_EQ(content.find("SECRET"), std::string::npos)
                << entry.path() << " holds the private content, mode " << std::oct
                << (info.st_mode & 07777);
        }
    }
    std::printf("[ figures  ] %d of 1000 saves went through while the name was swapped\n", saved);
    EXPECT_EQ(fs::status(privateFile).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// A write stopped halfway. A file-size limit (ulimit -f) stops a write at a byte the program
// does not choose, as a file system does where blocks cannot be claimed in advance; the limit
// is set in a child process, with SIGXFSZ as the system leaves it (it ends the process). The
// file is one that is written in place (a link's target, a file of two names) or replaced
// (the user's own file of one name). Every failure must leave the old content byte for byte.

enum class Written { Replaced, HardLinked, BehindLink };

struct LimitCase {
    const char* name;
    Written place;
    std::size_t oldSize; // the file's length; the limit lets it grow by `room` bytes
    std::size_t room;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

// The write turns "SprachOffset=0" into "SprachOffset=1000", three bytes more. A file of one
// full block stops growing at the block boundary; a shorter one can take one byte of the three
// inside its last block, so the write stops in the middle of the growth.
const LimitCase kLimitCases[] = {
    {"hard_link_growth_crosses_the_limit", Written::HardLinked, 4096, 0},
    {"hard_link_growth_inside_the_last_block", Written::HardLinked, 4000, 1},
    {"symbolic_link_growth_crosses_the_limit", Written::BehindLink, 4096, 0},
    {"symbolic_link_growth_inside_the_last_block", Written::BehindLink, 4000, 1},
    {"own_file_replaced_growth_crosses_the_limit", Written::Replaced, 4096, 0},
};

class FileSizeLimit : public SettingsFileTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FileSizeLimit, StoppedWriteIsReportedAndKeepsTheOldContent) {
    const LimitCase& c = GetParam();
    const std::string tail = "[Sprachwahl]\nSprachOffset=0\nlast=KEEP\n";
    const std::string before = "; " + std::string(c.oldSize - 3 - tail.size(), 'n') + "\n" + tail;
    ASSERT_EQ(before.size(), c.oldSize);
    const fs::path real = m_dir / (c.place == Written::BehindLink ? "real.ini" : "INI_Sprache.ini");
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(real, before);
    if (c.place == Written::HardLinked) {
        fs::create_hard_link(real, m_dir / "second_name.ini");
    }
    if (c.place == Written::BehindLink) {
        fs::create_symlink("real.ini", path);
    }
    const auto entriesBefore = directoryEntries(m_dir);

    const int code = exitCodeOfChild([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{c.oldSize + c.room, c.oldSize + c.room};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return kCannotSetUp;
        }
        try {
            SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
            return 10; // written beyond the limit?
        } catch (const WriteError& error) {
            return error.what() == "In " + path.string() + " kann nicht geschrieben werden" ? 0
                                                                                            : 11;
        }
    });
    ASSERT_NE(code, kCannotSetUp);
    EXPECT_EQ(code, 0) << (code == -1 ? "killed by a signal (SIGXFSZ)" : "no or a wrong error");
    EXPECT_EQ(readBytes(real), before) << "the old content was changed";
    EXPECT_EQ(fs::file_size(real), c.oldSize);
    EXPECT_EQ(directoryEntries(m_dir), entriesBefore) << "temporary file left behind";

    // Without the limit the same write goes through.
    SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
    EXPECT_EQ(readBytes(real).substr(c.oldSize - tail.size()),
              "[Sprachwahl]\nSprachOffset=1000\nlast=KEEP\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSizeLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// Other writers.

// Another instance holds the file's lock (flock) while it writes: this write waits its turn
// and then writes on top of the other's content; a lock held for ever ends in the error, after
// a bounded wait.
TEST_F(SettingsFileTest, WaitsForAnotherInstancesLockForABoundedTime) {
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(path, "[Sprachwahl]\nSprachOffset=0\n");
    for (const int heldMs : {300, 10'000}) {
        SCOPED_TRACE(heldMs);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        if (holder == 0) {
            const int fd = ::open(path.c_str(), O_RDWR);
            ::flock(fd, LOCK_EX);
            // What the other instance writes under its lock, in place.
            ::pwrite(fd, "[Sprachwahl]\nSprachOffset=5\n", 28, 0);
            ::write(ready[1], "x", 1);
            ::usleep(static_cast<useconds_t>(heldMs) * 1000);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        const auto started = std::chrono::steady_clock::now();
        bool written = true;
        try {
            SettingsFile(path).writeString("Sprachwahl", "X", "1");
        } catch (const WriteError&) {
            written = false;
        }
        const double waitedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                .count();
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        std::printf("[ figures  ] lock held %d ms: waited %.0f ms, %s\n", heldMs, waitedMs,
                    written ? "written" : "write error");
        if (heldMs < 1000) {
            EXPECT_TRUE(written);
            EXPECT_EQ(readBytes(path), "[Sprachwahl]\nSprachOffset=5\nX=1\n");
        } else {
            EXPECT_FALSE(written);
            EXPECT_LT(waitedMs, 5000);
            EXPECT_EQ(readBytes(path), "[Sprachwahl]\nSprachOffset=5\nX=1\n");
        }
    }
}

// A script appends a numbered line every two milliseconds, taking no lock, while the language
// is switched 100 times. A line that arrives between the read and the replacement would be
// lost with the replaced file; the check right before the rename starts such a write over.
TEST_F(SettingsFileTest, AppendingScriptLosesAtMostALineInThousands) {
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(path, "[Sprachwahl]\nSprachOffset=0\n");
    int stop[2];
    int count[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(count), 0);
    const pid_t appender = ::fork();
    if (appender == 0) {
        ::close(stop[1]);
        ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
        int lines = 0;
        char byte = 0;
        while (::read(stop[0], &byte, 1) < 0 && errno == EAGAIN) {
            char line[32];
            const int length = std::snprintf(line, sizeof line, "; line %d\n", lines);
            // As a shell's `echo ... >> file`: opened by name, appended, closed.
            const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
            if (fd >= 0 && ::write(fd, line, static_cast<std::size_t>(length)) == length) {
                ++lines;
            }
            if (fd >= 0) {
                ::close(fd);
            }
            ::usleep(2000);
        }
        ::write(count[1], &lines, sizeof lines);
        ::_exit(0);
    }
    ::close(stop[0]);
    ::close(count[1]);
    int failed = 0;
    for (int round = 0; round < 100; ++round) {
        try {
            SettingsFile(path).writeString("Sprachwahl", "SprachOffset",
                                           round % 2 == 0 ? "1000" : "0");
        } catch (const WriteError&) {
            ++failed;
        }
        ::usleep(5000);
    }
    ::close(stop[1]);
    int appended = 0;
    ASSERT_EQ(::read(count[0], &appended, sizeof appended), static_cast<ssize_t>(sizeof appended));
    ::close(count[0]);
    ::waitpid(appender, nullptr, 0);

    const std::string content = readBytes(path);
    int lost = 0;
    for (int line = 0; line < appended; ++line) {
        lost += content.find("; line " + std::to_string(line) + "\n") == std::string::npos;
    }
    std::printf("[ figures  ] %d lines appended, %d lost, %d of 100 writes failed\n", appended,
                lost, failed);
    EXPECT_GT(appended, 100);
    EXPECT_LE(lost, 1 + appended / 1000) << lost << " of " << appended << " lines lost";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(findIniValue(content, "Sprachwahl", "SprachOffset"), "0");
}

// ---------------------------------------------------------------------------------------------
// Leftovers of a killed write: a named temporary file of this settings file, the user's own and
// older than a minute, goes with the next successful write; a younger one (a write of another
// instance under way) and other files stay.
TEST_F(SettingsFileTest, TemporaryFileOfAKilledWriteIsRemovedByTheNextWrite) {
    const fs::path path = m_dir / "INI_Sprache.ini";
    writeBytes(path, "[Sprachwahl]\nSprachOffset=0\n");
    const auto make = [&](const char* name, bool old) {
        writeBytes(m_dir / name, "[Sprachwahl]\nSprachOffset=1000\n");
        if (old) {
            const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0},
                                           {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, (m_dir / name).c_str(), anHourAgo, 0), 0);
        }
    };
    make(".INI_Sprache.ini.tmp-killed", true);
    make(".INI_Sprache.ini.tmp-under-way", false);
    make(".other.ini.tmp-1", true);
    make("notes.tmp-1", true);

    SettingsFile(path).writeString("Sprachwahl", "SprachOffset", "1000");
    EXPECT_EQ(directoryEntries(m_dir),
              (std::vector<std::string>{".INI_Sprache.ini.tmp-under-way", ".other.ini.tmp-1",
                                        "INI_Sprache.ini", "notes.tmp-1"}));
}

} // namespace

namespace {

// A path as a message quotes it: whole up to 120 characters, else 39 of its start, "…" and 80
// of its end, counted in characters, so that no UTF-8 sequence is split.
TEST(ShortPath, KeepsStartAndEndOfALongPath) {
    using kestrova::platform::shortenedPath;
    const auto repeat = [](std::string_view piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) {
            text.append(piece);
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string path;
        std::string shown;
    };
    const std::string atTheLimit = "/" + std::string(119, 'a');
    const std::string oneBeyond = "/" + std::string(59, 'a') + std::string(61, 'b');
    const Case cases[] = {
        {"short_path_whole", "/home/anna/INI_Sprache.ini", "/home/anna/INI_Sprache.ini"},
        {"exactly_the_limit_whole", atTheLimit, atTheLimit},
        {"one_beyond_the_limit", oneBeyond,
         "/" + std::string(38, 'a') + "\u2026" + std::string(19, 'a') + std::string(61, 'b')},
        {"two_byte_characters_never_split", repeat("\u00e4", 200),
         repeat("\u00e4", 39) + "\u2026" + repeat("\u00e4", 80)},
        {"four_byte_characters_never_split", repeat("\U0001F4F7", 121),
         repeat("\U0001F4F7", 39) + "\u2026" + repeat("\U0001F4F7", 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shortenedPath(c.path), c.shown);
    }
}

} // namespace
