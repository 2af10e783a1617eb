"""Drives the real Kestrova program the way a person and a screen reader meet it.

The program runs on a virtual X server with Qt's AT-SPI bridge switched on, inside the D-Bus
session that the test runner was started in (dbus-run-session). Keys go in through the X
server's test extension, as from a keyboard; what the program shows is read back over AT-SPI,
as a screen reader reads it: windows by their captions, controls by their role and accessible
name, field contents through the text interface.

The display server is a session of its own, picked with KESTROVA_E2E_SESSION:
- x11 (the default): Xvfb; keys through xdotool (the X test extension), windows focused,
  raised and closed over the X protocol, as a window manager would.
- sway: the Wayland compositor sway with its headless backend, the program on Qt's Wayland
  platform plugin. Keys through wtype (the virtual-keyboard protocol, as from a keyboard on the
  compositor's seat), windows focused and closed through sway's IPC, as a click on them or on
  their close box would. sway refuses to run as root: run.sh runs the suite as an
  unprivileged user there.
- weston: weston's headless backend, which has no seat (nothing can type there) and does not
  let a program activate its own windows; only the module driven through accessibility actions
  runs there (test_actions), for the program on a compositor that grants no activation.
A test reaches all of them through the same Program methods (keys, type, focus, raise_window,
wait_in_front, close_window); the display object behind them knows its session. needs_x marks a
test that Wayland itself forbids (a client cannot place its own window), with the reason.

Built to hold on a busy machine (every core loaded, another copy of the suite beside it):
nothing waits a fixed time for the program; every step waits for what it needs to see, within
a bound generous enough for a loaded machine, and a step that times out says what it saw last.
"""

import ctypes
import ctypes.util
import json
import os
import select
import shutil
import stat
import subprocess
import tempfile
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

MAIN_TITLE = "Hyperfocal Distance / Depth of Field and Bracketing Calculator"
DOF_TITLE = "Hyperfocal / Depth of Field Calculator"
BRACKETING_TITLE = "Roundshot VR Drive:  Bracketing Calculator"
ABOUT_TITLE = "About"
APP_TITLE = "Kestrova"

# How long one step may take: far beyond what it takes on a quiet machine (well under a
# second), so that only a program that hangs or went wrong runs into it.
TIMEOUT = 60.0
# Start-up: the program, the accessibility bus and its registry may all have to be started.
START_TIMEOUT = 120.0
# One call over the accessibility bus (the library's default of 0.8 s is short for a loaded
# machine, and a call that runs out would fail a step that had only to wait).
Atspi.set_timeout(20000, 60000)


def expect(read, expected, what, timeout=TIMEOUT):
    """Waits until read() gives expected: the program handles keys in its own time."""
    seen = []

    def matches():
        seen[:] = [read()]
        return seen[0] == expected
    try:
        wait_for(matches, what, timeout)
    except AssertionError as error:
        raise AssertionError(f"{what}: expected {expected!r}, read {seen[0] if seen else None!r}") \
            from error


def wait_for(condition, what, timeout=TIMEOUT, seen=None):
    """Polls condition until it returns something true and returns that. On timeout the error
    says what was seen last: seen() where given, else the condition's last answer or error."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            result = condition()
            last = repr(result)
        except (gi.repository.GLib.Error, RuntimeError) as error:
            result = None  # an object went away while it was read; ask again
            last = f"{type(error).__name__}: {error}"
        if result:
            return result
        if time.monotonic() > deadline:
            if seen is not None:
                try:
                    last = seen()
                except (gi.repository.GLib.Error, RuntimeError) as error:
                    last = f"{type(error).__name__}: {error}"
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}; "
                                 f"last seen: {last}")
        time.sleep(0.05)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def _xlib():
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.c_ulong),
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                ctypes.POINTER(ctypes.c_uint)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    return xlib


def stacking_order(display_name):
    """The top-level X windows from the bottom to the top. No window manager runs on the virtual
    display, so the program's windows are the root's children and a raise is a restack there."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not xlib.XQueryTree(display, xlib.XDefaultRootWindow(display), ctypes.byref(root),
                               ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            raise RuntimeError("XQueryTree failed")
        order = [str(children[i]) for i in range(count.value)]
        if children:
            xlib.XFree(children)
        return order
    finally:
        xlib.XCloseDisplay(display)


