#!/usr/bin/env python3
"""kestrova-calc and the window program's terminal options, run as a user runs them.

    command_lines.py calc PROGRAM...                 the table of command lines below
    command_lines.py worked-examples TABLE PROGRAM... the window's worked examples through dof
    command_lines.py window PROGRAM...               kestrova --help and --version

PROGRAM... is the program, behind an emulator in a cross build. Every case checks the exact
standard output, standard error and exit status; the locale is a column, so the separator and
the language that come from the user's environment are checked under real locales.
"""

import os
import subprocess
import sys

FF = "35mm (Full Frame 29µm)"
VERSION = os.environ.get("KESTROVA_VERSION", "")
TRY = "Try 'kestrova-calc --help'.\n"
BLANK_STATUS = "  Status:" + " " * 50
WARNING_EN = "  Status: Select shorter shutter speed or smaler EV-steps or less no. of images!"
WARNING_DE = ("  Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger "
              "Bilder wählen!    ")
WORKED = "30.00\t34.582\t16.089\t231.43\t215.34\t6.45\t93.5\t\n"
WORKED_COMMA = "30.00\t34,582\t16,089\t231,43\t215,34\t6,45\t93,5\t\n"


# The worked example of the panorama planner: 1/3 EV, 1/15 s, EV step 2, 7 pictures, 24 positions.
PANORAMA = ["panorama", "--raster=1/3", "--shutter=1/15", "--ev-step=2", "--pictures=7",
            "--positions=24"]
PANORAMA_HALF = ["panorama", "--raster=1/2", "--ev-step=1", "--pictures=3", "--positions=1"]
PANORAMA_JSON = (
    '{\n'
    '  "exposures": ["1/15\\"", "1/4\\"", "1\\"", "4\\"", "15\\"", "60\\"", "240\\""],\n'
    '  "exposures_s": [0.06666666666666667, 0.25, 1, 4, 15, 60, 240],\n'
    '  "bulb_from": 5,\n'
    '  "per_position_s": 327.31666666666666,\n'
    '  "total_s": 7903.6,\n'
    '  "frames": 168,\n'
    '  "stops_to_fit": 3\n'
    '}\n')


def row(cells, status, beep=""):
    """A bracketing output line: 15 cells (column: text), the status and the beep."""
    texts = [cells.get(column, "") for column in range(15)]
    return "\t".join(texts + [status, beep]) + "\n"


def usage(message):
    return "kestrova-calc: " + message + "\n" + TRY


