#pragma once
// The typing limits of an edit field as the window framework knows them: a maximum length and
// a digits-only flag restrict what the user types or pastes, never the text the program sets.
//
// Qt's maxLength also cuts the program's own texts (" infinity" in a field limited to seven
// typed characters would lose its end), so the limit is moved into a validator, which Qt
// consults for user edits only.

class QLineEdit;

namespace kestrova::platform {

// Takes over the field's maxLength from its window definition, and the dynamic property
// "NumbersOnly" (true: typing may add digits only). Typed or pasted text longer than the room
// left is cut to fit, as in a native edit field; an edit that would add a non-digit to a
// numbers-only field is refused. A text the program made too long may be edited but not grow.
// A field without either limit is left as it is.
void applyTypingLimits(QLineEdit* edit);

} // namespace kestrova::platform
