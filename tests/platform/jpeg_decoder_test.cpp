/*
 * Tests decodeJpeg on pictures encoded in memory by encodeJpeg. A colour picture of four flat
 * quadrants must come back as RGB with the right size and near colours. A grey ramp must come back
 * with R, G and B equal. Each case in a table of broken or unsupported inputs must throw a
 * PictureError whose message starts with the expected text. withClaimedSize changes the frame size
 * a good picture declares, which tests the size limits on real data.
 */
#include "platform/core/Errors.h"
#include "platform/system/JpegDecoder.h"

#include "JpegSamples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using kestrova::PictureError;
using kestrova::platform::decodeJpeg;
using kestrova::platform::RgbImage;
using kestrova::test::Bytes;
using kestrova::test::encodeJpeg;
using kestrova::test::withClaimedSize;

// 48 x 32 pixels in four flat quadrants: red, green / blue, white.
constexpr int kColourWidth = 48;
constexpr int kColourHeight = 32;
// The quadrants are indexed row by row: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
const unsigned char kQuadrants[4][3] = {
    {220, 30, 30}, {30, 200, 40}, {20, 40, 210}, {250, 250, 250}};

Bytes colourPicture() {
    Bytes pixels;
    for (int y = 0; y < kColourHeight; ++y) {
        for (int x = 0; x < kColourWidth; ++x) {
            // The bottom half adds 2 and the right half adds 1. For example, pixel (30, 20) is in
            // quadrant 2 + 1 = 3, the white one.
            const auto& c = kQuadrants[(y >= kColourHeight / 2 ? 2 : 0) + (x >= kColourWidth / 2)];
            pixels.insert(pixels.end(), c, c + 3);
        }
    }
    return encodeJpeg(kColourWidth, kColourHeight, 3, JCS_RGB, pixels);
}

const unsigned char* pixelAt(const RgbImage& image, int x, int y) {
    // Pixels are stored row by row at three bytes each. For example, (1, 2) in a 48-wide image
    // starts at (2 * 48 + 1) * 3 = 291. y is widened to size_t before the multiply.
    return image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
}

TEST(JpegDecoder, DecodesColourPictureToRgb) {
    const RgbImage image = decodeJpeg(colourPicture());
    ASSERT_EQ(image.width, kColourWidth);
    ASSERT_EQ(image.height, kColourHeight);
    ASSERT_EQ(image.pixels.size(), std::size_t{kColourWidth * kColourHeight * 3});
    // The middle of each quadrant, away from the blurred edges of the chroma subsampling.
    const int xs[2] = {kColourWidth / 4, kColourWidth * 3 / 4};
    // Together with xs, this gives the quadrant centres (12, 8), (36, 8), (12, 24) and (36, 24). q
    // % 2 picks the column and q / 2 the row, the same as the kQuadrants index.
    const int ys[2] = {kColourHeight / 4, kColourHeight * 3 / 4};
    for (int q = 0; q < 4; ++q) {
        const unsigned char* p = pixelAt(image, xs[q % 2], ys[q / 2]);
        for (int c = 0; c < 3; ++c) {
            // A tolerance of 10 allows for lossy compression.
            EXPECT_NEAR(p[c], kQuadrants[q][c], 10) << "quadrant " << q << " channel " << c;
        }
    }
}

TEST(JpegDecoder, ExpandsGreyScaleToRgb) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 8;
    Bytes grey;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Grey rises by 4 per column, from 0 to 252, so it always fits in a byte.
            grey.push_back(static_cast<unsigned char>(x * 4));
        }
    }
    const RgbImage image = decodeJpeg(encodeJpeg(kWidth, kHeight, 1, JCS_GRAYSCALE, grey));
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    ASSERT_EQ(image.pixels.size(), std::size_t{kWidth * kHeight * 3});
    for (const int x : {0, 20, 40, 63}) {
        const unsigned char* p = pixelAt(image, x, 4);
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_NEAR(p[0], x * 4, 4) << "x " << x;
    }
}

// A copy of the colour picture whose frame header declares another size.
Bytes withDeclaredSize(unsigned width, unsigned height) {
    return withClaimedSize(colourPicture(), width, height);
}

struct BadCase {
    const char* name;
    Bytes data;
    std::string message; // the start of the error's text
};

std::vector<BadCase> badCases() {
    const Bytes good = colourPicture();
    // This is an 8 x 8 CMYK picture with every channel at 100. The test expects the decoder to
    // refuse it because it cannot convert it to RGB.
    const Bytes cmyk = encodeJpeg(8, 8, 4, JCS_CMYK, Bytes(8 * 8 * 4, 100));
    // Only the start of each message is compared. The 16384 x 16384 case checks nothing but the
    // "JPEG: " prefix, because any error about the missing data will do.
    return {
        {"empty_input", {}, "JPEG: Empty input file"},
        {"garbage", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 1, 2, 3}, "JPEG: Not a JPEG file"},
        {"header_only", Bytes(good.begin(), good.begin() + 20), "JPEG: Premature end of JPEG file"},
        {"truncated_in_picture_data", Bytes(good.begin(), good.begin() + good.size() * 3 / 4),
         "JPEG: Premature end of JPEG file"},
        {"declared_size_too_large", withDeclaredSize(20000, 300),
         "JPEG: picture of 20000 x 300 pixels is too large"},
        // The largest size accepted, on a few hundred bytes: the missing data is the error.
        {"largest_size_on_little_data", withDeclaredSize(16384, 16384), "JPEG: "},
        {"cmyk_has_no_rgb_conversion", cmyk, "JPEG: Unsupported color conversion request"},
    };
}

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class JpegDecoderRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(JpegDecoderRefuses, WithPictureError) {
    const BadCase& c = GetParam();
    try {
        // If it returns, the test fails. An exception of any other type escapes the catch, and
        // gtest reports that as a failure too.
        decodeJpeg(c.data);
        FAIL() << "decoded";
    } catch (const PictureError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith(c.message));
    }
}

// badCases() runs once, when the suite is set up, and each row becomes a test named after its
// case.
INSTANTIATE_TEST_SUITE_P(Cases, JpegDecoderRefuses, ::testing::ValuesIn(badCases()),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
