/*
 * Shows modal boxes captioned with the application title over the active window, plain for
 * messages and with the critical icon for errors, whose text gets a closing full stop.
 */
#include "platform/MessageBoxes.h"

#include "platform/Application.h"

#include <QApplication>
#include <QMessageBox>

namespace kestrova::platform {

namespace {
void showBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}
} // namespace

void ShowMessage(const QString& text) {
    showBox(QMessageBox::NoIcon, text);
}

void showErrorBox(const QString& message) {
    showBox(QMessageBox::Critical, message + QLatin1Char('.'));
}

} // namespace kestrova::platform
