/*
 * Picks one of four fixed caption sets for the depth-of-field window by language offset and unit;
 * the sets are namespace-scope constants, so the returned reference never dangles.
 */
#include "dof/UnitCaptions.h"

namespace kestrova::dof {

namespace {
constexpr UnitCaptions kGermanMetres{"Distanz [m]", "Sch\u00e4rfeebene [m]", "Fernpunkt [m]",
                                     "Nahpunkt [m]", "Total [m]"};
constexpr UnitCaptions kGermanFeet{"Distanz [ft]", "Sch\u00e4rfeebene [ft]", "Fernpunkt [ft]",
                                   "Nahpunkt [ft]", "Total [ft]"};
constexpr UnitCaptions kEnglishMetres{"Distance [m]", "Focus Plain [m]", "Far Point [m]",
                                      "Near Point [m]", "Total [m]"};
constexpr UnitCaptions kEnglishFeet{"Distance [ft]", "Focus Plain [ft]", "Far Point [ft]",
                                    "Near Point [ft]", "Total [ft]"};
} // namespace

const UnitCaptions& unitCaptions(int languageOffset, Unit unit) {
    // Only offset 0 selects German; any other offset, negative ones included, gets English.
    if (languageOffset == 0)
        return unit == Unit::Meter ? kGermanMetres : kGermanFeet;
    // Any unit other than Meter gets the feet captions.
    return unit == Unit::Meter ? kEnglishMetres : kEnglishFeet;
}

} // namespace kestrova::dof
