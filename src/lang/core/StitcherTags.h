#pragma once
// The tags of the texts from the plan to the picture in the text table (lang/core/TextTable.cpp):
// the shot list, the stitcher project and its merge script, as kestrova-calc shots and project
// and the panorama planner write them. Tags 700 to 799.

namespace kestrova::lang {

inline constexpr int kShotsTitle = 700;
inline constexpr int kShotsFrame = 701;
inline constexpr int kShotsPosition = 702;
inline constexpr int kShotsExposure = 703;
inline constexpr int kShotsEvFromBrightest = 704;
inline constexpr int kShotsNeedLayout = 710;

inline constexpr int kProjectImageCount = 720; // %1 given, %2 expected, %3 positions, %4 exposures
inline constexpr int kProjectNotAPlan = 721;   // %1 the plan's file
inline constexpr int kProjectNoAperture = 722; // %1 the plan's file
inline constexpr int kProjectPlanUnreadable = 723;  // %1 the plan's file
inline constexpr int kProjectImageUnreadable = 724; // %1 the image
inline constexpr int kProjectImageNoSize = 725;     // %1 the image
inline constexpr int kProjectNameUnfit = 726;       // %1 the name
inline constexpr int kProjectExists = 727;          // %1 the file
inline constexpr int kProjectWritten = 728;         // %1 the file

inline constexpr int kMergeToolMissing = 740; // %1 the tool, %2 its Debian package
inline constexpr int kMergePosition = 741;    // %1 the position, %2 how many
inline constexpr int kMergeStitching = 742;
inline constexpr int kMergeDone = 743;         // %1 the panorama's file
inline constexpr int kMergeImageMissing = 744; // %1 the image
inline constexpr int kMergeNotAligned = 745;   // %1 the position

// The panorama planner's "Project for the stitcher" (its button carries tag 750 in the form).
inline constexpr int kProjectImagesTitle = 751;
// The photographs' filter: a camera names its files in capitals, and the desktop's dialog
// (GTK's) matches a pattern's case.
inline constexpr int kProjectImagesFilter = 752;
inline constexpr int kProjectAllFilesFilter = 753;
inline constexpr int kProjectFolderTitle = 754;
inline constexpr int kProjectReplaceQuestion = 755; // %1 the folder, %2 the files already there
inline constexpr int kProjectWrittenTo = 756;       // %1 the folder, %2 the files

} // namespace kestrova::lang
