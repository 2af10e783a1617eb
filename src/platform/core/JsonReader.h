#pragma once
// The one JSON reader of the program: a plan file that the JSON writer wrote (JsonWriter.h) read
// back as a tree of values. Strict RFC 8259 but for what no plan holds: \u escapes beyond the
// Basic Multilingual Plane's pairs are kept as written. Numbers are read with '.' under every
// locale (std::from_chars).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::platform {

class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    // The member `name` of an object; none for another kind or a missing member.
    const JsonValue* member(std::string_view name) const;
    // The number, none for another kind.
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    std::optional<std::string> string() const;
    // The items of an array; empty for another kind.
    const std::vector<JsonValue>& items() const;

private:
    friend class JsonParser;
    Kind m_kind = Kind::Null;
    bool m_boolean = false;
    double m_number = 0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    std::map<std::string, JsonValue, std::less<>> m_members;
};

// The document, or none when the text is no JSON (the caller names the file in its message).
std::optional<JsonValue> readJson(std::string_view text);

} // namespace kestrova::platform
