#include "lang/core/Language.h"
#include "lang/core/TextTable.h"

#include <gtest/gtest.h>

#include <string>

using kestrova::lang::allTexts;
using kestrova::lang::textForId;

namespace {

TEST(TextTable, HoldsSixtyEightGermanAndSeventyTwoEnglishEntries) {
    int german = 0;
    int english = 0;
    for (const auto& entry : allTexts())
        (entry.id < 1000 ? german : english)++;
    EXPECT_EQ(german, 68);
    EXPECT_EQ(english, 72);
}

TEST(TextTable, AnAbsentIdReadsAsTheEmptyText) {
    for (const int id : {0, 230 + 1000, 296, 500 + 2, 1312, 65535, -1})
        EXPECT_EQ(textForId(id), "") << id;
}

struct TextCase {
    const char* name;
    int id;
    const char* text;
};

class TextTableEntry : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTableEntry, IsExact) {
    EXPECT_EQ(textForId(GetParam().id), GetParam().text);
}

// Entries whose exact characters are easy to lose: accelerator marks, single blanks,
// trailing blanks, the micro sign, and the entries no component shows.
INSTANTIATE_TEST_SUITE_P(
    Entries, TextTableEntry,
    ::testing::Values(
        TextCase{"GermanFileMenuCarriesItsMark", 2, "&Datei"},
        TextCase{"EnglishFileMenuCarriesItsMark", 1002, "&File"},
        TextCase{"GermanBracketingItem", 6, "&Bracketing Rechner"},
        TextCase{"ExtrasIsTheSameInBothLanguages", 1007, "&Extras"},
        TextCase{"EnglishFocusLabelIsOneBlank", 1260, " "},
        TextCase{"EnglishFormulaNoteLine3IsOneBlank", 1242, " "},
        TextCase{"EnglishFormulaNoteLine4IsOneBlank", 1254, " "},
        TextCase{"EnglishTitleEndsWithABlank", 1243,
                 "Hyperfocal Distance / Depth of Field and Bracketing Calculator "},
        TextCase{"GermanFormulaNoteLine3EndsWithABlank", 242,
                 "Blende und der optimale Blendenwert für ein bestimmtes Objektiv. Dies sind "
                 "weitere Einflüsse, welche die "},
        TextCase{"GermanDistanceHintEndsWithABlank", 304,
                 "Eingabe der eingestellten Distanz zur scharfgestellten Ebene [m] "},
        TextCase{"CircleOfConfusionUsesTheMicroSign", 257, "Zerstreukreis (CoC) [\u00B5m]"},
        TextCase{"GermanBackButton", 146, "Zum Hauptmenü"},
        TextCase{"WindowCaptionEntryNoComponentShows", 1,
                 "Hyperfokale Distanz- / Schärfentiefe Rechner"},
        TextCase{"VersionEntryNoComponentShows", 1232, "Version 7.0  (04. August 2010)"},
        TextCase{"EnglishOnlyEntry", 1296, "Amount [%]"},
        TextCase{"FocalLengthHintNoComponentShows", 1301,
                 "Input for the selected focal length in [mm], marked on the lens."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TextTable, EveryMenuTextCarriesAnAcceleratorMark) {
    for (const int tag : {2, 3, 4, 5, 6, 7, 9, 10}) {
        EXPECT_EQ(textForId(tag).substr(0, 1), "&") << tag;
        EXPECT_EQ(textForId(tag + 1000).substr(0, 1), "&") << tag + 1000;
    }
}

TEST(TextTable, MakerIdentityUsesTheProjectsOwnAddresses) {
    for (const int id : {234, 235, 237, 238, 244, 1234, 1235, 1237, 1238, 1244}) {
        const std::string_view text = textForId(id);
        EXPECT_FALSE(text.empty()) << id;
        const bool isAddress = id % 1000 == 234 || id % 1000 == 237 || id % 1000 == 244;
        if (isAddress) {
            EXPECT_NE(text.find("example.org"), std::string_view::npos) << id;
        }
    }
}

} // namespace

namespace {

// The one lookup with a shipped language's offset, or an offset that is no language.
std::string textForTag(int tag, int offset) {
    return kestrova::lang::tagged(tag, kestrova::lang::Language{offset});
}

// The scene planner's captions: every German text has its English one, and the menu item
// and the window's captions carry their mnemonic marks in both languages; a line of text reads
// them without. The depth-of-field window keeps its own "Zerstreukreis" (tag 257).
TEST(TextTable, ThePlannersTextsComeInBothLanguages) {
    EXPECT_EQ(textForTag(400, 0), "&Szenenplaner");
    EXPECT_EQ(textForTag(400, 1000), "&Scene Planner");
    EXPECT_EQ(textForTag(403, 0), "&Zerstreuungskreis (CoC) [\u00B5m]");
    EXPECT_EQ(textForTag(410, 1000), "feet and inc&hes (5' 7.5\")");
    EXPECT_EQ(kestrova::lang::withoutMnemonic(textForTag(410, 1000)), "feet and inches (5' 7.5\")");
    EXPECT_EQ(kestrova::lang::withoutMnemonic("Save && &close"), "Save & close");
    EXPECT_EQ(kestrova::lang::withoutMnemonic("trailing &"), "trailing &");
}

// The planners' texts live under tags 400 to 699. The first four windows' tags with an offset
// that is no language (400, 500) add up to the same numbers, and must still read as empty.
TEST(TextTable, TheAddedWindowsTextsAreFoundByTheirTagsOnly) {
    EXPECT_EQ(textForTag(500, 0), "&Panorama-Planer");
    EXPECT_EQ(textForTag(500, 1000), "&Panorama Planner");
    EXPECT_EQ(textForTag(2, 0), "&Datei");
    EXPECT_EQ(textForTag(2, 500), "") << "tag 2 with offset 500 is no planner text";
    EXPECT_EQ(textForTag(10, 500), "");
    EXPECT_EQ(textForTag(500, 500), "");
    EXPECT_EQ(textForTag(2, 400), "") << "tag 2 with offset 400 is no planner text";
    EXPECT_EQ(textForTag(500, 2147483647), "") << "a sum beyond the integer range";
    for (const auto& entry : kestrova::lang::addedTexts()) {
        const int tag = entry.id % 1000;
        EXPECT_TRUE(tag >= kestrova::lang::kFirstAddedTag && tag <= kestrova::lang::kLastAddedTag)
            << entry.id;
        // Every added text (the planners', kestrova-calc's messages) in both languages.
        EXPECT_NE(textForTag(tag, 0), "") << tag;
        EXPECT_NE(textForTag(tag, 1000), "") << tag;
    }
}

// Composed texts: %1 ... %9 take the arguments in their order; a %n without an argument and
// every other '%' stay as written.
TEST(TextTable, ComposedTextsTakeTheirArgumentsByNumber) {
    using kestrova::lang::tagged;
    const kestrova::lang::Language english{kestrova::lang::kEnglish};
    EXPECT_EQ(tagged(532, english, {"2", "8", "4"}), "open the aperture by 2 stops, f/8 → f/4");
    EXPECT_EQ(tagged(532, english, {"2"}), "open the aperture by 2 stops, f/%2 → f/%3");
    EXPECT_EQ(tagged(454, english, {"5.6"}), "none at f/5.6");
    EXPECT_EQ(tagged(1, {kestrova::lang::kGerman}, {"x"}),
              "Hyperfokale Distanz- / Schärfentiefe Rechner");
}

} // namespace
