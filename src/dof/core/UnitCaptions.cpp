/*
 * Picks the window's five unit captions from the language's own texts, using the foot row for
 * every unit except Metres.
 */
#include "dof/core/UnitCaptions.h"

#include "lang/core/OwnTexts.h"

namespace kestrova::dof {

UnitCaptions unitCaptions(lang::Language language, units::Unit unit) {
    const lang::OwnTexts& own = language.own();
    const lang::UnitCaptionTexts& texts =
        unit == units::Unit::Metres ? own.metreCaptions : own.footCaptions;
    // Entries 0 to 4 fill the fields in their declared order.
    return {texts[0], texts[1], texts[2], texts[3], texts[4]};
}

} // namespace kestrova::dof
