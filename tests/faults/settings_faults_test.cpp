// The settings file under hostile conditions, seen from the whole program: start-up reads it,
// then the user chooses the other language, which writes it. Whatever sits in the place of
// INI_Sprache.ini, the program comes up in the language the file holds (German when it holds
// none), shows the write error box for a file it cannot write, and never crashes, hangs or
// loses a byte of what the file held.

#include "Isolation.h"
#include "WindowTest.h"

#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "lang/ui/RetextWindows.h"
#include "platform/system/SettingsFile.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using kestrova::test::WindowTest;
namespace fs = std::filesystem;

namespace {

constexpr int kGerman = 0;
constexpr int kEnglish = 1000;
const fs::path kFile = "INI_Sprache.ini";

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// What is in the file's place, as far as a lost or altered file would show.
struct PlaceState {
    fs::file_type type = fs::file_type::not_found;
    fs::path linkTarget;
    std::string bytes;
    fs::perms permissions = fs::perms::unknown;
    bool operator==(const PlaceState&) const = default;
};

PlaceState placeState() {
    PlaceState state;
    const fs::file_status status = fs::symlink_status(kFile);
    state.type = status.type();
    state.permissions = status.permissions();
    if (state.type == fs::file_type::symlink)
        state.linkTarget = fs::read_symlink(kFile);
    if (state.type == fs::file_type::regular)
        state.bytes = readBytes(kFile);
    return state;
}

// Random bytes of every value, NUL and CR included. The data ends in a line feed and its first
// line ends in a bare one, so that what the writer adds is "[Sprachwahl]\nSprachOffset=...\n".
std::string binaryData(std::size_t size) {
    std::mt19937 random(20100105);
    std::string data(size, '\0');
    for (char& c : data)
        c = static_cast<char>(random() & 0xFF);
    data.back() = '\n';
    const std::size_t firstLineEnd = data.find('\n');
    if (firstLineEnd > 0 && data[firstLineEnd - 1] == '\r')
        data[firstLineEnd - 1] = 'x';
    return data;
}

// Binary data as large as a settings file may be, with room for the lines the writer adds.
constexpr std::size_t kNearTheLimit = kestrova::platform::kMaxSettingsFileSize - 64;
constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

// Binary data near the size limit with the setting on two lines in the middle.
std::string binaryDataAroundTheSetting(std::string_view value) {
    std::string data = binaryData(kNearTheLimit);
    const std::size_t lineStart = data.find('\n', data.size() / 2) + 1;
    data.insert(lineStart, "[Sprachwahl]\nSprachOffset=" + std::string(value) + "\n");
    return data;
}

// Who runs the program: as it is started, or as a user without privileges (root passes every
// permission check, so a read-only directory only refuses an ordinary user).
enum class User { AsStarted, Unprivileged, Root };

// Expected file content, built only when a case runs (some are ten megabytes).
using Content = std::function<std::string()>;

Content bytes(std::string content) {
    return [content = std::move(content)] { return content; };
}

struct FaultCase {
    const char* name;
    std::function<void()> prepare; // in the working directory, before start-up
    int language;                  // the offset the program comes up with
    // The file after start-up and after choosing the other language; none for a place the
    // program cannot write, which must then stay exactly as it was, with an error box each time.
    Content afterStart;
    Content afterSwitch;
    User user = User::AsStarted;
    std::function<void()> whileRunning = {}; // after start-up, before the language is chosen
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Names the first differing byte instead of printing megabytes.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(a - actual.begin());
    return ::testing::AssertionFailure()
           << "the file differs from byte " << at << " on (file " << actual.size()
           << " bytes, expected " << expected.size()
           << "): " << ::testing::PrintToString(actual.substr(at, 40)) << " instead of "
           << ::testing::PrintToString(expected.substr(at, 40));
}

void makeReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

const std::string kEnglishSetting = "[Sprachwahl]\nSprachOffset=1000\n";

const FaultCase kFaultCases[] = {
    {"directory_in_the_files_place", [] { fs::create_directory(kFile); }, kGerman, {}, {}},
    {"dangling_link", [] { fs::create_symlink("gone/INI_Sprache.ini", kFile); }, kGerman, {}, {}},
    {"link_to_a_full_device", [] { fs::create_symlink("/dev/full", kFile); }, kGerman, {}, {}},
    {"fifo_in_the_files_place",
     [] { ASSERT_EQ(::mkfifo(kFile.c_str(), 0666), 0); },
     kGerman,
     {},
     {}},
    // Read-only means read-only, also for root, who could otherwise replace the file.
    {"read_only_file",
     [] {
         writeBytes(kFile, kEnglishSetting);
         makeReadOnly(kFile);
     },
     kEnglish,
     {},
     {}},
    // The file itself may be written, but the directory takes no replacement file: the file is
    // written in place, as the profile functions do.
    {"read_only_directory",
     [] {
         writeBytes(kFile, kEnglishSetting);
         fs::permissions(kFile, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                                   fs::perms::others_exec));
         fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
     },
     kEnglish, bytes(kEnglishSetting), bytes("[Sprachwahl]\nSprachOffset=0\n"), User::Unprivileged},
    // The directory's permissions are the system's to enforce, not the program's: root, whom
    // the system lets write there, writes the setting.
    {"read_only_directory_written_by_root",
     [] {
         writeBytes(kFile, kEnglishSetting);
         makeReadOnly(".");
     },
     kEnglish, bytes(kEnglishSetting), bytes("[Sprachwahl]\nSprachOffset=0\n"), User::Root},
    {"binary_data_near_the_size_limit", [] { writeBytes(kFile, binaryData(kNearTheLimit)); },
     kGerman, [] { return binaryData(kNearTheLimit) + "[Sprachwahl]\nSprachOffset=0\n"; },
     [] { return binaryData(kNearTheLimit) + "[Sprachwahl]\nSprachOffset=1000\n"; }},
    {"binary_data_near_the_size_limit_around_the_setting",
     [] { writeBytes(kFile, binaryDataAroundTheSetting("1000")); }, kEnglish,
     [] { return binaryDataAroundTheSetting("1000"); },
     [] { return binaryDataAroundTheSetting("0"); }},
    {"utf8_byte_order_mark",
     [] { writeBytes(kFile, "\xEF\xBB\xBF[Sprachwahl]\nSprachOffset=1000\n"); }, kEnglish,
     bytes("\xEF\xBB\xBF[Sprachwahl]\nSprachOffset=1000\n"),
     bytes("\xEF\xBB\xBF[Sprachwahl]\nSprachOffset=0\n")},
    {"crlf_line_ends",
     [] { writeBytes(kFile, "[Andere]\r\nx=1\r\n\r\n[Sprachwahl]\r\nSprachOffset=1000\r\n"); },
     kEnglish, bytes("[Andere]\r\nx=1\r\n\r\n[Sprachwahl]\r\nSprachOffset=1000\r\n"),
     bytes("[Andere]\r\nx=1\r\n\r\n[Sprachwahl]\r\nSprachOffset=0\r\n")},
    {"crlf_line_ends_key_added", [] { writeBytes(kFile, "[Sprachwahl]\r\nAndere=1\r\n"); }, kGerman,
     bytes("[Sprachwahl]\r\nAndere=1\r\nSprachOffset=0\r\n"),
     bytes("[Sprachwahl]\r\nAndere=1\r\nSprachOffset=1000\r\n")},
    // Only the first of two keys counts, and only the first is written.
    {"key_twice", [] { writeBytes(kFile, "[Sprachwahl]\nSprachOffset=1000\nSprachOffset=0\n"); },
     kEnglish, bytes("[Sprachwahl]\nSprachOffset=1000\nSprachOffset=0\n"),
     bytes("[Sprachwahl]\nSprachOffset=0\nSprachOffset=0\n")},
    // A key in a section without a name is not in section Sprachwahl.
    {"empty_section_name", [] { writeBytes(kFile, "[]\nSprachOffset=1000\n"); }, kGerman,
     bytes("[]\nSprachOffset=1000\n[Sprachwahl]\nSprachOffset=0\n"),
     bytes("[]\nSprachOffset=1000\n[Sprachwahl]\nSprachOffset=1000\n")},
    // The largest offset the file can hold: every tagged text is out of the table and empty.
    {"largest_integer", [] { writeBytes(kFile, "[Sprachwahl]\nSprachOffset=2147483647\n"); },
     2147483647, bytes("[Sprachwahl]\nSprachOffset=2147483647\n"),
     bytes("[Sprachwahl]\nSprachOffset=0\n")},
    // A working directory deleted from a shell: the error names the file by the directory's
    // former path, never with the library's text for the missing directory.
    {"working_directory_deleted_before_start_up",
     [] { fs::remove_all(fs::current_path()); },
     kGerman,
     {},
     {}},
    {"working_directory_deleted_while_running",
     [] {},
     kGerman,
     bytes("[Sprachwahl]\nSprachOffset=0\n"),
     {},
     User::AsStarted,
     [] { fs::remove_all(fs::current_path()); }},
};

