#pragma once
// What the subcommands share: options of the form --name=value, tab-separated input lines
// and the usage error that ends the program with exit status 1.

#include "lang/core/Language.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// A wrong command line or an input line that is not in the expected form. main prints
// "kestrova-calc: " and the message on stderr and ends with exit status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options after the subcommand, each --name=value with a name from `known`.
class Options {
public:
    Options(const std::vector<std::string_view>& arguments,
            const std::vector<std::string_view>& known);
    std::optional<std::string> value(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

// The fields of a line between its tabs ("a\t\tb" has three, the middle one empty).
std::vector<std::string> splitFields(std::string_view line);

// Reads a line as getline does, without a trailing carriage return (a file written on
// Windows). False at the end of the input. Throws UsageError for a line longer than
// kMaxLineLength (StandardStreams.h) as soon as that much of it has been read.
bool readLine(std::istream& in, std::string& line, int lineNumber);

// "line 3: " and the message.
UsageError lineError(int lineNumber, std::string_view message);

// An up-down position: a whole number from first to last, nothing else.
int positionField(int lineNumber, std::string_view what, std::string_view text, int first,
                  int last);

// The decimal separator of --separator, or `fallback` without the option.
char separatorOption(const Options& options, char fallback);

// True for --format=json, false for --format=text or no --format.
bool jsonFormat(const Options& options);

// The language whose code --language names (any shipped language's: de, en), or `fallback`
// without the option.
lang::Language languageOption(const Options& options, lang::Language fallback);

} // namespace kestrova::cli
