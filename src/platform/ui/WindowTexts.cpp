/*
 * Converts texts between UTF-8 and QString, and gives the system locale's decimal separator as one
 * char.
 */
#include "platform/ui/WindowTexts.h"

#include <QLocale>

namespace kestrova::platform {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

char userDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // A separator longer than one code unit, or outside printable ASCII, cannot be one char.
    if (point.size() == 1 && point.front().unicode() > u' ' && point.front().unicode() < 0x7f)
        return static_cast<char>(point.front().unicode());
    return '.';
}

} // namespace kestrova::platform
