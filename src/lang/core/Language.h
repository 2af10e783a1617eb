#pragma once
// The interface language as the program keeps it: the offset of its texts in the text table.

#include <string_view>

namespace kestrova::lang {

inline constexpr int kGerman = 0;
inline constexpr int kEnglish = 1000;

// Any integer may be stored as the offset. Offset 0 means German; every other offset reads as
// English wherever a text has only the two forms (the unit captions, the overrun warning); the
// text table looks up Tag + offset and finds nothing for an offset that is neither.
struct Language {
    int offset = kGerman;

    constexpr bool isGerman() const { return offset == kGerman; }
    friend constexpr bool operator==(Language, Language) = default;
};

// The run-time library's integer conversion, as the stored offset is read: optional blanks, an
// optional sign and decimal digits within the 32-bit range. Throws ConversionError otherwise
// ("'abc' ist kein gültiger Integer-Wert").
int parseInteger(std::string_view text);

} // namespace kestrova::lang
