#include "platform/system/JpegDecoder.h"

#include "platform/core/Errors.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <jpeglib.h>

namespace kestrova::platform {

namespace {

// libjpeg's default error handler prints and calls exit(). Ours jumps back to the decoding
// function instead, keeping libjpeg's message for the exception thrown there. An exception
// thrown straight from the handler would have to unwind libjpeg's C frames, which is not safe.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands the handlers a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg goes on after a warning with made-up data: a truncated file ("Premature end of JPEG
// file") would show as a half-grey picture. Every warning is therefore an error here; trace
// messages (level 0 and above) are ignored.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) {
        jumpOut(info);
    }
}

// Everything the decoding touches after setjmp lives here, on the heap and reached through a
// reference, so that its value is well defined after a longjmp.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    bool created = false;
    RgbImage image;

    Decoding() = default;
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;
    ~Decoding() {
        if (created) {
            jpeg_destroy_decompress(&info);
        }
    }

    void setMessage(const std::string& text) {
        std::snprintf(errors.message, sizeof errors.message, "%s", text.c_str());
    }
};

// False when libjpeg or one of our checks refused the data; errors.message then says why.
bool decodeInto(Decoding& d, std::span<const unsigned char> data) {
    d.info.err = jpeg_std_error(&d.errors.pub);
    d.errors.pub.error_exit = jumpOut;
    d.errors.pub.emit_message = onMessage;
    if (setjmp(d.errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.info, TRUE);
    const auto pixels = static_cast<std::uint64_t>(d.info.image_width) * d.info.image_height;
    if (d.info.image_width > static_cast<JDIMENSION>(kMaxJpegDimension) ||
        d.info.image_height > static_cast<JDIMENSION>(kMaxJpegDimension) ||
        pixels > kMaxJpegPixels) {
        d.setMessage("picture of " + std::to_string(d.info.image_width) + " x " +
                     std::to_string(d.info.image_height) + " pixels is too large");
        return false;
    }
    // Arithmetic-coded data that ends early is legal and decodes on as flat grey, so a few
    // hundred bytes could make us fill a picture of many megapixels. Huffman-coded data that
    // ends early draws a warning, which refuses the picture; arithmetic coding is refused.
    if (d.info.arith_code) {
        d.setMessage("arithmetic-coded pictures are not supported");
        return false;
    }
    // A progressive picture keeps all its coefficients; bound what libjpeg may allocate.
    d.info.mem->max_memory_to_use = kMaxJpegMemory;
    // Grey scale, YCbCr and RGB sources convert; CMYK and YCCK have no RGB conversion in
    // libjpeg and fail here with its "Unsupported color conversion request".
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    if (d.info.output_components != 3) {
        d.setMessage("picture cannot be converted to RGB");
        return false;
    }
    d.image.width = static_cast<int>(d.info.output_width);
    d.image.height = static_cast<int>(d.info.output_height);
    // Allocated once from the header: the picture as a whole is bounded above, and data that
    // ends early is refused before the rows are used.
    const std::size_t rowBytes = static_cast<std::size_t>(d.info.output_width) * 3;
    d.image.pixels.resize(rowBytes * d.info.output_height);
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.image.pixels.data() + rowBytes * d.info.output_scanline;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

} // namespace

RgbImage decodeJpeg(std::span<const unsigned char> data) {
    auto decoding = std::make_unique<Decoding>();
    if (!decodeInto(*decoding, data)) {
        throw PictureError(std::string("JPEG: ") + decoding->errors.message);
    }
    return std::move(decoding->image);
}

} // namespace kestrova::platform
