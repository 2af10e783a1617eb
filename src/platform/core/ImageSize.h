#pragma once
// The width and height in pixels of a photograph from the first bytes of its file, as a stitcher
// project needs them: JPEG (its frame header, after any Exif, XMP or colour-profile segments),
// PNG (its header chunk) and TIFF (the first image's width and length, either byte order).

#include <optional>
#include <string_view>

namespace kestrova::platform {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The bytes a reader should hand over: the segments before a JPEG's frame header are at most
// 64 KiB each, and a camera writes a few of them.
inline constexpr std::size_t kImageHeadBytes = 1 << 20;

// None when the bytes are of no such file or end before its size is told.
std::optional<ImageSize> imageSize(std::string_view head);

} // namespace kestrova::platform
