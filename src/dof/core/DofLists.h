#pragma once
// The two stepped lists of the depth-of-field window: f-numbers and sensor formats. The
// computation reads the values back from these texts, so every character matters (the
// trailing blanks of "10 " included).

#include "numeric/Real.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrova::dof {

inline constexpr int kFNumberFirst = 1;
inline constexpr int kFNumberLast = 40;
inline constexpr int kSensorFormatFirst = 1;
inline constexpr int kSensorFormatLast = 56;

// The f-number text at a position from 1 to 40; none outside.
std::optional<std::string_view> fNumberText(int position);

// The sensor-format text at a position from 1 to 56; none outside (position 0 included).
std::optional<std::string> sensorFormatText(int position);

// A sensor format that the list names instead of showing its plain number of micrometres.
struct NamedSensorFormat {
    int position;
    std::string_view text; // UTF-8; "µ" is the micro sign
    Real cocMillimetres;   // the circle of confusion the computation uses
};
std::span<const NamedSensorFormat> namedSensorFormats();

} // namespace kestrova::dof