def close_box(display_name, window):
    """Asks a window to close, as a window manager does when its close box is clicked: the
    WM_DELETE_WINDOW message of the window's WM_PROTOCOLS."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        message = _ClientMessage()
        message.type = 33  # ClientMessage
        message.window = int(window)
        message.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        xlib.XSendEvent(display, int(window), 0, 0, ctypes.byref(message))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)


def end_process(process):
    """Asks a child to end (SIGTERM); one that does not end within TIMEOUT is killed."""
    process.terminate()
    try:
        process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def run_tool(args, environment, check=True):
    """Runs a helper program (xdotool, wtype, swaymsg) against the test's display and returns
    what it printed; one that fails or hangs fails the step, naming the command."""
    command = " ".join(args)
    try:
        result = subprocess.run(args, env=dict(os.environ, **environment), capture_output=True,
                                text=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired as error:
        raise AssertionError(f"{command} took longer than {TIMEOUT:.0f} s") from error
    if check and result.returncode != 0:
        raise AssertionError(f"{command} failed: {result.stderr.strip()}")
    return result.stdout.strip()


def _wait_started(process, condition, what, log):
    """Waits for a server that the suite started to come up; one that ends first or takes
    longer than START_TIMEOUT fails with what it printed."""
    deadline = time.monotonic() + START_TIMEOUT
    while True:
        result = condition()
        if result:
            return result
        if process.poll() is not None or time.monotonic() > deadline:
            log.seek(0)
            raise RuntimeError(f"{what} not there within {START_TIMEOUT:.0f} s: "
                               f"{log.read().decode(errors='replace')}")
        time.sleep(0.05)


# A display object is one session's server and what a person does there with the keyboard and
# the window decorations:
#   environment()                   what a program needs to reach it
#   press(combination), type(text)  keys as from a keyboard (xdotool names: ctrl+h, Tab, Return)
#   find_window(pid, title)         the server's id of the process's visible window, or None
#   focus(window), raise_window(window), close(window)
#   in_front(pid, title, titles)    whether that window lies in front of the process's others
#   stop()


class VirtualDisplay:
    """An Xvfb server on a display number that no other server on this machine uses: the
    server itself picks a free one (-displayfd) and reports it once it serves it, so two
    suites at once never meet on one display."""

    def __init__(self, screen="1280x1024x24"):
        read_end, write_end = os.pipe()
        self._log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen,
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=self._log, stderr=subprocess.STDOUT)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([pipe], [], [], 1.0)
                if ready:
                    chunk = os.read(pipe.fileno(), 16)
                    if not chunk:
                        break  # the server ended
                    number += chunk
        if not number.strip():
            self.stop()
            self._log.seek(0)
            raise RuntimeError("Xvfb served no display within "
                               f"{START_TIMEOUT:.0f} s: {self._log.read().decode(errors='replace')}")
        self.name = ":" + number.decode().strip()

    def environment(self):
        return {"DISPLAY": self.name, "QT_QPA_PLATFORM": "xcb"}

    def _xdotool(self, *args, check=True):
        return run_tool(["xdotool", *args], {"DISPLAY": self.name}, check)

    # Keys reach the program in the order they are sent, each to the window that has the X
    # focus when the server takes it.
    def press(self, combination):
        self._xdotool("key", "--clearmodifiers", combination)

    def type(self, text):
        self._xdotool("type", "--delay", "20", text)

    def find_window(self, pid, title):
        found = self._xdotool("search", "--onlyvisible", "--pid", str(pid), "--name",
                              f"^{title}$", check=False).split()
        # xdotool matches without regard to case ("Kestrova" would find Qt's hidden
        # "kestrova" helper windows too): compare the names exactly.
        return next((window for window in found
                     if self._xdotool("getwindowname", window, check=False) == title), None)

    def focus(self, window):
        # No window manager runs on the virtual display: the focus is set directly, and only
        # where it is not already.
        if self._xdotool("getwindowfocus", check=False) != window:
            self._xdotool("windowfocus", window)

    def raise_window(self, window):
        self._xdotool("windowraise", window)

    def close(self, window):
        close_box(self.name, window)

    def stacking(self, pid, titles):
        """Those of the process's windows from the bottom to the top. No window manager: the
        program's windows are the root's children, and a raise is a restack there."""
        order = stacking_order(self.name)
        placed = []
        for title in titles:
            window = self.find_window(pid, title)
            if window in order:
                placed.append((order.index(window), title))
        return [title for _, title in sorted(placed)]

    def in_front(self, pid, title, titles):
        stacking = self.stacking(pid, titles)
        return stacking[-1:] == [title] or f"from the bottom to the top {stacking}"

    def stop(self):
        end_process(self.process)
        self._log.close()


# "x11" (Xvfb), "sway" or "weston" (both headless).
SESSION = os.environ.get("KESTROVA_E2E_SESSION", "x11")
if SESSION not in ("x11", "sway", "weston"):
    raise RuntimeError(f"KESTROVA_E2E_SESSION={SESSION!r}: x11, sway or weston")
WAYLAND = SESSION != "x11"
APP_ID = "org.example.kestrova"


def needs_x(reason):
    """Marks a test that no Wayland session can run, with the reason."""
    return unittest.skipIf(WAYLAND, f"under Wayland: {reason}")


# sway's configuration for the suite. The output has the X run's screen size. A window that
# asks to be activated (the program bringing an already open calculator to the front after
# its shortcut) is given the focus, as the big desktops grant a request that follows a key
# press; sway's own default only marks such a window urgent. No XWayland: the program must
# come up on Qt's Wayland plugin or not at all.
SWAY_CONFIG = """output * resolution 1280x1024
focus_on_window_activation focus
xwayland disable
"""

# wtype's names of the modifiers that xdotool's combinations use.
WTYPE_MODIFIERS = {"ctrl": "ctrl", "alt": "alt", "shift": "shift", "super": "logo"}


class SwayCompositor:
    """sway with its headless backend and software rendering, with its runtime directory, its
    Wayland socket and its IPC socket of its own: two suites at once never meet on one
    compositor. Programs reach it by the socket's path in WAYLAND_DISPLAY.

    The headless backend has a seat but no input device: a virtual keyboard that lives as long
    as the compositor (a wtype that only waits) keeps the seat's keyboard there. Without it
    each key's wtype would bring the keyboard and take it away again, and a key could reach the
    program before it has taken the new keyboard up."""

    def __init__(self):
        if os.geteuid() == 0:
            raise RuntimeError("sway refuses to run as root: run the suite through run.sh, "
                               "which runs it as an unprivileged user")
        self._runtime = tempfile.mkdtemp(prefix="kestrova-e2e-sway-")
        os.chmod(self._runtime, 0o700)
        config = os.path.join(self._runtime, "config")
        with open(config, "w", encoding="utf-8") as file:
            file.write(SWAY_CONFIG)
        self._ipc = os.path.join(self._runtime, "sway-ipc.sock")
        self._log = tempfile.TemporaryFile()
        self._keyboard = None
        self.process = subprocess.Popen(
            ["sway", "--config", config],
            env=dict(os.environ, XDG_RUNTIME_DIR=self._runtime, SWAYSOCK=self._ipc,
                     WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                     WLR_RENDERER="pixman"),
            stdout=self._log, stderr=subprocess.STDOUT)
        try:
            self.name = _wait_started(self.process, self._socket, "sway's Wayland socket",
                                      self._log)
            _wait_started(self.process, lambda: '"active": true' in self._swaymsg(
                "-t", "get_outputs", check=False), "sway's output", self._log)
            self._keyboard = subprocess.Popen(["wtype", "-s", "86400000"],
                                              env=dict(os.environ, WAYLAND_DISPLAY=self.name),
                                              stdout=self._log, stderr=subprocess.STDOUT)
            _wait_started(self.process, self._has_keyboard, "the keyboard on sway's seat",
                          self._log)
        except BaseException:
            self.stop()
            raise

    def _socket(self):
        """The path of the compositor's Wayland socket, once it listens."""
        for entry in os.scandir(self._runtime):
            if entry.name.startswith("wayland-") and stat.S_ISSOCK(entry.stat().st_mode):
                return entry.path
        return None

    def _swaymsg(self, *args, check=True):
        return run_tool(["swaymsg", "--socket", self._ipc, *args], {}, check)

    def _has_keyboard(self):
        seats = json.loads(self._swaymsg("-t", "get_seats", check=False) or "[]")
        return any(seat["capabilities"] & 2 for seat in seats)  # WL_SEAT_CAPABILITY_KEYBOARD

    def environment(self):
        return {"WAYLAND_DISPLAY": self.name, "QT_QPA_PLATFORM": "wayland"}

    def _wtype(self, *args):
        run_tool(["wtype", *args], {"WAYLAND_DISPLAY": self.name})

    # Keys go to the window that has sway's keyboard focus, in the order they are sent.
    def press(self, combination):
        *modifiers, key = combination.split("+")
        try:
            held = [WTYPE_MODIFIERS[modifier] for modifier in modifiers]
        except KeyError as error:
            raise AssertionError(f"{combination}: no wtype modifier for {error}") from None
        self._wtype(*[arg for modifier in held for arg in ("-M", modifier)], "-k", key,
                    *[arg for modifier in reversed(held) for arg in ("-m", modifier)])

    def type(self, text):
        self._wtype("-d", "20", "--", text)

    def _views(self, pid):
        """The process's visible windows as (id, title, whether it has the focus)."""
        views = []

        def walk(node):
            if node.get("pid") == pid and node.get("visible"):
                views.append((str(node["id"]), node.get("name"), node.get("focused")))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(self._swaymsg("-t", "get_tree")))
        return views

    def find_window(self, pid, title):
        return next((view for view, name, _ in self._views(pid) if name == title), None)

    def focus(self, window):
        self._swaymsg(f"[con_id={window}] focus")

    def raise_window(self, window):
        # A compositor raises a window by focusing it, as a click on it does.
        self.focus(window)

    def close(self, window):
        # What the close box in the window's title bar sends: xdg_toplevel.close.
        self._swaymsg(f"[con_id={window}] kill")

    def in_front(self, pid, title, titles):
        # sway gives a window that asks for activation the focus, but leaves it where it lies
        # among the floating windows (it raises one on a click or its focus command only): the
        # window in front is the one with the compositor's focus.
        focused = [name for _, name, focused in self._views(pid) if focused]
        return focused == [title] or f"sway's focus on {focused}"

    def stop(self):
        if self._keyboard is not None:
            end_process(self._keyboard)
        end_process(self.process)
        self._log.close()
        shutil.rmtree(self._runtime, ignore_errors=True)


