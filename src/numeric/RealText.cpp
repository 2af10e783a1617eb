#include "numeric/Real.h"

#include <cstdlib>
#include <string>

namespace kestrova {

#if defined(KESTROVA_PORTABLE_EXTENDED) || !(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)

std::to_chars_result realToChars(char* first, char* last, Real value, std::chars_format format,
                                 int precision) {
    return to_chars(first, last, value, format, precision);
}

std::from_chars_result realFromChars(const char* first, const char* last, Real& value) {
    return from_chars(first, last, value);
}

#else

std::to_chars_result realToChars(char* first, char* last, Real value, std::chars_format format,
                                 int precision) {
    return std::to_chars(first, last, value, format, precision);
}

// Extended's reading, narrowed without loss: the same rules as the portable type, whatever
// std::from_chars does with values out of range.
std::from_chars_result realFromChars(const char* first, const char* last, Real& value) {
    Extended read;
    const std::from_chars_result result = from_chars(first, last, read);
    if (result.ptr != first)
        value = toLongDouble(read);
    return result;
}

#endif

Real realFromText(std::string_view text) {
    Real value = 0;
    const std::from_chars_result result =
        realFromChars(text.data(), text.data() + text.size(), value);
    if (result.ptr != text.data() + text.size() || result.ec != std::errc{})
        std::abort(); // a constant of the program's own that is no number
    return value;
}

} // namespace kestrova
