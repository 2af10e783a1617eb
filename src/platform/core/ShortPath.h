#pragma once
// A path as a message quotes it: whole when it is short, else its start and its end with "…"
// between. A working directory can be megabytes long; quoted whole it would hold the error
// box for seconds while the text is laid out and make it taller than any screen. The end is
// kept longer than the start: it holds the file's own name and the folders nearest to it.

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova::platform {

// At most this many characters of a path are quoted, "…" included.
inline constexpr std::size_t kQuotedPathCharacters = 120;

namespace detail {
// The byte offset of the character boundary at or after `at` (UTF-8 continuation bytes are
// never split; bytes that are no UTF-8 count as characters of their own).
inline std::size_t nextBoundary(std::string_view text, std::size_t at) {
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at;
}
inline std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}
} // namespace detail

inline std::string shortenedPath(std::string_view path,
                                 std::size_t maxCharacters = kQuotedPathCharacters) {
    const std::size_t count = detail::characterCount(path);
    if (count <= maxCharacters || maxCharacters < 3)
        return std::string(path);
    const std::size_t keepStart = (maxCharacters - 1) / 3;
    const std::size_t keepEnd = maxCharacters - 1 - keepStart;
    // The byte offsets after the first keepStart and before the last keepEnd characters.
    std::size_t startEnd = 0;
    for (std::size_t n = 0; n < keepStart; ++n)
        startEnd = detail::nextBoundary(path, startEnd + 1);
    std::size_t endStart = path.size();
    for (std::size_t n = 0; n < keepEnd; ++n) {
        --endStart;
        while (endStart > 0 && (static_cast<unsigned char>(path[endStart]) & 0xC0) == 0x80)
            --endStart;
    }
    std::string shown(path.substr(0, startEnd));
    shown.append("\u2026").append(path.substr(endStart));
    return shown;
}

} // namespace kestrova::platform