class WestonCompositor:
    """weston with its headless backend, listening on a socket in a runtime directory of its
    own: two suites at once never meet on one compositor. Programs reach it by the socket's
    path in WAYLAND_DISPLAY. It has no seat, so nothing can type there, and no protocol for a
    test to focus, raise or close a window: only tests driven through accessibility actions
    run under it."""

    def __init__(self):
        self._runtime = tempfile.mkdtemp(prefix="kestrova-e2e-weston-")
        os.chmod(self._runtime, 0o700)
        self.name = os.path.join(self._runtime, "wayland-kestrova")
        self._log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=wayland-kestrova",
             "--width=1280", "--height=1024", "--idle-time=0"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self._runtime), stdout=self._log,
            stderr=subprocess.STDOUT)
        # The socket exists once the compositor listens; the lock file is made just before.
        try:
            _wait_started(self.process, lambda: os.path.exists(self.name), "weston's socket",
                          self._log)
        except BaseException:
            self.stop()
            raise

    def environment(self):
        return {"WAYLAND_DISPLAY": self.name, "QT_QPA_PLATFORM": "wayland"}

    def _cannot(self, *_):
        raise AssertionError("weston's headless backend has no seat and no way for a test to "
                             "focus, raise or close a window: run this test under sway")

    press = type = find_window = focus = raise_window = close = in_front = _cannot

    def stop(self):
        end_process(self.process)
        self._log.close()
        shutil.rmtree(self._runtime, ignore_errors=True)


