#include "optics/core/SensorFormats.h"

#include "lang/core/ScenePlannerTags.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace kestrova::optics {

namespace {

// APS-H has no one size: 27.9 x 18.6 mm is the 1.3x crop of 36 x 24 (its 22 um follow from the
// diagonal as the others' do). 6 x 4.5 and 6 x 6 are the frames roll film really exposes,
// 56 x 41.5 and 56 x 56 mm.
constexpr std::array kFormats = std::to_array<SensorFormat>({
    {"full-frame", lang::kSensorFullFrame, 36, 24, 29},
    {"aps-h", lang::kSensorApsH, 27.9, 18.6, 22},
    {"aps-c-1.5", lang::kSensorApsC15, 23.6, 15.6, 19},
    {"aps-c-1.6", lang::kSensorApsC16, 22.3, 14.9, 18},
    {"mft", lang::kSensorMicroFourThirds, 17.3, 13, 15},
    {"1-inch", lang::kSensorOneInch, 13.2, 8.8, 11},
    {"44x33", lang::kSensorMedium44x33, 44, 33, 37},
    {"6x4.5", lang::kSensor6x45, 56, 41.5, 47},
    {"6x6", lang::kSensor6x6, 56, 56, 53},
});

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// A positive finite number in plain digits, ',' or '.' as the separator; from_chars reads no
// locale, so a German or Turkish process reads "23,6" and "23.6" alike.
std::optional<double> side(std::string_view text) {
    std::string plain(trimmed(text));
    if (plain.empty() || plain.front() == '+' || plain.front() == '-')
        return std::nullopt;
    for (char& c : plain)
        if (c == ',')
            c = '.';
    double value = 0;
    const auto [end, error] =
        std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value) ||
        !(value > 0))
        return std::nullopt;
    return value;
}

} // namespace

std::span<const SensorFormat> sensorFormats() {
    return kFormats;
}

std::optional<SensorFormat> findSensorFormat(std::string_view key) {
    for (const SensorFormat& format : kFormats)
        if (sameKey(format.key, trimmed(key)))
            return format;
    return std::nullopt;
}

double customCocMicrometres(double widthMillimetres, double heightMillimetres) {
    return std::hypot(widthMillimetres, heightMillimetres) / 1500 * 1000;
}

std::optional<Sensor> readSensor(std::string_view text) {
    if (const auto format = findSensorFormat(text))
        return Sensor{format->widthMillimetres, format->heightMillimetres, format->cocMicrometres,
                      format};
    // width x height: the letter x (either case) or the multiplication sign.
    std::size_t at = std::string_view::npos;
    std::size_t length = 1;
    for (const std::string_view mark : {"x", "X", "\u00d7"}) {
        if (const std::size_t found = text.find(mark); found != std::string_view::npos) {
            at = found;
            length = mark.size();
            break;
        }
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto width = side(text.substr(0, at));
    const auto height = side(text.substr(at + length));
    if (!width || !height)
        return std::nullopt;
    return Sensor{*width, *height, customCocMicrometres(*width, *height), std::nullopt};
}

} // namespace kestrova::optics
