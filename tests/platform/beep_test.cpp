#include "platform/system/Beep.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::platform {
namespace {

// ALSA's "null" device takes the samples without hardware, so this runs anywhere.
TEST(BeepThroughAlsa, PlaysOnTheNullDeviceWithoutTheFallback) {
    int fallbacks = 0;
    EXPECT_TRUE(playTone("null", 1000, 100));
    beepOn("null", 1000, 100, [&] { ++fallbacks; });
    EXPECT_TRUE(tonePlayerFor("null").waitUntilIdle(std::chrono::seconds(5)));
    EXPECT_EQ(fallbacks, 0);
}

TEST(BeepThroughAlsa, MissingDeviceSoundsTheFallbackOnce) {
    int fallbacks = 0;
    // The first open reads ALSA's configuration; later ones answer at once.
    EXPECT_FALSE(playTone("kestrova_no_such_device", 1000, 100));
    beepOn("kestrova_no_such_device", 1000, 100, [&] { ++fallbacks; });
    EXPECT_EQ(fallbacks, 1);
    EXPECT_TRUE(tonePlayerFor("kestrova_no_such_device").waitUntilIdle(std::chrono::seconds(5)));
    beepOn("kestrova_no_such_device", 1000, 100, {}); // no fallback given: silently goes on
}

// ALSA's configuration is read once and kept, not read again for every tone.
TEST(BeepThroughAlsa, ConfigurationIsReadOnce) {
    TonePlayer player("null", std::chrono::seconds(5));
    ASSERT_EQ(player.play(1000, 20), TonePlayer::Start::Playing);
    ASSERT_TRUE(player.waitUntilIdle(std::chrono::seconds(5)));
    const snd_config_t* const configuration = snd_config;
    ASSERT_NE(configuration, nullptr);
    ASSERT_EQ(player.play(1000, 20), TonePlayer::Start::Playing);
    ASSERT_TRUE(player.waitUntilIdle(std::chrono::seconds(5)));
    EXPECT_EQ(snd_config, configuration);
}

// ---------------------------------------------------------------------------------------------
// Devices that never take the tone. ALSA's default device is pointed (ALSA_CONFIG_PATH, as a
// user's ~/.asoundrc would) at a `file` PCM writing into a FIFO; the beep is what the
// bracketing window's overrun warning calls on its click. Whatever the device does, the click
// returns at once and the program lives on.

namespace fs = std::filesystem;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Ends the test process with SIGALRM instead of letting it hang when a beep blocks.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

enum class Reader {
    None,         // nobody ever opens the FIFO for reading: the device's open blocks
    NeverReads,   // a reader that never reads, the pipe already full: the writes block
    ClosesAtOnce, // a reader that closes as soon as it has opened: the writes raise SIGPIPE
};

// A FIFO behind ALSA's default device (and the device "kestrova_fifo") for the scope. At the
// end it is read until `idle` says the sound thread has let go, so no thread stays stuck.
class FifoDevice {
public:
    FifoDevice(Reader reader, std::function<bool()> idle) : m_idle(std::move(idle)) {
        std::string pattern = (fs::path(::testing::TempDir()) / "kestrova-fifo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << std::strerror(errno);
            return;
        }
        m_dir = pattern;
        m_fifo = m_dir / "fifo";
        EXPECT_EQ(::mkfifo(m_fifo.c_str(), 0600), 0);
        const fs::path config = m_dir / "asoundrc";
        const std::string pcm =
            "{ type file slave.pcm { type null } file \"" + m_fifo.string() + "\" format raw }\n";
        std::ofstream(config) << "pcm.!default " << pcm << "pcm.kestrova_fifo " << pcm;
        if (const char* previous = std::getenv("ALSA_CONFIG_PATH")) {
            m_previousConfig = previous;
        }
        ::setenv("ALSA_CONFIG_PATH", config.c_str(), 1);

        if (reader == Reader::NeverReads) {
            m_reader = ::open(m_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            m_filler = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            const std::string block(4096, '\0');
            while (::write(m_filler, block.data(), block.size()) > 0) {
            }
        }
        if (reader == Reader::ClosesAtOnce) {
            m_closer = std::thread([this] {
                while (!m_stop) {
                    const int fd = ::open(m_fifo.c_str(), O_RDONLY | O_CLOEXEC);
                    if (fd >= 0) {
                        ::close(fd);
                    }
                }
            });
        }
    }
    ~FifoDevice() {
        if (m_closer.joinable()) {
            m_stop = true;
            // Releases the closing reader from its open; the device's writer is released by
            // the reading below.
            const int release = ::open(m_fifo.c_str(), O_RDWR | O_CLOEXEC);
            m_closer.join();
            ::close(release);
        }
        if (m_reader < 0) {
            m_reader = ::open(m_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char buffer[65536];
        while (!m_idle() && std::chrono::steady_clock::now() < deadline) {
            while (::read(m_reader, buffer, sizeof buffer) > 0) {
            }
        }
        EXPECT_TRUE(m_idle()) << "the sound thread stayed stuck";
        ::close(m_reader);
        if (m_filler >= 0) {
            ::close(m_filler);
        }
        if (m_previousConfig) {
            ::setenv("ALSA_CONFIG_PATH", m_previousConfig->c_str(), 1);
        } else {
            ::unsetenv("ALSA_CONFIG_PATH");
        }
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    FifoDevice(const FifoDevice&) = delete;
    FifoDevice& operator=(const FifoDevice&) = delete;

private:
    std::function<bool()> m_idle;
    fs::path m_dir;
    fs::path m_fifo;
    std::optional<std::string> m_previousConfig;
    int m_reader = -1;
    int m_filler = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_closer;
};

struct StuckDeviceCase {
    const char* name;
    Reader reader;
};

void PrintTo(const StuckDeviceCase& c, std::ostream* out) {
    *out << c.name;
}

class StuckDevice : public ::testing::TestWithParam<StuckDeviceCase> {};

TEST_P(StuckDevice, ClickReturnsAtOnceAndTheProgramLives) {
    const StuckDeviceCase& c = GetParam();
    const auto idle = [] {
        return tonePlayerFor("default").waitUntilIdle(std::chrono::milliseconds(10));
    };
    ASSERT_TRUE(idle());
    const FifoDevice device(c.reader, idle);
    const HangGuard guard(20);
    int fallbacks = 0;

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Beep(1000, 100, [&] { ++fallbacks; });
    const Milliseconds first = Clock::now() - start;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto again = Clock::now();
    Beep(1000, 100, [&] { ++fallbacks; });
    const Milliseconds second = Clock::now() - again;
    if (c.reader == Reader::ClosesAtOnce) {
        // More tones, so that some write surely meets the closed reader and raises SIGPIPE in
        // the sound thread.
        for (int round = 0; round < 5; ++round) {
            ASSERT_TRUE(tonePlayerFor("default").waitUntilIdle(std::chrono::seconds(5)));
            Beep(1000, 100, [&] { ++fallbacks; });
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::printf("[ figures  ] %s: click %.1f ms, a second click %.1f ms\n", c.name, first.count(),
                second.count());
    // Bounds that only catch a hang; the figures above are the measure.
    EXPECT_LT(first, std::chrono::seconds(2));
    EXPECT_LT(second, std::chrono::seconds(2));
    EXPECT_EQ(fallbacks, 0) << "a device that opens is no machine without sound";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, StuckDevice,
    ::testing::Values(StuckDeviceCase{"fifo_nobody_reads", Reader::None},
                      StuckDeviceCase{"fifo_whose_reader_never_reads", Reader::NeverReads},
                      StuckDeviceCase{"reader_that_closes_at_once", Reader::ClosesAtOnce}),
    [](const auto& row) { return std::string(row.param.name); });

// At exit the sound thread is given a bounded time; a thread stuck in its device is left to end
// with the process, holding nothing of the player (the sanitizer build checks that).
TEST(TonePlayer, StopsWithinItsBoundWhenTheDeviceIsStuck) {
    const HangGuard guard(20);
    auto player = std::make_unique<TonePlayer>("kestrova_fifo");
    std::atomic<bool> released{false};
    const FifoDevice device(Reader::None, [&] { return released.load(); });
    EXPECT_EQ(player->play(1000, 100), TonePlayer::Start::Undecided);
    EXPECT_EQ(player->play(1000, 100), TonePlayer::Start::Dropped);

    const auto start = std::chrono::steady_clock::now();
    player.reset();
    const Milliseconds stopped = std::chrono::steady_clock::now() - start;
    std::printf("[ figures  ] stopping a player stuck in its device: %.0f ms\n", stopped.count());
    EXPECT_LT(stopped, TonePlayer::kStopWait + std::chrono::seconds(2));
    released = true; // the FIFO is read from now on, and the left thread ends by itself
}

} // namespace
} // namespace kestrova::platform
