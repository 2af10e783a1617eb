#include "platform/system/Beep.h"

#include "platform/core/ToneGenerator.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <pthread.h>

namespace kestrova::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr unsigned kSampleRate = 48000;
// Generous enough that a busy machine does not underrun in the middle of a 100 ms tone.
constexpr unsigned kLatencyUs = 50000;
constexpr int kMaxRecoveries = 3;
// Beyond the tone's own length and the device's latency, how long a device may take to accept
// and play the tone before it is given up.
constexpr milliseconds kDeviceMargin{500};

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
        // ALSA's configuration stays cached for the next tone (it is freed once at exit).
        if (m_pcm != nullptr) {
            snd_pcm_close(m_pcm);
        }
    }
    snd_pcm_t** out() { return &m_pcm; }
    snd_pcm_t* get() const { return m_pcm; }

private:
    snd_pcm_t* m_pcm = nullptr;
};

int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000));
}

// Writes the tone and lets it play out, all without blocking (the device is non-blocking), and
// gives it up at the deadline.
void playOut(snd_pcm_t* pcm, const std::vector<std::int16_t>& samples, Clock::time_point deadline) {
    const std::int16_t* next = samples.data();
    auto left = static_cast<snd_pcm_uframes_t>(samples.size());
    int recoveries = 0;
    while (left > 0) {
        if (Clock::now() >= deadline) {
            snd_pcm_drop(pcm);
            return;
        }
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
        if (written == -EAGAIN) {
            snd_pcm_wait(pcm, std::min(millisecondsLeft(deadline), 20));
            continue;
        }
        if (written < 0) {
            // An underrun or a suspend can be recovered from; a device that keeps failing
            // (a pipe whose reader has gone) ends the tone early.
            if (++recoveries > kMaxRecoveries ||
                snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) {
                return;
            }
            continue;
        }
        next += written;
        left -= static_cast<snd_pcm_uframes_t>(written);
    }
    // Non-blocking, the drain only starts; the tone has sounded when the device leaves the
    // draining state.
    if (snd_pcm_drain(pcm) == -EAGAIN) {
        while (snd_pcm_state(pcm) == SND_PCM_STATE_DRAINING && Clock::now() < deadline) {
            const timespec pause{0, 5'000'000};
            nanosleep(&pause, nullptr);
        }
    }
    snd_pcm_drop(pcm);
}

// playTone, telling `opened` whether the device opened before the tone is played.
bool playToneReporting(const std::string& device, unsigned frequencyHz, unsigned durationMs,
                       const std::function<void(bool)>& opened) {
    silenceAlsaOnce();
    PcmHandle pcm;
    if (snd_pcm_open(pcm.out(), device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 ||
        snd_pcm_set_params(pcm.get(), SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           kSampleRate, 1, kLatencyUs) < 0) {
        if (opened) {
            opened(false);
        }
        return false;
    }
    if (opened) {
        opened(true);
    }
    const auto deadline =
        Clock::now() + milliseconds(durationMs) + milliseconds(kLatencyUs / 1000) + kDeviceMargin;
    playOut(pcm.get(), generateTone(frequencyHz, durationMs, kSampleRate), deadline);
    return true;
}

} // namespace

bool playTone(const std::string& device, unsigned frequencyHz, unsigned durationMs) {
    return playToneReporting(device, frequencyHz, durationMs, {});
}

// Shared by the player and its thread, so that a thread that outlives the player (stuck in a
// device at exit) still has it.
struct TonePlayer::State {
    std::mutex mutex;
    std::condition_variable wake;    // for the thread: a tone to play, or stop
    std::condition_variable changed; // for callers: a verdict, the end of a tone, the end
    std::string device;
    std::optional<std::pair<unsigned, unsigned>> request;
    bool busy = false;
    bool stop = false;
    bool finished = false;
    unsigned long long requested = 0; // tones handed to the thread
    unsigned long long decided = 0;   // the last of them whose device opened or failed
    bool lastOpened = false;

