#include "lang/core/OwnTexts.h"

#include <algorithm>

namespace kestrova::lang {

namespace {
constexpr std::array kShipped{
    OwnTexts{
        .offset = kGerman,
        .code = "de",
        .metreCaptions = kGermanMetreCaptions,
        .footCaptions = kGermanFootCaptions,
        .overrunWarning = kOverrunWarningGerman,
    },
    OwnTexts{
        .offset = kEnglish,
        .code = "en",
        .metreCaptions = kEnglishMetreCaptions,
        .footCaptions = kEnglishFootCaptions,
        .overrunWarning = kOverrunWarningEnglish,
    },
};
} // namespace

std::span<const OwnTexts> shippedLanguages() {
    return kShipped;
}

const OwnTexts& ownTextsOf(int offset) {
    const auto found = std::ranges::find(kShipped, offset, &OwnTexts::offset);
    // A stored offset that no language has (500, say) shows the English texts wherever a text
    // is the program's own, as it always has.
    return found != kShipped.end() ? *found : kShipped[1];
}

const OwnTexts* languageWithCode(std::string_view code) {
    const auto found = std::ranges::find(kShipped, code, &OwnTexts::code);
    return found != kShipped.end() ? &*found : nullptr;
}

const OwnTexts& Language::own() const {
    return row != nullptr ? *row : ownTextsOf(offset);
}

} // namespace kestrova::lang
