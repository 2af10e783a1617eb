#!/usr/bin/env python3
"""Start-up and a language switch of the real program in a working directory with a long path.

    long_working_directory.py KESTROVA [PATH_BYTES]

Makes a directory PATH_BYTES long (1 MiB by default; levels of 250 characters, made relative
to each other, since no path of that length can be used), starts the program there on a
virtual X server, and prints how long it took until the main window was shown, and from
Ctrl+E until the settings file held the English setting.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "^Hyperfocal Distance / Depth of Field and Bracketing Calculator$"
NAME = "d" * 250


def wait_for(condition, limit):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.02)
    return None


def main():
    binary = os.path.abspath(sys.argv[1])
    path_bytes = int(sys.argv[2]) if len(sys.argv) > 2 else 1024 * 1024
    top = tempfile.mkdtemp(prefix="kestrova-long-")
    display_file = os.path.join(top, "display")
    with open(display_file, "w") as out:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp"], pass_fds=(out.fileno(),),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    program = None
    levels = 0
    start_dir = os.open(".", os.O_RDONLY)
    try:
        display = wait_for(lambda: open(display_file).read().strip(), 30)
        os.chdir(top)
        depth = len(top)
        while depth < path_bytes:
            os.mkdir(NAME)
            os.chdir(NAME)
            levels += 1
            depth += len(NAME) + 1
        environment = dict(os.environ, DISPLAY=":" + display, QT_QPA_PLATFORM="xcb",
                           LC_ALL="C.UTF-8")
        started = time.monotonic()
        program = subprocess.Popen([binary], env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        def window():
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                    str(program.pid), "--name", TITLE],
                                   capture_output=True, text=True, env=environment)
            return found.stdout.split()[0] if found.stdout.split() else None

        shown = wait_for(window, 120)
        shown_after = time.monotonic() - started
        print(f"[ figures  ] path of {depth} bytes ({levels} levels): main window after "
              f"{shown_after:.2f} s" if shown else "no main window within 120 s")
        if shown:
            time.sleep(2)  # the other windows are made after the first paint
            subprocess.run(["xdotool", "windowfocus", shown], env=environment)
            pressed = time.monotonic()
            subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+e"], env=environment)

            def stored():
                try:
                    with open("INI_Sprache.ini") as settings:
                        return "SprachOffset=1000" in settings.read()
                except OSError:
                    return False

            done = wait_for(stored, 120)
            print(f"[ figures  ] Ctrl+E stored after {time.monotonic() - pressed:.2f} s"
                  if done else "[ figures  ] Ctrl+E stored nothing within 120 s")
    finally:
        if program:
            program.kill()
            program.wait()
        xvfb.kill()
        xvfb.wait()
        # Removed bottom up, relative to each level, as it was made.
        if os.path.exists("INI_Sprache.ini"):
            os.remove("INI_Sprache.ini")
        for _ in range(levels):
            os.chdir("..")
            os.rmdir(NAME)
        os.fchdir(start_dir)
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main()
