#!/usr/bin/env python3
"""The help texts, the manual pages and the shell completions tell the same options.

    check-manual-and-completions.py options CALC KESTROVA MANDIR COMPLETIONS
    check-manual-and-completions.py bash COMPLETIONS

`options` compares, for each command and each subcommand of kestrova-calc, the options that
`--help` names with those of the manual page (as `man` shows it) and of the bash, zsh and fish
completions. `bash` runs the bash completion on partial command lines.
"""

import os
import re
import subprocess
import sys

# The subcommands of kestrova-calc. A new subcommand is one entry here; the test then asks the
# help, the manual page and the three completions for it.
CALC_SUBCOMMANDS = ["dof", "bracketing", "dof-table", "solve", "stack", "panorama", "layout",
                    "shots", "project"]

# The command that the options before the first subcommand belong to.
GLOBAL = ""

OPTION = re.compile(r"--[a-z][a-z-]*")


def run(arguments, **kwargs):
    return subprocess.run(arguments, capture_output=True, text=True, timeout=120, check=True,
                          **kwargs).stdout


def sections(lines, command):
    """The options of each subcommand: a line that starts with "COMMAND SUB" opens SUB's
    section, "COMMAND --option" the global one; every option after it up to the next such line
    belongs to it. A subcommand with two forms (dof's case and its input lines) gathers both."""
    opener = re.compile(r"^\s*(?:Usage:\s*)?" + re.escape(command) + r"(?: ([a-z][a-z-]*))?(?=\s|$)")
    found = {}
    current = None
    for line in lines:
        match = opener.match(line)
        if match:
            current = match.group(1) or GLOBAL
            found.setdefault(current, set())
        if current is not None:
            found[current].update(OPTION.findall(line))
    return found


def manual_sections(path):
    """The page as `man` shows it, cut at its headings (lines that start in column 0)."""
    text = run(["man", "-l", path],
               env=dict(os.environ, MANWIDTH="250", MANPAGER="cat", PAGER="cat", LC_ALL="C.UTF-8"))
    parts = {}
    heading = None
    for line in text.splitlines():
        if line and not line[0].isspace():
            heading = line.strip()
            parts[heading] = []
        elif heading:
            parts[heading].append(line)
    return parts


def bash_complete(completions, words, cword):
    """COMPREPLY of the completion function for these words, as bash-completion calls it."""
    script = (f'source {completions}/kestrova-calc.bash; source {completions}/kestrova.bash\n'
              'COMP_WORDS=("$@"); COMP_CWORD=$CWORD; COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}\n'
              'if [[ $1 == kestrova ]]; then _kestrova; else _kestrova_calc; fi\n'
              'printf "%s\\n" "${COMPREPLY[@]}"')
    out = run(["bash", "--norc", "--noprofile", "-c", script, "complete", *words],
              env=dict(os.environ, CWORD=str(cword), LC_ALL="C.UTF-8"))
    return [line for line in out.splitlines() if line]


def zsh_sections(path):
    """The options of each `case` branch of the zsh completion; the global ones from its
    top-level _arguments."""
    text = open(path, encoding="utf-8").read()
    if "_describe" not in text:  # a command without subcommands
        return {GLOBAL: set(OPTION.findall(text))}
    found = {GLOBAL: set(OPTION.findall(text.split("local -a options")[0].split("_describe")[1]))}
    for name, body in re.findall(r"^\s*([a-z][a-z-]*)\) options=\((.*?)\) ;;", text, re.S | re.M):
        found[name] = set(re.findall(r"'(--[a-z][a-z-]*)", body))
    return found


def fish_sections(path, command):
    found = {}
    for line in open(path, encoding="utf-8"):
        if not line.startswith(f"complete -c {command} ") or " -l " not in line:
            continue
        match = re.search(r'-n "__fish_seen_subcommand_from ([a-z-]+)"', line)
        name = match.group(1) if match else GLOBAL
        found.setdefault(name, set()).add("--" + re.search(r" -l (\S+)", line).group(1))
    return found


def compare(what, expected, got, failures):
    if expected != got:
        failures.append(f"{what}: --help names {sorted(expected)}, but it has {sorted(got)}")


