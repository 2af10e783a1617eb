#include "platform/core/NaturalOrder.h"

#include <cstddef>

namespace kestrova::platform {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of digits that starts at `from`.
std::size_t runEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

// The run's digits without its leading zeros (a run of zeros keeps its last one).
std::string_view significant(std::string_view run) {
    std::size_t start = 0;
    while (start + 1 < run.size() && run[start] == '0')
        ++start;
    return run.substr(start);
}

} // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    // Which name's first run of equal value was written shorter: -1 a's, 1 b's, 0 none yet.
    int shorterRun = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t aEnd = runEnd(a, i);
            const std::size_t bEnd = runEnd(b, j);
            const std::string_view x = significant(a.substr(i, aEnd - i));
            const std::string_view y = significant(b.substr(j, bEnd - j));
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            if (shorterRun == 0 && aEnd - i != bEnd - j)
                shorterRun = aEnd - i < bEnd - j ? -1 : 1;
            i = aEnd;
            j = bEnd;
        } else {
            if (a[i] != b[j])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    if (i == a.size() && j == b.size())
        return shorterRun < 0;
    return i == a.size();
}

} // namespace kestrova::platform