// Files beyond the size limit: not read (German, as for a file without the setting), never
// rewritten or cut, the write error box instead. Without the limit fifty megabytes of newlines
// took gigabytes of memory and many seconds at start-up, and a huge value minutes in its box.
const FaultCase kOversizedCases[] = {
    {"ten_megabytes_of_binary_data_around_the_setting",
     [] {
         std::string data = binaryData(kTenMegabytes);
         data.insert(data.size() / 2, "\n[Sprachwahl]\nSprachOffset=1000\n");
         writeBytes(kFile, data);
     },
     kGerman,
     {},
     {}},
    {"fifty_megabytes_of_newlines",
     [] { writeBytes(kFile, kEnglishSetting + std::string(50'000'000, '\n')); },
     kGerman,
     {},
     {}},
    {"two_megabyte_value",
     [] { writeBytes(kFile, "[Sprachwahl]\nSprachOffset=" + std::string(2'000'000, 'x') + "\n"); },
     kGerman,
     {},
     {}},
};

QString expectedFileMenu(int language) {
    if (language == kGerman)
        return "&Datei";
    return language == kEnglish ? "&File" : "";
}

constexpr uid_t kNobody = 65534;

class SettingsFault : public WindowTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    bool createWindowsInSetUp() const override { return false; }

    // Starts the program and chooses the other language, checking the outcome after each;
    // path is the settings file's full name, taken before anything was prepared.
    void startAndSwitch(const FaultCase& c, const QString& path);
};

