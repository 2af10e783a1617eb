#pragma once
// The user-interface texts in both languages. A component's Tag plus the language offset
// (0 German, 1000 English) is the ID of its text.

#include <span>
#include <string_view>

namespace kestrova::lang {

struct TextEntry {
    int id;
    std::string_view text; // UTF-8
};

// The text with this ID; an ID the table does not hold reads as the empty text.
std::string_view textForId(int id);

// Every entry, ordered by ID.
std::span<const TextEntry> allTexts();

// The text with this ID in entries ordered by ID (a language's own column); empty when absent.
std::string_view textIn(std::span<const TextEntry> entries, int id);

} // namespace kestrova::lang
