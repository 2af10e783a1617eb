/*
 * Builds JSON text as strings. jsonNumber, jsonString and jsonArray each return a finished
 * fragment. JsonObject collects quoted names with value fragments in the order given, then joins
 * them in text() in the chosen layout.
 */
#include "platform/core/JsonWriter.h"

#include "platform/core/NumberWriters.h"

#include <limits>

namespace kestrova::platform {

std::string jsonNumber(std::optional<double> value) {
    // JSON has no infinity: null stands for it, as for a limit at infinity.
    if (!value || *value == std::numeric_limits<double>::infinity())
        return "null";
    // NaN and minus infinity fall through to here, and shortestText throws FloatingPointError for
    // them.
    return shortestText(*value);
}

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // A control character is no JSON string character: written as its escape.
            static constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\u00";
            quoted += kHex[(c >> 4) & 0xF];
            quoted += kHex[c & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string jsonArray(const std::vector<std::string>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? "" : ", ") + values[i];
    return text + ']';
}

JsonObject& JsonObject::value(std::string_view name, std::string json) {
    // The name is quoted here, but the value is stored exactly as given, so the caller must pass a
    // valid JSON fragment.
    m_members.emplace_back(jsonString(name), std::move(json));
    return *this;
}

JsonObject& JsonObject::number(std::string_view name, std::optional<double> number) {
    return value(name, jsonNumber(number));
}

JsonObject& JsonObject::string(std::string_view name, std::string_view text) {
    return value(name, jsonString(text));
}

JsonObject& JsonObject::boolean(std::string_view name, bool flag) {
    return value(name, flag ? "true" : "false");
}

std::string JsonObject::text() const {
    const bool lines = m_layout == Layout::MemberPerLine;
    std::string text = lines ? "{\n" : "{";
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (i > 0)
            text += lines ? ",\n" : ", ";
        // In one line, members a = 1 and b = true give {"a": 1, "b": true}.
        text += (lines ? "  " : "") + m_members[i].first + ": " + m_members[i].second;
    }
    return text + (lines ? "\n}" : "}");
}

} // namespace kestrova::platform
