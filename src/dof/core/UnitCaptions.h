#pragma once
// The unit captions of the depth-of-field window, set by the unit choice. Their texts are the
// program's own, from the language's row (lang/core/OwnTexts.h), not entries of the text table.

#include "lang/core/Language.h"
#include "units/core/Unit.h"

#include <string_view>

namespace kestrova::dof {

// In the order the unit click sets them: Label3, Label6, Label4, Label5, Label9.
struct UnitCaptions {
    std::string_view label3;
    std::string_view label6;
    std::string_view label4;
    std::string_view label5;
    std::string_view label9;
};

// The metre captions for Metres, the foot captions otherwise.
UnitCaptions unitCaptions(lang::Language language, units::Unit unit);

} // namespace kestrova::dof
