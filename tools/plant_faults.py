#!/usr/bin/env python3
"""Plants hand-written faults one at a time in a copy of the tree and lists those the tests miss.

    tools/plant_faults.py [--clone DIR] [--only NAME ...] [--list] [--jobs N]

For a developer who changed a guarded file and wants to know whether the tests would still
notice a slip there: each fault of the table below (a file, a text in it and what replaces that
text) is planted alone in the copy, the copy is built (the dev preset, through ccache) and the
suite without the end-to-end tests is run, the tests the row names first (to spare a full build
and run for a fault they catch), the rest when those pass; a fault after which every test passes
survived. Before the first fault the whole suite must pass on the unchanged copy. Not
part of the test command, and no figure to reach: a survivor is a question for its author
(a missing test, or a fault that changes nothing a user could see).

The copy is DIR (default: build/faults/src in this tree, which git ignores): the tree's files as
they are now, committed or not, copied over it, so that a second run rebuilds only what changed.
The first run builds the copy in full; ccache serves the objects of a dev build of the same
sources when both build under ccache's base_dir with hash_dir off (this script sets
CCACHE_NOHASHDIR for its builds). The tree itself is never changed.

A fault whose text is no longer found (the code moved) is reported as "anchor missing", not
planted; its row needs updating.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time
from pathlib import Path

# name, file under src/, the text to find (exactly once), its replacement, what a user would
# see, and the tests that should notice it first (a build target and a ctest regex): those are
# built and run first, and the rest of the suite only when they all pass.
FAULTS = [
    ("last line loses its last byte", "cli/CommandLine.cpp",
     "line.assign(buffer, in.eof() ? count : count - 1);",
     "line.assign(buffer, count - 1);",
     "kestrova-calc dof reads the focus of an unterminated last line 30 as 3",
     ("kestrova-calc", r"^cli\.command_lines$")),
    ("new settings file linked before its fsync", "platform/system/SettingsFile.cpp",
     "if (file.fd() < 0 || !writeAll(file.fd(), content, 0) || ::fsync(file.fd()) != 0) {",
     "if (file.fd() < 0 || !writeAll(file.fd(), content, 0)) {",
     "a power cut after the first save leaves an empty settings file",
     ("settings_durability_test", r"SettingsDurability")),
    ("new settings file: no directory fsync after the link", "platform/system/SettingsFile.cpp",
     "Replacement::FileChanged : Replacement::Failed;\n    }\n    syncDirectory(dir);",
     "Replacement::FileChanged : Replacement::Failed;\n    }",
     "a power cut after the first save loses the file's name",
     ("settings_durability_test", r"SettingsDurability")),
    ("replaced settings file renamed before its fsync", "platform/system/SettingsFile.cpp",
     "!writeAll(file.fd(), content, 0) ||\n        ::fsync(file.fd()) != 0) {",
     "!writeAll(file.fd(), content, 0)) {",
     "a power cut after a save leaves an empty settings file in place of the old one",
     ("settings_durability_test", r"SettingsDurability")),
    ("replaced settings file: no directory fsync after the rename",
     "platform/system/SettingsFile.cpp",
     "carryOverAppended(readFd, before, file.fd());\n    syncDirectory(dir);",
     "carryOverAppended(readFd, before, file.fd());",
     "a power cut after a save brings the old language back",
     ("settings_durability_test", r"SettingsDurability")),
    ("settings file written in place: no fsync after the last change",
     "platform/system/SettingsFile.cpp",
     "::ftruncate(fd, static_cast<off_t>(content.size())) == 0) &&\n           ::fsync(fd) == 0;",
     "::ftruncate(fd, static_cast<off_t>(content.size())) == 0);",
     "a power cut after a save of a hard-linked settings file loses the change",
     ("settings_durability_test", r"SettingsDurability")),
    ("settings write may grow the file past 256 KiB", "platform/system/SettingsFile.cpp",
     "if (updated.size() > kMaxSettingsFileSize) {\n            fail();\n        }",
     "",
     "the file grows past the limit; from then on it is neither read nor written",
     ("settings_file_test", r"FileBeyondTheSizeLimit")),
    ("answers held back from a person at a terminal", "cli/main.cpp",
     "input.beforeEachRead([] { std::cout.flush(); });",
     "input.beforeEachRead([] {});",
     "kestrova-calc at a terminal shows nothing until the input ends",
     ("kestrova-calc", r"^cli\.command_lines$")),
    # The flush alone is no fault: std::cerr is tied to std::cout and flushes it before it
    # writes. Untied as well (as std::cin is, for speed), the order is lost.
    ("usage error printed before the answers", "cli/main.cpp",
     "std::cout.flush(); // the lines answered before the bad one come first",
     "std::cerr.tie(nullptr);",
     "2>&1 shows the error above the answers it follows",
     ("kestrova-calc", r"^cli\.command_lines$")),
    ("interval and move of exactly an hour refused", "bracketing/core/PanoramaPlan.cpp",
     "seconds <= kLongestPause;",
     "seconds < kLongestPause;",
     "the message says 0 to 3600 s, and 3600 s is refused",
     ("panorama_plan_test", r"AnIntervalAndAMoveOfAnHour")),
    ("full row: no tolerance for a rounding error", "bracketing/core/PanoramaLayout.cpp",
     "return std::ceil(360 / (hEff * newShare) - kHair);",
     "return std::ceil(360 / (hEff * newShare));",
     "10 mm, 20 mm wide, two thirds overlap plans 13 frames a row instead of 12",
     ("panorama_layout_test", r"SingleRowsAtTheHorizon")),
    ("--f-numbers=8-8 refused as backwards", "cli/DofTable.cpp",
     "if (first > last)",
     "if (first >= last)",
     "a chart of one f-number cannot be asked for as a range",
     ("kestrova-calc", r"^cli\.command_lines$")),
    ("dof: extra fields of a batch line ignored", "cli/DofCommand.cpp",
     "if (fields.size() != 5)",
     "if (fields.size() < 5)",
     "a line with a stray sixth field is taken without a word",
     ("kestrova-calc", r"^cli\.command_lines$")),
    ("bracketing: extra fields of a batch line ignored", "cli/BracketingCommand.cpp",
     "if (fields.size() != 4)",
     "if (fields.size() < 4)",
     "a line with a stray fifth field is taken without a word",
     ("kestrova-calc", r"^cli\.command_lines$")),
    ("a stack of 999 shots refused", "dof/core/ScenePlan.cpp",
     "if (static_cast<int>(stack.shots.size()) == kMostShots)",
     "if (static_cast<int>(stack.shots.size()) == kMostShots - 1)",
     "the largest stack the message allows is refused",
     ("dof_scene_plan_test", r"TheMostShots")),
    ("a stack of 1000 shots allowed", "dof/core/ScenePlan.h",
     "inline constexpr int kMostShots = 999;",
     "inline constexpr int kMostShots = 1000;",
     "the message says more than 999 shots, and 1000 are planned",
     ("dof_scene_plan_test", r"TheMostShots")),
    ("empty quoted value read as two quotation marks", "platform/core/IniText.cpp",
     "if (value.size() >= 2 && (value.front() == '\"'",
     "if (value.size() > 2 && (value.front() == '\"'",
     "SprachOffset=\"\" is read as the text \"\"",
     ("platform_core_test", r"IniRead")),
    ("leading tab of a distance refused", "units/core/Unit.cpp",
     "while (!text.empty() && (text.front() == ' ' || text.front() == '\\t'))",
     "while (!text.empty() && text.front() == ' ')",
     "a distance pasted with a tab before it is no distance",
     ("units_test", r"ParsesEveryFormInMetres")),
    ("f/1.0 never the diffraction limit", "dof/core/ScenePlan.cpp",
     "for (int position = kFNumberLast; position >= kFNumberFirst; --position)",
     "for (int position = kFNumberLast; position > kFNumberFirst; --position)",
     "with a 1.4 um circle the planner says every f-number is flagged",
     ("dof_scene_plan_test", r"LargestUnflaggedFNumber")),
]


def run(command, cwd=None, env=None, log=None):
    """The command's exit status; its output into `log` (a path) or shown."""
    if log is None:
        return subprocess.run(command, cwd=cwd, env=env).returncode
    with open(log, "ab") as out:
        return subprocess.run(command, cwd=cwd, env=env, stdout=out,
                              stderr=subprocess.STDOUT).returncode


