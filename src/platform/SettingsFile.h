#pragma once
// The settings file: a text file in INI layout, read and written the way the Windows profile
// functions treat it, so that a hand-edited INI_Sprache.ini behaves as users expect.
//
//   [Section]          section and key names match without regard to ASCII case;
//   Key = Value        blanks around names and values do not count;
//   ; comment          comments, blank lines, other sections and keys are never touched.
//
// Only the first of two sections or keys of the same name counts. A value enclosed in a pair of
// double or single quotation marks is read without them. A write rewrites one line (or adds
// one) and leaves every other byte as it was, CRLF line ends and a UTF-8 byte-order mark
// included.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova::platform {

// The largest settings file the program reads or writes. A real one holds a few lines; a larger
// file is not the program's (or is a trap: gigabytes of newlines) and is left alone.
inline constexpr std::size_t kMaxSettingsFileSize = 256 * 1024;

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

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    // The value of key in section, blanks around it removed; defaultValue when the file cannot
    // be read, is no regular file, is larger than kMaxSettingsFileSize, or the section or key is
    // missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Sets key=value, creating the file when it is missing. The file keeps its identity: a file
    // of one name, owned by the user, in a directory the user may write is replaced atomically
    // (it holds either the old or the new content, never a part) with its mode and group; any
    // other file (a link's target, a file of several names, another user's file, a file in a
    // directory the user may not write) is written in place and synced, as the profile
    // functions do. Throws kestrova::WriteError with the path when the file cannot be written
    // (no regular file, read-only, larger than kMaxSettingsFileSize, a dangling link, a full
    // disk); the old file then stays as it was.
    void writeString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::filesystem::path m_path;
};

} // namespace kestrova::platform
