#pragma once
// Every frame of a planned panorama in shooting order: the camera positions of the layout, and
// at each position the bracketing series from the shortest picture to the longest. What a
// photographer ticks off at the head, and what a stitcher project assigns the photographs to.

#include "bracketing/core/PanoramaLayout.h"
#include "bracketing/core/PanoramaPlan.h"
#include "lang/core/Language.h"

#include <string>
#include <vector>

namespace kestrova::bracketing {

struct Shot {
    int frame;    // from 1, in shooting order: the camera's numbering
    int position; // from 1, the layout's shooting order
    double yaw;
    double pitch;
    std::string exposureText; // as the plan writes it: 1/125", 60"
    double seconds;
    // How many EV darker than the brightest (longest) picture of its position: 0 for the
    // longest; the series' own steps (2 EV apart: 4, 2, 0), not the scale's rounded seconds.
    double evBelowBrightest;
    bool bulb;
};

// The plan's EV between neighbouring pictures: the EV step's scale entries times the raster.
double evStep(const PanoramaInputs& inputs);

// Positions × exposures, position by position; empty when the plan or the layout has a problem.
std::vector<Shot> shotList(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                           const PanoramaLayout& layout);

// The list for people: a labelled table (frame, position, yaw, pitch, exposure, seconds, EV,
// bulb), angles with two decimals, the separator given.
std::string shotsText(const std::vector<Shot>& shots, lang::Language language,
                      char decimalSeparator);

// For a spreadsheet of the user's locale, as the plan's CSV: ';' between fields where the
// decimal separator is ',', else ','; a header line, then one line per frame.
std::string shotsCsv(const std::vector<Shot>& shots, lang::Language language,
                     char decimalSeparator);

// For scripts: an array of {"frame", "position", "yaw", "pitch", "exposure", "seconds",
// "ev_below_brightest", "bulb"}, one frame per line, every line after the first indented by
// `indent`; no line end after the closing bracket.
std::string shotsJson(const std::vector<Shot>& shots, const std::string& indent = "");

} // namespace kestrova::bracketing
