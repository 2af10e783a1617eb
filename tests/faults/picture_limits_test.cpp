// A tiny picture file must not cost the program gigabytes and many seconds. In arithmetic
// coding, data that ends early is legal and decodes as flat grey, so a few hundred bytes with
// a header claiming the largest accepted size decode into 16384 x 16384 pixels (768 MiB) unless
// the decoder bounds the picture's size as a whole. The fuzzer found such a file with
// 16129 x 12253 pixels in 208 bytes.

#include "platform/Errors.h"
#include "platform/JpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<unsigned char>;

// An 8 x 8 grey picture, arithmetic coded, whose frame header then claims width x height.
Bytes arithmeticPictureClaiming(unsigned width, unsigned height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    const std::vector<unsigned char> grey(8, 128);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(grey.data());
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes picture(buffer, buffer + size);
    std::free(buffer);

    // SOF9: marker, length (2), precision (1), height (2), width (2).
    const unsigned char frame[] = {0xFF, 0xC9};
    const auto at = std::search(picture.begin(), picture.end(), std::begin(frame), std::end(frame));
    EXPECT_NE(at, picture.end());
    at[5] = static_cast<unsigned char>(height >> 8);
    at[6] = static_cast<unsigned char>(height & 0xFF);
    at[7] = static_cast<unsigned char>(width >> 8);
    at[8] = static_cast<unsigned char>(width & 0xFF);
    return picture;
}

TEST(PictureLimits, ATinyFileClaimingAHugePictureIsRefused) {
    const unsigned side = kestrova::platform::kMaxJpegDimension;
    const Bytes picture = arithmeticPictureClaiming(side, side);
    ASSERT_LT(picture.size(), 1000u);
    EXPECT_THROW(kestrova::platform::decodeJpeg(picture), kestrova::PictureError);
}

} // namespace
