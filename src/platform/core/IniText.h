#pragma once
// The text of the settings file in memory: INI layout, read and rewritten the way the Windows
// profile functions treat it, so that a hand-edited INI_Sprache.ini behaves as users expect.
//
//   [Section]          section and key names match without regard to ASCII case;
//   Key = Value        blanks around names and values do not count;
//   ; comment          comments, blank lines, other sections and keys are never touched.
//
// Only the first of two sections or keys of the same name counts. A value enclosed in a pair of
// double or single quotation marks is read without them. A write rewrites one line (or adds
// one) and leaves every other byte as it was, CRLF line ends and a UTF-8 byte-order mark
// included.

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::platform {

// The value of key in section of an INI text; nullopt when the section or the key is missing.
std::optional<std::string> findIniValue(std::string_view content, std::string_view section,
                                        std::string_view key);

// The INI text with key in section set to value. An existing key line is rewritten in place
// (keeping its spelling of the key and its line end); a missing key is added after the last
// non-blank line of its section; a missing section is appended at the end. Added lines take the
// line end of the text's first line, "\n" when it has none. Throws std::invalid_argument for
// names or values that the layout cannot hold (line breaks, "=" in a key, "]" in a section).
std::string setIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value);

// Throws std::invalid_argument when setIniValue could not write these names and value.
void checkIniWritable(std::string_view section, std::string_view key, std::string_view value);

} // namespace kestrova::platform
