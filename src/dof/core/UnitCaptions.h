#pragma once
// The unit captions of the depth-of-field window, set by the unit choice. Their texts are the
// program's own constants (lang/core/OwnTexts.h), not entries of the text table.

#include "dof/core/DepthOfField.h"

#include <array>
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

// German for language offset 0, English for any other offset (see lang::Language).
const UnitCaptions& unitCaptions(int languageOffset, Unit unit);

} // namespace kestrova::dof