def check_options(calc, kestrova, mandir, completions):
    failures = []
    subcommands = set(CALC_SUBCOMMANDS)
    for command, program, subs in (("kestrova-calc", calc, subcommands),
                                   ("kestrova", kestrova, set())):
        helped = sections(run([program, "--help"]).splitlines(), command)
        if set(helped) - {GLOBAL} != subs:
            failures.append(f"{command} --help describes {sorted(set(helped) - {GLOBAL})}, the "
                            f"table of this test {sorted(subs)}: add the new subcommand to it")
        page = manual_sections(os.path.join(mandir, f"{command}.1.gz"))
        manual = sections(page.get("COMMANDS", []), command)
        manual[GLOBAL] = set(OPTION.findall("\n".join(page.get("OPTIONS", []))))
        zsh = zsh_sections(os.path.join(completions, f"_{command}.zsh"))
        fish = fish_sections(os.path.join(completions, f"{command}.fish"), command)

        words = bash_complete(completions, [command, ""], 1)
        if set(words) != subs | helped[GLOBAL]:
            failures.append(f"bash completes {command} with {sorted(words)}")
        for sub in sorted(subs | {GLOBAL}):
            name = f"{command} {sub}".strip()
            expected = helped.get(sub, set())
            compare(f"the manual page of {name}", expected, manual.get(sub, set()), failures)
            compare(f"the zsh completion of {name}", expected, zsh.get(sub, set()), failures)
            compare(f"the fish completion of {name}", expected, fish.get(sub, set()), failures)
            if sub != GLOBAL:
                offered = {word.rstrip("=") for word in
                           bash_complete(completions, [command, sub, "--"], 2)}
                compare(f"the bash completion of {name}", expected, offered, failures)
    return failures


# partial command line (the last word is being typed), what bash offers
BASH_CASES = [
    ("kestrova-calc ", ["--help", "--version", "bracketing", "dof", "dof-table", "layout",
                        "panorama", "project", "shots", "solve", "stack"]),
    ("kestrova-calc do", ["dof", "dof-table"]),
    ("kestrova-calc dof --u", ["--unit="]),
    ("kestrova-calc dof --unit=", ["ft", "m"]),
    ("kestrova-calc dof --unit=f", ["ft"]),
    ("kestrova-calc dof --format=", ["json", "text"]),
    ("kestrova-calc dof-table --format=", ["csv", "markdown", "text"]),
    ("kestrova-calc dof --f-number=5", ["5", "5.6", "50", "57"]),
    ("kestrova-calc dof --coc=APS-C", [r"APS-C\ Canon\ \(1.6\ 18µm\)",
                                       r"APS-C\ Nikon\ \(1.5\ 19µm\)"]),
    ("kestrova-calc bracketing --raster=", ["1/2", "1/3"]),
    ("kestrova-calc bracketing --pictures=1", ["11", "13", "15"]),
    ("kestrova-calc bracketing --focal-length=", []),
    ("kestrova-calc frobnicate --", []),
    ("kestrova-calc solve --unit=", ["ft", "ft-in", "m"]),
    ("kestrova-calc stack --far=", ["infinity", "unendlich"]),
    ("kestrova-calc panorama --p", ["--pictures=", "--positions=", "--pitch=", "--plan=",
                                    "--projection="]),
    ("kestrova-calc layout --orientation=", ["landscape", "portrait"]),
    ("kestrova-calc layout --projection=equi", ["equidistant", "equisolid"]),
    ("kestrova-calc layout --z", ["--zenith"]),
    ("kestrova-calc shots --format=", ["csv", "json", "text"]),
    ("kestrova-calc solve --format=", ["json", "svg", "text"]),
    ("kestrova-calc layout --format=", ["json", "svg", "text"]),
    ("kestrova-calc project --r", ["--replace"]),
    ("kestrova --v", ["--version"]),
]


def words_of(line):
    """The words readline gives the completion: blanks separate them, and '=' is a word of
    its own (it is in COMP_WORDBREAKS)."""
    words = []
    for word in line.split(" "):
        parts = word.split("=")
        for i, part in enumerate(parts):
            if i:
                words.append("=")
            if part or (i == len(parts) - 1 and i == 0):
                words.append(part)
    return words


def check_bash(completions):
    failures = []
    for line, expected in BASH_CASES:
        words = words_of(line)
        got = sorted(bash_complete(completions, words, len(words) - 1))
        if got != sorted(expected):
            failures.append(f"{line!r}: expected {sorted(expected)}, got {got}")
    return failures


def main():
    if sys.argv[1] == "options":
        failures = check_options(*sys.argv[2:6])
    else:
        failures = check_bash(sys.argv[2])
    for failure in failures:
        print("FAILED:", failure)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
