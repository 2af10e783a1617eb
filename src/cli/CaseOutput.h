#pragma once
// The two outputs of a single case: labelled lines for a person, JSON for a script.

#include "platform/core/TrimmedText.h"
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::cli {

// Lines of "label  value", the values in one column. Labels are UTF-8 ("Schärfeebene"), so
// the column is counted in characters, not bytes.
class LabelledLines {
public:
    void add(std::string label, std::string value);
    void write(std::ostream& out) const;

private:
    std::vector<std::pair<std::string, std::string>> m_lines;
};

// A number as JSON writes it: '.', and the shortest digits that read back as the same double;
// null for none and for infinity (a limit at infinity). Throws FloatingPointError for NaN
// and minus infinity, which JSON cannot hold and no result should be.
std::string jsonNumber(std::optional<double> value);

// A JSON string literal.
std::string jsonString(std::string_view text);

// "a, b, c" for the allowed values of a usage error.
std::string joined(const std::vector<std::string>& values);

// The text with ',' in place of '.', for a text written by the window with '.' in every
// locale, shown to a person whose locale writes a comma.
std::string withSeparator(std::string text, char decimalSeparator);

} // namespace kestrova::cli
