#include "cli/CommandLine.h"

#include "cli/StandardStreams.h"
#include "lang/core/OwnTexts.h"

#include <charconv>
#include <istream>

namespace kestrova::cli {

Options::Options(const std::vector<std::string_view>& arguments,
                 const std::vector<std::string_view>& known) {
    for (const std::string_view argument : arguments) {
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        bool isKnown = false;
        for (const std::string_view option : known)
            isKnown = isKnown || name == option;
        if (!name.starts_with("--") || !isKnown)
            throw UsageError("unknown option '" + std::string(argument) + "'");
        if (equals == std::string_view::npos)
            throw UsageError("option '" + std::string(name) + "' needs a value (" +
                             std::string(name) + "=...)");
        m_values[std::string(name)] = std::string(argument.substr(equals + 1));
    }
}

std::optional<std::string> Options::value(std::string_view name) const {
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.emplace_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

bool readLine(std::istream& in, std::string& line, int lineNumber) {
    // Room for the longest line, its carriage return and getline's closing NUL; one buffer for
    // every line, so that a short line costs no more than its length.
    static char buffer[kMaxLineLength + 2];
    in.getline(buffer, sizeof buffer);
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.fail()) {
        // Full without a line end: the line goes on beyond what the buffer holds.
        if (count == sizeof buffer - 1)
            throw lineError(lineNumber,
                            "longer than " + std::to_string(kMaxLineLength) + " bytes; refused");
        return false; // the end of the input
    }
    // getline counts the line end it took; the last line may have none.
    line.assign(buffer, in.eof() ? count : count - 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kMaxLineLength)
        throw lineError(lineNumber,
                        "longer than " + std::to_string(kMaxLineLength) + " bytes; refused");
    return true;
}

UsageError lineError(int lineNumber, std::string_view message) {
    return UsageError("line " + std::to_string(lineNumber) + ": " + std::string(message));
}

int positionField(int lineNumber, std::string_view what, std::string_view text, int first,
                  int last) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < first || value > last)
        throw lineError(lineNumber, std::string(what) + " '" + std::string(text) +
                                        "' is no position from " + std::to_string(first) + " to " +
                                        std::to_string(last));
    return value;
}

lang::Language languageOption(const Options& options, lang::Language fallback) {
    const auto code = options.value("--language");
    if (!code)
        return fallback;
    if (const lang::OwnTexts* language = lang::languageWithCode(*code))
        return {language->offset};
    std::string codes;
    const auto languages = lang::shippedLanguages();
    for (std::size_t i = 0; i < languages.size(); ++i)
        codes.append(i == 0                      ? ""
                     : i + 1 == languages.size() ? " or "
                                                 : ", ")
            .append(languages[i].code);
    throw UsageError("--language takes " + codes + ", not '" + *code + "'");
}

char separatorOption(const Options& options, char fallback) {
    const auto separator = options.value("--separator");
    if (!separator)
        return fallback;
    if (*separator != "," && *separator != ".")
        throw UsageError("--separator takes ',' or '.', not '" + *separator + "'");
    return separator->front();
}

bool jsonFormat(const Options& options) {
    const std::string format = options.value("--format").value_or("text");
    if (format != "text" && format != "json")
        throw UsageError("--format: '" + format + "' is neither text nor json");
    return format == "json";
}

} // namespace kestrova::cli
