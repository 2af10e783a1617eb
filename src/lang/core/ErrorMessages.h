#pragma once
// The texts of the errors that end a running event handler (platform/core/Errors.h has their
// types): the framework's own German messages, whatever the interface language, with the
// offending value quoted where the message names one.

#include "lang/core/OwnTexts.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova::lang {

// Built by appending: GCC 12 at -O3 takes "'" + std::string(...) for an overlapping copy
// (-Wrestrict), which the warnings-as-errors build refuses.
inline std::string quotedMessage(std::string_view before, std::string_view text,
                                 std::string_view after) {
    std::string message(before);
    message.append(text).append(after);
    return message;
}

// How many characters of a value an error text quotes. A value of megabytes (a hostile settings
// file) would otherwise hold the error box for minutes while it lays the text out.
inline constexpr std::size_t kQuotedCharacters = 40;

// text as an error box may show it: at most kQuotedCharacters characters, followed by "…" when
// there was more. Characters that would act instead of showing are replaced by visible ones:
// C0 controls and DEL by their control pictures (U+2400-U+2421), C1 controls, bidirectional
// embeddings, overrides, isolates and marks, line and paragraph separators and bytes that are
// no UTF-8 by U+FFFD.
inline std::string harmlessPrefix(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    const auto appendUtf8 = [](std::string& out, char32_t c) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    };
    std::string shown;
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < text.size() && count < kQuotedCharacters; ++count) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        // The length of a well-formed UTF-8 sequence starting here, 0 for a stray byte.
        std::size_t length = byte < 0x80                    ? 1
                             : byte >= 0xC2 && byte <= 0xDF ? 2
                             : byte >= 0xE0 && byte <= 0xEF ? 3
                             : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                            : 0;
        char32_t c = length == 1   ? byte
                     : length == 2 ? byte & 0x1F
                     : length == 3 ? byte & 0x0F
                                   : byte & 0x07;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
            if ((next & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are no characters either.
        if (length == 0 || (length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) ||
            (length == 4 && (c < 0x10000 || c > 0x10FFFF))) {
            shown.append(kReplacement);
            ++pos;
            continue;
        }
        pos += length;
        if (c < 0x20) {
            appendUtf8(shown, 0x2400 + c);
        } else if (c == 0x7F) {
            appendUtf8(shown, 0x2421);
        } else if ((c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
                   (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) {
            shown.append(kReplacement);
        } else {
            appendUtf8(shown, c);
        }
    }
    if (pos < text.size()) {
        shown.append("\u2026");
    }
    return shown;
}

inline std::string integerConversionMessage(std::string_view text) {
    return quotedMessage(kNoIntegerBefore, harmlessPrefix(text), kNoIntegerAfter);
}
inline std::string floatConversionMessage(std::string_view text) {
    return quotedMessage(kNoFloatBefore, text, kNoFloatAfter);
}
inline std::string writeErrorMessage(std::string_view path) {
    return quotedMessage(kCannotWriteBefore, path, kCannotWriteAfter);
}

} // namespace kestrova::lang
