#pragma once
// The errors that end a running event handler. runHandler (platform/ui/Application.h), the
// entry of every handler whose code can throw, catches them and shows their message in the
// error box. The types live here; their texts, the framework's own German messages whatever
// the interface language, are built next to the other texts (lang/core/ErrorMessages.h).

#include <stdexcept>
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

// Its three messages live here rather than beside the other texts, because the number writers
// below the text table (NumberWriters.h) throw them too; lang/core/OwnTexts.h names them again.
inline constexpr std::string_view kFloatingDivisionByZero = "Gleitkommadivision durch Null";
inline constexpr std::string_view kFloatingInvalidOperation = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view kFloatingOverflow = "Gleitkommaüberlauf";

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

} // namespace kestrova
