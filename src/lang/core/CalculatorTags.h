#pragma once
// The tags of the first four windows' texts that code reads itself, besides the walk that
// re-texts every tagged component: kestrova-calc labels its single cases with the windows'
// own captions, so that the command line and the windows say the same.

namespace kestrova::lang {

// --- bracketing window (BracketingCal.ui) ----------------------------------------------------
inline constexpr int kBracketingShutter = 138;  // "Verschlusszeit"
inline constexpr int kBracketingPictures = 139; // "Anz. Bilder/Position"
inline constexpr int kBracketingEvStep = 140;   // "EV Schrittweite"
inline constexpr int kBracketingSeries = 143;   // "Verschlusszeiten [1/s]"

// --- depth-of-field window (HyperfocalCalc_01.ui) --------------------------------------------
inline constexpr int kDofFocalLength = 255;         // "Brennweite [mm]"
inline constexpr int kDofFNumber = 256;             // "Blende"
inline constexpr int kDofCoc = 257;                 // "Zerstreukreis (CoC) [µm]"
inline constexpr int kDofHyperfocalFirstLine = 258; // "Hyperfokale", then the unit caption
inline constexpr int kDofFocusFirstLine = 260;      // "Eingestellte", then the unit caption
inline constexpr int kDofNearShare = 263;           // "Anteil in [%]" under the near point
inline constexpr int kDofFarShare = 265;            // "Anteil in [%]" under the far point
inline constexpr int kDofTotalFirstLine = 268;      // "Schärfentiefe", then the unit caption

} // namespace kestrova::lang
