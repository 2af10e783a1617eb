#include "platform/ui/MessageBoxes.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QMessageBox>

namespace kestrova::platform {

namespace {
void showBox(QMessageBox::Icon icon, const QString& text, QWidget* owner = nullptr) {
    // Over the window the user is in; not over one that a handler has just hidden.
    if (!owner)
        owner = QApplication::activeWindow();
    if (owner && !owner->isVisible())
        owner = nullptr;
    QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, owner);
    box.exec();
    // The keys go back to that window, as a window manager does for its transient box; without
    // one, the focus would be nowhere.
    if (owner && owner->isVisible())
        owner->activateWindow();
}
} // namespace

void ShowMessage(const QString& text) {
    showBox(QMessageBox::NoIcon, text);
}

void showErrorBox(const QString& message, QWidget* owner) {
    showBox(QMessageBox::Critical, message + QLatin1Char('.'), owner);
}

} // namespace kestrova::platform
