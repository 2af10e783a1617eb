/*
 * Checks the exposure-scale texts in both the 1/3 EV and 1/2 EV rasters: shutter-speed entries,
 * aperture steps, EV-step and picture-count texts, the first values, and the nine-character
 * ShortString behind the entries. The local tables hold the expected values by index, and the
 * helpers pad them the way the scales must. Each check compares the padded view and, for shutter
 * speeds, the unpadded displayText too.
 */
#include "bracketing/core/ExposureScales.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::bracketing {
namespace {

// The shutter-speed tables as the calculator's users know them, in seconds; no value where
// the 1/2 EV scale ends.
struct ShutterRow {
    int index;
    std::string_view third;
    std::optional<std::string_view> half;
};
// 55 rows, with half values for indices 0 to 36 (37 of them); the first test ties these counts to
// kShutterSteps13 and kShutterSteps12, so the table and the scale cannot drift apart.
constexpr ShutterRow kShutterTable[] = {
    {0, "30", "30"},         {1, "25", "20"},        {2, "20", "15"},
    {3, "15", "10"},         {4, "13", "8"},         {5, "10", "6"},
    {6, "8", "4"},           {7, "6", "3"},          {8, "5", "2"},
    {9, "4", "1.5"},         {10, "3.2", "1"},       {11, "2.5", "0.7"},
    {12, "2", "0.5"},        {13, "1.6", "0.3"},     {14, "1.3", "1/4"},
    {15, "1", "1/6"},        {16, "0.8", "1/8"},     {17, "0.6", "1/10"},
    {18, "0.5", "1/15"},     {19, "0.4", "1/20"},    {20, "0.3", "1/30"},
    {21, "1/4", "1/45"},     {22, "1/5", "1/60"},    {23, "1/6", "1/90"},
    {24, "1/8", "1/125"},    {25, "1/10", "1/180"},  {26, "1/13", "1/250"},
    {27, "1/15", "1/350"},   {28, "1/20", "1/500"},  {29, "1/25", "1/750"},
    {30, "1/30", "1/1000"},  {31, "1/40", "1/1500"}, {32, "1/50", "1/2000"},
    {33, "1/60", "1/3000"},  {34, "1/80", "1/4000"}, {35, "1/100", "1/6000"},
    {36, "1/125", "1/8000"}, {37, "1/160", {}},      {38, "1/200", {}},
    {39, "1/250", {}},       {40, "1/320", {}},      {41, "1/400", {}},
    {42, "1/500", {}},       {43, "1/640", {}},      {44, "1/800", {}},
    {45, "1/1000", {}},      {46, "1/1250", {}},     {47, "1/1600", {}},
    {48, "1/2000", {}},      {49, "1/2500", {}},     {50, "1/3200", {}},
    {51, "1/4000", {}},      {52, "1/5000", {}},     {53, "1/6400", {}},
    {54, "1/8000", {}},
};

struct ApertureRow {
    int index;
    std::string_view third;
    std::optional<std::string_view> half;
};
// 40 rows, with half values for indices 0 to 26 (27 of them), checked against kApertureSteps13 and
// kApertureSteps12.
constexpr ApertureRow kApertureTable[] = {
    {0, "1.0", "1"},   {1, "1.1", "1.2"},  {2, "1.2", "1.4"},  {3, "1.4", "1.8"},
    {4, "1.6", "2"},   {5, "1.8", "2.5"},  {6, "2", "2.8"},    {7, "2.2", "3.5"},
    {8, "2.5", "4"},   {9, "2.8", "4.5"},  {10, "3.2", "5.6"}, {11, "3.5", "6.7"},
    {12, "4", "8"},    {13, "4.5", "9.5"}, {14, "5", "11"},    {15, "5.6", "13"},
    {16, "6.3", "16"}, {17, "7.1", "19"},  {18, "8", "22"},    {19, "9", "27"},
    {20, "10", "32"},  {21, "11", "38"},   {22, "13", "45"},   {23, "14", "54"},
    {24, "16", "64"},  {25, "18", "76"},   {26, "20", "90"},   {27, "22", {}},
    {28, "25", {}},    {29, "28", {}},     {30, "32", {}},     {31, "36", {}},
    {32, "40", {}},    {33, "45", {}},     {34, "50", {}},     {35, "57", {}},
    {36, "64", {}},    {37, "72", {}},     {38, "80", {}},     {39, "90", {}},
};

// resize fills with blanks up to width and cuts anything longer: "  30\"" (5 chars) becomes "
// 30\"    " at width 9, while a 9-char text stays as it is.
std::string padRight(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Expected text is two blanks, the value and an inch sign. The raw view must be that text padded
// to nine, and displayText must be it without the padding. SCOPED_TRACE names the raster and index
// in any failure.
void expectShutterEntry(EvRaster raster, int index, std::string_view value) {
    SCOPED_TRACE(std::string(raster == EvRaster::OneThird ? "1/3 EV" : "1/2 EV") + " index " +
                 std::to_string(index));
    const std::string shown = "  " + std::string(value) + "\"";
    const ShutterSpeedEntry entry = shutterSpeedEntry(raster, index);
    EXPECT_EQ(entry.view(), padRight(shown, 9));
    EXPECT_EQ(displayText(entry), shown);
}

// Visits every row, so every index of the 1/3 EV scale and every index of the 1/2 EV scale is
// checked once.
TEST(ShutterSpeedScales, EveryEntryIsTwoBlanksValueInchSignPaddedToNine) {
    int halfEntries = 0;
    for (const ShutterRow& row : kShutterTable) {
        expectShutterEntry(EvRaster::OneThird, row.index, row.third);
        if (row.half) {
            expectShutterEntry(EvRaster::OneHalf, row.index, *row.half);
            ++halfEntries;
        }
    }
    EXPECT_EQ(std::size(kShutterTable), std::size_t{kShutterSteps13});
    EXPECT_EQ(halfEntries, kShutterSteps12);
}

// The whole-scale array must match the per-index lookup element by element and have exactly
// shutterScaleSize entries.
TEST(ShutterSpeedScales, TheScaleIsItsEntries) {
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        const auto scale = shutterScale(raster);
        ASSERT_EQ(static_cast<int>(scale.size()), shutterScaleSize(raster));
        for (int i = 0; i < shutterScaleSize(raster); ++i) {
            EXPECT_EQ(scale[i], shutterSpeedEntry(raster, i)) << "index " << i;
        }
    }
    // Short speeds fill the whole entry: nothing is left for a trailing blank.
    EXPECT_EQ(shutterScale(EvRaster::OneThird)[36].view(), "  1/125\" ");
    // Two blanks, six value characters and the inch sign make exactly nine, so nothing is padded.
    EXPECT_EQ(shutterScale(EvRaster::OneThird)[45].view(), "  1/1000\"");
}

// Width five: "  1.0" fills it exactly, while "  8" is padded to "  8  ".
TEST(ApertureSteps, EveryTextIsTwoBlanksValuePaddedToFive) {
    int halfEntries = 0;
    for (const ApertureRow& row : kApertureTable) {
        EXPECT_EQ(apertureStep(EvRaster::OneThird, row.index).view(),
                  padRight("  " + std::string(row.third), 5))
            << "1/3 EV index " << row.index;
        if (row.half) {
            EXPECT_EQ(apertureStep(EvRaster::OneHalf, row.index).view(),
                      padRight("  " + std::string(*row.half), 5))
                << "1/2 EV index " << row.index;
            ++halfEntries;
        }
    }
    EXPECT_EQ(std::size(kApertureTable), std::size_t{kApertureSteps13});
    EXPECT_EQ(halfEntries, kApertureSteps12);
}

// Picture counts run 2n+1 (position 3 gives 7). Position 7 has only a picture count, so the
// EV-step checks are guarded by kEvStepPositions. Positions 0 and 8 lie outside the range and must
// give empty text.
TEST(InputTexts, EvStepsAndPictureCountsByPosition) {
    struct Row {
        int position;
        std::string_view third, half, pictures;
    };
    constexpr Row rows[] = {
        {1, "  1/3", "  1/2", "  3"}, {2, "  2/3", "  1", "  5"},      {3, "  1", "  1.5", "  7"},
        {4, "  1 1/3", "  2", "  9"}, {5, "  1 2/3", "  2.5", "  11"}, {6, "  2", "  3", "  13"},
        {7, "", "", "  15"},
    };
    for (const Row& row : rows) {
        if (row.position <= kEvStepPositions) {
            EXPECT_EQ(evStepText(EvRaster::OneThird, row.position), row.third);
            EXPECT_EQ(evStepText(EvRaster::OneHalf, row.position), row.half);
        }
        EXPECT_EQ(pictureCountText(row.position), row.pictures);
    }
    EXPECT_EQ(pictureCountText(0), "");
    EXPECT_EQ(pictureCountText(8), "");
}

// Positions are one-based and indices zero-based. In 1/3 EV, shutter position 37 is index 36
// ("1/125") and aperture position 19 is index 18 ("8"). In 1/2 EV, 25 is index 24 ("1/125") and 13
// is index 12 ("8").
TEST(InputTexts, FirstValuesPointAtFEightAndOneOver125InEachRaster) {
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        const FirstValues first = firstValues(raster);
        EXPECT_EQ(first.evStepText, evStepText(raster, 1));
        EXPECT_EQ(first.evStepPosition, 1);
        EXPECT_EQ(first.apertureText, "  8");
        EXPECT_EQ(apertureStep(raster, first.aperturePosition - 1).view(), "  8  ");
        EXPECT_EQ(first.selectedShutterIndex, first.shutterPosition - 1);
        EXPECT_EQ(displayText(shutterSpeedEntry(raster, first.selectedShutterIndex)), "  1/125\"");
    }
    EXPECT_EQ(firstValues(EvRaster::OneThird).shutterPosition, 37);
    EXPECT_EQ(firstValues(EvRaster::OneThird).aperturePosition, 19);
    EXPECT_EQ(firstValues(EvRaster::OneHalf).shutterPosition, 25);
    EXPECT_EQ(firstValues(EvRaster::OneHalf).aperturePosition, 13);
}

// Leading and trailing blanks survive in the view. A ten-character input loses its last character,
// here the inch sign. An all-blank string displays as empty.
TEST(ShortStringNine, KeepsBlanksAndCutsAtTheCapacity) {
    EXPECT_EQ(ShortString<9>("  30\"    ").view(), "  30\"    ");
    EXPECT_EQ(ShortString<9>("  1/10000\"").view(), "  1/10000") << "cut to nine";
    EXPECT_TRUE(ShortString<9>().empty());
    EXPECT_EQ(displayText(ShortString<9>("         ")), "");
}

} // namespace
} // namespace kestrova::bracketing
