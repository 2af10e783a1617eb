// The f-number and sensor-format lists: the computation reads its values back from these
// texts, so each position must give exactly its text.

#include "dof/core/DepthOfField.h"
#include "dof/core/DofLists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace kestrova::dof;

namespace {

// Checks fNumberText and sensorFormatText position by position, including the empty positions just
// outside each list. It then reads each sensor-format text back through cocMillimetres to confirm
// it gives the micrometre value its position implies. Every f-number text from kFNumberFirst to
// kFNumberLast must be exactly three characters, which is why whole numbers carry trailing blanks.
// Named formats take the place of the plain number at their position, so plain and named entries
// alike map position p to p - 1 micrometres. The first four positions are the exception.
TEST(DofLists, FNumberTexts) {
    const struct {
        const char* name;
        int position;
        std::optional<std::string_view> text;
    } cases[] = {
        {"below the list", 0, std::nullopt},
        {"first stop keeps its .0", 1, "1.0"},
        {"whole number padded with two blanks", 7, "2  "},
        {"f/5.6", 16, "5.6"},
        {"f/9 before the first two-digit number", 20, "9  "},
        {"position 21 carries a trailing blank", 21, "10 "},
        {"f/11", 22, "11 "},
        {"28, not 29, after 25", 30, "28 "},
        {"50, not 51, after 45", 35, "50 "},
        {"last stop", 40, "90 "},
        {"beyond the list", 41, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty optional marks a position outside the list.
        EXPECT_EQ(fNumberText(c.position), c.text);
    }
    // The loop dereferences without a check, so every position between the bounds must have a
    // text.
    for (int position = kFNumberFirst; position <= kFNumberLast; ++position)
        EXPECT_EQ(fNumberText(position)->size(), 3u) << "position " << position;
}

// Named formats sit at positions 1 to 4 and at 41, 48 and 54, each in place of the plain number
// that position would show.
TEST(DofLists, SensorFormatTexts) {
    const struct {
        const char* name;
        int position;
        std::optional<std::string> text;
    } cases[] = {
        {"position 0 has no entry", 0, std::nullopt},
        {"full frame", 1, "35mm (Full Frame 29\u00b5m)"},
        {"APS-H", 2, "APS-H Canon (1.3 22\u00b5m)"},
        {"APS-C Nikon", 3, "APS-C Nikon (1.5 19\u00b5m)"},
        {"APS-C Canon", 4, "APS-C Canon (1.6 18\u00b5m)"},
        {"first plain number", 5, "4"},
        {"last plain number before a named format", 40, "39"},
        {"digital medium format instead of 40", 41, "D-Mittelformat (48x36cm 40\u00b5m)"},
        {"plain number after it", 42, "41"},
        {"plain 46", 47, "46"},
        {"4.5x6 instead of 47", 48, "Mittelformat (4.5x6cm 47\u00b5m)"},
        {"plain 52", 53, "52"},
        {"6x6 instead of 53", 54, "Mittelformat (6x6cm 53\u00b5m)"},
        {"plain 54", 55, "54"},
        {"last entry", 56, "55"},
        {"beyond the list", 57, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sensorFormatText(c.position), c.text);
    }
}

TEST(DofLists, EveryEntryStatesTheCircleOfConfusionThatTheComputationUses) {
    // Position p stands for p - 1 micrometres, whether shown plainly or named.
    for (int position = kSensorFormatFirst + 4; position <= kSensorFormatLast; ++position) {
        const std::string text = *sensorFormatText(position);
        const kestrova::Real expected = kestrova::Real(position - 1) / 1000;
        // Compared as doubles within 1e-15 instead of exactly.
        EXPECT_NEAR(static_cast<double>(cocMillimetres(text, '.')), static_cast<double>(expected),
                    1e-15)
            << text;
    }
    // The four small formats are named out of order: 29, 22, 19 and 18 micrometres.
    const kestrova::Real small[] = {KESTROVA_REAL(0.029), KESTROVA_REAL(0.022),
                                    KESTROVA_REAL(0.019), KESTROVA_REAL(0.018)};
    for (int position = 1; position <= 4; ++position)
        EXPECT_EQ(cocMillimetres(*sensorFormatText(position), '.'), small[position - 1]);
}

} // namespace
