#pragma once
// The keystroke filter of the two typed fields (focal length and focus distance).
//
// It sees each character that a key types, control characters included (Enter types a
// carriage return, Ctrl+V the character 22), before the field does. Keys that type no
// character never reach it.

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrova::dof {

enum class KeyVerdict {
    Accept,
    Invalid,         // not a digit, separator or Backspace
    SecondSeparator, // would leave two decimal separators in the field
};

// typed: the characters of one keystroke (UTF-16, as the window framework delivers them).
// fieldText and the selection describe the field before the keystroke; the typed text
// replaces the selection. "," and "." count alike as decimal separators, and one that
// replaces a selected separator is allowed.
KeyVerdict filterKey(std::u16string_view typed, std::u16string_view fieldText,
                     std::size_t selectionStart, std::size_t selectionLength);

// The text of the message box that reports a refused keystroke.
std::u16string refusalMessage(KeyVerdict verdict, std::u16string_view typed);

} // namespace kestrova::dof