void SettingsFault::startAndSwitch(const FaultCase& c, const QString& path) {
    const PlaceState before = placeState();
    const QString writeError = "In " + path + " kann nicht geschrieben werden.";
    const bool writable = static_cast<bool>(c.afterStart);

    startProgram();
    const QList<kestrova::test::ShownBox> atStart = m_boxes.take();
    if (writable) {
        EXPECT_TRUE(atStart.isEmpty());
        EXPECT_TRUE(sameBytes(readBytes(kFile), c.afterStart()));
    } else {
        ASSERT_EQ(atStart.size(), 1);
        EXPECT_EQ(atStart[0].text, writeError);
        EXPECT_EQ(placeState(), before);
    }
    EXPECT_EQ(languageOffset(), c.language);
    EXPECT_EQ(mainMenue().ui().Files->title(), expectedFileMenu(c.language));
    EXPECT_TRUE(mainMenue().isVisible());
    // A failed start-up write skips the picture, as any failure in the window's creation does.
    EXPECT_EQ(mainMenue().ui().Image1->pixmap().isNull(), !writable);

    if (c.whileRunning)
        c.whileRunning();
    const PlaceState beforeSwitch = placeState();
    const int other = c.language == kGerman ? kEnglish : kGerman;
    QAction* choice = other == kEnglish ? mainMenue().ui().English : mainMenue().ui().Deutsch;
    choice->trigger();
    const QList<kestrova::test::ShownBox> atSwitch = m_boxes.take();
    if (c.afterSwitch) {
        EXPECT_TRUE(atSwitch.isEmpty());
        EXPECT_TRUE(sameBytes(readBytes(kFile), c.afterSwitch()));
    } else {
        ASSERT_EQ(atSwitch.size(), 1);
        EXPECT_EQ(atSwitch[0].text, writeError);
        EXPECT_EQ(placeState(), beforeSwitch);
    }
    // The language changes even when it cannot be stored.
    EXPECT_EQ(languageOffset(), other);
    EXPECT_EQ(mainMenue().ui().Files->title(), expectedFileMenu(other));
}

