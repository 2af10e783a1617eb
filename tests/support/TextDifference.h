#pragma once
// Two texts compared with a failure message of bounded size: the number of the first line that
// differs and that line of each text (cut short), never both texts in full.
//
// EXPECT_EQ on two strings prints both and diffs them line by line, with a table that grows with
// the product of their line counts: a settings text of the size limit in one-byte lines (262 144
// of them) took the test binary to 24 GB before the kernel killed it. Use
//
//     EXPECT_PRED_FORMAT2(kestrova::test::sameText, expected, actual);
//
// for any text that may be long or of many lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kestrova::test {

namespace textDifference {

inline constexpr std::size_t kShownBytes = 120;

// A line as a C string literal would spell it, at most kShownBytes of it.
inline std::string quoted(std::string_view line) {
    std::string out = "\"";
    for (const char c : line.substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    if (line.size() > kShownBytes)
        out += " ... (" + std::to_string(line.size()) + " bytes)";
    return out;
}

// The line that starts at `begin`, its line end included; "(end of text)" past the end.
inline std::string lineAt(std::string_view text, std::size_t begin) {
    if (begin >= text.size())
        return "(end of text)";
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    return quoted(text.substr(begin, end - begin));
}

} // namespace textDifference

inline ::testing::AssertionResult sameText(const char* expectedExpression,
                                           const char* actualExpression, std::string_view expected,
                                           std::string_view actual) {
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const std::size_t common = std::min(expected.size(), actual.size());
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(common),
                      actual.begin())
            .first -
        expected.begin());
    const std::string_view before = expected.substr(0, at);
    const std::size_t lineNumber =
        static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineBegin =
        before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    return ::testing::AssertionFailure()
           << actualExpression << " differs from " << expectedExpression << " in line "
           << lineNumber << " (byte " << at << "):\n  expected "
           << textDifference::lineAt(expected, lineBegin) << "\n  actual   "
           << textDifference::lineAt(actual, lineBegin) << "\n  lengths: expected "
           << expected.size() << " bytes, actual " << actual.size() << " bytes";
}

} // namespace kestrova::test
