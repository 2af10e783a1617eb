#pragma once
// The keys of the planner windows. Their text fields are where a plan is typed, so there the
// editing keys (cut, copy, paste, select all, undo, redo) edit the text, although the program's
// menu gives Ctrl+X (end) and Ctrl+A (About) to every window; outside the fields, and in the
// first four windows everywhere, the menu's shortcuts keep their meaning. Escape goes back to
// the main menu, as the window's own button does.

#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

namespace kestrova::platform {

// Marks `window` as one whose fields take the editing keys first, and lets Escape run
// `backToMenu` (through runHandler).
void takePlannerKeys(QWidget& window, const std::function<void()>& backToMenu);

// True when the focused widget is a text field (a line edit, a spin box, an editable list) of a
// window marked above and `key` is one of the editing keys: the key then edits the field and no
// shortcut of the program sees it. Asked of the focus, not of the event's receiver: on a real
// display the override reaches the window (a QWindow) before the field.
bool focusedFieldTakesEditingKey(const QKeyEvent& key);

} // namespace kestrova::platform
