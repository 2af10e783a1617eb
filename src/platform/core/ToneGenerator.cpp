/*
 * Builds a mono tone one sample at a time: a sine of the given frequency at kToneAmplitude,
 * multiplied near each end by a raised-cosine gain.
 */
#include "platform/core/ToneGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova::platform {

std::vector<std::int16_t> generateTone(double frequencyHz, double durationMs, unsigned sampleRate) {
    // The negated comparison also rejects a NaN duration.
    if (!(durationMs > 0.0) || sampleRate == 0) {
        return {};
    }
    const auto count = static_cast<std::size_t>(std::lround(durationMs * sampleRate / 1000.0));
    std::vector<std::int16_t> samples(count, 0);
    if (!(frequencyHz > 0.0)) {
        return samples;
    }

    // At 48000 Hz the fade is 240 samples; a 10 ms tone has only 480, so its quarter, 120, caps it
    // and the two fades never meet.
    const auto fade =
        std::min(static_cast<std::size_t>(kToneFadeMs * sampleRate / 1000.0), count / 4);
    const double step = 2.0 * std::numbers::pi * frequencyHz / sampleRate;
    for (std::size_t i = 0; i < count; ++i) {
        double gain = 1.0;
        const std::size_t fromEnd = count - 1 - i;
        // The distance to the nearer end, so one test shapes both the fade-in and the fade-out.
        const std::size_t edge = std::min(i, fromEnd);
        if (edge < fade) {
            // Raised cosine from 0 at the outermost sample up to 1 where the fade ends.
            gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) /
                                        static_cast<double>(fade));
        }
        const double value = kToneAmplitude * gain * std::sin(step * static_cast<double>(i));
        samples[i] = static_cast<std::int16_t>(std::lround(value));
    }
    return samples;
}

} // namespace kestrova::platform
