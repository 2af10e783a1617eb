#pragma once
// Where the core's texts meet Qt's: UTF-8 to QString and back, and the decimal separator of
// the user's number format, which every window passes to the core's number texts.

#include <QString>

#include <string>
#include <string_view>

namespace kestrova::platform {

QString fromUtf8(std::string_view text);
std::string toUtf8(const QString& text);

// The decimal separator of the user's number format (the system locale's). One that is not a
// single printable ASCII character falls back to '.', as kestrova-calc does.
char userDecimalSeparator();

} // namespace kestrova::platform
