#pragma once
// The sensor formats the planners offer: one table, each with its frame in millimetres and the
// circle of confusion photographers use for it. The depth-of-field window keeps its own,
// inherited list (dof/core/DofLists.h); this table is the planners'.
//
//   "aps-c-1.5" ──findSensorFormat──> SensorFormat{23.6 x 15.6 mm, 19 um}
//   "30x20"     ──readSensor────────> a custom frame, its circle the diagonal / 1500

#include <optional>
#include <span>
#include <string_view>

namespace kestrova::optics {

struct SensorFormat {
    std::string_view key; // what --sensor takes; ASCII, lower case
    int nameTag;          // its name for people, a tagged text in both languages
    double widthMillimetres;
    double heightMillimetres;
    double cocMicrometres;
};

// Full frame first (the planners' first value), then by size from APS-H down to 1", then the
// medium formats.
std::span<const SensorFormat> sensorFormats();

// A format of the table by its key, in any case; none for any other text.
std::optional<SensorFormat> findSensorFormat(std::string_view key);

// A frame the user names: a key of the table, or width x height in millimetres ("30x20",
// "30 x 20", "30×20", ',' or '.'), whose circle of confusion is the diagonal divided by 1500,
// the rule the table's figures follow. None for anything else, and for a side that is not a
// positive number.
struct Sensor {
    double widthMillimetres;
    double heightMillimetres;
    double cocMicrometres;
    std::optional<SensorFormat> format; // none for a custom frame
};
std::optional<Sensor> readSensor(std::string_view text);

// The circle of confusion of a custom frame: its diagonal / 1500, in micrometres.
double customCocMicrometres(double widthMillimetres, double heightMillimetres);

} // namespace kestrova::optics
