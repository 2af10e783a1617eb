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
inline constexpr int kPictureSaved = 805; // %1: the file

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

// The camera positions on the sphere (bracketing/core/LayoutPicture.h): its name and the parts
// of its description.
inline constexpr int kLayoutPictureTitle = 850;
inline constexpr int kLayoutPicturePositions = 851; // %1 positions
inline constexpr int kLayoutPictureOnePosition = 852;
inline constexpr int kLayoutPictureInRows = 853;   // %1 rows, %2 the rows' list
inline constexpr int kLayoutPictureInOneRow = 854; // %1 the row
inline constexpr int kLayoutPictureRow = 855;      // %1 frames, %2 pitch
inline constexpr int kLayoutPictureZenithAndNadir = 856;
inline constexpr int kLayoutPictureZenith = 857;
inline constexpr int kLayoutPictureNadir = 858;
inline constexpr int kLayoutPictureOverlap = 859;     // %1 the least overlap
inline constexpr int kLayoutPictureReachAround = 860; // %1 lowest, %2 highest pitch
inline constexpr int kLayoutPictureReachSweep = 861;  // %1, %2 as above, %3 the sweep

// The session on a time line (bracketing/core/SessionPicture.h): its name, the parts of its
// description, the words drawn in it and the planner's start time.
inline constexpr int kSessionPictureTitle = 870;
inline constexpr int kSessionPicturePositions = 871;   // %1 positions, %2 exposures, %3 to %4
inline constexpr int kSessionPictureOnePosition = 872; // %1 exposures, %2 to %3
inline constexpr int kSessionPictureBulb = 873;        // %1 how many, %2 which
inline constexpr int kSessionPictureTimes = 874;       // %1 interval, %2 per position, %3 move
inline constexpr int kSessionPictureTotal = 875;       // %1 the whole session
inline constexpr int kSessionPictureEndSameDay = 876;  // %1 start, %2 end
inline constexpr int kSessionPictureEndNextDay = 877;  // %1 start, %2 end
inline constexpr int kSessionPictureEndLater = 878;    // %1 start, %2 end, %3 days
inline constexpr int kSessionPictureMore = 879;        // %1 positions not drawn
inline constexpr int kSessionPictureTotalLabel = 880;  // %1 the whole session
inline constexpr int kSessionPictureStartLabel = 881;  // %1 the clock time
inline constexpr int kSessionPictureEndLabel = 882;    // %1 the clock time
inline constexpr int kSessionPictureOneDayLater = 883;
inline constexpr int kSessionPictureDaysLater = 884; // %1 days
inline constexpr int kSessionPictureExposure = 885;
inline constexpr int kSessionPictureInterval = 886;
inline constexpr int kSessionPictureMove = 887;
inline constexpr int kSessionStartAt = 888;

} // namespace kestrova::lang
