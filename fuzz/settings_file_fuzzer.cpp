// The settings file's reader and writer on arbitrary file content.
//
// Input: one byte choosing the section name, one choosing the key name (mostly the program's
// own, sometimes a few bytes of the input), two bytes for the value, the rest is the file.
// Setting the key must make it read back as the written value, and the change must stay
// inside one line of the file: every byte before and after that line is kept, whatever the
// file held (binary data, a byte-order mark, CR, CRLF or no line ends, the key twice, an
// empty section name). Writing the same value again changes nothing.
//
// A short file is also tried repeated up to the settings file's size limit: many short lines,
// the shape of the file that once cost gigabytes of memory (one record per line).

#include "ByteReader.h"
#include "Check.h"

#include "platform/system/SettingsFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

using kestrova::fuzz::ByteReader;
using kestrova::fuzz::check;
using kestrova::platform::findIniValue;
using kestrova::platform::setIniValue;

namespace {

std::string_view name(ByteReader& input, std::string_view usual) {
    const std::uint8_t choice = input.byte();
    if (choice < 128)
        return usual;
    if (choice < 160)
        return {};
    return input.bytes(choice % 8);
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(ia - a.begin());
}

std::size_t commonSuffix(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    return static_cast<std::size_t>(ia - a.rbegin());
}

void checkWrite(std::string_view content, std::string_view section, std::string_view key,
                const std::string& value) {
    std::string updated;
    try {
        updated = setIniValue(content, section, key, value);
    } catch (const std::invalid_argument&) {
        return; // a name the layout cannot hold (line break, '=', ']', leading '[' or ';')
    }

    check(findIniValue(updated, section, key) == value, "the key does not read back");
    check(setIniValue(updated, section, key, value) == updated, "a second write changed the file");

    // Whatever changed lies between the kept bytes at the front and at the back. On the old
    // side it must be part of one line: no line break was removed or altered.
    const std::size_t front = commonPrefix(content, updated);
    const std::size_t back =
        std::min(commonSuffix(content, updated), std::min(content.size(), updated.size()) - front);
    const std::string_view removed = content.substr(front, content.size() - front - back);
    check(removed.find('\n') == std::string_view::npos, "bytes of other lines changed");
    // On the new side at most a section line, the key line and their line ends came in.
    const std::string_view added =
        std::string_view(updated).substr(front, updated.size() - front - back);
    check(std::count(added.begin(), added.end(), '\n') <= 3,
          "more than a section line and a key line added");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader input(data, size);
    const std::string_view section = name(input, "Sprachwahl");
    const std::string_view key = name(input, "SprachOffset");
    // The program writes the offset as a decimal integer.
    const std::string value = std::to_string(static_cast<std::int16_t>(input.word()));
    const std::string_view content = input.rest();

    checkWrite(content, section, key, value);
    if (!content.empty() && content.size() <= 16) {
        std::string manyLines;
        manyLines.reserve(kestrova::platform::kMaxSettingsFileSize);
        while (manyLines.size() + content.size() <= kestrova::platform::kMaxSettingsFileSize)
            manyLines.append(content);
        checkWrite(manyLines, section, key, value);
    }
    return 0;
}
