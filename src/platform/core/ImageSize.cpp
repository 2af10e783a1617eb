/*
 * Reads an image's pixel width and height from the leading bytes of a JPEG, PNG or TIFF file
 * without decoding it. imageSize recognises the format by its signature and passes the bytes to
 * the reader for that layout. Every result goes through sized, so zero or oversized dimensions
 * become nullopt, as does a size stored beyond the given bytes.
 */
#include "platform/core/ImageSize.h"

#include <cstdint>

namespace kestrova::platform {

namespace {

// Reads count bytes (at most 4) starting at at, most significant first: 0x01 0x2C gives 300. The
// callers check the bounds.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<ImageSize> sized(std::uint32_t width, std::uint32_t height) {
    // Each side must be 1 to 1,000,000 pixels, which also keeps the cast to int in range.
    if (width == 0 || height == 0 || width > 1000000 || height > 1000000)
        return std::nullopt;
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageSize> jpegSize(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::uint32_t length = bigEndian(b, at + 2, 2);
        // A frame header: baseline, extended, progressive, lossless (C0 to CF but C4 DHT, C8
        // JPG, CC DAC).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            // After the marker and length comes a precision byte, then height and width, so nine
            // bytes from the marker are needed.
            if (at + 9 > b.size())
                return std::nullopt;
            return sized(bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2));
        }
        // Scan data or end of image before any frame header means no size; a length under 2 could
        // not advance, since it counts its own two bytes.
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageSize> tiffSize(std::string_view b) {
    const bool little = b[0] == 'I';
    const auto read = [&b, little](std::size_t at, int count) {
        return little ? littleEndian(b, at, count) : bigEndian(b, at, count);
    };
    if (b.size() < 8)
        return std::nullopt;
    // Only the first image file directory, whose offset follows the 8-byte header, is searched;
    // each of its entries is 12 bytes.
    const std::size_t ifd = read(4, 4);
    if (ifd + 2 > b.size())
        return std::nullopt;
    const std::size_t entries = read(ifd, 2);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        if (entry + 12 > b.size())
            return std::nullopt;
        const std::uint32_t tag = read(entry, 2);
        const std::uint32_t type = read(entry + 2, 2);
        // SHORT (3) or LONG (4), the value in the entry itself.
        const std::uint32_t value = type == 3 ? read(entry + 8, 2) : read(entry + 8, 4);
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    return sized(width, height);
}

} // namespace

std::optional<ImageSize> imageSize(std::string_view head) {
    if (head.size() >= 4 && static_cast<unsigned char>(head[0]) == 0xFF &&
        static_cast<unsigned char>(head[1]) == 0xD8)
        return jpegSize(head);
    // The IHDR chunk comes first in a PNG, with width and height as big-endian 32-bit values at
    // bytes 16 and 20.
    if (head.size() >= 24 && head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) &&
        head.substr(12, 4) == "IHDR")
        return sized(bigEndian(head, 16, 4), bigEndian(head, 20, 4));
    if (head.size() >= 8 && (head.substr(0, 4) == std::string_view("II*\0", 4) ||
                             head.substr(0, 4) == std::string_view("MM\0*", 4)))
        return tiffSize(head);
    return std::nullopt;
}

} // namespace kestrova::platform
