#pragma once
// Names in the order a camera numbers its files, which is the order of a panorama's frames:
// IMG_9.jpg before IMG_10.jpg, where a plain comparison of the bytes puts IMG_10 first.

#include <string_view>

namespace kestrova::platform {

// Runs of digits compared as the numbers they write, everything else byte by byte. Of two names
// that differ only in leading zeros ("IMG_07", "IMG_007") the one whose first differing run is
// shorter comes first, so that no two different names tie.
bool naturalLess(std::string_view a, std::string_view b);

} // namespace kestrova::platform
