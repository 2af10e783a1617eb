// The integer conversion the stored language offset is read with.

#include "lang/core/Language.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kestrova;

namespace {

struct IntegerCase {
    const char* text;
    std::optional<int> value;
};

class ParseInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseInteger, FollowsTheRuntimeConversion) {
    const IntegerCase& c = GetParam();
    if (c.value) {
        EXPECT_EQ(lang::parseInteger(c.text), *c.value);
    } else {
        EXPECT_THROW(lang::parseInteger(c.text), ConversionError);
    }
}

// Surrounding blanks and a single leading sign are accepted. 2147483648 is one past int's maximum
// and must throw. An empty text, a doubled sign, a trailing letter and an inner blank must throw
// as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseInteger,
    ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"1000", 1000}, IntegerCase{" 12 ", 12},
                      IntegerCase{"+5", 5}, IntegerCase{"-7", -7},
                      IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"2147483648", std::nullopt}, IntegerCase{"", std::nullopt},
                      IntegerCase{"+-1", std::nullopt}, IntegerCase{"12a", std::nullopt},
                      IntegerCase{"1 000", std::nullopt}));

} // namespace
