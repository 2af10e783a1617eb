// A tiny picture file must not cost the program gigabytes and many seconds. In arithmetic
// coding, data that ends early is legal and decodes as flat grey, so a few hundred bytes with
// a header claiming the largest accepted size decode into 16384 x 16384 pixels (768 MiB) unless
// the decoder bounds the picture's size as a whole. The fuzzer found such a file with
// 16129 x 12253 pixels in 208 bytes.

#include "platform/core/Errors.h"
#include "platform/system/JpegDecoder.h"

#include "JpegSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

using kestrova::test::Bytes;

// An 8 x 8 grey picture, arithmetic coded, whose frame header then claims width x height.
Bytes arithmeticPictureClaiming(unsigned width, unsigned height) {
    const Bytes grey(8 * 8, 128);
    return kestrova::test::withClaimedSize(
        kestrova::test::encodeJpeg(8, 8, 1, JCS_GRAYSCALE, grey,
                                   kestrova::test::Coding::Arithmetic),
        width, height);
}

TEST(PictureLimits, ATinyFileClaimingAHugePictureIsRefused) {
    const unsigned side = kestrova::platform::kMaxJpegDimension;
    const Bytes picture = arithmeticPictureClaiming(side, side);
    ASSERT_LT(picture.size(), 1000u);
    EXPECT_THROW(kestrova::platform::decodeJpeg(picture), kestrova::PictureError);
}

} // namespace
