// The order of a camera's file names, which is the order of a panorama's frames.
#include "platform/core/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestrova::platform {
namespace {

// For each case, "before" must sort strictly ahead of "after".
struct Pair {
    const char* name;
    const char* before;
    const char* after;
};

TEST(NaturalOrder, NumbersCountAsNumbers) {
    const Pair cases[] = {
        {"one digit before two", "IMG_9.jpg", "IMG_10.jpg"},
        {"the counter running over four digits", "IMG_9999.JPG", "IMG_10000.JPG"},
        {"zero-padded as most cameras write them", "DSC_0099.NEF", "DSC_0100.NEF"},
        {"a folder number before the file's", "100CANON/IMG_2.jpg", "101CANON/IMG_1.jpg"},
        {"a second number after an equal first", "pano 2 - 9.tif", "pano 2 - 10.tif"},
        {"digits far beyond a 64-bit number", "x99999999999999999999999",
         "x100000000000000000000000"},
        {"the prefix before what goes on", "IMG_1", "IMG_1.jpg"},
        {"letters byte by byte", "IMG_1a.jpg", "IMG_1b.jpg"},
        {"a digit before a letter, as in ASCII", "IMG_1.jpg", "IMG_A.jpg"},
        {"equal numbers: fewer leading zeros first", "IMG_7.jpg", "IMG_007.jpg"},
        {"the first run written shorter decides", "a1b01", "a01b1"},
        {"nothing before something", "", "0"},
    };
    // Checking both directions shows the order is asymmetric and not just a tie.
    for (const Pair& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(naturalLess(c.before, c.after));
        EXPECT_FALSE(naturalLess(c.after, c.before));
    }
    // A name is never less than itself. std::sort needs this strict weak ordering.
    for (const char* name : {"", "IMG_0001.jpg", "a01b1"})
        EXPECT_FALSE(naturalLess(name, name)) << name;
}

TEST(NaturalOrder, SortsACardsFilesInShootingOrder) {
    std::vector<std::string> names = {"IMG_10.jpg", "IMG_2.jpg",  "IMG_1.jpg", "IMG_21.jpg",
                                      "IMG_9.jpg",  "IMG_11.jpg", "IMG_20.jpg"};
    // naturalLess is used directly as std::sort's comparison.
    std::sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_1.jpg", "IMG_2.jpg", "IMG_9.jpg", "IMG_10.jpg",
                                               "IMG_11.jpg", "IMG_20.jpg", "IMG_21.jpg"}));
}

} // namespace
} // namespace kestrova::platform