# name, arguments, locale variables, standard input, standard output, standard error, status
CALC_CASES = [
    # dof: the compute click
    ("dof: the worked example", ["dof", "--separator=."], {},
     f"m\t100\t10\t{FF}\t30\n", WORKED, "", 0),
    ("dof: comma separator", ["dof", "--separator=,"], {},
     f"m\t100\t10\t{FF}\t30,00\n", WORKED_COMMA, "", 0),
    ("dof: separator of a German locale", ["dof"], {"LC_ALL": "de_DE.utf8"},
     f"m\t100\t10\t{FF}\t30\n", WORKED_COMMA, "", 0),
    ("dof: separator of a French locale from LANG", ["dof"], {"LANG": "fr_FR.utf8"},
     f"m\t100\t10\t{FF}\t30\n", WORKED_COMMA, "", 0),
    ("dof: LC_NUMERIC before LANG", ["dof"], {"LANG": "C", "LC_NUMERIC": "de_DE.utf8"},
     f"m\t100\t10\t{FF}\t30\n", WORKED_COMMA, "", 0),
    ("dof: LC_ALL before LC_NUMERIC", ["dof"], {"LC_ALL": "C", "LC_NUMERIC": "de_DE.utf8"},
     f"m\t100\t10\t{FF}\t30\n", WORKED, "", 0),
    ("dof: Turkish locale keeps its comma", ["dof"], {"LC_ALL": "tr_TR.utf8"},
     f"m\t100\t10\t{FF}\t30\n", WORKED_COMMA, "", 0),
    ("dof: a separator that is not one ASCII character falls back to '.'", ["dof"],
     {"LC_ALL": "ps_AF.utf8"}, f"m\t100\t10\t{FF}\t30\n", WORKED, "", 0),
    ("dof: --separator wins over the locale", ["dof", "--separator=."], {"LC_ALL": "de_DE.utf8"},
     f"m\t100\t10\t{FF}\t30\n", WORKED, "", 0),
    ("dof: a line written on Windows", ["dof", "--separator=."], {},
     f"m\t100\t10\t{FF}\t30\r\n", WORKED, "", 0),
    ("dof: the metre flag goes from line to line; an empty line opens the window afresh",
     ["dof", "--separator=."], {},
     f"ft\t100\t10\t{FF}\t30\nft\t100\t10\t{FF}\t30\n\nft\t100\t10\t{FF}\t30\n",
     "98.425\t113.46\t52.786\t759.31\t706.52\t6.45\t93.5\t\n"
     "30\t113.46\t23.780\t40.944\t17.163\t36.2\t63.7\t\n"
     "\n"
     "98.425\t113.46\t52.786\t759.31\t706.52\t6.45\t93.5\t\n", "", 0),
    ("dof: a text that is no number keeps the fields and shows the error box's message",
     ["dof", "--separator=."], {}, f"m\t100\t10\t{FF}\t30\nm\t100\tzehn\t{FF}\t12\n",
     WORKED + "12\t34.582\t16.089\t231.43\t215.34\t6.45\t93.5\t"
     "'zehn' ist kein gültiger Gleitkommawert.\n", "", 0),
    ("dof: empty fields at the start stay empty", ["dof", "--separator=."], {},
     f"m\t\t10\t{FF}\t30\n", "30\t\t\t\t\t\t\t'' ist kein gültiger Gleitkommawert.\n", "", 0),
    ("dof: a number too large for a double", ["dof", "--separator=."], {},
     "m\t1e400\t10\t29\t30\n", "30\t\t\t\t\t\t\tGleitkommaüberlauf.\n", "", 0),
    ("dof: a division by zero after the first results", ["dof", "--separator=."], {},
     "m\t1e308\t10\t1e-300\t30\n",
     "30.00\t1E915\t30\t30\t0\t\t\tGleitkommadivision durch Null.\n", "", 0),
    ("dof: four fields are a usage error after the lines before", ["dof", "--separator=."], {},
     f"m\t100\t10\t{FF}\t30\nm\t100\t10\t{FF}\n", WORKED,
     usage("line 2: 4 fields instead of 5 (unit, focal length, f-number, circle of "
           "confusion, focus distance)"), 1),
    ("dof: an unknown unit", ["dof"], {}, f"km\t100\t10\t{FF}\t30\n", "",
     usage("line 1: the unit 'km' is neither m nor ft"), 1),
    ("dof: an unknown option", ["dof", "--sep=."], {}, "", "", usage("unknown option '--sep=.'"), 1),
    ("dof: an option without its value", ["dof", "--separator"], {}, "", "",
     usage("option '--separator' needs a value (--separator=...)"), 1),
    ("dof: a separator that is neither ',' nor '.'", ["dof", "--separator=;"], {}, "", "",
     usage("--separator takes ',' or '.', not ';'"), 1),
    # bracketing: the compute button
    ("bracketing: five pictures two thirds apart, the selected speed on the right",
     ["bracketing", "--language=en"], {}, "1/3\t30\t2\t2\n",
     row({5: '  1/4"   ', 6: '  1/6"   ', 7: '  1/10"  ', 8: '  1/15"  ', 9: '  1/25"  '},
         BLANK_STATUS), "", 0),
    ("bracketing: the shutter position is held at the end of the 1/2 EV scale",
     ["bracketing", "--language=en"], {}, "1/2\t55\t1\t1\n1/2\t37\t1\t1\n",
     row({6: '  1/4000"', 7: '  1/6000"', 8: '  1/8000"'}, BLANK_STATUS) * 2, "", 0),
    ("bracketing: a series beyond 30 s warns in English and beeps",
     ["bracketing", "--language=en"], {}, "1/3\t1\t1\t1\n", row({}, WARNING_EN, "beep"), "", 0),
    ("bracketing: the warning in German", ["bracketing", "--language=de"], {}, "1/3\t1\t1\t1\n",
     row({}, WARNING_DE, "beep"), "", 0),
    ("bracketing: German from the locale", ["bracketing"], {"LANG": "de_DE.utf8"},
     "1/3\t1\t1\t1\n", row({}, WARNING_DE, "beep"), "", 0),
    ("bracketing: English from the locale", ["bracketing"], {"LC_ALL": "fr_FR.utf8"},
     "1/3\t1\t1\t1\n", row({}, WARNING_EN, "beep"), "", 0),
    ("bracketing: a position out of range", ["bracketing"], {}, "1/3\t1\t7\t1\n", "",
     usage("line 1: EV-step position '7' is no position from 1 to 6"), 1),
    ("bracketing: a position that is no number", ["bracketing"], {}, "1/3\t1\t1\tdrei\n", "",
     usage("line 1: picture-count position 'drei' is no position from 1 to 7"), 1),
    ("bracketing: an unknown raster", ["bracketing"], {}, "1/4\t1\t1\t1\n", "",
     usage("line 1: the raster '1/4' is neither 1/3 nor 1/2"), 1),
    ("bracketing: three fields", ["bracketing"], {}, "1/3\t1\t1\n", "",
     usage("line 1: 3 fields instead of 4 (raster, shutter-speed, EV-step and picture-count "
           "positions)"), 1),
    ("bracketing: an unknown language", ["bracketing", "--language=fr"], {}, "", "",
     usage("--language takes de or en, not 'fr'"), 1),
    # panorama: the plan of a whole panorama
    ("panorama: the worked example as JSON, two pictures in bulb", PANORAMA + ["--format=json"],
     {}, "", PANORAMA_JSON, "", 0),
    ("panorama: JSON keeps its '.' under a German locale", PANORAMA + ["--format=json"],
     {"LC_ALL": "de_DE.utf8"}, "", PANORAMA_JSON, "", 0),
    ("panorama: text in German with the locale's comma, the advice for f/8 and ISO 100",
     PANORAMA + ["--aperture=8", "--iso=100", "--interval=1,5", "--language=de"],
     {"LC_ALL": "de_DE.utf8"}, "",
     "Panorama-Plan\n"
     "EV Raster: 1/3 EV\n"
     "Verschlusszeit (hellster Bereich): 1/15\"\n"
     "EV Schrittweite: 2\n"
     "Anz. Bilder/Position: 7\n"
     "Kamera-Positionen: 24\n"
     "Intervall zwischen zwei Bildern [s]: 1,5\n"
     "Drehen und Beruhigen je Position [s]: 2\n"
     "Blendenwert: f/8\n"
     "ISO: 100\n"
     "Belichtungszeiten je Position (B: Bulb): 1/15\"  1/4\"  1\"  4\"  15\"  60\" B  240\" B\n"
     "Zeit je Position: 0:05:31 (330,8167 s)\n"
     "Gesamtzeit Panorama: 2:13:08 (7987,6 s)\n"
     "Bilder insgesamt: 168\n"
     "Zurück auf die Skala: Die Serie um 3 EV verkürzen:\n"
     "  Blende um 3 Stufen öffnen, f/8 → f/2.8\n"
     "  oder ISO erhöhen, 100 → 800\n", "", 0),
    ("panorama: English text from the locale, half stops, a series on the scale",
     ["panorama", "--raster=1/2", "--shutter=1/125\"", "--ev-step=1.5", "--pictures=3",
      "--positions=6", "--move=0", "--aperture=f/5.6"], {"LANG": "en_GB.utf8"}, "",
     "Panorama plan\n"
     "EV raster: 1/2 EV\n"
     "Shutter speed (brightest part): 1/125\"\n"
     "EV step: 1.5\n"
     "Pictures per position: 3\n"
     "Camera positions: 6\n"
     "Interval between two pictures [s]: 1\n"
     "Move and settle per position [s]: 0\n"
     "Aperture: f/5.6\n"
     "Exposures per position (B: bulb): 1/125\"  1/45\"  1/15\"\n"
     "Time per position: 0:00:04 (3.0969 s)\n"
     "Whole panorama: 0:00:19 (18.5813 s)\n"
     "Frames: 18\n"
     "Back on the scale: The whole series is on the scale.\n", "", 0),
    ("panorama: a series on the scale has no bulb picture",
     ["panorama", "--raster=1/3", "--shutter=30", "--ev-step=1/3", "--pictures=3",
      "--positions=1", "--interval=0", "--move=0", "--format=json"], {}, "",
     '{\n  "exposures": ["30\\"", "40\\"", "50\\""],\n  "exposures_s": [30, 40, 50],\n'
     '  "bulb_from": 1,\n  "per_position_s": 120,\n  "total_s": 120,\n  "frames": 3,\n'
     '  "stops_to_fit": 1\n}\n', "", 0),
    ("panorama: a picture longer than a day, in German",
     ["panorama", "--raster=1/3", "--shutter=30", "--ev-step=2", "--pictures=15",
      "--positions=1", "--language=de"], {}, "", "",
     usage("Das längste Bild bräuchte 8053063680 s, mehr als einen Tag: kürzere "
           "Verschlusszeit, kleinere EV-Schrittweite oder weniger Bilder wählen."), 1),
    ("panorama: a picture longer than a day, in English",
     ["panorama", "--raster=1/3", "--shutter=30", "--ev-step=2", "--pictures=15",
      "--positions=1", "--language=en"], {}, "", "",
     usage("The longest picture would take 8053063680 s, more than a day: choose a shorter "
           "shutter speed, smaller EV steps or fewer pictures."), 1),
    ("panorama: a speed of the other raster", PANORAMA_HALF + ["--shutter=1/160"],
     {"LC_ALL": "de_DE.utf8"}, "", "",
     usage("Die Verschlusszeit '1/160' gibt es auf der 1/2-EV-Skala nicht."), 1),
    ("panorama: an EV step of the other raster", PANORAMA_HALF + ["--ev-step=1/3",
     "--shutter=1/125", "--language=en"], {}, "", "",
     usage("The EV step '1/3' is not one of the 1/2 EV raster (1/2, 1, 1.5, 2, 2.5, 3)."), 1),
    ("panorama: an even number of pictures", PANORAMA[:4] + ["--pictures=8", "--positions=1",
     "--language=de"], {}, "", "",
     usage("Die Anzahl Bilder '8' ist keine von 3, 5, 7, 9, 11, 13, 15."), 1),
    ("panorama: no position", PANORAMA[:5] + ["--positions=0", "--language=en"], {}, "", "",
     usage("The number of camera positions must be from 1 to 10000."), 1),
    ("panorama: positions that are no number", PANORAMA[:5] + ["--positions=zwölf",
     "--language=de"], {}, "", "",
     usage("Die Anzahl der Kamera-Positionen muss zwischen 1 und 10000 liegen."), 1),
    ("panorama: a move that is no number", PANORAMA + ["--move=2s", "--language=en"], {}, "", "",
     usage("The move-and-settle time must be from 0 to 3600 s."), 1),
    ("panorama: a negative interval", PANORAMA + ["--interval=-1", "--language=de"], {}, "", "",
     usage("Das Intervall muss zwischen 0 und 3600 s liegen."), 1),
    ("panorama: an f-number not on the scale", PANORAMA + ["--aperture=6.7", "--language=en"],
     {}, "", "", usage("The aperture '6.7' is not on the 1/3 EV scale."), 1),
    ("panorama: ISO 0", PANORAMA + ["--iso=0", "--language=de"], {}, "", "",
     usage("Der ISO-Wert muss zwischen 1 und 1000000 liegen."), 1),
    ("panorama: a missing option", ["panorama", "--raster=1/3"], {}, "", "",
     usage("panorama needs --shutter=..."), 1),
    ("panorama: an unknown raster", ["panorama", "--raster=1/4"], {}, "", "",
     usage("--raster takes 1/3 or 1/2, not '1/4'"), 1),
    ("panorama: an unknown format", PANORAMA + ["--format=csv"], {}, "", "",
     usage("--format: 'csv' is none of text, json"), 1),
    ("panorama: an unknown language", PANORAMA + ["--language=fr"], {}, "", "",
     usage("--language takes de or en, not 'fr'"), 1),
    # dof-table: the chart
    ("dof-table: text", ["dof-table", "--f-numbers=10-11", "--distances=3 30", "--separator=."],
     {}, "",
     f"Depth of field: 100 mm, circle of confusion {FF}, focus distances in metres\n"
     "Near limit above far limit for each focus distance; H: hyperfocal distance [m]\n"
     "\n"
     "   f       H  focus        3      30\n"
     "  10  34.582   near   2.7678  16.089\n"
     "                far   3.2953  231.43\n"
     "  11  31.447   near   2.7467  15.378\n"
     "                far   3.3280   699.9\n", "", 0),
    ("dof-table: markdown, a sensor format by the start of its name, far limit at infinity",
     ["dof-table", "--focal-length=24", "--coc=aps-c nikon", "--f-numbers=8",
      "--distances=2 5", "--format=markdown", "--separator=."], {}, "",
     "**Depth of field: 24 mm, circle of confusion APS-C Nikon (1.5 19µm), focus distances "
     "in metres**\n\n"
     "| f | H [m] | 2 m | 5 m |\n"
     "|--:|--:|:-:|:-:|\n"
     "| 8 | 3.8134 | 1.3173 – 4.2621 | 2.1693 – infinity |\n", "", 0),
    ("dof-table: csv in feet with the locale's comma and ';' between fields",
     ["dof-table", "--coc=20", "--unit=ft", "--f-numbers=f/2,8", "--distances=1,5",
      "--format=csv"],
     {"LC_ALL": "de_DE.utf8"}, "",
     "f-number;hyperfocal [ft];near at 1,5;far at 1,5\n"
     "2.8;586,19;1,4970;1,5046\n", "", 0),
    ("dof-table: an f-number that is not in the list", ["dof-table", "--f-numbers=3.3"], {}, "",
     "", usage("--f-numbers: '3.3' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)"),
     1),
    ("dof-table: a range that runs backwards", ["dof-table", "--f-numbers=16-8"], {}, "", "",
     usage("--f-numbers: '16-8' runs backwards"), 1),
    ("dof-table: a start that names two formats", ["dof-table", "--coc=aps-c"], {}, "", "",
     usage("--coc: 'aps-c' starts more than one sensor format: APS-C Nikon (1.5 19µm), "
           "APS-C Canon (1.6 18µm)"), 1),
    ("dof-table: a focal length that is no number", ["dof-table", "--focal-length=lang"], {},
     "", "", usage("--focal-length: 'lang' is no number"), 1),
    ("dof-table: a distance of 0", ["dof-table", "--distances=1 0"], {}, "", "",
     usage("--distances: '0' is not above 0"), 1),
    ("dof-table: an unknown format", ["dof-table", "--format=pdf"], {}, "", "",
     usage("--format: 'pdf' is none of text, csv, markdown"), 1),
    ("dof-table: an unknown unit", ["dof-table", "--unit=yd"], {}, "", "",
     usage("--unit: 'yd' is neither m nor ft"), 1),
    # the program itself
    ("--version", ["--version"], {}, "", f"kestrova-calc {VERSION}\n", "", 0),
    ("no command", [], {}, "", "", usage("no command given (dof, bracketing or dof-table)"), 1),
    ("an unknown command", ["dop"], {}, "", "", usage("unknown command 'dop'"), 1),
]

