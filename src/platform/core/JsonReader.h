#pragma once
// The one JSON reader of the program: a saved plan read back (kestrova-calc --plan=FILE). Strict
// RFC 8259 and nothing more: one value, no comments, no trailing commas, no duplicate member
// names, strings of well-formed UTF-8 without raw control characters, nesting at most
// kJsonDeepest levels. A number keeps the digits it was written with, so that a reader passes
// them on as typed instead of through a double.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::platform {

inline constexpr int kJsonDeepest = 64;

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // a number's digits as written, a string's characters (UTF-8)
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // in the order written

    // The member of an object by its name; none for a name it lacks.
    const JsonValue* member(std::string_view name) const;
    // The number as a double (its digits read with '.' under every locale); none for a value
    // of another kind.
    std::optional<double> number() const;
    // The string; none for a value of another kind.
    std::optional<std::string> string() const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// The value the whole text holds (blanks around it allowed); none when it is not one.
std::optional<JsonValue> readJson(std::string_view text);

} // namespace kestrova::platform
