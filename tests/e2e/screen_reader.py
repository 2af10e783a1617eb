"""Orca, the screen reader of GNOME, run headless beside the program: what it would say is read
from its debug file, one line `SPEECH OUTPUT: '...'` per utterance.

Orca runs with a home of its own (its settings start as shipped), GSettings in memory, and
speech-dispatcher's dummy output module as the only one: no sound device is needed, and none is
waited for (with a real synthesiser and no device, Orca stalls on its first utterance).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from kestrova_e2e import START_TIMEOUT, TIMEOUT, end_process, wait_for

# "19:39:14.004348 - SPEECH OUTPUT: 'Screen reader on.'{'established': False}": the time, the
# utterance, and the voice it was given to.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{[^{}]*\})?$", re.MULTILINE)
LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_for_tests.py")


class ScreenReader:
    """One Orca for a whole test module: it takes 20 to 25 s to start."""

    def __init__(self, display):
        self._home = tempfile.mkdtemp(prefix="kestrova-e2e-orca-")
        config = os.path.join(self._home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w",
                  encoding="utf-8") as file:
            # The dummy module still opens an audio output: ALSA's null device takes it.
            file.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        self.log_path = os.path.join(self._home, "orca-debug.out")
        self._runtime = os.environ.get("XDG_RUNTIME_DIR", "")
        environment = dict(os.environ, HOME=self._home, XDG_CONFIG_HOME=config,
                           XDG_DATA_HOME=os.path.join(self._home, ".local", "share"),
                           XDG_CACHE_HOME=os.path.join(self._home, ".cache"),
                           GSETTINGS_BACKEND="memory", LC_ALL="C.UTF-8", LANGUAGE="",
                           DISPLAY=display.name)
        self._output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(
            [sys.executable, LAUNCHER, "--debug-file", self.log_path], env=environment,
            stdout=self._output, stderr=subprocess.STDOUT)
        # Orca greets once it listens to the accessibility bus.
        try:
            self.wait_spoken("Screen reader on.", 0, START_TIMEOUT)
        except AssertionError:
            self.stop()
            raise

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as file:
                return file.read()
        except FileNotFoundError:
            return ""

    def spoken(self, since=0):
        """The utterances from the mark `since` on."""
        return SPOKEN.findall(self.log()[since:])

    def mark(self):
        """A mark for spoken(): what is said from now on."""
        return len(self.log())

    def wait_spoken(self, phrase, since, timeout=TIMEOUT):
        """Waits until an utterance after the mark contains the phrase; returns it."""
        def said():
            if self.process.poll() is not None:
                raise AssertionError(f"Orca ended with status {self.process.returncode}: "
                                     f"{self.output()}")
            return next((line for line in self.spoken(since) if phrase in line), None)
        return wait_for(said, f"Orca to say {phrase!r}", timeout,
                        seen=lambda: f"Orca said {self.spoken(since)}")

    def wait_quiet(self, quiet=1.5, timeout=TIMEOUT):
        """Waits until Orca has written nothing for `quiet` seconds: it works through the
        program's events one after another, and a key sent before it has caught up is spoken
        in the middle of what came before it."""
        last = [self.mark(), time.monotonic()]

        def settled():
            now = self.mark()
            if now != last[0]:
                last[:] = [now, time.monotonic()]
            return time.monotonic() - last[1] >= quiet
        wait_for(settled, "Orca to catch up", timeout)

    def output(self):
        self._output.seek(0)
        return self._output.read().decode(errors="replace")

    def _speech_dispatcher(self):
        """The speech-dispatcher that Orca started: it runs on as a daemon of its own, so it is
        found by the pid file it leaves in this run's runtime directory."""
        path = os.path.join(self._runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")
        try:
            with open(path, encoding="ascii") as file:
                return int(file.read().strip())
        except (OSError, ValueError):
            return None

    def stop(self):
        dispatcher = self._speech_dispatcher()
        end_process(self.process)
        if dispatcher:
            try:
                os.kill(dispatcher, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self._output.close()
        shutil.rmtree(self._home, ignore_errors=True)
