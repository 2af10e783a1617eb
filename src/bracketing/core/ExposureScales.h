#pragma once
// The exposure scales of the bracketing calculator, one set per EV raster: shutter speeds
// (index 0 is 30 s, each higher index one raster step shorter, the last 1/8000 s), apertures,
// and the texts of the EV-step and number-of-pictures inputs. Up-down positions count from
// 1, the tables from 0.

#include "bracketing/core/ShortString.h"

#include <array>
#include <span>
#include <string_view>

namespace kestrova::bracketing {

enum class EvRaster { OneThird, OneHalf };

// The radio group's item index: 0 is 1/3 EV, every other value 1/2 EV.
constexpr EvRaster evRasterFromItemIndex(int itemIndex) {
    return itemIndex == 0 ? EvRaster::OneThird : EvRaster::OneHalf;
}

// Two blanks, the value, the inch sign, blanks up to nine characters.
using ShutterSpeedEntry = ShortString<9>;
// Two blanks, the f-number, blanks up to five characters.
using ApertureText = ShortString<5>;

inline constexpr int kShutterSteps13 = 55;
inline constexpr int kShutterSteps12 = 37;
inline constexpr int kApertureSteps13 = 40;
inline constexpr int kApertureSteps12 = 27;
inline constexpr int kEvStepPositions = 6;
inline constexpr int kPictureCountPositions = 7;

constexpr int shutterScaleSize(EvRaster raster) {
    return raster == EvRaster::OneThird ? kShutterSteps13 : kShutterSteps12;
}
constexpr int apertureScaleSize(EvRaster raster) {
    return raster == EvRaster::OneThird ? kApertureSteps13 : kApertureSteps12;
}

// The scale index that a position of the shutter-speed up-down names. The up-down keeps its
// range of 1 to 55 in both rasters; in the 1/2 EV raster, whose scale has 37 entries, a
// position beyond the scale is held at its last entry, so the position always names the speed
// that is shown.
constexpr int shutterIndexAtPosition(EvRaster raster, int position) {
    return (position < shutterScaleSize(raster) ? position : shutterScaleSize(raster)) - 1;
}

// The raster's shutter-speed scale, from 30 s at index 0 to 1/8000 s.
std::span<const ShutterSpeedEntry> shutterScale(EvRaster raster);

// Entry `index` of the raster's shutter-speed scale. Precondition:
// 0 <= index < shutterScaleSize(raster).
ShutterSpeedEntry shutterSpeedEntry(EvRaster raster, int index);

// What the shutter-speed edit shows: the entry without its trailing blanks.
std::string_view displayText(const ShutterSpeedEntry& entry);

// Precondition: 0 <= index < apertureScaleSize(raster).
ApertureText apertureStep(EvRaster raster, int index);

// "  1/3" ... "  2" or "  1/2" ... "  3"; position 1 to kEvStepPositions.
std::string_view evStepText(EvRaster raster, int position);

// "  3" ... "  15" (2 * position + 1 pictures); position 1 to kPictureCountPositions. Any
// other position gives an empty text, which matches no edit text.
std::string_view pictureCountText(int position);

// The inputs' first values in a raster: EV step one raster step, f/8 and 1/125 s.
struct FirstValues {
    std::string_view evStepText;
    int evStepPosition;
    // "  8", three characters: shorter than the scale's five-character "  8  ", which only
    // stepping the aperture up-down shows.
    std::string_view apertureText;
    int aperturePosition;
    int shutterPosition;
    int selectedShutterIndex;
};
FirstValues firstValues(EvRaster raster);

} // namespace kestrova::bracketing
