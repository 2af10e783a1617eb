#include "platform/core/IniText.h"

#include <stdexcept>

namespace kestrova::platform {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

enum class LineKind { Section, Key, Other };

// One line of the text as offsets into it: the text runs from begin to textEnd, its line end
// ("\n", "\r\n" or nothing on a last line) from textEnd to end.
struct Line {
    std::size_t begin = 0;
    std::size_t textEnd = 0;
    std::size_t end = 0;
    LineKind kind = LineKind::Other;
    std::string_view name;  // section or key name, blanks removed
    std::string_view value; // key value, blanks removed
};

Line classify(std::string_view content, std::size_t begin, std::size_t textEnd, std::size_t end) {
    Line line{begin, textEnd, end, LineKind::Other, {}, {}};
    const std::string_view text = trimBlanks(content.substr(begin, textEnd - begin));
    if (text.empty() || text.front() == ';') {
        return line;
    }
    if (text.front() == '[') {
        // "[Name] ; note" is a header too; a "[" without its "]" is no header.
        if (const auto close = text.find(']'); close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.substr(1, close - 1));
        }
        return line;
    }
    if (const auto equals = text.find('='); equals != std::string_view::npos) {
        line.kind = LineKind::Key;
        line.name = trimBlanks(text.substr(0, equals));
        line.value = trimBlanks(text.substr(equals + 1));
    }
    return line;
}

// Walks the lines of a text one at a time, so that a file of many short lines costs no memory
// beyond the text itself.
class LineCursor {
public:
    explicit LineCursor(std::string_view content)
        : m_content(content),
          // The byte-order mark belongs to no line, so "[Section]" right behind it is still a
          // header.
          m_pos(content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0) {}

    // Whether the text holds no line at all (empty, or only the byte-order mark).
    bool noLines() const { return m_pos == m_content.size(); }

    std::optional<Line> next() {
        if (m_pos >= m_content.size()) {
            return std::nullopt;
        }
        const auto newline = m_content.find('\n', m_pos);
        std::size_t textEnd = 0;
        std::size_t end = 0;
        if (newline == std::string_view::npos) {
            textEnd = end = m_content.size();
        } else {
            end = newline + 1;
            textEnd = (newline > m_pos && m_content[newline - 1] == '\r') ? newline - 1 : newline;
        }
        const Line line = classify(m_content, m_pos, textEnd, end);
        m_pos = end;
        return line;
    }

private:
    std::string_view m_content;
    std::size_t m_pos;
};

// Where a key stands: the first section of that name and, inside it, the first key line of
// that name. Lines above the first section header belong to no section.
struct Location {
    std::optional<Line> section;
    std::optional<Line> key;
    Line lastNonBlank;           // last line of the section that is not blank
    std::string_view eol = "\n"; // the line end of the text's first line, "\n" when it has none
};

Location locate(std::string_view content, std::string_view section, std::string_view key) {
    Location where;
    LineCursor lines(content);
    bool first = true;
    while (const auto line = lines.next()) {
        if (first) {
            first = false;
            if (line->end > line->textEnd) {
                where.eol = content.substr(line->textEnd, line->end - line->textEnd);
            }
        }
        if (!where.section) {
            if (line->kind == LineKind::Section && equalsIgnoringCase(line->name, section)) {
                where.section = *line;
                where.lastNonBlank = *line;
            }
            continue;
        }
        if (line->kind == LineKind::Section) {
            break;
        }
        if (line->kind == LineKind::Key && equalsIgnoringCase(line->name, key)) {
            where.key = *line;
            break;
        }
        if (!trimBlanks(content.substr(line->begin, line->textEnd - line->begin)).empty()) {
            where.lastNonBlank = *line;
        }
    }
    return where;
}

bool containsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void checkWritableImpl(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view trimmedKey = trimBlanks(key);
    if (containsLineBreak(section) || section.find(']') != std::string_view::npos) {
        throw std::invalid_argument("INI section name cannot hold line breaks or ']'");
    }
    if (containsLineBreak(key) || key.find('=') != std::string_view::npos ||
        trimmedKey.starts_with('[') || trimmedKey.starts_with(';')) {
        throw std::invalid_argument("INI key name cannot hold line breaks or '=', nor start with "
                                    "'[' or ';'");
    }
    if (containsLineBreak(value)) {
        throw std::invalid_argument("INI value cannot hold line breaks");
    }
}

std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::optional<std::string> findIniValue(std::string_view content, std::string_view section,
                                        std::string_view key) {
    const Location where = locate(content, trimBlanks(section), trimBlanks(key));
    if (!where.key) {
        return std::nullopt;
    }
    return std::string(withoutQuotes(where.key->value));
}

std::string setIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value) {
    checkIniWritable(section, key, value);
    section = trimBlanks(section);
    key = trimBlanks(key);
    value = trimBlanks(value);

    const Location where = locate(content, section, key);
    const std::string_view eol = where.eol;
    std::string result;
    result.reserve(content.size() + section.size() + key.size() + value.size() + 8);

    if (where.key) {
        // The key keeps the file's spelling, as the profile functions do; only the value changes.
        const Line& line = *where.key;
        result.append(content.substr(0, line.begin));
        result.append(line.name).append("=").append(value);
        result.append(content.substr(line.textEnd));
        return result;
    }
    if (where.section) {
        // Behind the section's last non-blank line, so that blank lines separating it from the
        // next section stay below it.
        const Line& line = where.lastNonBlank;
        result.append(content.substr(0, line.end));
        if (line.end == line.textEnd) {
            result.append(eol); // the section's last line was the file's unterminated last line
        }
        result.append(key).append("=").append(value).append(eol);
        result.append(content.substr(line.end));
        return result;
    }
    result.append(content);
    if (!LineCursor(content).noLines() && content.back() != '\n') {
        result.append(eol); // the file's last line was unterminated
    }
    result.append("[").append(section).append("]").append(eol);
    result.append(key).append("=").append(value).append(eol);
    return result;
}

void checkIniWritable(std::string_view section, std::string_view key, std::string_view value) {
    checkWritableImpl(section, key, value);
}

} // namespace kestrova::platform
