#include "dof/core/UnitCaptions.h"

#include "lang/core/Language.h"
#include "lang/core/OwnTexts.h"

namespace kestrova::dof {

namespace {
constexpr UnitCaptions captions(const lang::UnitCaptionTexts& texts) {
    return {texts[0], texts[1], texts[2], texts[3], texts[4]};
}
constexpr UnitCaptions kGermanMetres = captions(lang::kGermanMetreCaptions);
constexpr UnitCaptions kGermanFeet = captions(lang::kGermanFootCaptions);
constexpr UnitCaptions kEnglishMetres = captions(lang::kEnglishMetreCaptions);
constexpr UnitCaptions kEnglishFeet = captions(lang::kEnglishFootCaptions);
} // namespace

const UnitCaptions& unitCaptions(int languageOffset, Unit unit) {
    if (lang::Language{languageOffset}.isGerman())
        return unit == Unit::Meter ? kGermanMetres : kGermanFeet;
    return unit == Unit::Meter ? kEnglishMetres : kEnglishFeet;
}

} // namespace kestrova::dof
