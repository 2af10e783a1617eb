#pragma once
// The tags of the panorama layout's texts in the text table (lang/core/TextTable.cpp): the
// camera positions from the lens, as kestrova-calc layout and the panorama planner write them,
// and why no layout can be made. Tags 600 to 699 (630 to 657 the planner's layout part).

namespace kestrova::lang {

inline constexpr int kLayoutTitle = 600;
inline constexpr int kLayoutAngleOfView = 601;
inline constexpr int kLayoutRows = 602;
inline constexpr int kLayoutPitch = 603;
inline constexpr int kLayoutFrames = 604;
inline constexpr int kLayoutYawStep = 605;
inline constexpr int kLayoutOverlap = 606;
inline constexpr int kLayoutZenith = 607;
inline constexpr int kLayoutNadir = 608;
inline constexpr int kLayoutYes = 609;
inline constexpr int kLayoutNo = 610;
inline constexpr int kLayoutPositions = 611;
inline constexpr int kLayoutShots = 612;
inline constexpr int kLayoutYaw = 613;

inline constexpr int kLayoutNoAngle = 620;
inline constexpr int kLayoutOverlapOutOfRange = 621;
inline constexpr int kLayoutYawOutOfRange = 622;
inline constexpr int kLayoutPitchOutOfRange = 623;
inline constexpr int kLayoutNoRotatorCount = 624;
inline constexpr int kLayoutTooManyPositions = 625;

// The planner's layout part (bracketing/ui/PanoramaPlanner): its captions and choices, the
// rows table's row names, whether the plan uses the layout, and the inputs it cannot read.
inline constexpr int kLayoutFocalLength = 630;
inline constexpr int kLayoutSensor = 631;
inline constexpr int kLayoutCustomSensor = 632;
inline constexpr int kLayoutOrientation = 633;
inline constexpr int kLayoutLandscape = 634;
inline constexpr int kLayoutPortrait = 635;
inline constexpr int kLayoutProjection = 636;
inline constexpr int kLayoutRectilinear = 637;
inline constexpr int kLayoutEquisolid = 638;
inline constexpr int kLayoutEquidistant = 639;
inline constexpr int kLayoutOverlapInput = 640;
inline constexpr int kLayoutYawSweep = 641;
inline constexpr int kLayoutPitchFrom = 642;
inline constexpr int kLayoutPitchTo = 643;
inline constexpr int kLayoutRounding = 644;
inline constexpr int kLayoutRoundNone = 645;
inline constexpr int kLayoutRoundEven = 646;
inline constexpr int kLayoutRoundRotator = 647;
inline constexpr int kLayoutRotatorCounts = 648;
inline constexpr int kLayoutUseLayout = 649;
inline constexpr int kLayoutTotalPositions = 650;
inline constexpr int kLayoutRowNumber = 651;
inline constexpr int kLayoutInUse = 652;
inline constexpr int kLayoutNotInUse = 653;
inline constexpr int kLayoutNoSensor = 654;
inline constexpr int kLayoutNoRotatorCounts = 655;
inline constexpr int kLayoutZenithRow = 656;
inline constexpr int kLayoutNadirRow = 657;

} // namespace kestrova::lang
