// The INI text in memory, without a file: finding a value and setting one, byte for byte, under
// any locale. (tests/platform/settings_file_test.cpp has the file on the disk.)

#include "ScopedCLocale.h"
#include "platform/core/IniText.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kestrova::platform::findIniValue;
using kestrova::platform::setIniValue;

// ---------------------------------------------------------------------------------------------
// Reading.

struct ReadCase {
    // This names the generated test through PrintTo and the suite's name generator, so it may hold
    // only letters, digits and underscores.
    const char* name;
    std::string content;
    const char* section;
    const char* key;
    // std::nullopt means the key was not found. An empty string means the key was found with an
    // empty value.
    std::optional<std::string> expected;
};

// Each row is one lookup. Together the rows fix the reading rules: names match without case and
// with blanks trimmed, the first matching section and key win, one pair of surrounding quotes is
// dropped, and lines above the first header or after ';' hold no keys.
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
    {"empty_quoted_value_is_empty", "[S]\nk=\"\"\n", "S", "k", ""},
    {"lone_quote_kept", "[S]\nk=\"\n", "S", "k", "\""},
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

// gtest prints a failing parameter through this, so a failure shows the case name instead of a
// dump of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsValue) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(findIniValue(c.content, c.section, c.key), c.expected);
}

// Each test instance takes its case's name, such as Cases/IniRead.FindsValue/plain.
INSTANTIATE_TEST_SUITE_P(Cases, IniRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Each call passes a name or value that the line layout cannot write back: a line break in a
// value, '=' in a key, a key starting with ';' that would read as a comment, ']' or '\r' in a
// section name.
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
    // The fixed seed makes every run build the same 2000 files, so a failure can be repeated.
    std::mt19937 random(20100105);
    // The list holds mixed case, blanks around a name and the empty name. This makes matching,
    // trimming and empty headers like "[]" part of the random files.
    const std::vector<std::string> names = {"a", "B", "Sprachwahl", "sprachOFFSET", " c ", ""};
    // The empty entry is used only for the last line, so some files end without a line end.
    const std::vector<std::string> eols = {"\n", "\r\n", ""};
    const auto pick = [&](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 2000; ++round) {
        // One file in four starts with a UTF-8 byte order mark.
        std::string content = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        // Between 0 and 7 lines are made, so the empty file is included.
        const int lineCount = static_cast<int>(random() % 8);
        for (int i = 0; i < lineCount; ++i) {
            // There are five kinds of line: a header, a key with a digit, a comment, a line of
            // only blanks, and a key with blanks around '=' and a "v" value.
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
            // Only the last line may go without a line end. A missing end in the middle would join
            // two lines into one.
            content += i + 1 < lineCount ? pick({"\n", "\r\n"}) : pick(eols);
        }
        const std::string section = pick(names);
        const std::string key = pick(names);
        const std::string value = "x" + std::to_string(round);
        // On failure this prints the whole file with its escapes, together with the section and
        // key being set.
        SCOPED_TRACE(testing::Message() << "content: " << testing::PrintToString(content)
                                        << " section: '" << section << "' key: '" << key << "'");

        // The set must make the value readable, and writing the same value again must return the
        // same text byte for byte.
        const std::string updated = setIniValue(content, section, key, value);
        ASSERT_EQ(findIniValue(updated, section, key), value);
        ASSERT_EQ(setIniValue(updated, section, key, value), updated);
        // Every other section and key pair from the list must read the same before and after the
        // set.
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
// Names match in ASCII only, whatever the process's locale: under tr_TR the C library's
// toupper('i') is not 'I', and a dotted or dotless i of Turkish is no ASCII letter.

TEST(IniText, NamesMatchInAsciiUnderTurkishLocale) {
    // The locale is set only for this scope.
    const kestrova::test::ScopedCLocale turkish("tr_TR.UTF-8");
    // If the system has no Turkish locale installed, this stops the test instead of letting it
    // pass without the Turkish case rules.
    ASSERT_EQ(std::towupper(L'i'), L'\u0130') << "not the Turkish case rules";

    const std::string content = "[FENSTER]\nLINKS=10\n[l\xC4\xB1nks]\nlinks=20\n";
    EXPECT_EQ(findIniValue(content, "fenster", "links"), "10");
    EXPECT_EQ(findIniValue(content, "Fenster", "LinkS"), "10");
    // Dotless i (U+0131) is not i.
    EXPECT_EQ(findIniValue(content, "links", "links"), std::nullopt);
    // Only the value changes. The header and key keep their upper-case spelling even though they
    // were matched in lower case.
    EXPECT_EQ(setIniValue(content, "fenster", "links", "11"),
              "[FENSTER]\nLINKS=11\n[l\xC4\xB1nks]\nlinks=20\n");
    // A section named by a non-ASCII letter matches no existing header, so a new section and its
    // key are appended after "[A]".
    EXPECT_EQ(setIniValue("[A]\n", "\xC4\xB0", "k", "1"), "[A]\n[\xC4\xB0]\nk=1\n");
}

} // namespace
