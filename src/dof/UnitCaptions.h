#pragma once
// The unit captions of the depth-of-field window, set by the unit choice. They are constants
// of the window, not entries of the text table: the table knows only the metre captions.

#include "dof/DepthOfField.h"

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

// German for language offset 0, English for any other offset.
const UnitCaptions& unitCaptions(int languageOffset, Unit unit);

} // namespace kestrova::dof
