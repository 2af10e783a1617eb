// Speed of decoding the main window's background picture: our decoder beside libjpeg-turbo's
// own decode of the same file into a new buffer of the picture's size, which is the floor our
// error handling, checks and row-by-row growth of the pixels add to.

#include "platform/system/JpegDecoder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

std::vector<unsigned char> backgroundPicture() {
    std::ifstream in(KESTROVA_BACKGROUND_JPEG, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ours(benchmark::State& state) {
    const auto jpeg = backgroundPicture();
    for (auto _ : state) {
        auto picture = kestrova::platform::decodeJpeg(jpeg);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK(ours)->Unit(benchmark::kMicrosecond);

void libjpegTurbo(benchmark::State& state) {
    const auto jpeg = backgroundPicture();
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        jpeg_read_header(&info, TRUE);
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 3;
        const auto pixels =
            std::make_unique_for_overwrite<unsigned char[]>(rowBytes * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.get() + info.output_scanline * rowBytes;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK(libjpegTurbo)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
