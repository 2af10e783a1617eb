#pragma once
// Accessible names: what a screen reader announces for a control, in the current language.
//
// A field, an up-down control or the grid names the label(s) that stand beside it in its
// dynamic property "AccessibleLabel" (object names, separated by blanks, in reading order:
// "Label1 Label3" reads "Hyperfokale Distanz [m]"). Its accessible name is then the captions of
// those labels; a control without such labels is named by its tooltip. Group boxes, radio
// buttons and buttons carry their own captions and need nothing.

class QWidget;

namespace kestrova::lang {

// Names every control of the window from the texts it shows now, and keeps the names of
// labelled controls in step when a handler later changes a label's caption (the unit captions
// of the depth-of-field window). Called for every window after its texts are applied.
void nameControls(QWidget* form);

} // namespace kestrova::lang
