#pragma once
// The two boxes the program shows: the simple message box and the error box.

#include <QString>

class QWidget;

namespace kestrova::platform {

// Modal box with the text, an OK button and the application's title as caption.
void ShowMessage(const QString& text);

// The error box: the message with a full stop appended, an error icon, the application's
// title and an OK button. It stands over owner (by default the active window), which has the
// keys again once the box is answered.
void showErrorBox(const QString& message, QWidget* owner = nullptr);

} // namespace kestrova::platform