WINDOW_CASES = [
    ("kestrova --version", ["--version"], {}, "", f"kestrova {VERSION}\n", "", 0),
]

LOCALE_VARIABLES = ("LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE")


def run(program, arguments, variables, stdin):
    environment = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    # No display: the window program must answer without opening one.
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        environment.pop(name, None)
    environment.update(variables)
    result = subprocess.run(program + arguments, input=stdin.encode(), capture_output=True,
                            env=environment, timeout=120)
    return result.stdout.decode(), result.stderr.decode(), result.returncode


def check(name, got, expected):
    if got == expected:
        return True
    print(f"FAILED: {name}")
    for label, g, e in zip(("stdout", "stderr", "status"), got, expected):
        if g != e:
            print(f"  {label}:\n    expected {e!r}\n    got      {g!r}")
    return False


def run_table(program, cases):
    failures = 0
    for name, arguments, variables, stdin, stdout, stderr, status in cases:
        got = run(program, arguments, variables, stdin)
        failures += not check(name, got, (stdout, stderr, status))
    return failures


def run_help(program, usage_line):
    stdout, stderr, status = run(program, ["--help"], {}, "")
    if status == 0 and stderr == "" and stdout.startswith(usage_line):
        return 0
    print(f"FAILED: --help\n  {(stdout, stderr, status)!r}")
    return 1


