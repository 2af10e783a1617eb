/*
 * Builds the shutter-speed and aperture scales at compile time: each value list is padded by
 * padded/makeScale into fixed-width ShortString entries, and static_asserts check that every value
 * fits its width. The lookup functions then choose the 1/3 EV table when the raster is OneThird
 * and the 1/2 EV table otherwise. Callers index the tables from 0, while up-down positions are
 * turned into table indices by subtracting 1.
 */
#include "bracketing/core/ExposureScales.h"

#include <algorithm>
#include <cassert>

namespace kestrova::bracketing {
namespace {

// Index 0 is 30 s and each further entry is one third of a stop shorter. Index 36 is "1/125",
// which firstValues selects.
constexpr std::array<std::string_view, kShutterSteps13> kShutterValues13 = {
    "30",     "25",     "20",     "15",     "13",     "10",     "8",      "6",
    "5",      "4",      "3.2",    "2.5",    "2",      "1.6",    "1.3",    "1",
    "0.8",    "0.6",    "0.5",    "0.4",    "0.3",    "1/4",    "1/5",    "1/6",
    "1/8",    "1/10",   "1/13",   "1/15",   "1/20",   "1/25",   "1/30",   "1/40",
    "1/50",   "1/60",   "1/80",   "1/100",  "1/125",  "1/160",  "1/200",  "1/250",
    "1/320",  "1/400",  "1/500",  "1/640",  "1/800",  "1/1000", "1/1250", "1/1600",
    "1/2000", "1/2500", "1/3200", "1/4000", "1/5000", "1/6400", "1/8000"};

// The 1/2 EV list has 37 entries, and index 24 is "1/125".
constexpr std::array<std::string_view, kShutterSteps12> kShutterValues12 = {
    "30",     "20",     "15",     "10",     "8",      "6",      "4",     "3",     "2",     "1.5",
    "1",      "0.7",    "0.5",    "0.3",    "1/4",    "1/6",    "1/8",   "1/10",  "1/15",  "1/20",
    "1/30",   "1/45",   "1/60",   "1/90",   "1/125",  "1/180",  "1/250", "1/350", "1/500", "1/750",
    "1/1000", "1/1500", "1/2000", "1/3000", "1/4000", "1/6000", "1/8000"};

constexpr std::array<std::string_view, kApertureSteps13> kApertureValues13 = {
    "1.0", "1.1", "1.2", "1.4", "1.6", "1.8", "2",  "2.2", "2.5", "2.8", "3.2", "3.5", "4",  "4.5",
    "5",   "5.6", "6.3", "7.1", "8",   "9",   "10", "11",  "13",  "14",  "16",  "18",  "20", "22",
    "25",  "28",  "32",  "36",  "40",  "45",  "50", "57",  "64",  "72",  "80",  "90"};

constexpr std::array<std::string_view, kApertureSteps12> kApertureValues12 = {
    "1",  "1.2", "1.4", "1.8", "2",  "2.5", "2.8", "3.5", "4",  "4.5", "5.6", "6.7", "8", "9.5",
    "11", "13",  "16",  "19",  "22", "27",  "32",  "38",  "45", "54",  "64",  "76",  "90"};

constexpr std::array<std::string_view, kEvStepPositions> kEvSteps13 = {"  1/3",   "  2/3",   "  1",
                                                                       "  1 1/3", "  1 2/3", "  2"};
constexpr std::array<std::string_view, kEvStepPositions> kEvSteps12 = {"  1/2", "  1",   "  1.5",
                                                                       "  2",   "  2.5", "  3"};

constexpr std::array<std::string_view, kPictureCountPositions> kPictureCounts = {
    "  3", "  5", "  7", "  9", "  11", "  13", "  15"};

// Two blanks, the value, the suffix, then blanks up to the capacity.
template <std::size_t N>
constexpr ShortString<N> padded(std::string_view value, std::string_view suffix) {
    // A zero-initialised buffer. Each step of append writes at length, so the static_asserts below
    // must keep two blanks, the value and the suffix within N.
    std::array<char, N> chars{};
    std::size_t length = 0;
    auto append = [&](std::string_view part) {
        for (char c : part) {
            chars[length++] = c;
        }
    };
    append("  ");
    append(value);
    append(suffix);
    // Pads with blanks up to N. For example, "1/125" with the inch sign fills 8 of 9 characters,
    // so one blank is added.
    while (length < N) {
        chars[length++] = ' ';
    }
    return ShortString<N>(std::string_view(chars.data(), N));
}

template <std::size_t N, std::size_t Count>
constexpr std::array<ShortString<N>, Count>
makeScale(const std::array<std::string_view, Count>& values, std::string_view suffix) {
    std::array<ShortString<N>, Count> scale{};
    for (std::size_t i = 0; i < Count; ++i) {
        scale[i] = padded<N>(values[i], suffix);
    }
    return scale;
}

template <std::size_t Count>
constexpr bool fitsExactly(const std::array<std::string_view, Count>& values, std::size_t room) {
    // An empty value is refused as well as one that is too long, so every entry shows a number.
    return std::all_of(values.begin(), values.end(),
                       [room](std::string_view v) { return !v.empty() && v.size() <= room; });
}

// Every value must leave room for the two blanks (and the inch sign), so no entry is cut.
static_assert(fitsExactly(kShutterValues13, 9 - 3));
// With room 6, "1/8000" fills all nine characters exactly: two blanks, six characters and the inch
// sign.
static_assert(fitsExactly(kShutterValues12, 9 - 3));
// Aperture entries have no suffix, so two blanks plus at most three characters fill the five.
static_assert(fitsExactly(kApertureValues13, 5 - 2));
static_assert(fitsExactly(kApertureValues12, 5 - 2));

// Built at compile time, so the lookups below only read finished tables.
constexpr auto kShutterScale13 = makeScale<9>(kShutterValues13, "\"");
constexpr auto kShutterScale12 = makeScale<9>(kShutterValues12, "\"");
constexpr auto kApertureScale13 = makeScale<5>(kApertureValues13, "");
constexpr auto kApertureScale12 = makeScale<5>(kApertureValues12, "");

} // namespace

std::span<const ShutterSpeedEntry> shutterScale(EvRaster raster) {
    if (raster == EvRaster::OneThird) {
        // The span views the static table itself, so it stays valid for the whole program.
        return kShutterScale13;
    }
    return kShutterScale12;
}

ShutterSpeedEntry shutterSpeedEntry(EvRaster raster, int index) {
    assert(index >= 0 && index < shutterScaleSize(raster));
    return raster == EvRaster::OneThird ? kShutterScale13[index] : kShutterScale12[index];
}

std::string_view displayText(const ShutterSpeedEntry& entry) {
    std::string_view text = entry.view();
    // For example, "  1/125\" " loses its one trailing blank. An entry made only of blanks gives
    // an empty view.
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

ApertureText apertureStep(EvRaster raster, int index) {
    assert(index >= 0 && index < apertureScaleSize(raster));
    return raster == EvRaster::OneThird ? kApertureScale13[index] : kApertureScale12[index];
}

std::string_view evStepText(EvRaster raster, int position) {
    assert(position >= 1 && position <= kEvStepPositions);
    // Positions count from 1, so position 1 reads element 0, which is one raster step.
    return raster == EvRaster::OneThird ? kEvSteps13[position - 1] : kEvSteps12[position - 1];
}

std::string_view pictureCountText(int position) {
    // The empty text returned here can never equal an edit's text, so computeSeries treats a count
    // outside 1..7 like an overrun.
    if (position < 1 || position > kPictureCountPositions) {
        return {};
    }
    return kPictureCounts[position - 1];
}

FirstValues firstValues(EvRaster raster) {
    if (raster == EvRaster::OneThird) {
        // Positions are always the index plus 1. For the 1/3 EV raster, aperture position 19 reads
        // index 18, "8", and shutter position 37 reads index 36, "1/125".
        return {evStepText(raster, 1), 1, "  8", 19, 37, 36};
    }
    // For the 1/2 EV raster, aperture index 12 is "8" and shutter index 24 is "1/125", each one
    // less than its position.
    return {evStepText(raster, 1), 1, "  8", 13, 25, 24};
}

} // namespace kestrova::bracketing
