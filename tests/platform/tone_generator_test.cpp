// The samples of the warning beep's tone, without a sound device.

#include "platform/core/ToneGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace kestrova::platform {
namespace {

int peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int result = 0;
    for (std::size_t i = from; i < to; ++i) {
        result = std::max(result, std::abs(static_cast<int>(samples[i])));
    }
    return result;
}

TEST(ToneGenerator, LengthFollowsDurationAndSampleRate) {
    struct Case {
        const char* name;
        double frequency, durationMs;
        unsigned rate;
        std::size_t samples;
    };
    const Case cases[] = {
        {"the warning beep", 1000, 100, 48000, 4800}, {"CD rate, rounded", 440, 10.01, 44100, 441},
        {"zero duration", 1000, 0, 48000, 0},         {"negative duration", 1000, -5, 48000, 0},
        {"no sample rate", 1000, 100, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(generateTone(c.frequency, c.durationMs, c.rate).size(), c.samples) << c.name;
    }
}

TEST(ToneGenerator, CleanSineOfTheFrequencyWithFadedEnds) {
    const auto tone = generateTone(1000, 100, 48000);
    ASSERT_EQ(tone.size(), 4800u);

    // Full amplitude between the fades, never beyond it.
    const int amplitude = static_cast<int>(std::lround(kToneAmplitude));
    EXPECT_EQ(peak(tone, 0, tone.size()), amplitude);
    EXPECT_GE(peak(tone, 2400, 2448), amplitude - 1);

    // No click: both ends start from silence and stay well below full level in their first
    // millisecond of the five-millisecond fade.
    EXPECT_EQ(tone.front(), 0);
    EXPECT_LE(std::abs(tone.back()), amplitude / 100);
    EXPECT_LT(peak(tone, 0, 48), amplitude / 10);
    EXPECT_LT(peak(tone, tone.size() - 48, tone.size()), amplitude / 10);

    // 1000 Hz for 100 ms: 100 periods, two sign changes each.
    int signChanges = 0;
    for (std::size_t i = 1; i < tone.size(); ++i) {
        if ((tone[i - 1] < 0) != (tone[i] < 0)) {
            ++signChanges;
        }
    }
    EXPECT_NEAR(signChanges, 200, 2);
}

TEST(ToneGenerator, NoFrequencyIsSilence) {
    const auto tone = generateTone(0, 10, 48000);
    ASSERT_EQ(tone.size(), 480u);
    EXPECT_EQ(peak(tone, 0, tone.size()), 0);
}

TEST(ToneGenerator, FadeOfAVeryShortToneTakesAtMostAQuarterEachEnd) {
    const auto tone = generateTone(1000, 2, 48000); // 96 samples, shorter than two fades
    ASSERT_EQ(tone.size(), 96u);
    EXPECT_GT(peak(tone, 24, 72), static_cast<int>(kToneAmplitude * 0.99));
}

} // namespace
} // namespace kestrova::platform
