"""Starts Orca as /usr/bin/orca does, with two differences that a test run needs.

- It leaves other Orcas alone. /usr/bin/orca refuses to start while any other Orca of the same
  user runs, and with --replace it kills them all by name: two suites at once (or a person's
  own screen reader) would end each other. Each run has its own accessibility bus, so two
  Orcas never hear each other's programs.
- Its debug file is written line by line. Orca writes it through an ordinary buffered file, so
  the last utterances would reach the file only when Orca ends; a test reads what was spoken
  while Orca keeps running.

Arguments are Orca's own (--debug-file FILE, ...).
"""

import builtins
import sys

ORCA = "/usr/bin/orca"

with builtins.open(ORCA, encoding="utf-8") as script:
    source = script.read()
namespace = {"__name__": "orca_for_tests", "__file__": ORCA}
exec(compile(source, ORCA, "exec"), namespace)  # noqa: S102 - Debian's own launcher
namespace["otherOrcas"] = lambda: []
# Only the launcher's own open() of the debug file goes through this.
namespace["open"] = lambda *args, **kwargs: builtins.open(*args, buffering=1, **kwargs)
sys.argv[0] = ORCA
sys.exit(namespace["main"]())
