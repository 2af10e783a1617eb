#pragma once
// The interface language as the program keeps it: the offset of its texts in the text table,
// and the row of the program's own texts that goes with it (lang/core/OwnTexts.h).

#include <string_view>

namespace kestrova::lang {

struct OwnTexts;

// The offsets of the shipped languages; stored settings files hold these numbers.
inline constexpr int kGerman = 0;
inline constexpr int kEnglish = 1000;

// Any integer may be stored as the offset. The text table looks up Tag + offset and finds
// nothing for an offset that no language has; the own texts of such an offset are English's
// (the one rule for it is in ownTextsOf, OwnTexts.cpp).
struct Language {
    int offset = kGerman;
    // The row of own texts for a language that is not shipped (one built from test data);
    // none for the shipped ones, whose row the offset picks.
    const OwnTexts* row = nullptr;

    // The program's own texts in this language.
    const OwnTexts& own() const;
    friend constexpr bool operator==(Language, Language) = default;
};

// The run-time library's integer conversion, as the stored offset is read: optional blanks, an
// optional sign and decimal digits within the 32-bit range. Throws ConversionError otherwise
// ("'abc' ist kein gültiger Integer-Wert").
int parseInteger(std::string_view text);

} // namespace kestrova::lang
