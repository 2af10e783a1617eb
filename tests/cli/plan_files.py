#!/usr/bin/env python3
"""kestrova-calc --plan=FILE: a plan written with --format=json, read back, gives the same plan;
a file that is no plan of the command is refused with a message in the chosen language.

    plan_files.py PROGRAM...
"""

import json
import os
import subprocess
import sys
import tempfile

# The saved plan's command line, and options given beside --plan that win over the file's.
PLANS = [
    ["panorama", "--raster=1/3", "--shutter=1/15", "--ev-step=2", "--pictures=7",
     "--positions=24", "--interval=1.5", "--aperture=5.6", "--iso=200"],
    ["panorama", "--raster=1/2", "--shutter=0.7", "--ev-step=1", "--pictures=3",
     "--positions=2", "--move=0"],
    ["solve", "--focal-length=100", "--coc=30", "--near=0.1991", "--far=0.2009"],
    ["solve", "--focal-length=24", "--near=1.5", "--far=infinity", "--unit=ft-in"],
    ["solve", "--focal-length=100", "--coc=29", "--near=0.5", "--far=0.6", "--from=sensor"],
    ["stack", "--focal-length=100", "--coc=29", "--f-number=8", "--near=0.5", "--far=0.6",
     "--overlap=10"],
    ["stack", "--focal-length=60", "--sensor=aps-c-1.5", "--near=0.3", "--far=0.35"],
]


def run(program, arguments, env=None):
    environment = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    environment.update(env or {})
    return subprocess.run(program + arguments, capture_output=True, text=True, env=environment)


def main(program):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "plan.json")
        for plan in PLANS:
            written = run(program, plan + ["--format=json"])
            if written.returncode != 0:
                failures.append(f"{plan}: {written.stderr}")
                continue
            json.loads(written.stdout)  # one JSON value
            with open(path, "w", encoding="utf-8") as file:
                file.write(written.stdout)
            for form in (["--format=json"], []):
                again = run(program, [plan[0], f"--plan={path}"] + form)
                first = run(program, plan + form)
                if (again.stdout, again.returncode) != (first.stdout, 0):
                    failures.append(f"{plan} {form}: {again.stdout!r} {again.stderr!r} "
                                    f"instead of {first.stdout!r}")
            # Under German, the comma locale reads the file's '.' numbers too.
            german = run(program, [plan[0], f"--plan={path}", "--format=json"],
                         {"LC_ALL": "de_DE.utf8"})
            if german.returncode != 0 or json.loads(german.stdout).get("input") != \
                    json.loads(written.stdout)["input"]:
                failures.append(f"{plan} under German: {german.stderr!r}")

        # A stack read from a solve's plan, its f-number given beside it.
        solve = run(program, PLANS[2] + ["--format=json"]).stdout
        with open(path, "w", encoding="utf-8") as file:
            file.write(solve)
        beside = run(program, ["stack", f"--plan={path}", "--f-number=11"])
        direct = run(program, ["stack"] + PLANS[2][1:] + ["--f-number=11"])
        if (beside.stdout, beside.returncode) != (direct.stdout, 0):
            failures.append(f"stack from a solve plan: {beside.stderr!r}")

        # Files that are no plan of the command.
        panorama = run(program, PLANS[0] + ["--format=json"]).stdout
        refusals = [
            ("not JSON", '{"input": {"focal_length": 1,}}', "solve", "en",
             f"--plan: '{path}' is not a saved plan for solve: not JSON"),
            ("a panorama plan for solve", panorama, "solve", "de",
             f"--plan: '{path}' ist kein gespeicherter Plan f\u00fcr solve: ihm fehlen die "
             "Eingaben (\"input\")"),
            ("an input that is an object", '{"input": {"focal_length": {"mm": 50}}}', "solve",
             "en", f"--plan: '{path}' is not a saved plan for solve: the input \"focal_length\" "
             "is neither a number nor a text"),
            ("a duplicate member", '{"input": {"raster": "1/3", "raster": "1/2"}}', "panorama",
             "en", f"--plan: '{path}' is not a saved plan for panorama: not JSON"),
        ]
        for name, content, command, language, message in refusals:
            with open(path, "w", encoding="utf-8") as file:
                file.write(content)
            refused = run(program, [command, f"--plan={path}", f"--language={language}"])
            if refused.returncode != 1 or not refused.stderr.startswith(
                    "kestrova-calc: " + message + "\n"):
                failures.append(f"{name}: {refused.returncode} {refused.stderr!r}")
        missing = run(program, ["solve", f"--plan={folder}", "--language=de"])
        if missing.returncode != 1 or "kann nicht gelesen werden" not in missing.stderr:
            failures.append(f"a folder: {missing.stderr!r}")

    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
