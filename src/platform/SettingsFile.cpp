#include "platform/SettingsFile.h"

#include "platform/Errors.h"

#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::vector<Line> splitLines(std::string_view content) {
    std::vector<Line> lines;
    // The byte-order mark belongs to no line, so "[Section]" right behind it is still a header.
    std::size_t pos = content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    while (pos < content.size()) {
        const auto newline = content.find('\n', pos);
        std::size_t textEnd = 0;
        std::size_t end = 0;
        if (newline == std::string_view::npos) {
            textEnd = end = content.size();
        } else {
            end = newline + 1;
            textEnd = (newline > pos && content[newline - 1] == '\r') ? newline - 1 : newline;
        }
        lines.push_back(classify(content, pos, textEnd, end));
        pos = end;
    }
    return lines;
}

// Where a key stands: the first section of that name and, inside it, the first key line of
// that name. Lines above the first section header belong to no section.
struct Location {
    std::optional<std::size_t> section;
    std::optional<std::size_t> key;
    std::size_t lastNonBlank = 0; // last line of the section that is not blank
};

Location locate(const std::vector<Line>& lines, std::string_view content, std::string_view section,
                std::string_view key) {
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (!where.section) {
            if (line.kind == LineKind::Section && equalsIgnoringCase(line.name, section)) {
                where.section = i;
                where.lastNonBlank = i;
            }
            continue;
        }
        if (line.kind == LineKind::Section) {
            break;
        }
        if (line.kind == LineKind::Key && equalsIgnoringCase(line.name, key)) {
            where.key = i;
            break;
        }
        if (!trimBlanks(content.substr(line.begin, line.textEnd - line.begin)).empty()) {
            where.lastNonBlank = i;
        }
    }
    return where;
}

std::string_view lineEndStyle(const std::vector<Line>& lines, std::string_view content) {
    for (const Line& line : lines) {
        if (line.end > line.textEnd) {
            return content.substr(line.textEnd, line.end - line.textEnd);
        }
    }
    return "\n";
}

bool containsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void checkWritable(std::string_view section, std::string_view key, std::string_view value) {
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
    const auto lines = splitLines(content);
    const Location where = locate(lines, content, trimBlanks(section), trimBlanks(key));
    if (!where.key) {
        return std::nullopt;
    }
    return std::string(withoutQuotes(lines[*where.key].value));
}

std::string setIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value) {
    checkWritable(section, key, value);
    section = trimBlanks(section);
    key = trimBlanks(key);
    value = trimBlanks(value);

    const auto lines = splitLines(content);
    const Location where = locate(lines, content, section, key);
    const std::string_view eol = lineEndStyle(lines, content);
    std::string result;
    result.reserve(content.size() + section.size() + key.size() + value.size() + 8);

    if (where.key) {
        // The key keeps the file's spelling, as the profile functions do; only the value changes.
        const Line& line = lines[*where.key];
        result.append(content.substr(0, line.begin));
        result.append(line.name).append("=").append(value);
        result.append(content.substr(line.textEnd));
        return result;
    }
    if (where.section) {
        // Behind the section's last non-blank line, so that blank lines separating it from the
        // next section stay below it.
        const Line& line = lines[where.lastNonBlank];
        result.append(content.substr(0, line.end));
        if (line.end == line.textEnd) {
            result.append(eol); // the section's last line was the file's unterminated last line
        }
        result.append(key).append("=").append(value).append(eol);
        result.append(content.substr(line.end));
        return result;
    }
    result.append(content);
    if (!lines.empty() && lines.back().end == lines.back().textEnd &&
        lines.back().textEnd > lines.back().begin) {
        result.append(eol);
    }
    result.append("[").append(section).append("]").append(eol);
    result.append(key).append("=").append(value).append(eol);
    return result;
}

namespace {

// Closes a descriptor when the scope ends, for the error paths.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int get() const { return m_fd; }
    // Closes now and reports whether the close went well: on some file systems a full disk
    // shows only here.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

// The whole content of a regular file; nullopt when it cannot be read. Opened non-blocking so
// that a FIFO in the file's place cannot hang the program.
std::optional<std::string> readRegularFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string content;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got > 0) {
            content.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            return content;
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Replaces target with content through a temporary file in the same directory: write, flush to
// disk, rename over the target. A crash or a full disk therefore leaves the old file whole.
// `previous` is the target's status when it exists, whose owner and mode the new file keeps.
bool replaceAtomically(const std::filesystem::path& target, std::string_view content,
                       const struct stat* previous) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) {
        directory = ".";
    }
    // Hidden, and named after the target and this process, so a left-over one is recognisable.
    std::string stem(".");
    stem.append(target.filename().string()).append(".tmp-");
    stem.append(std::to_string(::getpid())).append("-");
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory / (stem + std::to_string(counter++));
        // 0666 less the umask for a new file, as any program creating a file gets.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return false;
        }
    }
    if (fd < 0) {
        return false;
    }
    FileDescriptor file(fd);
    bool ok = true;
    if (previous) {
        // Owner first, since changing it may clear mode bits.
        if (::fchown(file.get(), previous->st_uid, previous->st_gid) != 0) {
            // A user who may write the file but does not own it cannot hand the new one back to
            // its owner; the content is what matters, so the write goes on.
        }
        ok = ::fchmod(file.get(), previous->st_mode & 07777) == 0;
    }
    ok = ok && writeAll(file.get(), content) && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable. Some file systems cannot sync a directory; the new
    // content is in place by now either way, so a failure here is no write error.
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
    return true;
}

} // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::string SettingsFile::readString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
    const auto content = readRegularFile(m_path);
    if (!content) {
        return std::string(defaultValue);
    }
    return findIniValue(*content, section, key).value_or(std::string(defaultValue));
}

void SettingsFile::writeString(std::string_view section, std::string_view key,
                               std::string_view value) {
    checkWritable(section, key, value);
    const auto fail = [this] { throw WriteError(writeErrorMessage(m_path.string())); };

    // A link is written through: the rename must replace its target, not the link.
    std::filesystem::path target = m_path;
    std::error_code error;
    if (std::filesystem::is_symlink(m_path, error)) {
        target = std::filesystem::canonical(m_path, error);
        if (error) {
            fail(); // a dangling link, or a loop
        }
    }

    std::string content;
    struct stat info {};
    const bool exists = ::lstat(target.c_str(), &info) == 0;
    if (exists) {
        // A directory, device or FIFO in the file's place cannot be replaced by a file. A file
        // without write permission is refused even for root, who could otherwise rename over
        // it: read-only means read-only here, as on the system the program comes from.
        if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 ||
            ::access(target.c_str(), W_OK) != 0) {
            fail();
        }
        auto previous = readRegularFile(target);
        if (!previous) {
            fail(); // unreadable: rewriting would lose the rest of the file
        }
        content = std::move(*previous);
    } else if (errno != ENOENT) {
        fail();
    }

    if (!replaceAtomically(target, setIniValue(content, section, key, value),
                           exists ? &info : nullptr)) {
        fail();
    }
}

} // namespace kestrova::platform
