#pragma once
// The panorama layout in words and files: the text for people (kestrova-calc layout, the
// planner's Copy), the JSON for scripts, and the messages for inputs no layout can be made
// from, in the language given. The texts come from the text table (lang/core/PanoramaLayoutTags.h).

#include "bracketing/core/PanoramaLayout.h"
#include "lang/core/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

// An angle with two decimals, the separator given and the degree sign ("51.43°").
std::string degreesText(double value, char decimalSeparator);

// Rows of cells as text for people: each column as wide as its widest cell and two blanks
// apart, indented by two.
std::string textTable(const std::vector<std::vector<std::string>>& rows);

// The message for a layout's problem; empty for a layout without one.
std::string layoutProblemMessage(const PanoramaLayout& layout, lang::Language language);

// Labelled lines: the angle of view, the rows as a small table (pitch, frames, yaw step,
// overlap), the zenith and nadir shots, the positions and every shot in shooting order; angles
// with two decimals and the separator given.
std::string layoutText(const PanoramaLayout& layout, lang::Language language,
                       char decimalSeparator);

// "rectilinear", "equisolid" or "equidistant", as kestrova-calc's --projection names them.
std::string_view projectionName(Projection projection);

// The layout as one JSON object: "projection" (projectionName), "h_fov", "v_fov" (degrees), "rows"
// [{"pitch", "frames", "yaw_step", "overlap"}], "zenith", "nadir", "positions", "shots" [{"yaw",
// "pitch"}]; numbers with '.' that read back as the same double. Every line after the first starts
// with `indent`, so that the object can stand inside another; no line end after the closing brace.
std::string layoutJson(const PanoramaLayout& layout, const std::string& indent = "");

} // namespace kestrova::bracketing
