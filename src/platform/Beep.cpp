#include "platform/Beep.h"

#include "platform/ToneGenerator.h"

#include <alsa/asoundlib.h>

#include <mutex>
#include <utility>

namespace kestrova {
namespace {

constexpr unsigned kSampleRate = 48000;
// Generous enough that a busy machine does not underrun in the middle of a 100 ms tone.
constexpr unsigned kLatencyUs = 50000;
constexpr int kMaxRecoveries = 3;

BeepHook& beepHook() {
    static BeepHook hook;
    return hook;
}

// ALSA prints its own complaints ("cannot find card 0") to stderr when a machine has no
// sound; the fallback bell covers that case, so the messages are only noise.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaOnce() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(quietAlsaErrors); });
}

class PcmHandle {
public:
    PcmHandle() = default;
    PcmHandle(const PcmHandle&) = delete;
    PcmHandle& operator=(const PcmHandle&) = delete;
    ~PcmHandle() {
        if (m_pcm != nullptr) {
            snd_pcm_close(m_pcm);
        }
        // Frees ALSA's cache of its configuration files, which it would otherwise keep
        // for the whole run (and which leak checkers report).
        snd_config_update_free_global();
    }
    snd_pcm_t** out() { return &m_pcm; }
    snd_pcm_t* get() const { return m_pcm; }

private:
    snd_pcm_t* m_pcm = nullptr;
};

} // namespace

bool playTone(const std::string& device, unsigned frequencyHz, unsigned durationMs) {
    silenceAlsaOnce();
    PcmHandle pcm;
    if (snd_pcm_open(pcm.out(), device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) {
        return false;
    }
    if (snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           kSampleRate, 1, kLatencyUs) < 0) {
        return false;
    }

    const auto samples = generateTone(frequencyHz, durationMs, kSampleRate);
    const std::int16_t* next = samples.data();
    auto left = static_cast<snd_pcm_uframes_t>(samples.size());
    int recoveries = 0;
    while (left > 0) {
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm.get(), next, left);
        if (written < 0) {
            // An underrun or a suspend can be recovered from; a device that keeps failing
            // ends the tone early rather than holding the window.
            if (++recoveries > kMaxRecoveries ||
                snd_pcm_recover(pcm.get(), static_cast<int>(written), 1) < 0) {
                return true;
            }
            continue;
        }
        next += written;
        left -= static_cast<snd_pcm_uframes_t>(written);
    }
    // Blocks until the last sample has been played, so the caller goes on after the tone.
    snd_pcm_drain(pcm.get());
    return true;
}

void beepOn(const std::string& device, unsigned frequencyHz, unsigned durationMs,
            const BeepFallback& fallback) {
    if (!playTone(device, frequencyHz, durationMs) && fallback) {
        fallback();
    }
}

void Beep(unsigned frequencyHz, unsigned durationMs, const BeepFallback& fallback) {
    if (const BeepHook& hook = beepHook()) {
        hook(frequencyHz, durationMs);
        return;
    }
    beepOn("default", frequencyHz, durationMs, fallback);
}

BeepHook setBeepHook(BeepHook hook) {
    return std::exchange(beepHook(), std::move(hook));
}

} // namespace kestrova
