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
// "NumbersOnly" (true: typing may add digits only). An edit that would break a limit is
// refused; one that shortens a text the program made too long is allowed. A field without
// either limit is left as it is.
void applyTypingLimits(QLineEdit* edit);

} // namespace kestrova::platform
