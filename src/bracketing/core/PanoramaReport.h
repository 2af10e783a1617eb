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

// The text with its '.' replaced by the decimal separator given.
std::string withSeparator(std::string text, char decimalSeparator);

// A field of a CSV line, quoted when it holds the field separator, a quote or a line break.
std::string csvField(std::string_view text, char fieldSeparator);

// A number for people: up to four decimals, no trailing zeros, the decimal separator given.
std::string peopleNumber(double value, char decimalSeparator);

// The plan as text for people (kestrova-calc's text output and the window's Copy): labelled
// lines in the language, numbers with the separator given.
std::string planText(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language, char decimalSeparator);

// The inputs as the members of the plan's "input" object, named after kestrova-calc's
// options ("ev_step" for --ev-step) with values it takes back: raster, shutter, ev_step,
// pictures, positions, interval, move, aperture and iso (null when not given).
std::string inputJson(const PanoramaInputs& inputs);

// The plan as JSON, for scripts and as the saved file, one document for both: "input" (above),
// "exposures" (the order of the series, from the selected, shortest picture), "exposures_s",
// "bulb_from", "per_position_s", "total_s", "frames", "stops_to_fit" and "advice" (its lines in
// the language); numbers with '.' that read back as the same double.
std::string planJson(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                     lang::Language language);

// The plan as CSV for a spreadsheet of the user's locale: the inputs as header rows (caption,
// value), an empty row, the pictures in the window's order (longest first) with their seconds,
// an empty row, then the times, the frames and the advice in rows of their own. Numbers carry
// the digits the window shows (four decimals at most). With ',' as decimal separator the fields
// are separated by ';', else by ','. Texts with the inch sign are quoted, the sign doubled.
std::string planCsv(const PanoramaInputs& inputs, const PanoramaPlan& plan, lang::Language language,
                    char decimalSeparator);

} // namespace kestrova::bracketing
