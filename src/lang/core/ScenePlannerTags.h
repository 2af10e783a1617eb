#pragma once
// The tags of the scene planner's texts in the text table (lang/core/TextTable.cpp), 400 to
// 499: the captions of its form that code reads itself (the window's own controls, the copied
// text, kestrova-calc's labels), why no plan can be made, and the parts of the results the
// planner writes itself. Composed texts hold %1 where their number goes.

namespace kestrova::lang {

// --- captions of the form (ScenePlanner.ui) --------------------------------------------------
inline constexpr int kPlanFocalLength = 402;
inline constexpr int kPlanCoc = 403;
inline constexpr int kPlanNear = 404;
inline constexpr int kPlanFar = 405;
inline constexpr int kPlanFarInfinity = 406;
inline constexpr int kPlanFNumber = 413;
inline constexpr int kPlanFocus = 414;
inline constexpr int kPlanNearLimit = 415;
inline constexpr int kPlanFarLimit = 416;
inline constexpr int kPlanTotal = 417;
inline constexpr int kPlanHyperfocal = 418;
inline constexpr int kPlanDiffraction = 419;
inline constexpr int kPlanStackFNumber = 421;
inline constexpr int kPlanShots = 423;
inline constexpr int kPlanShotNumberColumn = 424;
inline constexpr int kPlanShotFocusColumn = 425;
inline constexpr int kPlanShotNearColumn = 426;
inline constexpr int kPlanShotFarColumn = 427;
// The window's title, which follows the language.
inline constexpr int kPlanWindowTitle = 433;
// The button that saves the results and the stack (CSV or JSON, through the Save path).
inline constexpr int kPlanSave = 439;

// --- why no plan can be made -----------------------------------------------------------------
inline constexpr int kPlanFocalLengthNoNumber = 440;
inline constexpr int kPlanCocNoNumber = 441;
inline constexpr int kPlanNearNoNumber = 442;
inline constexpr int kPlanFarNoNumber = 443;
inline constexpr int kPlanFocalLengthNotAboveZero = 444;
inline constexpr int kPlanCocNotAboveZero = 445;
inline constexpr int kPlanNearNotAboveZero = 446;
inline constexpr int kPlanFarNotBeyondNear = 447;
inline constexpr int kPlanNearNotBeyondFocalLength = 448; // %1: the focal length
inline constexpr int kPlanTooManyShots = 450;
inline constexpr int kPlanNearTooCloseFromSensor = 466; // %1: four focal lengths
inline constexpr int kPlanOverlapOutOfRange = 467;

// --- parts of the results --------------------------------------------------------------------
inline constexpr int kPlanInfinity = 451;
inline constexpr int kPlanNoFNumber = 452;          // %1: the f-number needed, to a tenth
inline constexpr int kPlanDiffractionNone = 454;    // %1: the f-number shown
inline constexpr int kPlanDiffractionVisible = 455; // %1: the f-number shown
inline constexpr int kPlanDiffractionLimit = 456;   // %1: the largest f-number without
inline constexpr int kPlanDiffractionEverywhere = 457;

// --- close range: the formula the planner uses, the results it adds and the distance
// reference --------------------------------------------------------------------------------
inline constexpr int kPlanFormulaLine = 460;
inline constexpr int kPlanMagnification = 461;
inline constexpr int kPlanEffectiveFNumber = 462;
inline constexpr int kPlanStepColumn = 463;
inline constexpr int kPlanFromSensor = 464;
inline constexpr int kPlanFromLens = 465;
inline constexpr int kPlanDistancesFrom = 468;
inline constexpr int kPlanOverlap = 469;

// --- the names of the planners' sensor formats (optics/core/SensorFormats.h) -----------------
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