TEST_P(SettingsFault, EndsInTheRightLanguageOrTheErrorBoxAndKeepsTheFile) {
    const FaultCase& c = GetParam();
    if (c.user == User::Root && ::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const QString path = settingsPath();
    c.prepare();
    if (c.user == User::Unprivileged && ::geteuid() == 0) {
        const kestrova::test::ScopedEffectiveUser nobody(kNobody);
        if (!nobody.switched())
            GTEST_SKIP() << "cannot switch to an unprivileged user";
        startAndSwitch(c, path);
        return;
    }
    startAndSwitch(c, path);
}

INSTANTIATE_TEST_SUITE_P(Places, SettingsFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& row) { return std::string(row.param.name); });
INSTANTIATE_TEST_SUITE_P(Oversized, SettingsFault, ::testing::ValuesIn(kOversizedCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A value that is no integer ends in the conversion error box at start-up, which quotes a
// short prefix of it with its controls made visible: a value of many kilobytes took seconds to
// lay out, and an escape or bidirectional override could dress the box up as something else.
struct BadValueCase {
    const char* name;
    std::string value;
    QString quoted;
};

void PrintTo(const BadValueCase& c, std::ostream* out) {
    *out << c.name;
}

const BadValueCase kBadValueCases[] = {
    {"short_value_quoted_whole", "abc", "abc"},
    {"large_value_within_the_limit_quoted_by_its_start", std::string(200'000, 'x'),
     QString(40, 'x') + QChar(0x2026)},
    {"controls_shown_as_pictures", "1\x1B[2J\x7F",
     QString("1") + QChar(0x241B) + "[2J" + QChar(0x2421)},
    {"bidirectional_override_shown_harmlessly",
     "\xE2\x80\xAE"
     "0001",
     QString(QChar(0xFFFD)) + "0001"},
    {"broken_utf8_shown_harmlessly", "\xC3(", QString(QChar(0xFFFD)) + "("},
};

class BadStoredValue : public WindowTest, public ::testing::WithParamInterface<BadValueCase> {
protected:
    bool createWindowsInSetUp() const override { return false; }
};

TEST_P(BadStoredValue, ShowsAShortHarmlessQuote) {
    const BadValueCase& c = GetParam();
    writeBytes(kFile, "[Sprachwahl]\nSprachOffset=" + c.value + "\n");
    const auto started = std::chrono::steady_clock::now();
    startProgram();
    const std::chrono::duration<double, std::milli> took =
        std::chrono::steady_clock::now() - started;
    std::printf("[ figures  ] start-up with the value of %zu bytes: %.1f ms\n", c.value.size(),
                took.count());
    const QList<kestrova::test::ShownBox> boxes = m_boxes.take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "'" + c.quoted + "' ist kein gültiger Integer-Wert.");
    EXPECT_EQ(languageOffset(), kGerman);
    EXPECT_TRUE(mainMenue().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Values, BadStoredValue, ::testing::ValuesIn(kBadValueCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A file system with no room left: the settings file is on a small tmpfs filled to the last
// byte, in a mount namespace of this test process's main thread, so nothing outside sees it.
class FullFileSystem : public SettingsFault {
protected:
    void TearDown() override {
        SettingsFault::TearDown();
        m_small.reset();
    }
    std::optional<kestrova::test::ScopedSmallFileSystem> m_small;
};

TEST_F(FullFileSystem, ShowsTheErrorBoxAndKeepsTheFile) {
    const fs::path mountPoint = fs::current_path() / "small";
    fs::create_directory(mountPoint);
    m_small.emplace(mountPoint, "64k");
    if (!m_small->mounted())
        GTEST_SKIP() << "cannot mount a small file system here: " << m_small->errorText();
    fs::current_path(mountPoint);

    // Long enough that the new content cannot fit into what is left.
    writeBytes(kFile, kEnglishSetting + "[Notiz]\nText=" + std::string(3000, 'n') + "\n");
    kestrova::test::fillFileSystem(".");
    ASSERT_EQ(fs::space(".").available, 0u);
    startAndSwitch({"full", [] {}, kEnglish, {}, {}}, settingsPath());
}

} // namespace
