/*
 * Parses a whole JSON text into a JsonValue tree by recursive descent. readJson builds a Reader
 * over the text, and whole() reads one value with blanks allowed around it. value() dispatches on
 * the first character to object, array, string, the three words or number. Each of these advances
 * the shared cursor m_at past what it accepted and returns false at the first byte that breaks the
 * grammar. The depth is passed down so that nesting too deep fails before recursing further. The
 * JsonValue accessors then read the finished tree: member by name, number through from_chars,
 * string by copy.
 */
#include "platform/core/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <unordered_set>

namespace kestrova::platform {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    // Any text after the value makes the whole read fail: "1 2" reads 1, then stops at '2' with
    // m_at short of the size.
    std::optional<JsonValue> whole() {
        JsonValue result;
        skipBlanks();
        if (!value(result, 0))
            return std::nullopt;
        skipBlanks();
        if (m_at != m_text.size())
            return std::nullopt;
        return result;
    }

private:
    // Returns '\0' past the end, which no branch accepts as a token start or a digit, so every
    // reader that peeks fails at the end instead of reading past the view.
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    bool take(char c) {
        if (peek() != c || m_at >= m_text.size())
            return false;
        ++m_at;
        return true;
    }
    void skipBlanks() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }
    // substr clamps at the end of the text, so a cut-off "tru" compares short and fails.
    bool word(std::string_view expected) {
        if (m_text.substr(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // The top value has depth 0 and each container passes depth + 1 to its elements, so a value
    // nested kJsonDeepest containers deep is refused. Any character that starts no other kind
    // falls to number, which also rejects the '\0' of the end and stray letters.
    bool value(JsonValue& out, int depth) {
        if (depth >= kJsonDeepest)
            return false;
        switch (peek()) {
        case '{':
            out.kind = JsonValue::Kind::Object;
            return object(out, depth);
        case '[':
            out.kind = JsonValue::Kind::Array;
            return array(out, depth);
        case '"':
            out.kind = JsonValue::Kind::String;
            return string(out.text);
        case 't':
            out.kind = JsonValue::Kind::Boolean;
            // Set before the word is checked; on failure the whole read returns none, so a
            // half-set value is never seen.
            out.boolean = true;
            return word("true");
        case 'f':
            out.kind = JsonValue::Kind::Boolean;
            return word("false");
        case 'n':
            out.kind = JsonValue::Kind::Null;
            return word("null");
        default:
            out.kind = JsonValue::Kind::Number;
            return number(out.text);
        }
    }

    // Called with m_at on the '{'; the brace is consumed unchecked.
    bool object(JsonValue& out, int depth) {
        ++m_at; // '{'
        skipBlanks();
        if (take('}'))
            return true;
        // The names seen, hashed: comparing each name with every earlier one took minutes for
        // a file of a megabyte of short members.
        std::unordered_set<std::string> names;
        for (;;) {
            JsonMember member;
            if (peek() != '"' || !string(member.name))
                return false;
            if (!names.insert(member.name).second)
                return false;
            skipBlanks();
            if (!take(':'))
                return false;
            skipBlanks();
            if (!value(member.value, depth + 1))
                return false;
            out.members.push_back(std::move(member));
            skipBlanks();
            if (take('}'))
                return true;
            if (!take(','))
                return false;
            skipBlanks();
        }
    }

    // A trailing comma fails: after ',' value() meets ']', and number() rejects it.
    bool array(JsonValue& out, int depth) {
        ++m_at; // '['
        skipBlanks();
        if (take(']'))
            return true;
        for (;;) {
            JsonValue item;
            if (!value(item, depth + 1))
                return false;
            out.items.push_back(std::move(item));
            skipBlanks();
            if (take(']'))
                return true;
            if (!take(','))
                return false;
            skipBlanks();
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(std::string& out) {
        // The kept text is a slice of the source, so "1.50" stays "1.50". A leading zero takes no
        // more digits: "01" reads as 0 and leaves '1' for the caller, which then finds no ',' or
        // closing bracket (or, at the top, trailing text) and fails.
        const std::size_t start = m_at;
        take('-');
        if (take('0')) {
        } else if (digit(peek()) && peek() != '0') {
            while (digit(peek()))
                ++m_at;
        } else {
            return false;
        }
        // A '.' or an exponent needs at least one digit after it: "1." and "1e" fail, "1e+5"
        // passes.
        if (take('.')) {
            if (!digit(peek()))
                return false;
            while (digit(peek()))
                ++m_at;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_at;
            if (!take('+'))
                take('-');
            if (!digit(peek()))
                return false;
            while (digit(peek()))
                ++m_at;
        }
        out.assign(m_text.substr(start, m_at - start));
        return true;
    }

    bool hex4(std::uint32_t& code) {
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            std::uint32_t nibble = 0;
            if (c >= '0' && c <= '9')
                nibble = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                nibble = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                nibble = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            // Accumulates four hex digits, most significant first: "00e9" gives 0xE9. A missing or
            // non-hex character, including the end, fails.
            code = code * 16 + nibble;
            ++m_at;
        }
        return true;
    }

    // Encodes a code point up to U+10FFFF in one to four bytes: 0xE9 gives 0xC3 0xA9.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // An escape after its backslash; a surrogate only as a whole pair.
    bool escape(std::string& out) {
        const char c = peek();
        ++m_at;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            std::uint32_t code = 0;
            if (!hex4(code))
                return false;
            // A low surrogate with no high one before it is refused.
            if (code >= 0xDC00 && code <= 0xDFFF)
                return false;
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, code);
            return true;
        }
        default:
            return false;
        }
    }

    // One character of UTF-8 beyond ASCII, well-formed (no overlong form, no surrogate, at
    // most U+10FFFF).
    bool utf8(std::string& out) {
        const auto byte = [this](std::size_t i) {
            return m_at + i < m_text.size() ? static_cast<unsigned char>(m_text[m_at + i]) : 0u;
        };
        // byte() gives 0 past the end, which fails every continuation check, so a sequence cut off
        // by the end is refused.
        const unsigned lead = byte(0);
        std::size_t length = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The narrowed range for the second byte rejects overlong forms after E0 and F0,
            // surrogates after ED and code points above U+10FFFF after F4. Later continuation
            // bytes may take the whole range 0x80 to 0xBF.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const unsigned next = byte(i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return false;
        }
        // The bytes are copied as written, since they have just been checked.
        out.append(m_text.substr(m_at, length));
        m_at += length;
        return true;
    }

    bool string(std::string& out) {
        ++m_at; // '"'
        for (;;) {
            if (m_at >= m_text.size())
                return false;
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                return true;
            }
            // Raw bytes below 0x20 must arrive escaped; 0x7F passes as ordinary ASCII.
            if (c < 0x20)
                return false;
            if (c == '\\') {
                ++m_at;
                // A backslash as the last byte of the text fails here.
                if (m_at >= m_text.size() || !escape(out))
                    return false;
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++m_at;
            } else if (!utf8(out)) {
                return false;
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

// A linear search returning the first match; in a tree from readJson the names within an object
// are unique.
const JsonValue* JsonValue::member(std::string_view name) const {
    for (const JsonMember& m : members)
        if (m.name == name)
            return &m.value;
    return nullptr;
}

std::optional<double> JsonValue::number() const {
    if (kind != Kind::Number)
        return std::nullopt;
    double value = 0;
    // from_chars reads with '.' whatever the locale. A number beyond the range of a double, such
    // as 1e999, reports an error and so gives none.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> JsonValue::string() const {
    if (kind != Kind::String)
        return std::nullopt;
    return text;
}

// The Reader keeps only a view, so text need live only until this call returns; the tree owns
// copies of all its strings.
std::optional<JsonValue> readJson(std::string_view text) {
    return Reader(text).whole();
}

} // namespace kestrova::platform
