#pragma once
// The one JSON writer of the program: the planners' files and kestrova-calc's JSON output.
// Numbers are the shortest digits that read back as the same double (NumberWriters.h), with
// '.' under every locale; texts are UTF-8 with '"', '\' and control characters escaped. What it
// writes, JsonReader.h reads back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::platform {

// A number; null for none and for infinity (a limit at infinity). NaN and minus infinity,
// which JSON cannot hold and no result should be, throw FloatingPointError.
std::string jsonNumber(std::optional<double> value);

// A string literal.
std::string jsonString(std::string_view text);

// An array of values already written as JSON: [a, b, c].
std::string jsonArray(const std::vector<std::string>& values);

// An object, member by member in the order given. One line ({"a": 1, "b": 2}) for a command's
// answer, or one member per line, indented by two blanks, for a file a person may open.
class JsonObject {
public:
    enum class Layout { OneLine, MemberPerLine };
    explicit JsonObject(Layout layout = Layout::OneLine) : m_layout(layout) {}

    // A member whose value is already JSON (a number, an array, an object, null).
    JsonObject& value(std::string_view name, std::string json);
    JsonObject& number(std::string_view name, std::optional<double> number);
    JsonObject& string(std::string_view name, std::string_view text);
    JsonObject& boolean(std::string_view name, bool flag);

    // The object, without a line end after it.
    std::string text() const;

private:
    Layout m_layout;
    std::vector<std::pair<std::string, std::string>> m_members;
};

} // namespace kestrova::platform
