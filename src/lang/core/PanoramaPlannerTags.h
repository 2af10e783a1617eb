#pragma once
// The tags of the panorama planner's texts in the text table (lang/core/TextTable.cpp), 500 to
// 599: the captions of its form that its report and kestrova-calc read, the advice, the
// messages for refused inputs, the Save dialogue's texts and the columns of its files.
// Composed texts hold %1, %2 ... where their values go.

namespace kestrova::lang {

inline constexpr int kPanoramaShutter = 501;
inline constexpr int kPanoramaEvStep = 503;
inline constexpr int kPanoramaPictures = 504;
inline constexpr int kPanoramaRaster = 505;
inline constexpr int kPanoramaPositions = 506;
inline constexpr int kPanoramaInterval = 507;
inline constexpr int kPanoramaMove = 508;
inline constexpr int kPanoramaAperture = 509;
inline constexpr int kPanoramaIso = 510;
inline constexpr int kPanoramaExposures = 511;
inline constexpr int kPanoramaPerPosition = 514;
inline constexpr int kPanoramaTotal = 515;
inline constexpr int kPanoramaFrames = 516;
inline constexpr int kPanoramaBackOnScale = 517;
inline constexpr int kPanoramaBulb = 521;
// The window's title, which follows the language.
inline constexpr int kPanoramaWindowTitle = 502;
inline constexpr int kPanoramaOnTheScale = 530;
inline constexpr int kPanoramaShortenBy = 531;
inline constexpr int kPanoramaOpenAperture = 532;
inline constexpr int kPanoramaApertureRunsOut = 533;
inline constexpr int kPanoramaRaiseIso = 534;
inline constexpr int kPanoramaPositionsOutOfRange = 540;
inline constexpr int kPanoramaIntervalOutOfRange = 541;
inline constexpr int kPanoramaMoveOutOfRange = 542;
inline constexpr int kPanoramaIsoOutOfRange = 543;
inline constexpr int kPanoramaLongerThanADay = 544;
inline constexpr int kPanoramaShutterNotOnScale = 545;
inline constexpr int kPanoramaEvStepNotInRaster = 546;
inline constexpr int kPanoramaPicturesNotACount = 547;
inline constexpr int kPanoramaApertureNotOnScale = 548;
inline constexpr int kPanoramaCopied = 568;
inline constexpr int kPanoramaPlanTitle = 570;
inline constexpr int kPanoramaPictureColumn = 572;
inline constexpr int kPanoramaExposureColumn = 573;
inline constexpr int kPanoramaSecondsColumn = 574;

} // namespace kestrova::lang
