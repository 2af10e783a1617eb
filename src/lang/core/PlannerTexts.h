#pragma once
// The tags of the scene planner's own texts in the text table (lang/core/TextTable.cpp): why no
// plan can be made, and the parts of the results the planner writes itself. Its captions have
// the tags of its form, 400 to 439.

namespace kestrova::lang {

inline constexpr int kPlanFocalLengthNoNumber = 440;
inline constexpr int kPlanCocNoNumber = 441;
inline constexpr int kPlanNearNoNumber = 442;
inline constexpr int kPlanFarNoNumber = 443;
inline constexpr int kPlanFocalLengthNotAboveZero = 444;
inline constexpr int kPlanCocNotAboveZero = 445;
inline constexpr int kPlanNearNotAboveZero = 446;
inline constexpr int kPlanFarNotBeyondNear = 447;
inline constexpr int kPlanNearNotBeyondFocalLength = 448;
inline constexpr int kPlanHyperfocalNotBeyondFocalLength = 449;
inline constexpr int kPlanTooManyShots = 450;
inline constexpr int kPlanInfinity = 451;
inline constexpr int kPlanNoFNumberBefore = 452;
inline constexpr int kPlanNoFNumberAfter = 453;
inline constexpr int kPlanDiffractionNone = 454;
inline constexpr int kPlanDiffractionVisible = 455;
inline constexpr int kPlanDiffractionLimit = 456;
inline constexpr int kPlanDiffractionEverywhere = 457;

} // namespace kestrova::lang