def run_worked_examples(table, program):
    """Each example (rows of one name) through one run of dof with its separator."""
    examples = []
    with open(table, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 15:
                print(f"FAILED: table row with {len(fields)} fields: {line!r}")
                return 1
            if not examples or examples[-1][0] != fields[0]:
                examples.append((fields[0], fields[1], [], []))
            examples[-1][2].append("\t".join(fields[2:7]) + "\n")
            examples[-1][3].append("\t".join(fields[7:15]) + "\n")
    if not examples:
        print(f"FAILED: no worked examples in {table}")
        return 1
    cases = [(name, ["dof", f"--separator={separator}"], {}, "".join(inputs),
              "".join(outputs), "", 0) for name, separator, inputs, outputs in examples]
    return run_table(program, cases)


def main():
    mode = sys.argv[1]
    if mode == "calc":
        program = sys.argv[2:]
        failures = run_table(program, CALC_CASES)
        failures += run_help(program, "Usage: kestrova-calc COMMAND")
    elif mode == "worked-examples":
        failures = run_worked_examples(sys.argv[2], sys.argv[3:])
    else:
        program = sys.argv[2:]
        failures = run_table(program, WINDOW_CASES)
        failures += run_help(program, "Usage: kestrova [--help] [--version]")
    print(f"{failures} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
