// The keystroke filter of the focal-length and focus-distance fields.

#include "dof/core/KeyFilter.h"

#include <gtest/gtest.h>

using namespace kestrova::dof;

namespace {

// Each row is one keystroke. It holds the typed text, the field's contents before the key, and the
// selection the key would replace, as a start index and a length into that field.
struct KeyCase {
    const char* name;
    std::u16string typed;
    std::u16string field;
    std::size_t selectionStart;
    std::size_t selectionLength;
    KeyVerdict verdict;
};

// Point and comma count as the same separator, and the count is taken on the field after the
// selection is removed. So ',' typed over the selected '.' of "30.00" (start 2, length 1) is
// accepted. '.' typed over "30" (start 0, length 2) leaves the existing point and yields
// SecondSeparator. A typed text of more than one character is Invalid. So are control characters
// other than backspace and digits outside ASCII.
TEST(KeyFilter, AcceptsDigitsSeparatorsAndBackspaceOnly) {
    constexpr auto accept = KeyVerdict::Accept;
    constexpr auto invalid = KeyVerdict::Invalid;
    constexpr auto twice = KeyVerdict::SecondSeparator;
    const KeyCase cases[] = {
        {"digit", u"7", u"100", 3, 0, accept},
        {"zero into an empty field", u"0", u"", 0, 0, accept},
        {"nine", u"9", u"1", 0, 0, accept},
        {"backspace", u"\b", u"12.5", 4, 0, accept},
        {"backspace over a selection", u"\b", u"12.5", 0, 4, accept},
        {"point into a field without separator", u".", u"100", 3, 0, accept},
        {"comma into a field without separator", u",", u"30", 1, 0, accept},
        {"letter", u"a", u"100", 3, 0, invalid},
        {"blank", u" ", u"100", 3, 0, invalid},
        {"minus", u"-", u"", 0, 0, invalid},
        {"exponent letter", u"E", u"1", 1, 0, invalid},
        {"Enter types a carriage return", u"\r", u"30.00", 5, 0, invalid},
        {"Escape", u"\x1b", u"30.00", 5, 0, invalid},
        {"Ctrl+C", u"\x03", u"30.00", 0, 5, invalid},
        {"Ctrl+V", u"\x16", u"", 0, 0, invalid},
        {"character beyond ASCII", u"\u00b5", u"", 0, 0, invalid},
        {"Arabic-Indic digit", u"\u0663", u"", 0, 0, invalid},
        {"two characters in one keystroke", u"12", u"", 0, 0, invalid},
        {"second point", u".", u"30.00", 5, 0, twice},
        {"comma after a point", u",", u"30.00", 0, 0, twice},
        {"point after a comma", u".", u"12,5", 4, 0, twice},
        {"separator replacing the selected separator", u",", u"30.00", 2, 1, accept},
        {"separator replacing a selection that holds it", u".", u"30.00", 1, 3, accept},
        {"separator replacing digits while another stays", u".", u"30.00", 0, 2, twice},
        {"digit replacing the separator", u"5", u"30.00", 2, 1, accept},
    };
    // All rows share one expectation, so the trace names the row that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filterKey(c.typed, c.field, c.selectionStart, c.selectionLength), c.verdict);
    }
}

// The typed text is quoted as it is, so a carriage return appears raw in the message. The
// SecondSeparator wording differs from the Invalid wording.
TEST(KeyFilter, MessagesNameTheKey) {
    EXPECT_EQ(refusalMessage(KeyVerdict::Invalid, u"a"), u"Invalid key: a");
    EXPECT_EQ(refusalMessage(KeyVerdict::Invalid, u"\r"), u"Invalid key: \r");
    EXPECT_EQ(refusalMessage(KeyVerdict::SecondSeparator, u","), u"Invalide Key: twice ,");
}

} // namespace
