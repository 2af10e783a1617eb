/*
 * Checks how the stored language offset is read from and written to the settings file. Each test
 * gets a fresh temporary directory and writes raw file contents into it. It then checks what
 * lang::readStoredOffset returns or throws, and that lang::writeStoredOffset changes only the
 * offset's value and keeps every other byte. The fixture reads and writes in binary mode, so
 * "\r\n" line endings reach the code under test unchanged.
 */
#include "lang/system/LanguageSetting.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace kestrova;

namespace {

class SettingsDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The name joins the run's random seed and the test's name, so each parameterised row and
        // each run gets its own directory.
        m_dir =
            fs::temp_directory_path() /
            ("kestrova-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first removes anything left by an earlier run that stopped before TearDown.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path file() const { return m_dir / "INI_Sprache.ini"; }
    void write(const std::string& content) const {
        // The temporary stream is flushed and closed at the end of this statement, before the code
        // under test opens the file.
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
    // A row with nullopt expects readStoredOffset to throw a ConversionError whose message equals
    // error.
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
            // Reaching this line means readStoredOffset returned a value instead of throwing.
            FAIL() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// The last argument names each instance after its row, so a failure is reported as, for example,
// .../FractionIsNoInteger rather than by index.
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
    // Reading back the rewritten file gives the new value, so the write and the read agree on the
    // file's layout.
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
    // A failed write must leave the directory that blocks the file where it was.
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST(IniFilePath, IsTheWorkingDirectoryAndTheFileName) {
    EXPECT_EQ(lang::iniFilePath(), fs::current_path() / "INI_Sprache.ini");
}

} // namespace
