#include "dof/core/DofLists.h"

#include <algorithm>
#include <array>

namespace kestrova::dof {

namespace {

// Third stops from 1.0 to 90, padded to three characters.
constexpr std::array<std::string_view, kFNumberLast> kFNumbers = {
    "1.0", "1.1", "1.2", "1.4", "1.6", "1.8", "2  ", "2.2", "2.5", "2.8",
    "3.2", "3.5", "4  ", "4.5", "5  ", "5.6", "6.3", "7.1", "8  ", "9  ",
    "10 ", "11 ", "13 ", "14 ", "16 ", "18 ", "20 ", "22 ", "25 ", "28 ",
    "32 ", "36 ", "40 ", "45 ", "50 ", "57 ", "64 ", "72 ", "80 ", "90 ",
};

// The millimetre values are written as decimals so that each is the nearest extended value of
// that decimal, not a quotient such as 29 / 1000.
constexpr std::array<NamedSensorFormat, 7> kNamedFormats = {{
    {1, "35mm (Full Frame 29\u00b5m)", KESTROVA_REAL(0.029)},
    {2, "APS-H Canon (1.3 22\u00b5m)", KESTROVA_REAL(0.022)},
    {3, "APS-C Nikon (1.5 19\u00b5m)", KESTROVA_REAL(0.019)},
    {4, "APS-C Canon (1.6 18\u00b5m)", KESTROVA_REAL(0.018)},
    {41, "D-Mittelformat (48x36cm 40\u00b5m)", KESTROVA_REAL(0.040)},
    {48, "Mittelformat (4.5x6cm 47\u00b5m)", KESTROVA_REAL(0.047)},
    {54, "Mittelformat (6x6cm 53\u00b5m)", KESTROVA_REAL(0.053)},
}};

} // namespace

std::optional<std::string_view> fNumberText(int position) {
    if (position < kFNumberFirst || position > kFNumberLast)
        return std::nullopt;
    return kFNumbers[static_cast<std::size_t>(position - kFNumberFirst)];
}

std::optional<std::string> sensorFormatText(int position) {
    if (position < kSensorFormatFirst || position > kSensorFormatLast)
        return std::nullopt;
    const auto named = std::ranges::find(kNamedFormats, position, &NamedSensorFormat::position);
    if (named != kNamedFormats.end())
        return std::string(named->text);
    // Every other position p shows the plain micrometre value p - 1.
    return std::to_string(position - 1);
}

std::span<const NamedSensorFormat> namedSensorFormats() {
    return kNamedFormats;
}

} // namespace kestrova::dof
