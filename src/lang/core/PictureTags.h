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

} // namespace kestrova::lang