    void run();
};

void TonePlayer::State::run() {
    // A pipe or socket behind the device whose reader has gone raises SIGPIPE in the thread
    // that writes; blocked here, the write fails with EPIPE and the tone ends instead of the
    // program. Threads that ALSA's plugins start from here inherit the mask.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stop || request; });
        if (stop) {
            break;
        }
        const auto [frequencyHz, durationMs] = *std::exchange(request, std::nullopt);
        const unsigned long long serial = requested;
        busy = true;
        lock.unlock();
        playToneReporting(device, frequencyHz, durationMs, [this, serial](bool opened) {
            const std::lock_guard verdict(mutex);
            decided = serial;
            lastOpened = opened;
            changed.notify_all();
        });
        // Takes a SIGPIPE the tone left pending, so that it can never reach the program later.
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) == SIGPIPE) {
        }
        lock.lock();
        busy = false;
        changed.notify_all();
    }
    finished = true;
    changed.notify_all();
}

TonePlayer::TonePlayer(std::string device, std::chrono::milliseconds openWait)
    : m_state(std::make_shared<State>()), m_openWait(openWait) {
    m_state->device = std::move(device);
    m_thread = std::thread([state = m_state] { state->run(); });
}

TonePlayer::~TonePlayer() {
    stop(kStopWait);
}

bool TonePlayer::stop(std::chrono::milliseconds bound) {
    if (!m_thread.joinable()) {
        return true;
    }
    std::unique_lock lock(m_state->mutex);
    m_state->stop = true;
    m_state->wake.notify_all();
    const bool ended = m_state->changed.wait_for(lock, bound, [this] { return m_state->finished; });
    lock.unlock();
    if (ended) {
        m_thread.join();
    } else {
        m_thread.detach();
    }
    return ended;
}

TonePlayer::Start TonePlayer::play(unsigned frequencyHz, unsigned durationMs) {
    std::unique_lock lock(m_state->mutex);
    if (m_state->stop || m_state->busy || m_state->request) {
        return Start::Dropped;
    }
    m_state->request.emplace(frequencyHz, durationMs);
    const unsigned long long serial = ++m_state->requested;
    m_state->wake.notify_one();
    if (!m_state->changed.wait_for(lock, m_openWait, [&] { return m_state->decided >= serial; })) {
        return Start::Undecided;
    }
    return m_state->lastOpened ? Start::Playing : Start::NoDevice;
}

bool TonePlayer::waitUntilIdle(std::chrono::milliseconds bound) {
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, bound,
                                     [this] { return !m_state->busy && !m_state->request; });
}

namespace {

// The players by device, stopped at exit. ALSA's cached configuration is freed after them,
// unless one is still stuck in its device and may use it.
class Players {
public:
    ~Players() {
        bool allStopped = true;
        for (auto& [device, player] : m_players) {
            allStopped = player->stop(TonePlayer::kStopWait) && allStopped;
        }
        m_players.clear();
        if (allStopped) {
            snd_config_update_free_global();
        }
    }
    TonePlayer& operator[](const std::string& device) {
        const std::lock_guard lock(m_mutex);
        auto& player = m_players[device];
        if (!player) {
            player = std::make_unique<TonePlayer>(device);
        }
        return *player;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<TonePlayer>> m_players;
};

} // namespace

TonePlayer& tonePlayerFor(const std::string& device) {
    static Players players;
    return players[device];
}

void beepOn(const std::string& device, unsigned frequencyHz, unsigned durationMs,
            const BeepFallback& fallback) {
    if (tonePlayerFor(device).play(frequencyHz, durationMs) == TonePlayer::Start::NoDevice &&
        fallback) {
        fallback();
    }
}

void Beep(unsigned frequencyHz, unsigned durationMs, const BeepFallback& fallback) {
    beepOn("default", frequencyHz, durationMs, fallback);
}

} // namespace kestrova::platform
