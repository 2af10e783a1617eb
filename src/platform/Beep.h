#pragma once
// The program's beep: a sine tone played through ALSA, blocking until it has sounded.

#include <functional>
#include <string>

namespace kestrova {

using BeepFallback = std::function<void()>;

// Plays frequencyHz for durationMs on the default sound device and returns when the tone has
// ended. When no device can be opened (a machine without sound), `fallback` runs instead
// (the windows pass the platform's bell) and the program goes on.
void Beep(unsigned frequencyHz, unsigned durationMs, const BeepFallback& fallback = {});

// The same on a named ALSA device ("default", "null", ...).
void beepOn(const std::string& device, unsigned frequencyHz, unsigned durationMs,
            const BeepFallback& fallback);

// Plays the tone on `device`; false when the device cannot be opened or set up.
bool playTone(const std::string& device, unsigned frequencyHz, unsigned durationMs);

// A hook that replaces the sound of Beep, so window tests count beeps instead of hearing
// them. Returns the hook it replaces; an empty hook restores the sound.
using BeepHook = std::function<void(unsigned frequencyHz, unsigned durationMs)>;
BeepHook setBeepHook(BeepHook hook);

} // namespace kestrova
