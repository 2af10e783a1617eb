#pragma once
// The errors that end a running event handler. The application's one dispatch point
// (KestrovaApplication::notify) catches them and shows their message in the error box.
// The texts are the framework's own German messages, whatever the interface language.

#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrova {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is no number.
class ConversionError : public Error {
public:
    using Error::Error;
};

// Division by zero, an invalid operation or an overflow in the arithmetic.
class FloatingPointError : public Error {
public:
    using Error::Error;
};

// A file that cannot be written.
class WriteError : public Error {
public:
    using Error::Error;
};

// A picture that cannot be decoded.
class PictureError : public Error {
public:
    using Error::Error;
};

// Built by appending: GCC 12 at -O3 takes "'" + std::string(...) for an overlapping copy
// (-Wrestrict), which the warnings-as-errors build refuses.
inline std::string quotedMessage(std::string_view before, std::string_view text,
                                 std::string_view after) {
    std::string message(before);
    message.append(text).append(after);
    return message;
}
inline std::string integerConversionMessage(std::string_view text) {
    return quotedMessage("'", text, "' ist kein gültiger Integer-Wert");
}
inline std::string floatConversionMessage(std::string_view text) {
    return quotedMessage("'", text, "' ist kein gültiger Gleitkommawert");
}
inline std::string writeErrorMessage(std::string_view path) {
    return quotedMessage("In ", path, " kann nicht geschrieben werden");
}
inline constexpr std::string_view kDivisionByZeroMessage = "Gleitkommadivision durch Null";
inline constexpr std::string_view kInvalidOperationMessage = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view kOverflowMessage = "Gleitkommaüberlauf";
// An error that is none of the program's own, such as a library's: its text is the library's,
// often English and meaningless to a user, so the box shows one of these instead.
inline constexpr std::string_view kOutOfMemoryMessage = "Zu wenig Arbeitsspeicher";
inline constexpr std::string_view kUnexpectedErrorMessage = "Unerwarteter Fehler";

} // namespace kestrova
