#include "platform/Errors.h"
#include "platform/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using kestrova::WriteError;
using kestrova::platform::findIniValue;
using kestrova::platform::setIniValue;
using kestrova::platform::SettingsFile;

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

// ---------------------------------------------------------------------------------------------
// Reading.

struct ReadCase {
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

const ReadCase kReadCases[] = {
    {"plain", "[Sprachwahl]\nSprachOffset=1000\n", "Sprachwahl", "SprachOffset", "1000"},
    {"names_match_without_case", "[sPRACHWAHL]\nSPRACHOFFSET=1000\n", "Sprachwahl", "sprachoffset",
     "1000"},
    {"blanks_around_everything", " [ Sprachwahl ] \n\tSprachOffset \t=  1000 \t\n", " Sprachwahl ",
     "SprachOffset ", "1000"},
    {"blanks_inside_value_kept", "[S]\nk = a  b \n", "S", "k", "a  b"},
    {"crlf_not_part_of_value", "[Sprachwahl]\r\nSprachOffset=1000\r\n", "Sprachwahl",
     "SprachOffset", "1000"},
    {"bom_before_first_header", "\xEF\xBB\xBF[Sprachwahl]\nSprachOffset=1000\n", "Sprachwahl",
     "SprachOffset", "1000"},
    {"no_trailing_line_end", "[Sprachwahl]\nSprachOffset=1000", "Sprachwahl", "SprachOffset",
     "1000"},
    {"empty_value_is_a_value", "[Sprachwahl]\nSprachOffset=\n", "Sprachwahl", "SprachOffset", ""},
    {"letters_returned_as_they_are", "[Sprachwahl]\nSprachOffset=abc\n", "Sprachwahl",
     "SprachOffset", "abc"},
    {"first_of_duplicate_keys", "[S]\nk=1\nk=2\n", "S", "k", "1"},
    {"first_of_duplicate_sections_only", "[S]\nx=1\n[S]\nk=2\n", "S", "k", std::nullopt},
    {"equals_sign_inside_value", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"double_quotes_dropped", "[S]\nk=\" 1000 \"\n", "S", "k", " 1000 "},
    {"single_quotes_dropped", "[S]\nk='1000'\n", "S", "k", "1000"},
    {"unpaired_quote_kept", "[S]\nk=\"1000\n", "S", "k", "\"1000"},
    {"key_in_other_section", "[A]\nSprachOffset=1\n[Sprachwahl]\nx=2\n", "Sprachwahl",
     "SprachOffset", std::nullopt},
    {"key_above_first_header", "SprachOffset=1\n[Sprachwahl]\n", "Sprachwahl", "SprachOffset",
     std::nullopt},
    {"section_missing", "[A]\nk=1\n", "Sprachwahl", "k", std::nullopt},
    {"commented_key", "[S]\n; k=1\n", "S", "k", std::nullopt},
    {"line_without_equals_is_no_key", "[S]\nk\n", "S", "k", std::nullopt},
    {"prefix_of_name_does_not_match", "[Sprachwahl2]\nSprachOffset=1\n", "Sprachwahl",
     "SprachOffset", std::nullopt},
    {"empty_section_name", "[]\nk=1\n", "", "k", "1"},
    {"empty_content", "", "S", "k", std::nullopt},
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValue) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(findIniValue(c.content, c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReadCases),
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

TEST(IniText, RefusesNamesAndValuesTheLayoutCannotHold) {
    EXPECT_THROW(setIniValue("", "S", "k", "a\nb"), std::invalid_argument);
    EXPECT_THROW(setIniValue("", "S", "k=x", "v"), std::invalid_argument);
    EXPECT_THROW(setIniValue("", "S", ";k", "v"), std::invalid_argument);
    EXPECT_THROW(setIniValue("", "S]", "k", "v"), std::invalid_argument);
    EXPECT_THROW(setIniValue("", "S\r", "k", "v"), std::invalid_argument);
}

// Random files of sections, keys, comments and blank lines with mixed line ends: setting a key
// must make it readable, leave every other key's value alone, and a second identical write must
// change nothing.
TEST(IniText, SetThenFindHoldsOnRandomFiles) {
    std::mt19937 random(20100105);
    const std::vector<std::string> names = {"a", "B", "Sprachwahl", "sprachOFFSET", " c ", ""};
    const std::vector<std::string> eols = {"\n", "\r\n", ""};
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 2000; ++round) {
        std::string content = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const int lineCount = static_cast<int>(random() % 8);
        for (int i = 0; i < lineCount; ++i) {
            switch (random() % 5) {
            case 0:
                content += "[" + pick(names) + "]";
                break;
            case 1:
                content += pick(names) + "=" + std::to_string(random() % 10);
                break;
            case 2:
                content += "; " + pick(names);
                break;
            case 3:
                content += "  ";
                break;
            default:
                content += pick(names) + " = v" + pick(names);
                break;
            }
            content += i + 1 < lineCount ? pick({"\n", "\r\n"}) : pick(eols);
        }
        const std::string section = pick(names);
        const std::string key = pick(names);
        const std::string value = "x" + std::to_string(round);
        SCOPED_TRACE(testing::Message() << "content: " << testing::PrintToString(content)
                                        << " section: '" << section << "' key: '" << key << "'");

        const std::string updated = setIniValue(content, section, key, value);
        ASSERT_EQ(findIniValue(updated, section, key), value);
        ASSERT_EQ(setIniValue(updated, section, key, value), updated);
        for (const auto& otherSection : names) {
            for (const auto& otherKey : names) {
                if (otherSection == section && otherKey == key) {
                    continue; // no two names of the list match each other
                }
                ASSERT_EQ(findIniValue(updated, otherSection, otherKey),
                          findIniValue(content, otherSection, otherKey))
                    << "other section '" << otherSection << "' key '" << otherKey << "'";
            }
        }
    }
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
// so that the identity and the mount go away with it. The child reports by its exit code.
constexpr int kCannotSetUp = 77;

int exitCodeOfChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "unexpected exception: %s\n", error.what());
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

    const int code = exitCodeOfChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
            std::fprintf(stderr, "cannot mount a small file system: %s\n", std::strerror(errno));
            return kCannotSetUp;
        }
        writeBytes(path, before);
        {
            std::FILE* filler = std::fopen((mountPoint / "filler").c_str(), "wb");
            const std::string block(4096, 'f');
            while (filler && std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
                   std::fflush(filler) == 0) {
            }
            if (filler) {
                std::fclose(filler);
            }
        }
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

TEST_F(SettingsFileTest, ReadOnlyDirectoryForAnotherUser) {
    const fs::path dir = m_dir / "locked";
    fs::create_directory(dir);
    const fs::path path = dir / "INI_Sprache.ini";
    writeBytes(path, "[Sprachwahl]\nSprachOffset=0\n");
    // Writable as a file, but the directory refuses the temporary file and the rename.
    fs::permissions(path, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                             fs::perms::others_exec));
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    fs::permissions(m_dir, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);

    const int code = exitCodeOfChild([&] {
        if (::geteuid() == 0 && (::setegid(65534) != 0 || ::seteuid(65534) != 0)) {
            return kCannotSetUp;
        }
        return expectFailedWrite(path);
    });
    if (code == kCannotSetUp) {
        GTEST_SKIP() << "cannot switch to an unprivileged user";
    }
    EXPECT_EQ(code, 0);
}

} // namespace
