#pragma once
// The tags of the panorama layout's texts in the text table (lang/core/TextTable.cpp): the
// camera positions from the lens, as kestrova-calc layout and the panorama planner write them,
// and why no layout can be made. Tags 600 to 699.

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

} // namespace kestrova::lang
