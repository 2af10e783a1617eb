#pragma once
// The tags of the scene planner's own texts in the text table (lang/core/TextTable.cpp): why no
// plan can be made, and the parts of the results the planner writes itself; and the names of
// the planners' sensor formats. Its captions have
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
inline constexpr int kPlanNearNotBeyondFocalLength = 448; // %1: the focal length
inline constexpr int kPlanHyperfocalNotBeyondFocalLength = 449;
inline constexpr int kPlanTooManyShots = 450;
inline constexpr int kPlanInfinity = 451;
inline constexpr int kPlanNoFNumberBefore = 452;
inline constexpr int kPlanNoFNumberAfter = 453;
inline constexpr int kPlanDiffractionNone = 454;
inline constexpr int kPlanDiffractionVisible = 455;
inline constexpr int kPlanDiffractionLimit = 456;
inline constexpr int kPlanDiffractionEverywhere = 457;

// Close range: the formula the planner uses, the results it adds, the distance reference and
// the distances it refuses (the shortest possible distance stands between before and after).
inline constexpr int kPlanFormulaLine = 460;
inline constexpr int kPlanMagnification = 461;
inline constexpr int kPlanEffectiveFNumber = 462;
inline constexpr int kPlanStepColumn = 463;
inline constexpr int kPlanFromSensor = 464;
inline constexpr int kPlanFromLens = 465;
inline constexpr int kPlanNearTooCloseFromSensor = 466; // %1: four focal lengths
inline constexpr int kPlanOverlapOutOfRange = 467;
inline constexpr int kPlanDistancesFrom = 468;
inline constexpr int kPlanOverlap = 469;

// The names of the sensor formats (optics/core/SensorFormats.h).
inline constexpr int kSensorFullFrame = 480;
inline constexpr int kSensorApsH = 481;
inline constexpr int kSensorApsC15 = 482;
inline constexpr int kSensorApsC16 = 483;
inline constexpr int kSensorMicroFourThirds = 484;
inline constexpr int kSensorOneInch = 485;
inline constexpr int kSensorMedium44x33 = 486;
inline constexpr int kSensor6x45 = 487;
inline constexpr int kSensor6x6 = 488;
inline constexpr int kSensorCustom = 489;

} // namespace kestrova::lang
