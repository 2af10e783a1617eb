#pragma once
// Drop-down lists that say their value to a screen reader.
//
// Orca 43 speaks a combo box's value from the selected item of its list or else from its text.
// Qt 6.4 offers neither for a list that is not editable (the list's selection reaches the
// accessibility bus only from Qt 6.5), so Orca said a label and "combo box" and no value.
// After this call every such QComboBox built or first asked about later is a combo box whose
// text is its current entry; an editable one keeps Qt's own, whose line edit Orca reads.

namespace kestrova::platform {

// Installs the accessible interface once; later calls do nothing. Called by the application
// object before any window exists, and by every form that names its controls.
void makeChoicesSpeakTheirValue();

} // namespace kestrova::platform
