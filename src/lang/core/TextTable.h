#pragma once
// The user-interface texts in both languages. A component's Tag plus the language offset
// (0 German, 1000 English) is the ID of its text.

#include "lang/core/Language.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace kestrova::lang {

struct TextEntry {
    int id;
    std::string_view text; // UTF-8
};

// The tags of the texts added beyond the first four windows': the scene planner (400 to 499,
// lang/core/ScenePlannerTags.h), the panorama planner (500 to 599,
// lang/core/PanoramaPlannerTags.h; its camera layout 600 to 699,
// lang/core/PanoramaLayoutTags.h; its shot list and stitcher project 700 to 799,
// lang/core/StitcherTags.h) and kestrova-calc's messages (900 to 999,
// lang/core/CommandLineTags.h).
inline constexpr int kFirstAddedTag = 400;
inline constexpr int kLastAddedTag = 999;

// The text with this ID in the first four windows' table; an ID the table does not hold reads
// as the empty text.
std::string_view textForId(int id);

// The one lookup of a tagged text, for the windows, the core and kestrova-calc alike: the text
// of Tag + the language's offset, from the language's own column when it brings one (a
// language built from data), else from the shipped table the tag belongs to (tags 400 to 999
// the added windows', every other tag the first four windows'). An ID that no table holds, or
// a sum beyond the integer range, reads as the empty text. The tags have names in
// lang/core/*Tags.h; code outside lang/ uses those names, never a number.
//
// A composed text holds %1 ... %9 where its values go (" f/%1"): each is replaced by the
// argument of that number; a %n without an argument, and every other '%', stays as written.
std::string tagged(int tag, Language language,
                   std::initializer_list<std::string_view> arguments = {});

// A window's caption as a line of text reads it: without the mnemonic marks that underline a
// letter on screen ("Scharf &ab" is "Scharf ab"); a doubled "&&" is one '&'.
std::string withoutMnemonic(std::string_view caption);

// Every entry of the first four windows' table, ordered by ID.
std::span<const TextEntry> allTexts();

// The texts added since (tags 400 to 999), ordered by ID.
std::span<const TextEntry> addedTexts();

// The text with this ID in entries ordered by ID (a language's own column); empty when absent.
std::string_view textIn(std::span<const TextEntry> entries, int id);

} // namespace kestrova::lang
