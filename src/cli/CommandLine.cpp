#include "cli/CommandLine.h"

#include "cli/StandardStreams.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/TextTable.h"

#include <charconv>
#include <istream>

namespace kestrova::cli {

Options::Options(const std::vector<std::string_view>& arguments,
                 const std::vector<std::string_view>& known, lang::Language language,
                 bool takesOperands)
    : m_language(language) {
    bool optionsEnded = false;
    for (const std::string_view argument : arguments) {
        if (takesOperands && !optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (takesOperands && (optionsEnded || !argument.starts_with("--"))) {
            m_operands.emplace_back(argument);
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        bool isKnown = false;
        for (const std::string_view option : known)
            isKnown = isKnown || name == option;
        if (!name.starts_with("--") || !isKnown)
            throw UsageError(lang::tagged(lang::kCalcUnknownOption, language, {argument}));
        if (equals == std::string_view::npos)
            throw UsageError(lang::tagged(lang::kCalcOptionNeedsValue, language, {name}));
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

bool readLine(std::istream& in, std::string& line, int lineNumber, lang::Language language) {
    const auto tooLong = [&] {
        return lineError(
            lineNumber,
            lang::tagged(lang::kCalcLineTooLong, language, {std::to_string(kMaxLineLength)}),
            language);
    };
    // Room for the longest line, its carriage return and getline's closing NUL; one buffer for
    // every line, so that a short line costs no more than its length.
    static char buffer[kMaxLineLength + 2];
    in.getline(buffer, sizeof buffer);
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.fail()) {
        // Full without a line end: the line goes on beyond what the buffer holds.
        if (count == sizeof buffer - 1)
            throw tooLong();
        return false; // the end of the input
    }
    // getline counts the line end it took; the last line may have none.
    line.assign(buffer, in.eof() ? count : count - 1);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kMaxLineLength)
        throw tooLong();
    // No text holds one; echoed into a field of the answer it would end a C string there.
    if (line.find('\0') != std::string::npos)
        throw lineError(lineNumber, lang::tagged(lang::kCalcLineHoldsNul, language), language);
    return true;
}

UsageError lineError(int lineNumber, std::string_view message, lang::Language language) {
    return UsageError(
        lang::tagged(lang::kCalcLine, language, {std::to_string(lineNumber), message}));
}

int positionField(int lineNumber, int whatTag, std::string_view text, int first, int last,
                  lang::Language language) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < first || value > last)
        throw lineError(lineNumber,
                        lang::tagged(lang::kCalcPosition, language,
                                     {lang::tagged(whatTag, language), text, std::to_string(first),
                                      std::to_string(last)}),
                        language);
    return value;
}

} // namespace kestrova::cli
