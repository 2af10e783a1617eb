#include "bracketing/core/BracketingSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::bracketing {
namespace {

const char* rasterName(EvRaster raster) {
    return raster == EvRaster::OneThird ? "1/3 EV" : "1/2 EV";
}

class BracketingSeries : public ::testing::Test {
protected:
    static SeriesRow run(EvRaster raster, int selected, int p, int s) {
        return computeSeries({raster, selected, p, s, pictureCountText(p)});
    }
};

// Where a shutter speed stands on the exposure scale, counted in raster steps from 32 s, found
// from the speed a cell shows alone: a marked speed is the nominal one of its step (1/125 for
// 2^-7 s, 0.3 for 2^(-5/3) s), never further than half a step from it.
int stepFrom32Seconds(EvRaster raster, std::string_view cell) {
    std::string text(displayText(ShutterSpeedEntry(cell)));
    text = text.substr(text.find_first_not_of(' '));
    text.pop_back(); // the inch sign
    const auto slash = text.find('/');
    const double seconds =
        slash == std::string::npos ? std::stod(text) : 1.0 / std::stod(text.substr(slash + 1));
    const double stepsPerEv = raster == EvRaster::OneThird ? 3.0 : 2.0;
    return static_cast<int>(std::lround(std::log2(32.0 / seconds) * stepsPerEv));
}

// The speeds a run shows, left to right, as the shutter edit would show them; empty when
// the run warns.
struct NamedRun {
    const char* name;
    EvRaster raster;
    int selected, p, s;
    int firstColumn;
    std::vector<std::string> speeds;
};

TEST_F(BracketingSeries, WorkedExamplesAndEdges) {
    const EvRaster third = EvRaster::OneThird;
    const EvRaster half = EvRaster::OneHalf;
    const NamedRun runs[] = {
        {"1/125 s, 5 pictures, 1 EV", third, 36, 2, 3, 5, {"1/8", "1/15", "1/30", "1/60", "1/125"}},
        {"1/125 s, 5 pictures, 1 EV in half steps",
         half,
         24,
         2,
         2,
         5,
         {"1/8", "1/15", "1/30", "1/60", "1/125"}},
        {"1/8000 s, 15 pictures, 1 EV",
         third,
         54,
         7,
         3,
         0,
         {"2", "1", "0.5", "1/4", "1/8", "1/15", "1/30", "1/60", "1/125", "1/250", "1/500",
          "1/1000", "1/2000", "1/4000", "1/8000"}},
        {"1/8000 s, 15 pictures, 1 EV in half steps",
         half,
         36,
         7,
         2,
         0,
         {"2", "1", "0.5", "1/4", "1/8", "1/15", "1/30", "1/60", "1/125", "1/250", "1/500",
          "1/1000", "1/2000", "1/4000", "1/8000"}},
        {"2 s, 5 pictures, 1 EV: just fits, 30 s at the left end",
         third,
         12,
         2,
         3,
         5,
         {"30", "15", "8", "4", "2"}},
        {"2.5 s, 5 pictures, 1 EV: one entry short", third, 11, 2, 3, 0, {}},
        {"20 s, 3 pictures, 1/3 EV: just fits", third, 2, 1, 1, 6, {"30", "25", "20"}},
        {"25 s, 3 pictures, 1/3 EV: overruns", third, 1, 1, 1, 0, {}},
        {"1/8000 s, 7 pictures, 3 EV in half steps: just fits",
         half,
         36,
         3,
         6,
         4,
         {"30", "4", "0.5", "1/15", "1/125", "1/1000", "1/8000"}},
        {"30 s, 3 pictures in half steps: nothing longer", half, 0, 1, 1, 0, {}},
        {"1/8000 s, 3 pictures, 1/3 EV: the shortest speed is no limit",
         third,
         54,
         1,
         1,
         6,
         {"1/5000", "1/6400", "1/8000"}},
    };
    for (const NamedRun& r : runs) {
        SCOPED_TRACE(std::string(rasterName(r.raster)) + ": " + r.name);
        const SeriesRow row = run(r.raster, r.selected, r.p, r.s);
        EXPECT_EQ(row.valid, !r.speeds.empty());
        for (int c = 0; c < kSeriesColumns; ++c) {
            const int k = c - r.firstColumn;
            if (k >= 0 && k < static_cast<int>(r.speeds.size())) {
                EXPECT_EQ(displayText(row.cells[c]), "  " + r.speeds[k] + "\"") << "column " << c;
                EXPECT_EQ(row.cells[c].size(), 9u) << "column " << c << " keeps its blanks";
            } else {
                EXPECT_TRUE(row.cells[c].empty()) << "column " << c;
            }
        }
    }
}

TEST_F(BracketingSeries, CountTextMustBeTheTextOfP) {
    struct Case {
        const char* name;
        int p;
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"text of p", 2, "  5", true},
        {"initial text of a window never set up", 1, "1", false},
        {"text of another p", 2, "  3", false},
        {"trailing blank", 2, "  5 ", false},
        {"one leading blank", 2, " 5", false},
        {"empty", 1, "", false},
        {"p beyond the last position has no text", 8, "  17", false},
    };
    for (const Case& c : cases) {
        const SeriesRow row = computeSeries({EvRaster::OneThird, 54, c.p, 1, c.text});
        EXPECT_EQ(row.valid, c.valid) << c.name;
        if (!c.valid) {
            for (const auto& cell : row.cells) {
                EXPECT_TRUE(cell.empty()) << c.name;
            }
        }
    }
}

