#pragma once
// Small JPEG files made with libjpeg's own compressor, for the tests of the decoder.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace kestrova::test {

using Bytes = std::vector<unsigned char>;

enum class Coding { Huffman, Arithmetic };

// Encodes pixels (components bytes each, rows top first).
inline Bytes encodeJpeg(int width, int height, int components, J_COLOR_SPACE space,
                        const Bytes& pixels, Coding coding = Coding::Huffman) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    info.arith_code = coding == Coding::Arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width * components);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels.data()) + info.next_scanline * rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes result(buffer, buffer + size);
    std::free(buffer);
    return result;
}

// The same file with the size in its frame header replaced: a file that claims a picture its
// data does not hold.
inline Bytes withClaimedSize(Bytes picture, unsigned width, unsigned height) {
    for (std::size_t i = 0; i + 8 < picture.size(); ++i) {
        const bool frameMarker = picture[i] == 0xFF && (picture[i + 1] == 0xC0 || // baseline
                                                        picture[i + 1] == 0xC9);  // arithmetic
        if (frameMarker) {
            picture[i + 5] = static_cast<unsigned char>(height >> 8);
            picture[i + 6] = static_cast<unsigned char>(height & 0xFF);
            picture[i + 7] = static_cast<unsigned char>(width >> 8);
            picture[i + 8] = static_cast<unsigned char>(width & 0xFF);
            return picture;
        }
    }
    ADD_FAILURE() << "no frame header";
    return picture;
}

} // namespace kestrova::test