def binary():
    path = os.environ.get("KESTROVA_BINARY")
    if not path or not os.access(path, os.X_OK):
        raise RuntimeError("KESTROVA_BINARY must name the built program")
    return path


class Program:
    """One run of the program in its own working directory."""

    def __init__(self, display, cwd=None, settings=None, locale="C.UTF-8", environment=None):
        self.display = display
        self._own_dir = None
        if cwd is None:
            self._own_dir = tempfile.mkdtemp(prefix="kestrova-e2e-")
            cwd = self._own_dir
        self.cwd = cwd
        if settings is not None:
            with open(os.path.join(cwd, "INI_Sprache.ini"), "w", encoding="utf-8") as file:
                file.write(settings)
        self._runtime = tempfile.mkdtemp(prefix="kestrova-e2e-run-")
        os.chmod(self._runtime, 0o700)
        variables = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                         XDG_RUNTIME_DIR=self._runtime, LC_ALL=locale)
        variables.update(display.environment())
        variables.update(environment or {})
        self._windows_app = None
        self._log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([binary()], cwd=cwd, env=variables,
                                        stdout=self._log, stderr=subprocess.STDOUT)
        self.app = self.wait(self._find_app, "the program on the accessibility bus",
                             START_TIMEOUT, seen=self._applications)

    def wait(self, condition, what, timeout=TIMEOUT, seen=None):
        """wait_for, but a program that has ended fails at once, with its exit status and
        what it printed."""
        def running_condition():
            if self.process.poll() is not None:
                raise AssertionError(f"the program ended with status {self.process.returncode} "
                                     f"while waiting for {what}; its output: {self.output()!r}")
            return condition()
        return wait_for(running_condition, what, timeout, seen)

    def _applications(self):
        desktop = pyatspi.Registry.getDesktop(0)
        names = [(app.name, app.get_process_id()) for app in
                 (desktop.getChildAtIndex(i) for i in range(desktop.childCount)) if app]
        return f"applications on the bus {names}, the program's pid {self.process.pid}"

    def _find_apps(self):
        """Every entry of the program on the bus. Under Qt's GTK platform theme GTK registers a
        second, empty one for the same process, beside Qt's."""
        desktop = pyatspi.Registry.getDesktop(0)
        apps = []
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                # Read every property live: nothing here runs the library's event loop, so a
                # cached name or state would never be brought up to date.
                app.setCacheMask(Atspi.Cache.NONE)
                apps.append(app)
        return apps

    def _find_app(self):
        apps = self._find_apps()
        return apps[0] if apps else None

    def _windows_entry(self):
        """The entry that holds the program's windows. GTK's entry never answers (no GTK main
        loop runs in a Qt program): each call to it waits out the bus's timeout, so entries
        are probed with a short one until one shows windows, and that one is kept."""
        if self._windows_app is None:
            Atspi.set_timeout(2000, 60000)
            try:
                for app in self._find_apps():
                    try:
                        if app.childCount > 0:
                            self._windows_app = app
                            break
                    except (gi.repository.GLib.Error, RuntimeError):
                        pass  # the silent entry
            finally:
                Atspi.set_timeout(20000, 60000)
        return [self._windows_app] if self._windows_app is not None else []

    # --- windows -----------------------------------------------------------------------

    def windows(self):
        """The program's visible windows (frames and dialogs), by caption, found across every
        entry the process has on the bus."""
        result = {}
        for app in self._windows_entry():
            for i in range(app.childCount):
                try:
                    window = app.getChildAtIndex(i)
                    if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
                        result[window.name] = window
                except gi.repository.GLib.Error:
                    pass  # a window that was just destroyed (a closed message box)
        return result

    def message_box_window(self):
        for window in self.windows().values():
            try:
                if window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                    return window
            except gi.repository.GLib.Error:
                pass
        return None

    def _visible_windows(self):
        return f"visible windows {sorted(self.windows())}"

    def window(self, title):
        return self.wait(lambda: self.windows().get(title), f"the window '{title}'",
                         seen=self._visible_windows)

    def wait_hidden(self, title):
        self.wait(lambda: title not in self.windows(), f"the window '{title}' to close",
                  seen=self._visible_windows)

    def active_window(self):
        """The caption of the window that has the keyboard focus, or None."""
        for title, window in self.windows().items():
            if window.getState().contains(pyatspi.STATE_ACTIVE):
                return title
        return None

    def in_front(self, title):
        """True when this window lies in front of the program's other windows, else what
        lies in front."""
        return self.display.in_front(self.process.pid, title, self.windows())

    def x_window(self, title):
        """The display server's id of a visible window with this caption, once there is one
        (on X the window's id, as xprop and import take it)."""
        return self.wait(lambda: self.display.find_window(self.process.pid, title),
                         f"the window '{title}' on the display server")

    def focus(self, title):
        """Gives a window the keyboard focus, as clicking into its title bar does."""
        self.window(title)
        self.display.focus(self.x_window(title))
        self.wait(lambda: self.window(title).getState().contains(pyatspi.STATE_ACTIVE),
                  f"the window '{title}' to become active",
                  seen=lambda: f"active window {self.active_window()!r}")

    def raise_window(self, title):
        """Puts a window on top of the others, as clicking it does."""
        self.display.raise_window(self.x_window(title))
        self.wait(lambda: self.in_front(title) is True, f"the window '{title}' on top",
                  seen=lambda: self.in_front(title))

    def wait_in_front(self, title):
        """Waits until a window is on top of the program's others and has the keyboard focus."""
        self.wait(lambda: self.in_front(title) is True and self.active_window() == title,
                  f"the window '{title}' in front with the keyboard focus",
                  seen=lambda: f"{self.in_front(title)}, active {self.active_window()!r}")

    def close_window(self, title):
        """Closes a window through its close box."""
        self.display.close(self.x_window(title))

    # --- controls ----------------------------------------------------------------------

    @staticmethod
    def find(root, role, name=None):
        """The control of this role (and accessible name) under root."""
        def matches(acc):
            return acc is not None and acc.getRole() == role and (name is None or acc.name == name)

        def present():
            return sorted({acc.name for acc in Program.find_all(root, role)})
        return wait_for(lambda: pyatspi.findDescendant(root, matches),
                        f"a {pyatspi.Role(role)} named {name!r} in '{root.name}'",
                        seen=lambda: f"{pyatspi.Role(role)}s named {present()}")

    def field(self, window_title, name, index=0):
        """The text of the field (or output field) that a screen reader reads under this name;
        index picks among fields that share a name."""
        window = self.window(window_title)
        fields = self.wait(lambda: [acc for acc in self.find_all(window, pyatspi.ROLE_TEXT)
                                    if acc.name == name][index:], f"a field named {name!r}",
                           seen=lambda: "fields named " + repr(
                               [acc.name for acc in self.find_all(window, pyatspi.ROLE_TEXT)]))
        return self.text(fields[0])

    @staticmethod
    def find_all(root, role):
        return pyatspi.findAllDescendants(root, lambda acc: acc is not None and acc.getRole() == role)

    @staticmethod
    def text(acc):
        return acc.queryText().getText(0, -1)

    def focused(self, window_title):
        """The control that has the keyboard focus in this window."""
        return self.wait(
            lambda: pyatspi.findDescendant(
                self.window(window_title),
                lambda acc: acc is not None and acc.getState().contains(pyatspi.STATE_FOCUSED)),
            f"a focused control in '{window_title}'",
            seen=lambda: f"active window {self.active_window()!r}")

    # --- keyboard ----------------------------------------------------------------------

    # What the keys do is then waited for, never slept for.
    def keys(self, *combinations):
        """Presses key combinations (xdotool's names: ctrl+h, alt+p, Tab, Up, Return), each on
        its own, in this order, as from a keyboard in X or Wayland alike."""
        for combination in combinations:
            self.display.press(combination)

    def type(self, text):
        self.display.type(text)

    def focused_control(self, window_title):
        """Role and accessible name of the focused control, as a screen reader announces it."""
        acc = self.focused(window_title)
        return acc.getRole(), acc.name

    def tab(self, window_title):
        """Presses Tab and returns the control that takes the focus, once it has it."""
        def where():
            acc = self.focused(window_title)
            return acc.getRole(), acc.name, acc.getIndexInParent()
        before = where()
        self.keys("Tab")
        after = self.wait(lambda: (lambda now: now if now != before else None)(where()),
                          "the focus to move on", seen=lambda: f"still {before}")
        return after[:2]

    def tab_to(self, window_title, role, name, limit=20):
        """Presses Tab until the control of this role and name has the focus."""
        for _ in range(limit):
            if self.focused_control(window_title) == (role, name):
                return
            self.tab(window_title)
        raise AssertionError(f"Tab never reached the {pyatspi.Role(role)} {name!r}")

    def replace_text(self, old_length, text):
        """Empties the focused field from its end with Backspace and types text."""
        self.keys("End", *["BackSpace"] * old_length)
        self.type(text)

    # --- accessibility actions ---------------------------------------------------------
    # What a screen reader's user does without a keyboard or pointer, and what a compositor
    # without a seat leaves a test: the actions each control offers on the bus.

    @staticmethod
    def do_action(acc, *names):
        """Runs the control's first action of these names (Qt names them in English)."""
        action = acc.queryAction()
        offered = [action.getName(i) for i in range(action.nActions)]
        for name in names:
            for i, offered_name in enumerate(offered):
                if offered_name.lower() == name.lower():
                    action.doAction(i)
                    return
        raise AssertionError(f"'{acc.name}' offers the actions {offered}, none of {names}")

    def choose(self, *path):
        """Triggers the main window's menu item at this path ("Programm", "Bracketing
        Rechner"); the accelerator marks are not part of the names. The menu bar acts also
        while its window is hidden, as its shortcuts do."""
        item = self.wait(lambda: self._menu_bar(), "the main window's menu bar")
        roles = (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                 pyatspi.ROLE_RADIO_MENU_ITEM)
        for name in path:
            parent = item
            item = wait_for(lambda: pyatspi.findDescendant(
                parent, lambda acc: acc is not None and acc.name == name and
                acc.getRole() in roles), f"the menu item {name!r} of {path}",
                seen=lambda: sorted({acc.name for acc in pyatspi.findAllDescendants(
                    parent, lambda acc: acc is not None and acc.getRole() in roles)}))
        self.do_action(item, "click", "press", "toggle")

    def _menu_bar(self):
        for app in self._windows_entry():
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                if window is not None and window.name == MAIN_TITLE:
                    return pyatspi.findDescendant(
                        window, lambda acc: acc is not None and
                        acc.getRole() == pyatspi.ROLE_MENU_BAR)
        return None

    def press(self, window_title, button):
        """Presses a button of a visible window through its action."""
        self.do_action(self.find(self.window(window_title), pyatspi.ROLE_PUSH_BUTTON, button),
                       "press", "click")

    def select(self, window_title, radio):
        """Chooses a radio button of a visible window through its action."""
        self.do_action(self.find(self.window(window_title), pyatspi.ROLE_RADIO_BUTTON, radio),
                       "press", "click", "toggle")

    def step_up_down(self, window_title, name, times, action="increase"):
        """Steps an up-down through its increase or decrease action, as the arrow keys do."""
        up_down = self.find(self.window(window_title), pyatspi.ROLE_SPIN_BUTTON, name)
        for _ in range(times):
            self.do_action(up_down, action)

    # --- message boxes -----------------------------------------------------------------

    def message_box(self):
        """The open message box: its caption and the texts of its labels."""
        box = self.wait(self.message_box_window, "a message box", seen=self._visible_windows)
        labels = [acc.name for acc in self.find_all(box, pyatspi.ROLE_LABEL) if acc.name]
        return box.name, labels

    def answer_message_box(self):
        """Closes the open message box with Enter, as its focused OK button takes it."""
        box = self.wait(self.message_box_window, "a message box", seen=self._visible_windows)
        self.focus(box.name)
        self.focused(box.name)
        self.keys("Return")
        self.wait(lambda: self.message_box_window() is None, "the message box to close",
                  seen=self._visible_windows)

    # --- end -----------------------------------------------------------------------------

    def wait_end(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired as error:
            raise AssertionError("the program did not end") from error

    def settings(self):
        path = os.path.join(self.cwd, "INI_Sprache.ini")
        if not os.path.exists(path):
            return None
        with open(path, encoding="utf-8") as file:
            return file.read()

    def output(self):
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    def close(self):
        if self.process.poll() is None:
            end_process(self.process)
        self._log.close()
        shutil.rmtree(self._runtime, ignore_errors=True)
        if self._own_dir:
            shutil.rmtree(self._own_dir, ignore_errors=True)


class ProgramTest(unittest.TestCase):
    """One virtual display per test class; a fresh program per test."""

    display = None

    @classmethod
    def setUpClass(cls):
        cls.display = {"x11": VirtualDisplay, "sway": SwayCompositor,
                       "weston": WestonCompositor}[SESSION]()

    @classmethod
    def tearDownClass(cls):
        cls.display.stop()

    def start(self, cwd=None, settings=None, locale="C.UTF-8", environment=None):
        program = Program(self.display, cwd=cwd, settings=settings, locale=locale,
                          environment=environment)
        self.addCleanup(program.close)
        return program
