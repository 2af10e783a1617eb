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

// The tags of the texts added beyond the first four windows': the scene planner (400 to 499),
// the panorama planner (500 to 599, its camera layout 600 to 699) and kestrova-calc's messages
// (900 to 999).
inline constexpr int kFirstAddedTag = 400;
inline constexpr int kLastAddedTag = 999;

// The text with this ID in the first four windows' table; an ID the table does not hold reads
// as the empty text.
std::string_view textForId(int id);

// The text of a component's Tag in the language of offset, from the table its tag belongs to:
// tags 400 to 999 read the added texts, every other tag the first four windows'.
std::string_view textForTag(int tag, int offset);

// Every entry of the first four windows' table, ordered by ID.
std::span<const TextEntry> allTexts();

// The texts added since (tags 400 to 999), ordered by ID.
std::span<const TextEntry> addedTexts();

// The text with this ID in entries ordered by ID (a language's own column); empty when absent.
std::string_view textIn(std::span<const TextEntry> entries, int id);

} // namespace kestrova::lang
