#pragma once
// The program's beep: a sine tone played through ALSA on a sound thread of its own, so that no
// sound device, however busy, slow or stuck (a FIFO nobody reads behind ALSA's file plugin), can
// hold the window that beeps.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace kestrova::platform {

using BeepFallback = std::function<void()>;

// How long a beep waits for the sound device to open, so that a machine without sound can
// sound the fallback instead. A device that takes longer plays the tone when it can, or never.
inline constexpr std::chrono::milliseconds kBeepOpenWait{50};

// Starts frequencyHz for durationMs on the default sound device and returns without waiting
// for the tone, at most kBeepOpenWait for the device to open. When no device can be opened (a
// machine without sound), `fallback` runs instead, on the calling thread (the windows pass the
// platform's bell). A beep while the previous tone still sounds, or while the device is stuck
// in it, is dropped.
void Beep(unsigned frequencyHz, unsigned durationMs, const BeepFallback& fallback = {});

// The same on a named ALSA device ("default", "null", ...).
void beepOn(const std::string& device, unsigned frequencyHz, unsigned durationMs,
            const BeepFallback& fallback);

// Plays the tone on `device` and returns once it has sounded; false when the device cannot be
// opened or set up. The device is opened non-blocking and a tone it does not take within its
// length and a margin is dropped, but a device whose open blocks inside ALSA (a FIFO behind the
// file plugin) holds the caller as long as it likes: only the sound thread calls this.
bool playTone(const std::string& device, unsigned frequencyHz, unsigned durationMs);

// A sound thread for one device, one tone at a time.
class TonePlayer {
public:
    explicit TonePlayer(std::string device, std::chrono::milliseconds openWait = kBeepOpenWait);
    // Waits up to kStopWait for a tone still sounding. A thread stuck in the device after that
    // is left to end with the process; it holds nothing of this object.
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    static constexpr std::chrono::milliseconds kStopWait{1000};

    enum class Start {
        Playing,   // the device opened and takes the tone
        NoDevice,  // the device cannot be opened or set up
        Dropped,   // the previous tone still sounds, or the device is stuck in it
        Undecided, // the device did not open within the open wait; it plays when it can
    };
    Start play(unsigned frequencyHz, unsigned durationMs);

    // Whether no tone is sounding or waiting, after waiting up to `bound` for that.
    bool waitUntilIdle(std::chrono::milliseconds bound);

    // Ends the thread, waiting up to `bound` for a tone still sounding; false when the thread
    // was still stuck in the device and has been left to end with the process. Later tones are
    // dropped.
    bool stop(std::chrono::milliseconds bound);

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::chrono::milliseconds m_openWait;
    std::thread m_thread;
};

// The sound thread Beep and beepOn use for a device, made on first use and stopped at exit.
TonePlayer& tonePlayerFor(const std::string& device);

} // namespace kestrova::platform
