#pragma once
// The scene planner's messages: why no plan can be made, in both languages. UTF-8. Its
// captions are in the text table (tags 400 to 499).

#include <string_view>

namespace kestrova::lang {

struct PlannerText {
    std::string_view german;
    std::string_view english;
};

inline constexpr PlannerText kPlanFocalLengthNoNumber{"Die Brennweite ist keine Zahl.",
                                                      "The focal length is no number."};
inline constexpr PlannerText kPlanCocNoNumber{
    "Der Zerstreukreis ist kein Sensorformat der Liste und keine Zahl.",
    "The circle of confusion is neither a sensor format of the list nor a number."};
inline constexpr PlannerText kPlanNearNoNumber{"Die nahe Grenze ist keine Entfernung.",
                                               "The near limit is no distance."};
inline constexpr PlannerText kPlanFarNoNumber{"Die ferne Grenze ist keine Entfernung.",
                                              "The far limit is no distance."};
inline constexpr PlannerText kPlanFocalLengthNotAboveZero{
    "Die Brennweite muss gr\u00f6\u00dfer als 0 sein.", "The focal length must be above 0."};
inline constexpr PlannerText kPlanCocNotAboveZero{
    "Der Zerstreukreis muss gr\u00f6\u00dfer als 0 \u00b5m sein.",
    "The circle of confusion must be above 0 \u00b5m."};
inline constexpr PlannerText kPlanNearNotAboveZero{
    "Die nahe Grenze muss gr\u00f6\u00dfer als 0 sein.", "The near limit must be above 0."};
inline constexpr PlannerText kPlanFarNotBeyondNear{"Die ferne Grenze muss hinter der nahen liegen.",
                                                   "The far limit must lie beyond the near limit."};
inline constexpr PlannerText kPlanNearNotBeyondFocalLength{
    "Die nahe Grenze muss weiter entfernt sein als die Brennweite.",
    "The near limit must lie farther away than the focal length."};
inline constexpr PlannerText kPlanHyperfocalNotBeyondFocalLength{
    "Diese Grenzen ergeben keine hyperfokale Distanz jenseits der Brennweite.",
    "These limits give no hyperfocal distance beyond the focal length."};
inline constexpr PlannerText kPlanTooManyShots{
    "Der Stapel br\u00e4uchte mehr als 999 Aufnahmen: eine gr\u00f6\u00dfere Blendenzahl oder "
    "engere Grenzen w\u00e4hlen.",
    "The stack would need more than 999 shots: choose a larger f-number or closer limits."};

// The parts of the results that the planner writes itself.
inline constexpr PlannerText kPlanInfinity{"unendlich", "infinity"};
inline constexpr PlannerText kPlanNoFNumberBefore{"keine bis f/90 (n\u00f6tig: f/",
                                                  "none up to f/90 (needed: f/"};
inline constexpr PlannerText kPlanNoFNumberAfter{") \u2013 Fokusstapel", ") \u2013 focus stack"};
inline constexpr PlannerText kPlanDiffractionNone{"keine bei f/", "none at f/"};
inline constexpr PlannerText kPlanDiffractionVisible{"sichtbar bei f/", "visible at f/"};
inline constexpr PlannerText kPlanDiffractionLimit{"; gr\u00f6\u00dfte Blende ohne: f/",
                                                   "; largest f-number without: f/"};
inline constexpr PlannerText kPlanDiffractionEverywhere{"; bei jeder Blende der Liste",
                                                        "; at every f-number of the list"};

} // namespace kestrova::lang
