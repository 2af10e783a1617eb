// The JSON that kestrova-calc writes, on arbitrary command lines (CommandLineInput.h) with
// --format=json added: every answer is one JSON value that a strict parser reads, and every
// number in it is finite (JSON has no inf or nan; a limit at infinity is null).

#include "Check.h"
#include "CommandLineInput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using kestrova::fuzz::check;

namespace {

// A strict reader of RFC 8259 JSON that only says whether the text is one value.
class JsonReader {
public:
    // Only views the text, so the text must outlive the reader, as run.out does in its one use
    // below.
    explicit JsonReader(std::string_view text) : m_text(text) {}

    // Blanks around the value are allowed and nothing else after it: for "1 2" the reader takes
    // the 1, skips the blank and stops at the 2, so m_at is 2 of 3 and the answer is false.
    bool wholeValue() {
        skipBlanks();
        if (!value())
            return false;
        skipBlanks();
        return m_at == m_text.size();
    }

private:
    bool value() {
        // Each nested array or object comes through here, so a text of 65 opening brackets is
        // refused instead of recursing further; the count goes back down as each value ends.
        if (++m_depth > 64)
            return false;
        bool read = false;
        switch (peek()) {
        case '{':
            read = object();
            break;
        case '[':
            read = array();
            break;
        case '"':
            read = string();
            break;
        case 't':
            read = word("true");
            break;
        case 'f':
            read = word("false");
            break;
        case 'n':
            read = word("null");
            break;
        // Any other first character, including the '\0' that peek() gives at the end, is left to
        // number(), which refuses what starts with neither '-' nor a digit.
        default:
            read = number();
        }
        --m_depth;
        return read;
    }

    bool object() {
        // value() has already seen the opening brace through peek(), so it is stepped over here.
        ++m_at;
        skipBlanks();
        if (take('}'))
            return true;
        do {
            skipBlanks();
            if (!string())
                return false;
            skipBlanks();
            if (!take(':'))
                return false;
            skipBlanks();
            if (!value())
                return false;
            skipBlanks();
        } while (take(','));
        // A comma must be followed by another member: for {"a":1,} string() fails at the closing
        // brace.
        return take('}');
    }

    bool array() {
        ++m_at;
        skipBlanks();
        if (take(']'))
            return true;
        do {
            skipBlanks();
            if (!value())
                return false;
            skipBlanks();
        } while (take(','));
        return take(']');
    }

    bool string() {
        if (!take('"'))
            return false;
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at++]);
            if (c == '"')
                return true;
            // JSON requires control characters inside a string to be escaped, so a literal tab or
            // line end between quotes is refused.
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (m_at >= m_text.size())
                    return false;
                const char escaped = m_text[m_at++];
                if (escaped == 'u') {
                    for (int i = 0; i < 4; ++i)
                        if (m_at >= m_text.size() || !std::isxdigit(m_text[m_at++]))
                            return false;
                } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                    return false;
                }
            }
        }
        return false;
    }

    bool number() {
        const std::size_t start = m_at;
        take('-');
        // A leading zero stands alone: for "01" only the 0 is read, and the 1 left over makes
        // wholeValue() false.
        if (take('0')) {
        } else if (!digits()) {
            return false;
        }
        if (take('.') && !digits())
            return false;
        if (take('e') || take('E')) {
            // The exponent's sign is optional and may be '+' or '-', but at least one digit must
            // follow: "1e" fails.
            if (!take('+'))
                take('-');
            if (!digits())
                return false;
        }
        // Grammatical, and also a finite double: 1e999 is JSON a reader turns into infinity.
        const std::string text(m_text.substr(start, m_at - start));
        check(std::isfinite(std::strtod(text.c_str(), nullptr)), "a JSON number beyond a double");
        return true;
    }

    bool digits() {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return m_at > start;
    }

    bool word(std::string_view expected) {
        if (m_text.substr(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    }

    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    bool take(char c) {
        // peek() gives '\0' past the end, so the bound test keeps take('\0') from stepping beyond
        // the text.
        if (peek() != c || m_at >= m_text.size())
            return false;
        ++m_at;
        return true;
    }

    void skipBlanks() {
        while (m_at < m_text.size() &&
               std::string_view(" \t\n\r").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_depth = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrova::fuzz::CommandLineInput line = kestrova::fuzz::commandLineInput(data, size);
    // Input that yields no arguments gives nothing to run.
    if (line.arguments.empty())
        return 0;
    // The last --format wins; the subcommands that have no JSON refuse it.
    line.arguments.emplace_back("--format=json");
    const kestrova::fuzz::CommandLineRun run = kestrova::fuzz::runCommandLine(line);
    kestrova::fuzz::checkRun(run);
    // Only a run that succeeded must have written JSON; a refusal, such as a subcommand that has
    // no JSON, ends this input here.
    if (run.status != 0)
        return 0;
    check(run.out.ends_with('\n'), "JSON without its closing line end");
    // The whole output must be exactly one value, with the final line end read as a trailing
    // blank.
    check(JsonReader(run.out).wholeValue(), "output that is not one JSON value");
    return 0;
}
