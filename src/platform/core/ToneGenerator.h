#pragma once
// A pure sine tone as 16-bit mono PCM, the sound of the program's beep.

#include <cstdint>
#include <vector>

namespace kestrova::platform {

// Peak of the tone: half of full scale, loud enough for a warning without clipping a
// resampler downstream.
inline constexpr double kToneAmplitude = 0.5 * 32767.0;
// Length of the raised-cosine fade at each end; a tone that starts or stops mid-wave clicks.
inline constexpr double kToneFadeMs = 5.0;

// round(durationMs * sampleRate / 1000) samples of a sine of frequencyHz starting at phase 0,
// faded in and out over kToneFadeMs (at most a quarter of the tone each). Empty for a
// non-positive duration or sample rate; silence for a frequency <= 0.
std::vector<std::int16_t> generateTone(double frequencyHz, double durationMs, unsigned sampleRate);

} // namespace kestrova::platform
