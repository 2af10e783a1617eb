#pragma once
// JPEG decoding through libjpeg-turbo, for the main window's background picture.
//
// The result is always 24-bit RGB, also from a grey-scale picture. Anything libjpeg cannot
// decode cleanly (garbage, a truncated file, a colour space that has no RGB form) and any size
// beyond kMaxJpegDimension throws kestrova::PictureError; a broken picture never ends the
// program.

#include <span>
#include <vector>

namespace kestrova::platform {

// Rows of width * 3 bytes, top row first, each pixel red, green, blue.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// The largest width and height accepted, so that a hostile header cannot make us allocate
// gigabytes.
inline constexpr int kMaxJpegDimension = 16384;
// The largest picture as a whole (about 7000 x 7000), and what libjpeg may allocate for it.
inline constexpr unsigned long long kMaxJpegPixels = 50'000'000;
inline constexpr long kMaxJpegMemory = 512L * 1024 * 1024;

RgbImage decodeJpeg(std::span<const unsigned char> data);

} // namespace kestrova::platform