def tree_files(root):
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=root, check=True, capture_output=True).stdout
    return [name for name in listed.decode().split("\0") if name]


def sync_copy(root, clone):
    """The tree's files over the copy; a file is written only when its bytes differ, and gets a
    new time then, so that the build redoes only what changed."""
    changed = 0
    for name in tree_files(root):
        source = root / name
        if not source.is_file() or source.is_symlink():
            continue
        target = clone / name
        data = source.read_bytes()
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        shutil.copymode(source, target)
        changed += 1
    return changed


def first_failed(log):
    """The first test named under ctest's list of failures, or ''."""
    lines = Path(log).read_text(errors="replace").splitlines()
    for i, line in enumerate(lines):
        if line.startswith("The following tests FAILED"):
            for entry in lines[i + 1:]:
                parts = entry.split(" - ")
                if len(parts) >= 2:
                    return parts[1].split(" (")[0].split("  #")[0].strip()
    return ""


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--clone", type=Path, default=root / "build" / "faults" / "src",
                        help="the copy (default: build/faults/src of this tree)")
    parser.add_argument("--only", nargs="*", default=None,
                        help="plant only the faults whose name contains one of these words")
    parser.add_argument("--list", action="store_true", help="list the table and stop")
    parser.add_argument("--jobs", type=int, default=1, help="tests run at once (ctest -j)")
    parser.add_argument("--skip-baseline", action="store_true",
                        help="do not run the whole suite on the unchanged copy first (only when "
                             "it has just passed on this very tree)")
    arguments = parser.parse_args()

    faults = [f for f in FAULTS
              if arguments.only is None or any(word in f[0] for word in arguments.only)]
    if arguments.list:
        for name, path, _, _, effect, _ in faults:
            print(f"{name}  [src/{path}]\n    {effect}")
        return 0

    started = time.monotonic()
    clone = arguments.clone.resolve()
    build = clone / "build" / "dev"
    logs = clone.parent / "logs"
    logs.mkdir(parents=True, exist_ok=True)
    env = dict(os.environ, CCACHE_NOHASHDIR="1")
    print(f"copy: {clone} ({sync_copy(root, clone)} files updated)", flush=True)
    if not (build / "CMakeCache.txt").exists():
        if run(["cmake", "--preset", "dev", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache",
                "-DCMAKE_C_COMPILER_LAUNCHER=ccache"], cwd=clone, env=env,
               log=logs / "configure.log") != 0:
            print(f"the copy does not configure: {logs / 'configure.log'}")
            return 2
    build_command = ["cmake", "--build", str(build)]
    test_command = ["ctest", "--test-dir", str(build), "--label-exclude", "e2e",
                    "--stop-on-failure", "--output-on-failure", "-j", str(arguments.jobs)]

    baseline = logs / "baseline.log"
    baseline.unlink(missing_ok=True)
    if run(build_command, env=env, log=baseline) != 0:
        print(f"the copy does not build without a fault: {baseline}")
        return 2
    if arguments.skip_baseline:
        print(f"without a fault: built, suite not run ({time.monotonic() - started:.0f} s)",
              flush=True)
    elif run(test_command, env=env, log=baseline) != 0:
        print(f"the suite fails without a fault ({first_failed(baseline)}): {baseline}")
        return 2
    else:
        print(f"without a fault: built and passed ({time.monotonic() - started:.0f} s)",
              flush=True)

    survivors = []
    missing = []
    for number, (name, path, anchor, replacement, effect, first) in enumerate(faults, 1):
        fault_started = time.monotonic()
        source = clone / "src" / path
        original = source.read_text() if source.is_file() else ""
        count = original.count(anchor)
        if count != 1:
            verdict = "anchor missing" if count == 0 else f"anchor found {count} times"
            missing.append(name)
            print(f"{number:2}. {name} [src/{path}]: {verdict}", flush=True)
            continue
        log = logs / f"fault-{number:02}.log"
        log.unlink(missing_ok=True)
        try:
            source.write_text(original.replace(anchor, replacement))
            target, tests = first
            # A regex that names no test any more lets ctest pass: the whole suite runs then.
            if run(build_command + ["--target", target], env=env, log=log) != 0:
                verdict = "does not build"
                missing.append(name)
            elif run(test_command + ["--tests-regex", tests], env=env, log=log) != 0:
                verdict = "caught by " + (first_failed(log) or "?")
            elif run(build_command, env=env, log=log) != 0:
                verdict = "does not build"
                missing.append(name)
            elif run(test_command, env=env, log=log) != 0:
                verdict = "caught by " + (first_failed(log) or "?") + " (whole suite)"
            else:
                verdict = "SURVIVED"
                survivors.append((name, path, effect))
        finally:
            source.write_text(original)
        seconds = time.monotonic() - fault_started
        print(f"{number:2}. {name} [src/{path}]: {verdict} ({seconds:.0f} s)", flush=True)

    print(f"\n{len(faults)} faults, {len(survivors)} survived, {len(missing)} not planted; "
          f"{time.monotonic() - started:.0f} s in all; logs in {logs}")
    for name, path, effect in survivors:
        print(f"  survived: {name} [src/{path}]: {effect}")
    for name in missing:
        print(f"  not planted: {name}")
    return 1 if survivors or missing else 0


if __name__ == "__main__":
    sys.exit(main())
