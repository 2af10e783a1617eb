#pragma once
// The panorama layout in words and files: the text for people (kestrova-calc layout, the
// planner's Copy), the JSON for scripts, and the messages for inputs no layout can be made
// from, in the language given. The texts come from the text table (lang/core/LayoutTexts.h).

#include "bracketing/core/PanoramaLayout.h"
#include "lang/core/Language.h"

#include <string>

namespace kestrova::bracketing {

// The message for a layout's problem; empty for a layout without one.
std::string layoutProblemMessage(const PanoramaLayout& layout, lang::Language language);

// Labelled lines: the angle of view, the rows as a small table (pitch, frames, yaw step,
// overlap), the zenith and nadir shots, the positions and every shot in shooting order; angles
// with two decimals and the separator given.
std::string layoutText(const PanoramaLayout& layout, lang::Language language,
                       char decimalSeparator);

// The layout as one JSON object: "h_fov", "v_fov" (degrees), "rows" [{"pitch", "frames",
// "yaw_step", "overlap"}], "zenith", "nadir", "positions", "shots" [{"yaw", "pitch"}]; numbers
// with '.' that read back as the same double. Every line after the first starts with `indent`,
// so that the object can stand inside another; no line end after the closing brace.
std::string layoutJson(const PanoramaLayout& layout, const std::string& indent = "");

} // namespace kestrova::bracketing
