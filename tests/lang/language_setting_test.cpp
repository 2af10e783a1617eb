#include "lang/system/LanguageSetting.h"
#include "platform/core/Errors.h"

#include "Isolation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kestrova;

namespace {

class SettingsDir : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() /
            ("kestrova-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file() const { return m_dir / "INI_Sprache.ini"; }
    void write(const std::string& content) const {
        std::ofstream(file(), std::ios::binary) << content;
    }
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path m_dir;
};

struct StoredCase {
    const char* name;
    std::optional<std::string> content; // nullopt: no file
    std::optional<int> offset;          // nullopt: conversion error
    const char* error = "";
};

class StoredOffset : public SettingsDir, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredOffset, ReadsAsTheProgramExpects) {
    const StoredCase& c = GetParam();
    if (c.content)
        write(*c.content);
    if (c.offset) {
        EXPECT_EQ(lang::readStoredOffset(file()), *c.offset);
    } else {
        try {
            lang::readStoredOffset(file());
            FAIL() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contents, StoredOffset,
    ::testing::Values(
        StoredCase{"NoFileIsGerman", std::nullopt, 0},
        StoredCase{"English", "[Sprachwahl]\nSprachOffset=1000\n", 1000},
        StoredCase{"German", "[Sprachwahl]\nSprachOffset=0\n", 0},
        StoredCase{"OtherIntegerIsTakenOver", "[Sprachwahl]\nSprachOffset=500\n", 500},
        StoredCase{"EmptyValueIsGerman", "[Sprachwahl]\nSprachOffset=\n", 0},
        StoredCase{"MissingKeyIsGerman", "[Sprachwahl]\nOther=1000\n", 0},
        StoredCase{"MissingSectionIsGerman", "[Other]\nSprachOffset=1000\n", 0},
        StoredCase{"NamesMatchWhateverTheirCase", "[sprachWAHL]\nsprachoffset = 1000 \n", 1000},
        StoredCase{"OtherSectionsAndComments",
                   "; settings\n[Fenster]\nSprachOffset=7\n\n[Sprachwahl]\n; chosen language\n"
                   "SprachOffset=1000\n",
                   1000},
        StoredCase{"LettersAreNoInteger", "[Sprachwahl]\nSprachOffset=abc\n", std::nullopt,
                   "'abc' ist kein gültiger Integer-Wert"},
        StoredCase{"FractionIsNoInteger", "[Sprachwahl]\nSprachOffset=1.5\n", std::nullopt,
                   "'1.5' ist kein gültiger Integer-Wert"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsDir, WriteKeepsTheRestOfTheFileByteForByte) {
    const std::string before = "; kept\r\n[Fenster]\r\nLinks=10\r\n\r\n[Sprachwahl]\r\n"
                               "SprachOffset=0\r\nFarbe=blau\r\n";
    write(before);
    lang::writeStoredOffset(file(), 1000);
    EXPECT_EQ(read(), "; kept\r\n[Fenster]\r\nLinks=10\r\n\r\n[Sprachwahl]\r\n"
                      "SprachOffset=1000\r\nFarbe=blau\r\n");
    EXPECT_EQ(lang::readStoredOffset(file()), 1000);
}

TEST_F(SettingsDir, FirstWriteCreatesTheFile) {
    lang::writeStoredOffset(file(), 0);
    EXPECT_EQ(read(), "[Sprachwahl]\nSprachOffset=0\n");
}

TEST_F(SettingsDir, ADirectoryInThePlaceOfTheFileCannotBeWritten) {
    fs::create_directory(file());
    try {
        lang::writeStoredOffset(file(), 1000);
        FAIL() << "no write error";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "In " + file().string() + " kann nicht geschrieben werden");
    }
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST(IniFilePath, IsTheWorkingDirectoryAndTheFileName) {
    EXPECT_EQ(lang::iniFilePath(), fs::current_path() / "INI_Sprache.ini");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The working directory by handle, opened at start-up. Each case runs in a child process,
// whose working directory it changes.

namespace {

using kestrova::test::DeepDirectory;
using kestrova::test::exitCodeOfChild;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Started in d; then, from a shell, `rm -rf d; mkdir d` and a stranger's settings file in the
// new d. The program still means the deleted d: it reads no setting from the new one and its
// write fails with the old name, leaving the stranger's file alone.
TEST_F(SettingsDir, DirectoryMadeAnewUnderTheSameNameIsNotTheWorkingDirectory) {
    const fs::path d = m_dir / "d";
    fs::create_directory(d);
    const std::string strangers = "[Sprachwahl]\nSprachOffset=1000\n";
    const int code = exitCodeOfChild([&] {
        fs::current_path(d);
        const auto directory = platform::DirectoryHandle::workingDirectory();
        fs::remove_all(d);
        fs::create_directory(d);
        std::ofstream(d / "INI_Sprache.ini", std::ios::binary) << strangers;
        if (lang::readStoredOffset(directory) != 0) {
            std::fprintf(stderr, "read the new directory's file\n");
            return 2;
        }
        try {
            lang::writeStoredOffset(directory, 0);
            std::fprintf(stderr, "no write error\n");
            return 3;
        } catch (const WriteError& error) {
            const std::string expected =
                "In " + (d / "INI_Sprache.ini").string() + " kann nicht geschrieben werden";
            if (error.what() != expected) {
                std::fprintf(stderr, "message: %s\n", error.what());
                return 4;
            }
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(d / "INI_Sprache.ini"), strangers);
    EXPECT_EQ(fs::directory_iterator(d)->path().filename(), "INI_Sprache.ini");
}

struct LongPathCase {
    const char* name;
    std::size_t bytes;
};

class LongWorkingDirectory : public SettingsDir,
                             public ::testing::WithParamInterface<LongPathCase> {};

// The setting is stored and read back at once, and a write error quotes the path shortened in
// the middle: its start, "…" and its end with the file's name.
TEST_P(LongWorkingDirectory, StoresTheSettingAndQuotesAShortPath) {
    const DeepDirectory deep(m_dir, GetParam().bytes);
    ASSERT_GE(deep.fd(), 0);
    const int code = exitCodeOfChild([&] {
        if (::fchdir(deep.fd()) != 0)
            return 2;
        using Clock = std::chrono::steady_clock;
        const auto started = Clock::now();
        const auto directory = platform::DirectoryHandle::workingDirectory();
        lang::writeStoredOffset(directory, 1000);
        const int stored = lang::readStoredOffset(directory);
        const auto stored_at = Clock::now();
        if (stored != 1000) {
            std::fprintf(stderr, "read back %d\n", stored);
            return 3;
        }
        // A directory in the file's place: the write fails.
        ::unlinkat(deep.fd(), "INI_Sprache.ini", 0);
        ::mkdirat(deep.fd(), "INI_Sprache.ini", 0700);
        std::string message;
        try {
            lang::writeStoredOffset(directory, 0);
        } catch (const WriteError& error) {
            message = error.what();
        }
        const auto failed_at = Clock::now();
        std::printf("[ figures  ] %s: open, write and read %.2f ms; the failed write with its "
                    "message %.2f ms\n",
                    GetParam().name,
                    std::chrono::duration<double, std::milli>(stored_at - started).count(),
                    std::chrono::duration<double, std::milli>(failed_at - stored_at).count());
        const std::string start = "In " + m_dir.string().substr(0, 39);
        const std::string end = "\u2026" + DeepDirectory::kName.substr(0, 80 - 16) +
                                "/INI_Sprache.ini kann nicht geschrieben werden";
        if (!message.starts_with(start) || !message.ends_with(end)) {
            std::fprintf(stderr, "message: %s\n", message.c_str());
            return 4;
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, LongWorkingDirectory,
                         ::testing::Values(LongPathCase{"twenty_kilobytes", 20 * 1024},
                                           LongPathCase{"one_megabyte", 1024 * 1024}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
