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

// Every entry of the first four windows' table, ordered by ID.
std::span<const TextEntry> allTexts();

// The texts of the windows added since (tags 500 to 599), ordered by ID; textForId finds them
// too.
std::span<const TextEntry> addedTexts();

} // namespace kestrova::lang
