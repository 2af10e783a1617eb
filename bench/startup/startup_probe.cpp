// Starts a program and watches it from outside, as an ordinary X client: the time from the
// start until its first top-level window is mapped and every pixel of it has been painted, and
// the program's peak resident memory (VmHWM) at that moment. Then it ends the program.
//
//   startup_probe <program>        prints "<milliseconds> <peak KiB>"
//
// Painting is seen through the DAMAGE extension: a damage object on each new top-level window
// reports every rectangle drawn into it, and the window counts as painted once the rectangles
// drawn after its mapping cover all of it.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(20);

long peakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Which pixels of the window have been drawn since it was mapped.
class Coverage {
public:
    void reset(int width, int height) {
        m_width = width;
        m_height = height;
        m_drawn.assign(static_cast<std::size_t>(width) * height, false);
        m_count = 0;
    }
    void add(int x, int y, int width, int height) {
        for (int row = std::max(y, 0); row < std::min(y + height, m_height); ++row)
            for (int column = std::max(x, 0); column < std::min(x + width, m_width); ++column) {
                const auto at = static_cast<std::size_t>(row) * m_width + column;
                if (!m_drawn[at]) {
                    m_drawn[at] = true;
                    ++m_count;
                }
            }
    }
    bool complete() const { return m_width > 0 && m_count == m_drawn.size(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_drawn;
    std::size_t m_count = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        std::perror("exec");
        _exit(127);
    }

    Window target = 0;
    Coverage coverage;
    double milliseconds = -1;
    long peak = -1;
    while (milliseconds < 0) {
        if (Clock::now() - start > kTimeout) {
            std::fprintf(stderr, "%s: no painted window within %lld s\n", argv[1],
                         static_cast<long long>(kTimeout.count()));
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before its window was painted\n", argv[1]);
            return 1;
        }
        if (XPending(display) == 0) {
            pollfd wait{ConnectionNumber(display), POLLIN, 0};
            poll(&wait, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            // Watched from its creation, so that no drawing after the mapping can be missed.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (event.type == MapNotify && target == 0 && !event.xmap.override_redirect) {
            target = event.xmap.window;
            XWindowAttributes attributes;
            XGetWindowAttributes(display, target, &attributes);
            coverage.reset(attributes.width, attributes.height);
        } else if (event.type == ConfigureNotify && event.xconfigure.window == target) {
            coverage.reset(event.xconfigure.width, event.xconfigure.height);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (damage.drawable != target)
                continue;
            coverage.add(damage.area.x, damage.area.y, damage.area.width, damage.area.height);
            if (coverage.complete()) {
                peak = peakResidentKiB(pid);
                milliseconds =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (milliseconds < 0)
        return 1;
    std::printf("%.2f %ld\n", milliseconds, peak);
    return 0;
}
