// The planners' sensor formats: the table as the photographer knows it, and the frames a user
// names on the command line.

#include "lang/core/TextTable.h"
#include "optics/core/SensorFormats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using namespace kestrova;
using namespace kestrova::optics;

namespace {

// Checks the built-in table row by row in its order: key, sides, circle of confusion, and the name
// in German (decimal commas) and English (decimal points), each name matched byte for byte,
// including the multiplication sign.
TEST(SensorFormats, TheTable) {
    struct Row {
        const char* key;
        double width, height, coc;
        const char* german;
        const char* english;
    };
    // Row i is compared with sensorFormats()[i], so a format added to the table must be added here
    // at the same position.
    const Row rows[] = {
        {"full-frame", 36, 24, 29, "Kleinbild (Vollformat) 36 \u00d7 24",
         "Full frame 36 \u00d7 24"},
        {"aps-h", 27.9, 18.6, 22, "APS-H (1,3\u00d7) 27,9 \u00d7 18,6",
         "APS-H (1.3\u00d7) 27.9 \u00d7 18.6"},
        {"aps-c-1.5", 23.6, 15.6, 19, "APS-C (1,5\u00d7) 23,6 \u00d7 15,6",
         "APS-C (1.5\u00d7) 23.6 \u00d7 15.6"},
        {"aps-c-1.6", 22.3, 14.9, 18, "APS-C (1,6\u00d7) 22,3 \u00d7 14,9",
         "APS-C (1.6\u00d7) 22.3 \u00d7 14.9"},
        {"mft", 17.3, 13, 15, "Micro Four Thirds 17,3 \u00d7 13",
         "Micro Four Thirds 17.3 \u00d7 13"},
        {"1-inch", 13.2, 8.8, 11, "1 Zoll 13,2 \u00d7 8,8", "1 inch 13.2 \u00d7 8.8"},
        {"44x33", 44, 33, 37, "Mittelformat 44 \u00d7 33", "Medium format 44 \u00d7 33"},
        {"6x4.5", 56, 41.5, 47, "Mittelformat 6 \u00d7 4,5", "Medium format 6 \u00d7 4.5"},
        {"6x6", 56, 56, 53, "Mittelformat 6 \u00d7 6", "Medium format 6 \u00d7 6"},
    };
    // ASSERT rather than EXPECT, so that the indexed loop below never reads past the end of the
    // shorter list.
    ASSERT_EQ(sensorFormats().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const SensorFormat& format = sensorFormats()[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(format.key, row.key);
        // Exact comparison of doubles: the table must hold these very literals, not values
        // computed from other ones.
        EXPECT_EQ(format.widthMillimetres, row.width);
        EXPECT_EQ(format.heightMillimetres, row.height);
        EXPECT_EQ(format.cocMicrometres, row.coc);
        EXPECT_EQ(lang::tagged(format.nameTag, {lang::kGerman}), row.german);
        // Worked case for the check below: 36 × 24 has a diagonal of 43.27 mm, and 43.27 / 1500 mm
        // is 28.84 µm, which lies within 0.9 of the table's 29.
        EXPECT_EQ(lang::tagged(format.nameTag, {lang::kEnglish}), row.english);
        // The circles follow the diagonal / 1500 rule to within a micrometre, so that a custom
        // frame of the same size gets nearly the same.
        EXPECT_NEAR(customCocMicrometres(row.width, row.height), row.coc, 0.9);
    }
}

// A text that matches a table key, even one shaped like a size such as "44x33", reads as that
// named format; other texts read as custom sides or fail.
TEST(SensorFormats, ReadsNamesAndCustomFrames) {
    struct Row {
        const char* name;
        const char* text;
        // A width of nullopt means readSensor must return nothing; height and coc are then never
        // read.
        std::optional<double> width, height, coc;
        bool named;
    };
    // Custom circles are hypot / 1.5 in micrometres, that is the diagonal / 1500 converted from mm
    // to µm; for example, 30 × 20 gives 36.06 / 1.5 ≈ 24.04 µm.
    const Row rows[] = {
        {"a key", "aps-c-1.6", 22.3, 14.9, 18, true},
        {"a key in capitals, blanks around", " MFT ", 17.3, 13, 15, true},
        {"a key that reads like a size", "44x33", 44, 33, 37, true},
        {"custom, x", "30x20", 30, 20, std::hypot(30.0, 20.0) / 1.5, false},
        {"custom, blanks and a comma", "23,5 X 15,6", 23.5, 15.6, std::hypot(23.5, 15.6) / 1.5,
         false},
        {"custom, the multiplication sign", "36\u00d724", 36, 24, std::hypot(36.0, 24.0) / 1.5,
         false},
        {"a side of 0", "0x20", std::nullopt, std::nullopt, std::nullopt, false},
        {"a negative side", "-30x20", std::nullopt, std::nullopt, std::nullopt, false},
        {"one side only", "30x", std::nullopt, std::nullopt, std::nullopt, false},
        {"an exponent is no size", "3e1x20", std::nullopt, std::nullopt, std::nullopt, false},
        {"no format", "aps-c", std::nullopt, std::nullopt, std::nullopt, false},
        {"empty", "", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto sensor = readSensor(row.text);
        // Rejected inputs stop here through the continue below, so the dereferences that follow
        // only run when both sides hold values.
        ASSERT_EQ(sensor.has_value(), row.width.has_value());
        if (!sensor)
            continue;
        EXPECT_DOUBLE_EQ(sensor->widthMillimetres, *row.width);
        EXPECT_DOUBLE_EQ(sensor->heightMillimetres, *row.height);
        EXPECT_DOUBLE_EQ(sensor->cocMicrometres, *row.coc);
        // A custom size stays unnamed even when it equals a table size: "36×24" is expected
        // without a format.
        EXPECT_EQ(sensor->format.has_value(), row.named);
    }
}

} // namespace
