// The rows of the program's own texts: which row a language offset picks, and the codes the
// command line names them by.

#include "lang/core/OwnTexts.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace kestrova::lang;

namespace {

// Only kGerman picks the German row; every other offset falls back to the English row. This
// includes 500, negatives and 2000.
TEST(OwnTexts, AnOffsetPicksItsRowAndAnyOtherOffsetTheEnglishOne) {
    struct Case {
        const char* name;
        int offset;
        std::string_view code;
    };
    const Case cases[] = {
        {"German", kGerman, "de"},
        {"English", kEnglish, "en"},
        {"a stored 500, which no language has", 500, "en"},
        {"a negative offset", -1000, "en"},
        {"the third language's offset, not shipped", 2000, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Language{c.offset}.own().code, c.code);
    }
    EXPECT_EQ(Language{}.own().overrunWarning, kOverrunWarningGerman);
    EXPECT_EQ(Language{500}.own().overrunWarning, kOverrunWarningEnglish);
}

TEST(OwnTexts, ALanguageOfItsOwnRowKeepsItsRowAndOffset) {
    const OwnTexts row{.offset = 2000,
                       .code = "xx",
                       .metreCaptions = {},
                       .footCaptions = {},
                       .overrunWarning = "warning",
                       .column = {}};
    // A Language given its own row returns that row from own(). It compares unequal to a Language
    // with the same offset but no row, so equality depends on the row as well.
    const Language language{2000, &row};
    EXPECT_EQ(language.own().overrunWarning, "warning");
    EXPECT_NE(language, Language{2000});
}

TEST(OwnTexts, ShippedLanguagesHaveDistinctOffsetsAndCodes) {
    const auto languages = shippedLanguages();
    ASSERT_EQ(languages.size(), 2u);
    for (const OwnTexts& language : languages) {
        // Each shipped row is found both by its code and by its offset as the very same object,
        // compared by address.
        EXPECT_EQ(languageWithCode(language.code), &language);
        EXPECT_EQ(&Language{language.offset}.own(), &language);
    }
    // An unknown code or an empty code gives nullptr rather than a fallback row.
    EXPECT_EQ(languageWithCode("fr"), nullptr);
    EXPECT_EQ(languageWithCode(""), nullptr);
}

} // namespace
