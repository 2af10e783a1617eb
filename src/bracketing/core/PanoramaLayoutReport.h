#pragma once
// The panorama layout in words and files: the text for people (kestrova-calc layout, the
// planner's Copy), the JSON for scripts, and the messages for inputs no layout can be made
// from, in the language given. The texts come from the text table (lang/core/PanoramaLayoutTags.h).

#include "bracketing/core/PanoramaLayout.h"
#include "bracketing/core/PanoramaPlan.h"
#include "lang/core/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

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

// An angle as the layout's texts write it, two decimals and the degree sign ("10,20°"), and a
// share of a frame as a percentage with one decimal ("32,2 %"); the separator given.
std::string layoutAngleText(double degrees, char decimalSeparator);
std::string layoutShareText(double share, char decimalSeparator);

// The layout as one JSON object: "projection" (projectionName), "h_fov", "v_fov" (degrees), "rows"
// [{"pitch", "frames", "yaw_step", "overlap"}], "zenith", "nadir", "positions", "shots" [{"yaw",
// "pitch"}]; numbers with '.' that read back as the same double. Every line after the first starts
// with `indent`, so that the object can stand inside another; no line end after the closing brace.
std::string layoutJson(const PanoramaLayout& layout, const std::string& indent = "");

// The plan's JSON (planJson) with the layout its positions come from under "layout" and every
// frame in shooting order under "shots" (ShotList.h's shotsJson): the one document kestrova-calc
// panorama writes with the layout options and the planner saves.
std::string planJsonWithLayout(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                               lang::Language language, const PanoramaLayout& layout);

// The plan's CSV (planCsv) with the layout below it (layoutCsv), then a blank line and the shot
// list (ShotList.h's shotsCsv), fields separated alike: the CSV kestrova-calc panorama writes with
// the layout options and the planner saves.
std::string planCsvWithLayout(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                              lang::Language language, const PanoramaLayout& layout,
                              char decimalSeparator);

// The layout for a spreadsheet, to follow the plan's CSV: a blank line, the rows (pitch,
// frames, yaw step, overlap in per cent), a blank line and every shot in shooting order (number,
// yaw, pitch); fields separated as planCsv separates them for this decimal separator.
std::string layoutCsv(const PanoramaLayout& layout, lang::Language language, char decimalSeparator);

} // namespace kestrova::bracketing
