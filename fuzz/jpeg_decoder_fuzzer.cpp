// The JPEG decoder on arbitrary bytes: a picture or a PictureError, never a crash, a leak, an
// exit from inside libjpeg, or a picture whose pixels do not match its size.

#include "Check.h"

#include "platform/core/Errors.h"
#include "platform/system/JpegDecoder.h"

#include <cstddef>
#include <cstdint>
#include <span>

using kestrova::fuzz::check;
using kestrova::platform::decodeJpeg;
using kestrova::platform::kMaxJpegDimension;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto picture = decodeJpeg(std::span(data, size));
        check(picture.width > 0 && picture.height > 0, "a picture without pixels");
        check(picture.width <= kMaxJpegDimension && picture.height <= kMaxJpegDimension,
              "a picture beyond the size limit");
        check(picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height * 3,
              "the pixels do not fill width x height x 3 bytes");
    } catch (const kestrova::PictureError&) {
    }
    return 0;
}
