#include "platform/core/JsonReader.h"

#include <charconv>

namespace kestrova::platform {

namespace {
// A plan nests three deep; a file nesting deeper than this is no plan, and the limit keeps the
// recursion off the end of the stack.
constexpr int kDeepestNesting = 64;
} // namespace

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        if (!parseValue(value, 0))
            return std::nullopt;
        skipBlanks();
        if (m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;

    void skipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    bool literal(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool parseString(std::string& out) {
        if (!literal("\""))
            return false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char e = m_text[m_at++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                const auto hex = m_text.substr(m_at, 4);
                if (hex.size() != 4 ||
                    std::from_chars(hex.data(), hex.data() + 4, code, 16).ptr != hex.data() + 4)
                    return false;
                m_at += 4;
                appendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool parseValue(JsonValue& value, int depth) {
        if (depth > kDeepestNesting)
            return false;
        skipBlanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == 'n')
            return literal("null");
        if (c == 't' || c == 'f') {
            value.m_kind = JsonValue::Kind::Boolean;
            value.m_boolean = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == '"') {
            value.m_kind = JsonValue::Kind::String;
            return parseString(value.m_string);
        }
        if (c == '[') {
            ++m_at;
            value.m_kind = JsonValue::Kind::Array;
            skipBlanks();
            if (literal("]"))
                return true;
            for (;;) {
                JsonValue item;
                if (!parseValue(item, depth + 1))
                    return false;
                value.m_items.push_back(std::move(item));
                skipBlanks();
                if (literal("]"))
                    return true;
                if (!literal(","))
                    return false;
            }
        }
        if (c == '{') {
            ++m_at;
            value.m_kind = JsonValue::Kind::Object;
            skipBlanks();
            if (literal("}"))
                return true;
            for (;;) {
                skipBlanks();
                std::string name;
                if (!parseString(name))
                    return false;
                skipBlanks();
                if (!literal(":"))
                    return false;
                JsonValue member;
                if (!parseValue(member, depth + 1))
                    return false;
                value.m_members.insert_or_assign(std::move(name), std::move(member));
                skipBlanks();
                if (literal("}"))
                    return true;
                if (!literal(","))
                    return false;
            }
        }
        // A number: from_chars takes no '+' and no leading zeros rule, JSON neither.
        const char* first = m_text.data() + m_at;
        const char* last = m_text.data() + m_text.size();
        if (*first == '+')
            return false;
        double number = 0;
        const auto [end, error] = std::from_chars(first, last, number);
        if (error != std::errc() || end == first)
            return false;
        value.m_kind = JsonValue::Kind::Number;
        value.m_number = number;
        m_at += static_cast<std::size_t>(end - first);
        return true;
    }
};

const JsonValue* JsonValue::member(std::string_view name) const {
    if (m_kind != Kind::Object)
        return nullptr;
    const auto found = m_members.find(name);
    return found == m_members.end() ? nullptr : &found->second;
}

std::optional<double> JsonValue::number() const {
    return m_kind == Kind::Number ? std::optional<double>(m_number) : std::nullopt;
}

std::optional<bool> JsonValue::boolean() const {
    return m_kind == Kind::Boolean ? std::optional<bool>(m_boolean) : std::nullopt;
}

std::optional<std::string> JsonValue::string() const {
    return m_kind == Kind::String ? std::optional<std::string>(m_string) : std::nullopt;
}

const std::vector<JsonValue>& JsonValue::items() const {
    static const std::vector<JsonValue> none;
    return m_kind == Kind::Array ? m_items : none;
}

std::optional<JsonValue> readJson(std::string_view text) {
    return JsonParser(text).document();
}

} // namespace kestrova::platform
