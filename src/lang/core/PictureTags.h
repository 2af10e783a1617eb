#pragma once
// The tags of the planners' pictures in the text table (lang/core/TextTable.cpp), 800 to 899:
// the texts every picture shares (its menu and the save dialog, 800 to 819); the scene
// planner's sharp zone and blur curve (820 to 849), the panorama layout on the sphere (850 to
// 869) and the session's time line (870 to 889) name their own below.

namespace kestrova::lang {

inline constexpr int kPictureCopy = 800;
inline constexpr int kPictureSave = 801;
inline constexpr int kPictureSaveTitle = 802;
inline constexpr int kPictureSvgFilter = 803;
inline constexpr int kPicturePngFilter = 804;

// --- the scene planner's sharp zone and blur curve (dof/core/ScenePicture.h) -----------------
// The names a screen reader announces: a solution's zone, a stack's shots.
inline constexpr int kPictureZoneTitle = 820;
inline constexpr int kPictureStackTitle = 821;
// The description, sentence by sentence: the zone (%1 near limit, %2 far limit, %3 f-number,
// %4 focus) or the stack (%1 shots, %2 f-number, %3 first near limit, %4 last far limit; one
// shot: %1 f-number, %2, %3 its limits), whether its shots touch or overlap (%1 per cent),
// whether the wanted limits are covered (%1, %2), the hyperfocal distance (%1), the circle of
// confusion and the diffraction blur in micrometres (%1, %2), and the distance reference.
inline constexpr int kPictureSharpFrom = 822;
inline constexpr int kPictureShots = 823;
inline constexpr int kPictureOneShot = 824;
inline constexpr int kPictureTouching = 825;
inline constexpr int kPictureOverlapping = 826;
inline constexpr int kPictureCovered = 827;
inline constexpr int kPictureNotCovered = 828;
inline constexpr int kPictureHyperfocal = 829;
inline constexpr int kPictureBlurFigures = 830;
inline constexpr int kPictureFromSensor = 831;
// The legend under the picture.
inline constexpr int kPictureLegendZone = 832;
inline constexpr int kPictureLegendShots = 833;
inline constexpr int kPictureLegendWanted = 834;
inline constexpr int kPictureLegendFocus = 835;
inline constexpr int kPictureLegendHyperfocal = 836; // %1: the distance
inline constexpr int kPictureLegendBlur = 837;
inline constexpr int kPictureLegendStackBlur = 838;
inline constexpr int kPictureLegendCoc = 839;         // %1: micrometres
inline constexpr int kPictureLegendDiffraction = 840; // %1: micrometres

} // namespace kestrova::lang
