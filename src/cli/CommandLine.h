#pragma once
// What the subcommands share: options of the form --name=value, tab-separated input lines
// and the usage error that ends the program with exit status 1. Every message is a text of
// the text table (lang/core/CommandLineTags.h) in the language the command line chose.

#include "lang/core/Language.h"

#include <initializer_list>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// A wrong command line or an input line that is not in the expected form, its message in the
// chosen language. runCommandLine prints "kestrova-calc: ", the message and the hint to
// --help on stderr and ends with exit status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options after the subcommand, each --name=value with a name from `known`; `language` is
// the language of every message about them (OptionReaders.h reads the values). A command that
// takes operands (project's images) takes every other argument as one, and all after "--".
class Options {
public:
    Options(const std::vector<std::string_view>& arguments,
            const std::vector<std::string_view>& known, lang::Language language,
            bool takesOperands = false);
    std::optional<std::string> value(std::string_view name) const;
    const std::vector<std::string>& operands() const { return m_operands; }
    lang::Language language() const { return m_language; }

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::vector<std::string> m_operands;
    lang::Language m_language;
};

// What a subcommand runs with: its options, the language of its words and messages (--language
// or the user's locale), and the standard streams.
struct Invocation {
    const Options& options;
    lang::Language language;
    std::istream& in;
    std::ostream& out;
};

// The fields of a line between its tabs ("a\t\tb" has three, the middle one empty).
std::vector<std::string> splitFields(std::string_view line);

// Reads a line as getline does, without a trailing carriage return (a file written on
// Windows). False at the end of the input. Throws UsageError for a line longer than
// kMaxLineLength (StandardStreams.h) as soon as that much of it has been read, and for a line
// that holds a NUL byte.
bool readLine(std::istream& in, std::string& line, int lineNumber, lang::Language language);

// "line 3: " and the message.
UsageError lineError(int lineNumber, std::string_view message, lang::Language language);

// An up-down position: a whole number from first to last, nothing else; `whatTag` names the
// up-down in the message.
int positionField(int lineNumber, int whatTag, std::string_view text, int first, int last,
                  lang::Language language);

} // namespace kestrova::cli
