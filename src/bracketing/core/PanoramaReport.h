#pragma once
// The panorama plan in words and files: the window's texts and advice, the text a user copies,
// the CSV and the JSON a user saves, and the messages for inputs the plan refuses, in the
// language given. The texts come from the text table (tags 500 to 599).

#include "bracketing/core/PanoramaPlan.h"
#include "lang/core/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

// "1/3" or "1/2", as the raster is named in texts and on the command line.
std::string_view rasterName(EvRaster raster);

// The message for a plan's problem; empty for a plan without one.
std::string problemMessage(const PanoramaPlan& plan, lang::Language language);

// What brings the series back on the scale: one line when it is already there, else the EV to
// shorten it by and, for the aperture and the ISO given, how. The f-numbers are the scale's,
// written with the decimal separator given, as every number of a result ("f/5,6 → f/4").
std::vector<std::string> adviceLines(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                                     lang::Language language, char decimalSeparator);

// A number for people: up to four decimals, no trailing zeros, the decimal separator given.
std::string peopleNumber(double value, char decimalSeparator);

// The plan as text for people (kestrova-calc's text output and the window's Copy): labelled
// lines in the language, numbers with the separator given.
std::string planText(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language, char decimalSeparator);

// The plan as JSON for scripts: "exposures", "exposures_s", "bulb_from", "per_position_s",
// "total_s", "frames", "stops_to_fit"; numbers with '.' that read back as the same double.
std::string planJson(const PanoramaPlan& plan);

// The plan as CSV for a spreadsheet of the user's locale: one line per picture, then the
// times, the frames and the EV to fit. With ',' as decimal separator the fields are separated
// by ';', else by ','. Texts with the inch sign are quoted, the sign doubled.
std::string planCsv(const PanoramaPlan& plan, lang::Language language, char decimalSeparator);

} // namespace kestrova::bracketing
