// The JSON reader (kestrova-calc --plan=FILE) on arbitrary bytes: a file the user names may be
// anything, cut off, or written by another program.
//
// The reader either refuses the text or returns a value; it never reads past the text, never
// recurses without bound, and what it returns holds up:
//   - every number's digits are a whole JSON number, which reads as a double to its end;
//   - every string and member name is well-formed UTF-8 (what it passes on as an option);
//   - the value written again through the program's JSON writer reads back as the same value,
//     so that the writer and the reader agree on escapes, numbers and nesting;
//   - blanks around the text change nothing.

#include "Check.h"

#include "platform/core/JsonReader.h"
#include "platform/core/JsonWriter.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

using kestrova::fuzz::check;
using kestrova::platform::JsonMember;
using kestrova::platform::JsonValue;

namespace {

// Well-formed UTF-8 as Unicode's table of well-formed byte sequences gives it: no overlong
// form, no surrogate, nothing beyond U+10FFFF. The table, not the reader's code, decides.
struct Lead {
    unsigned first;
    unsigned last;
    std::size_t length;
    unsigned secondLow; // the second byte's range; the later ones are 80..BF
    unsigned secondHigh;
};
constexpr Lead kLeads[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

bool wellFormedUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const Lead* lead = nullptr;
        for (const Lead& l : kLeads)
            if (b0 >= l.first && b0 <= l.last)
                lead = &l;
        if (!lead || i + lead->length > text.size())
            return false;
        for (std::size_t k = 1; k < lead->length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            const unsigned low = k == 1 ? lead->secondLow : 0x80;
            const unsigned high = k == 1 ? lead->secondHigh : 0xBF;
            if (b < low || b > high)
                return false;
        }
        i += lead->length;
    }
    return true;
}

bool wholeNumber(const std::string& digits) {
    if (digits.empty())
        return false;
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Out of a double's range is still a number of JSON: the digits are passed on as written.
    return stop == end && (error == std::errc() || error == std::errc::result_out_of_range);
}

void checkParts(const JsonValue& value, int depth) {
    check(depth < kestrova::platform::kJsonDeepest, "a value nested deeper than the limit");
    switch (value.kind) {
    case JsonValue::Kind::Number:
        check(wholeNumber(value.text), "a number's digits are no number");
        break;
    case JsonValue::Kind::String:
        check(wellFormedUtf8(value.text), "a string is no well-formed UTF-8");
        break;
    case JsonValue::Kind::Array:
        for (const JsonValue& item : value.items)
            checkParts(item, depth + 1);
        break;
    case JsonValue::Kind::Object:
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            check(wellFormedUtf8(value.members[i].name), "a member name is no well-formed UTF-8");
            for (std::size_t k = 0; k < i; ++k)
                check(value.members[k].name != value.members[i].name, "a duplicate member name");
            checkParts(value.members[i].value, depth + 1);
        }
        break;
    case JsonValue::Kind::Null:
    case JsonValue::Kind::Boolean:
        break;
    }
}

// The value through the program's writer: strings by jsonString, numbers as their digits.
std::string written(const JsonValue& value) {
    switch (value.kind) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Boolean:
        return value.boolean ? "true" : "false";
    case JsonValue::Kind::Number:
        return value.text;
    case JsonValue::Kind::String:
        return kestrova::platform::jsonString(value.text);
    case JsonValue::Kind::Array: {
        std::vector<std::string> items;
        for (const JsonValue& item : value.items)
            items.push_back(written(item));
        return kestrova::platform::jsonArray(items);
    }
    case JsonValue::Kind::Object: {
        kestrova::platform::JsonObject object(
            kestrova::platform::JsonObject::Layout::MemberPerLine);
        for (const JsonMember& member : value.members)
            object.value(member.name, written(member.value));
        return object.text();
    }
    }
    return {};
}

bool same(const JsonValue& a, const JsonValue& b) {
    if (a.kind != b.kind || a.boolean != b.boolean || a.text != b.text ||
        a.items.size() != b.items.size() || a.members.size() != b.members.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!same(a.items[i], b.items[i]))
            return false;
    for (std::size_t i = 0; i < a.members.size(); ++i)
        if (a.members[i].name != b.members[i].name || !same(a.members[i].value, b.members[i].value))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's bytes, so that AddressSanitizer sees a read past its end.
    const std::vector<char> bytes(data, data + size);
    const std::string_view text(bytes.data(), bytes.size());
    const std::optional<JsonValue> value = kestrova::platform::readJson(text);

    const std::string padded = " \r\n\t" + std::string(text) + "\n ";
    check(kestrova::platform::readJson(padded).has_value() == value.has_value(),
          "blanks around the text change whether it is read");
    if (!value)
        return 0;

    checkParts(*value, 0);
    const std::optional<JsonValue> back = kestrova::platform::readJson(written(*value));
    check(back.has_value(), "the writer's text of a value read is refused");
    check(same(*back, *value), "the writer's text of a value reads back as another value");
    return 0;
}