// An index or step the up-downs never give is refused instead of read past the table.
TEST_F(BracketingSeries, IndexOrStepOutsideTheScaleWarns) {
    EXPECT_FALSE(run(EvRaster::OneHalf, 37, 1, 1).valid) << "1/3 EV index in the 1/2 EV scale";
    EXPECT_FALSE(run(EvRaster::OneThird, 55, 1, 1).valid);
    EXPECT_FALSE(run(EvRaster::OneThird, -1, 1, 1).valid);
    EXPECT_FALSE(run(EvRaster::OneThird, 54, 1, 0).valid);
    EXPECT_FALSE(run(EvRaster::OneThird, 54, 1, 7).valid);
}

// Every raster, selected speed, number of pictures and EV step the window can be set to, checked
// by what a series means on the exposure scale: 2p + 1 pictures centred on column 7, the
// selected speed at the right end and each picture s raster steps longer than its right
// neighbour; a series that would need a speed longer than 30 s (the first step) warns.
TEST_F(BracketingSeries, EveryCombinationIsTheSeriesOnTheExposureScaleOrWarns) {
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        for (int selected = 0; selected < shutterScaleSize(raster); ++selected) {
            const int shortest =
                stepFrom32Seconds(raster, shutterSpeedEntry(raster, selected).view());
            for (int p = 1; p <= kPictureCountPositions; ++p) {
                for (int s = 1; s <= kEvStepPositions; ++s) {
                    SCOPED_TRACE(::testing::Message() << rasterName(raster) << " index " << selected
                                                      << " p " << p << " s " << s);
                    const SeriesRow row = run(raster, selected, p, s);
                    const int pictures = 2 * p + 1;
                    const bool fits = shortest - (pictures - 1) * s >= 0;
                    ASSERT_EQ(row.valid, fits);
                    for (int c = 0; c < kSeriesColumns; ++c) {
                        const bool filled = fits && c >= 7 - p && c <= 7 + p;
                        if (!filled) {
                            ASSERT_TRUE(row.cells[c].empty()) << "column " << c;
                            continue;
                        }
                        const int picturesToTheRight = 7 + p - c;
                        ASSERT_EQ(stepFrom32Seconds(raster, row.cells[c].view()),
                                  shortest - picturesToTheRight * s)
                            << "column " << c << ": " << row.cells[c].view();
                    }
                    if (fits) {
                        ASSERT_EQ(row.cells[7 + p], shutterSpeedEntry(raster, selected));
                        ASSERT_EQ(row.firstColumn, 7 - p);
                        ASSERT_EQ(row.lastColumn, 7 + p);
                    } else {
                        ASSERT_GT(row.firstColumn, row.lastColumn) << "nothing to write";
                    }
                }
            }
        }
    }
}

// The step of every speed of both scales is its index: what the sweep above relies on.
TEST(ExposureScale, EverySpeedStandsAtItsStepFrom32Seconds) {
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        for (int index = 0; index < shutterScaleSize(raster); ++index) {
            EXPECT_EQ(stepFrom32Seconds(raster, shutterSpeedEntry(raster, index).view()), index)
                << rasterName(raster) << " " << shutterSpeedEntry(raster, index).view();
        }
    }
}

// Combinations of number of pictures and EV step that warn whatever speed is selected,
// because 2ps is beyond the scale's last index.
TEST_F(BracketingSeries, CombinationsThatNeverFit) {
    using Combination = std::pair<int, int>; // pictures, EV step position
    const std::set<Combination> third = {{11, 6}, {13, 5}, {13, 6}, {15, 4}, {15, 5}, {15, 6}};
    const std::set<Combination> half = {{9, 5},  {9, 6},  {11, 4}, {11, 5}, {11, 6}, {13, 4},
                                        {13, 5}, {13, 6}, {15, 3}, {15, 4}, {15, 5}, {15, 6}};
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        std::set<Combination> neverFit;
        for (int p = 1; p <= kPictureCountPositions; ++p) {
            for (int s = 1; s <= kEvStepPositions; ++s) {
                bool anyFits = false;
                for (int selected = 0; selected < shutterScaleSize(raster); ++selected) {
                    anyFits = anyFits || run(raster, selected, p, s).valid;
                }
                if (!anyFits) {
                    neverFit.insert({2 * p + 1, s});
                }
            }
        }
        EXPECT_EQ(neverFit, raster == EvRaster::OneThird ? third : half) << rasterName(raster);
    }
}

} // namespace
} // namespace kestrova::bracketing
