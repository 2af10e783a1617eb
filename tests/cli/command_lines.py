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
import pty
import resource
import select
import subprocess
import sys
import tempfile
import termios
import time

FF = "35mm (Full Frame 29µm)"
VERSION = os.environ.get("KESTROVA_VERSION", "")
TRY = "Try 'kestrova-calc --help'.\n"
TRY_DE = "Mehr mit 'kestrova-calc --help'.\n"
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
# Its inputs, named after the options, and the advice with the defaults f/8 and ISO 100.
PANORAMA_INPUT = ('  "input": {"raster": "1/3", "shutter": "1/15\\"", "ev_step": "2", "pictures": 7, '
                  '"positions": 24, "interval": 1, "move": 2, "aperture": "8", "iso": 100},\n')
PANORAMA_JSON = (
    '{\n' + PANORAMA_INPUT +
    '  "exposures": ["1/15\\"", "1/4\\"", "1\\"", "4\\"", "15\\"", "60\\"", "240\\""],\n'
    '  "exposures_s": [0.06666666666666667, 0.25, 1, 4, 15, 60, 240],\n'
    '  "bulb_from": 5,\n'
    '  "per_position_s": 327.31666666666666,\n'
    '  "total_s": 7903.6,\n'
    '  "frames": 168,\n'
    '  "stops_to_fit": 3,\n'
    '  "aperture": 8,\n'
    '  "iso": 100,\n'
    '  "advice": ["Shorten the series by 3 EV:", "open the aperture by 3 stops, f/8 → f/2.8", '
    '"or raise the ISO, 100 → 800"]\n'
    '}\n')


def row(cells, status, beep=""):
    """A bracketing output line: 15 cells (column: text), the status and the beep."""
    texts = [cells.get(column, "") for column in range(15)]
    return "\t".join(texts + [status, beep]) + "\n"


# The line under the planner's results that says which formula it uses.
FORMULA_EN = ("Depth of field by the thin lens. The depth-of-field calculator's traditional "
              "formula gives more: about (1 + m) times the depth at close range (m: "
              "magnification), and a farther far limit near the hyperfocal distance.\n")
FORMULA_DE = ("Schärfentiefe nach der Formel der dünnen Linse. Die herkömmliche Formel des "
              "Schärfentiefe-Rechners ergibt mehr: im Nahbereich etwa das (1 + m)-Fache (m: "
              "Abbildungsmaßstab), nahe der hyperfokalen Distanz einen ferneren Fernpunkt.\n")


def usage(message, german=False):
    """A usage error as kestrova-calc writes it, in English or German."""
    return "kestrova-calc: " + message + "\n" + (TRY_DE if german else TRY)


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
    ("dof: the last line without a line end is read to its last byte", ["dof", "--separator=."],
     {}, f"m\t100\t10\t{FF}\t30", WORKED, "", 0),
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
    ("dof: a sixth field is refused, not ignored", ["dof", "--separator=."], {},
     f"m\t100\t10\t{FF}\t30\t5\n", "",
     usage("line 1: 6 fields instead of 5 (unit, focal length, f-number, circle of "
           "confusion, focus distance)"), 1),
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
    ("bracketing: a fifth field is refused, not ignored", ["bracketing"], {},
     "1/3\t1\t1\t1\t1\n", "",
     usage("line 1: 5 fields instead of 4 (raster, shutter-speed, EV-step and picture-count "
           "positions)"), 1),
    ("bracketing: an unknown language", ["bracketing", "--language=fr"], {}, "", "",
     usage("--language takes de or en, not 'fr'"), 1),
    # panorama: the plan of a whole panorama
    ("panorama: the worked example as JSON, two pictures in bulb", PANORAMA + ["--format=json"],
     {}, "", PANORAMA_JSON, "", 0),
    ("panorama: JSON keeps its '.' under a German locale, the advice in German",
     PANORAMA + ["--format=json"], {"LC_ALL": "de_DE.utf8"}, "",
     PANORAMA_JSON.replace("Shorten the series by 3 EV:", "Die Serie um 3 EV verkürzen:")
     .replace("open the aperture by 3 stops", "Blende um 3 Blendenstufen öffnen")
     .replace("or raise the ISO", "oder ISO erhöhen"), "", 0),
    ("panorama: text in German with the locale's comma, the advice for f/8 and ISO 100",
     PANORAMA + ["--aperture=8", "--iso=100", "--interval=1,5", "--language=de"],
     {"LC_ALL": "de_DE.utf8"}, "",
     "Panorama-Plan\n"
     "EV-Raster: 1/3 EV\n"
     "Verschlusszeit (hellster Bereich): 1/15\"\n"
     "EV-Schrittweite: 2\n"
     "Bilder je Position: 7\n"
     "Kamerapositionen: 24\n"
     "Intervall zwischen zwei Bildern [s]: 1,5\n"
     "Drehen und Ausschwingen je Position [s]: 2\n"
     "Blende: f/8\n"
     "ISO: 100\n"
     "Belichtungszeiten je Position (B: Bulb): 1/15\"  1/4\"  1\"  4\"  15\"  60\" B  240\" B\n"
     "Zeit je Position: 0:05:31 (330,8167 s)\n"
     "Gesamtzeit des Panoramas: 2:13:08 (7987,6 s)\n"
     "Bilder insgesamt: 168\n"
     "Zurück auf die Verschlusszeitenskala: Die Serie um 3 EV verkürzen:\n"
     "  Blende um 3 Blendenstufen öffnen, f/8 → f/2,8\n"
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
     "ISO: 100\n"
     "Exposures per position (B: bulb): 1/125\"  1/45\"  1/15\"\n"
     "Time per position: 0:00:04 (3.0969 s)\n"
     "Whole panorama: 0:00:19 (18.5813 s)\n"
     "Frames: 18\n"
     "Back on the scale: The whole series is on the scale.\n", "", 0),
    ("panorama: a series on the scale has no bulb picture",
     ["panorama", "--raster=1/3", "--shutter=30", "--ev-step=1/3", "--pictures=3",
      "--positions=1", "--interval=0", "--move=0", "--format=json"], {}, "",
     '{\n  "input": {"raster": "1/3", "shutter": "30\\"", "ev_step": "1/3", "pictures": 3, '
     '"positions": 1, "interval": 0, "move": 0, "aperture": "8", "iso": 100},\n'
     '  "exposures": ["30\\"", "40\\"", "50\\""],\n  "exposures_s": [30, 40, 50],\n'
     '  "bulb_from": 1,\n  "per_position_s": 120,\n  "total_s": 120,\n  "frames": 3,\n'
     '  "stops_to_fit": 1,\n  "aperture": 8,\n  "iso": 100,\n  "advice": ["Shorten the series by 1 EV:", '
     '"open the aperture by 1 stops, f/8 → f/5.6", "or raise the ISO, 100 → 200"]\n}\n', "", 0),
    ("panorama: a picture longer than a day, in German",
     ["panorama", "--raster=1/3", "--shutter=30", "--ev-step=2", "--pictures=15",
      "--positions=1", "--language=de"], {}, "", "",
     usage("Das längste Bild bräuchte 8053063680 s, mehr als einen Tag: kürzere "
           "Verschlusszeit, kleinere EV-Schrittweite oder weniger Bilder wählen.", True), 1),
    ("panorama: a picture longer than a day, in English",
     ["panorama", "--raster=1/3", "--shutter=30", "--ev-step=2", "--pictures=15",
      "--positions=1", "--language=en"], {}, "", "",
     usage("The longest picture would take 8053063680 s, more than a day: choose a shorter "
           "shutter speed, smaller EV steps or fewer pictures."), 1),
    ("panorama: a speed of the other raster", PANORAMA_HALF + ["--shutter=1/160"],
     {"LC_ALL": "de_DE.utf8"}, "", "",
     usage("Die Verschlusszeit '1/160' gibt es auf der 1/2-EV-Skala nicht.", True), 1),
    ("panorama: an EV step of the other raster", PANORAMA_HALF + ["--ev-step=1/3",
     "--shutter=1/125", "--language=en"], {}, "", "",
     usage("The EV step '1/3' is not one of the 1/2 EV raster (1/2, 1, 1.5, 2, 2.5, 3)."), 1),
    ("panorama: an even number of pictures", PANORAMA[:4] + ["--pictures=8", "--positions=1",
     "--language=de"], {}, "", "",
     usage("Die Anzahl Bilder '8' ist keine von 3, 5, 7, 9, 11, 13, 15.", True), 1),
    ("panorama: no position", PANORAMA[:5] + ["--positions=0", "--language=en"], {}, "", "",
     usage("The number of camera positions must be from 1 to 10000."), 1),
    ("panorama: positions that are no number", PANORAMA[:5] + ["--positions=zwölf",
     "--language=de"], {}, "", "",
     usage("Die Anzahl der Kamerapositionen muss zwischen 1 und 10000 liegen.", True), 1),
    ("panorama: a move that is no number", PANORAMA + ["--move=2s", "--language=en"], {}, "", "",
     usage("The move-and-settle time must be from 0 to 3600 s."), 1),
    ("panorama: a negative interval", PANORAMA + ["--interval=-1", "--language=de"], {}, "", "",
     usage("Das Intervall muss zwischen 0 und 3600 s liegen.", True), 1),
    ("panorama: an f-number not on the scale", PANORAMA + ["--aperture=6.7", "--language=en"],
     {}, "", "", usage("The aperture '6.7' is not on the 1/3 EV scale."), 1),
    ("panorama: ISO 0", PANORAMA + ["--iso=0", "--language=de"], {}, "", "",
     usage("Der ISO-Wert muss zwischen 1 und 1000000 liegen.", True), 1),
    ("panorama: a missing option", ["panorama", "--raster=1/3"], {}, "", "",
     usage("--shutter=... is missing"), 1),
    ("panorama: an unknown raster", ["panorama", "--raster=1/4"], {}, "", "",
     usage("--raster takes 1/3 or 1/2, not '1/4'"), 1),
    # The window's saved CSV: the inputs, the pictures longest first, the times and the advice.
    ("panorama: CSV, as the window saves it", PANORAMA + ["--format=csv", "--language=en"], {},
     "",
     'EV raster,1/3 EV\r\nShutter speed (brightest part),"1/15"""\r\nEV step,2\r\n'
     'Pictures per position,7\r\nCamera positions,24\r\nInterval between two pictures [s],1\r\n'
     'Move and settle per position [s],2\r\nAperture,f/8\r\nISO,100\r\n\r\n'
     'Picture,Exposure,Seconds,Bulb\r\n1,"240""",240,Bulb\r\n2,"60""",60,Bulb\r\n3,"15""",15,\r\n'
     '4,"4""",4,\r\n5,"1""",1,\r\n6,"1/4""",0.25,\r\n7,"1/15""",0.0667,\r\n\r\n'
     'Time per position,0:05:28,327.3167 s\r\nWhole panorama,2:11:44,7903.6 s\r\nFrames,168\r\n'
     'Back on the scale,Shorten the series by 3 EV:\r\n'
     ',"open the aperture by 3 stops, f/8 → f/2.8"\r\n,"or raise the ISO, 100 → 800"\r\n',
     "", 0),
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
    ("dof-table: a range of one f-number", ["dof-table", "--f-numbers=8-8", "--distances=3 30",
                                              "--separator=."], {}, "",
     f"Depth of field: 100 mm, circle of confusion {FF}, focus distances in metres\n"
     "Near limit above far limit for each focus distance; H: hyperfocal distance [m]\n"
     "\n"
     "   f       H  focus        3      30\n"
     "   8  43.203   near   2.8112  17.729\n"
     "                far   3.2319  98.913\n", "", 0),
    ("dof-table: a range that runs backwards", ["dof-table", "--f-numbers=16-8"], {}, "", "",
     usage("--f-numbers: '16-8' runs backwards"), 1),
    ("dof-table: a start that names two formats", ["dof-table", "--coc=aps-c"], {}, "", "",
     usage("--coc: 'aps-c' starts more than one sensor format: APS-C Nikon (1.5 19µm), "
           "APS-C Canon (1.6 18µm)"), 1),
    ("dof-table: a focal length that is no number", ["dof-table", "--focal-length=lang"], {},
     "", "", usage("--focal-length: 'lang' is no number"), 1),
    ("dof-table: a distance of 0", ["dof-table", "--distances=1 0"], {}, "", "",
     usage("--distances: '0' is outside the range 0.01 m to 100000 m"), 1),
    ("dof-table: an unknown format", ["dof-table", "--format=pdf"], {}, "", "",
     usage("--format takes text, csv or markdown, not 'pdf'"), 1),
    ("dof-table: an unknown unit", ["dof-table", "--unit=yd"], {}, "", "",
     usage("--unit takes m or ft, not 'yd'"), 1),
    # solve and stack: the scene planner
    ('solve: json, 24 mm from 2 to 10 m gives f/4.5 (the exact 4.0012), magnification and effective f-number',
     ['solve', '--focal-length=24', '--coc=29', '--near=2', '--far=10', '--format=json'], {}, "",
     '{"input": {"focal_length": 24, "coc": 29, "near": 2, "far": 10, "unit": "m", "from": "lens"}, '
     '"f_number": "4.5", "focus": 3.3333333333333335, "near": 1.9050113705366178, '
     '"far": 13.321122304554159, "hyperfocal": 4.437793103448276, "covered": true, '
     '"diffraction": false, "diffraction_limit": "20", "from": "lens", '
     '"magnification": 0.007252215954875101, "effective_f_number": 4.532634971796938}\n', "", 0),
    ('solve: text, 50 mm from 3 m to infinity gives f/16 focused at 2 n, 6 m',
     ['solve', '--focal-length=50', '--coc=29', '--near=3', '--far=infinity'], {}, "",
     'F-number: f/16\n'
     'Focus at: 6 m\n'
     'Near limit: 2.8513 m\n'
     'Far limit: infinity\n'
     'Total depth: infinity\n'
     'Hyperfocal distance: 5.4379 m\n'
     'Diffraction: none at f/16; largest f-number without: f/20\n'
     'Distances measured: from the lens\n'
     'Magnification: 1:119.0\n'
     'Effective f-number: f/16.1\n' + FORMULA_EN, "", 0),
    ('solve: German text with the comma of a German locale',
     ['solve', '--focal-length=24', '--coc=29', '--near=2', '--far=10'], {'LC_ALL': 'de_DE.utf8'}, "",
     'Blende: f/4,5\n'
     'Scharfstellen auf: 3,3333 m\n'
     'Nahpunkt: 1,905 m\n'
     'Fernpunkt: 13,321 m\n'
     'Schärfentiefe: 11,416 m\n'
     'Hyperfokale Distanz: 4,4378 m\n'
     'Beugung: keine bei f/4,5; größte Blendenzahl ohne Beugung: f/20\n'
     'Entfernungen gemessen: ab Objektiv\n'
     'Abbildungsmaßstab: 1:137,9\n'
     'Effektive Blende: f/4,5\n' + FORMULA_DE, "", 0),
    ('solve: feet and inches, typed and written as 5\' 7.5"',
     ['solve', '--focal-length=35', '--coc=APS-C Nikon', '--near=5\' 0"', "--far=20'", '--unit=ft-in'], {}, "",
     'F-number: f/18\n'
     'Focus at: 8\' 0.0"\n'
     'Near limit: 4\' 9.5"\n'
     'Far limit: 24\' 3.8"\n'
     'Total depth: 19\' 6.3"\n'
     'Hyperfocal distance: 11\' 10.4"\n'
     'Diffraction: visible at f/18; largest f-number without: f/13\n'
     'Distances measured: from the lens\n'
     'Magnification: 1:68.7\n'
     'Effective f-number: f/18.3\n' + FORMULA_EN, "", 0),
    ("solve: json in feet for ft-in; no f-number up to f/90 is null, f/90's figures follow",
     ['solve', '--focal-length=200', '--coc=53', '--near=10', '--far=infinity', '--unit=ft-in', '--format=json'], {}, "",
     '{"input": {"focal_length": 200, "coc": 53, "near": 10, "far": null, "unit": "ft-in", "from": "lens"}, '
     '"f_number": null, "focus": 20, "near": 11.743305435149283, "far": 67.36229462936126, '
     '"hyperfocal": 28.168452213886695, "covered": false, "diffraction": true, '
     '"diffraction_limit": "36", "from": "lens", "magnification": 0.033921302577985604, '
     '"effective_f_number": 93.0529172320187}\n', "", 0),
    ('solve: German note when no f-number suffices',
     ['solve', '--focal-length=100', '--near=0,5', '--far=1'], {'LANG': 'de_DE.utf8'}, "",
     'Blende: keine bis f/90 (nötig: f/202,8) – Fokusstapel\n'
     'Scharfstellen auf: 0,66667 m\n'
     'Nahpunkt: 0,58077 m\n'
     'Fernpunkt: 0,78238 m\n'
     'Schärfentiefe: 0,20161 m\n'
     'Hyperfokale Distanz: 3,9314 m\n'
     'Beugung: sichtbar bei f/90; größte Blendenzahl ohne Beugung: f/18\n'
     'Entfernungen gemessen: ab Objektiv\n'
     'Abbildungsmaßstab: 1:5,7\n'
     'Effektive Blende: f/105,9\n' + FORMULA_DE, "", 0),
    ('solve: 1:1, the published macro example: f/16, 1.92 mm, 1:1.0, effective f/32',
     ['solve', '--focal-length=100', '--coc=30', '--near=0.1991', '--far=0.2009', '--from=lens'], {}, "",
     'F-number: f/16\n'
     'Focus at: 0.2 m\n'
     'Near limit: 0.19904 m\n'
     'Far limit: 0.20096 m\n'
     'Total depth: 0.0019199 m\n'
     'Hyperfocal distance: 20.933 m\n'
     'Diffraction: visible at f/16; largest f-number without: f/11\n'
     'Distances measured: from the lens\n'
     'Magnification: 1:1.0\n'
     'Effective f-number: f/32\n' + FORMULA_EN, "", 0),
    ('solve: 1:1 as JSON: magnification 1.0, effective f-number 32',
     ['solve', '--focal-length=100', '--coc=30', '--near=0.1991', '--far=0.2009', '--format=json'], {}, "",
     '{"input": {"focal_length": 100, "coc": 30, "near": 0.1991, "far": 0.2009, "unit": "m", "from": "lens"}, '
     '"f_number": "16", "focus": 0.19999595, "near": 0.19904059384304482, '
     '"far": 0.20096052143616824, "hyperfocal": 20.933333333333334, "covered": true, '
     '"diffraction": true, "diffraction_limit": "11", "from": "lens", '
     '"magnification": 1.0000405016403164, "effective_f_number": 32.00064802624507}\n', "", 0),
    ('solve: landscape, 24 mm full frame from 1.5 m: f/7.1 focused at 3 m',
     ['solve', '--focal-length=24', '--sensor=full-frame', '--near=1.5', '--far=infinity'], {}, "",
     'F-number: f/7.1\n'
     'Focus at: 3 m\n'
     'Near limit: 1.4536 m\n'
     'Far limit: infinity\n'
     'Total depth: infinity\n'
     'Hyperfocal distance: 2.8215 m\n'
     'Diffraction: none at f/7.1; largest f-number without: f/20\n'
     'Distances measured: from the lens\n'
     'Magnification: 1:124.0\n'
     'Effective f-number: f/7.2\n' + FORMULA_EN, "", 0),
    ('solve: --sensor gives the circle of confusion: APS-C 1.5x, 19 um, as --coc=19',
     ['solve', '--focal-length=35', '--sensor=APS-C-1.5', '--near=2', '--far=5', '--format=json'], {}, "",
     '{"input": {"focal_length": 35, "coc": 19, "near": 2, "far": 5, "unit": "m", "from": "lens"}, '
     '"f_number": "10", "focus": 2.857142857142857, "near": 1.9872733393086721, '
     '"far": 5.081353506652425, "hyperfocal": 6.482368421052632, "covered": true, '
     '"diffraction": false, "diffraction_limit": "13", "from": "lens", '
     '"magnification": 0.012401923563654771, "effective_f_number": 10.124019235636547}\n', "", 0),
    ('solve: from the sensor plane every distance in and out is measured from it',
     ['solve', '--focal-length=100', '--coc=29', '--near=0.5', '--far=0.6', '--from=sensor', '--format=json'], {}, "",
     '{"input": {"focal_length": 100, "coc": 29, "near": 0.5, "far": 0.6, "unit": "m", "from": "sensor"}, '
     '"f_number": null, "focus": 0.5423234495529334, "near": 0.5151655698083111, '
     '"far": 0.5750686004674042, "hyperfocal": 4.034027624521073, "covered": false, '
     '"diffraction": true, "diffraction_limit": "16", "from": "sensor", '
     '"magnification": 0.3225047243003173, "effective_f_number": 119.02542518702856}\n', "", 0),
    ('stack: 100 mm at f/8 from 1 to 1.2 m takes 4 shots, a step column in mm',
     ['stack', '--focal-length=100', '--coc=29', '--f-number=8', '--near=1', '--far=1.2'], {}, "",
     'F-number of the stack: f/8\n'
     'Shots: 4\n'
     'Distances measured: from the lens\n'
     'Magnification: 1:9.2\n'
     'Effective f-number: f/8.9\n'
     'No.\tFocus\tNear limit\tFar limit\tStep [mm]\n'
     '1\t1.0214 m\t1 m\t1.0437 m\t–\n'
     '2\t1.0671 m\t1.0437 m\t1.0916 m\t45.73\n'
     '3\t1.1174 m\t1.0916 m\t1.1444 m\t50.26\n'
     '4\t1.1729 m\t1.1444 m\t1.2028 m\t55.49\n' + FORMULA_EN, "", 0),
    ('stack: json, each near limit the last far limit, steps in mm, the first null',
     ['stack', '--focal-length=100', '--coc=29', '--f-number=8', '--near=1', '--far=1.2', '--format=json'], {}, "",
     '{"input": {"focal_length": 100, "coc": 29, "near": 1, "far": 1.2, "unit": "m", "from": "lens", "f_number": "8", "overlap": 0}, '
     '"f_number": "8", "shots": [{"focus": 1.0213759213759215, "near": 1, '
     '"far": 1.0436856640723073, "step_mm": null, "magnification": 0.10853333333333333}, '
     '{"focus": 1.0671026102893728, "near": 1.0436856640723073, "far": 1.0915944760066376, '
     '"step_mm": 45.72668891345141, "magnification": 0.10340164418548967}, '
     '{"focus": 1.117359086575935, "near": 1.0915944760066376, "far": 1.144369327764741, '
     '"step_mm": 50.25647628656234, "magnification": 0.09829371096154854}, '
     '{"focus": 1.1728528945043881, "near": 1.144369327764741, "far": 1.2027905770730007, '
     '"step_mm": 55.49380792845297, "magnification": 0.0932094236891589}], "from": "lens", '
     '"overlap": 0, "magnification": 0.10853333333333333, '
     '"effective_f_number": 8.868266666666667}\n', "", 0),
    ('stack: to infinity in German, f/5,6 written with a comma, the last far limit infinite',
     ['stack', '--focal-length=50', '--coc=aps-c nikon', '--f-number=f/5,6', '--near=2', '--far=infinity'], {'LANG': 'de_DE.utf8'}, "",
     'Blende des Stapels: f/5,6\n'
     'Aufnahmen: 6\n'
     'Entfernungen gemessen: ab Objektiv\n'
     'Abbildungsmaßstab: 1:42,6\n'
     'Effektive Blende: f/5,7\n'
     'Nr.\tFokus\tNahpunkt\tFernpunkt\tSchritt [mm]\n'
     '1\t2,1814 m\t2 m\t2,3991 m\t–\n'
     '2\t2,6662 m\t2,3991 m\t3,0002 m\t484,75\n'
     '3\t3,4321 m\t3,0002 m\t4,0092 m\t765,92\n'
     '4\t4,8237 m\t4,0092 m\t6,0536 m\t1391,63\n'
     '5\t8,1373 m\t6,0536 m\t12,408 m\t3313,55\n'
     '6\t23,546 m\t11,773 m\tunendlich\t15408,96\n' + FORMULA_DE, "", 0),
    ('stack: 100 mm, f/8, 0.5 to 0.6 m from the lens: 9 shots, the first focused at 0.50469 m',
     ['stack', '--focal-length=100', '--coc=29', '--f-number=8', '--near=0.5', '--far=0.6', '--from=lens'], {}, "",
     'F-number of the stack: f/8\n'
     'Shots: 9\n'
     'Distances measured: from the lens\n'
     'Magnification: 1:4.0\n'
     'Effective f-number: f/10\n'
     'No.\tFocus\tNear limit\tFar limit\tStep [mm]\n'
     '1\t0.50469 m\t0.5 m\t0.50948 m\t–\n'
     '2\t0.51438 m\t0.50948 m\t0.51937 m\t9.68\n'
     '3\t0.52448 m\t0.51937 m\t0.5297 m\t10.11\n'
     '4\t0.53505 m\t0.5297 m\t0.5405 m\t10.56\n'
     '5\t0.5461 m\t0.5405 m\t0.55181 m\t11.05\n'
     '6\t0.55767 m\t0.55181 m\t0.56365 m\t11.57\n'
     '7\t0.56979 m\t0.56365 m\t0.57607 m\t12.13\n'
     '8\t0.58252 m\t0.57607 m\t0.58912 m\t12.73\n'
     '9\t0.59589 m\t0.58912 m\t0.60283 m\t13.37\n' + FORMULA_EN, "", 0),
    ('stack: without --f-number the largest the diffraction note does not flag at 1:4, f/16',
     ['stack', '--focal-length=100', '--coc=29', '--near=0.5', '--far=0.6', '--overlap=25', '--format=json'], {}, "",
     '{"input": {"focal_length": 100, "coc": 29, "near": 0.5, "far": 0.6, "unit": "m", "from": "lens", "f_number": "16", "overlap": 25}, '
     '"f_number": "16", "shots": [{"focus": 0.5095004095004095, "near": 0.5, '
     '"far": 0.5193688428786107, "step_mm": null, "magnification": 0.2442}, '
     '{"focus": 0.5246651019777837, "near": 0.5145266321589581, "far": 0.5352111490473931, '
     '"step_mm": 15.164692477374217, "magnification": 0.23547967453476196}, '
     '{"focus": 0.5408830340839536, "near": 0.5300400198252844, "far": 0.5521789437058592, '
     '"step_mm": 16.217932106169798, "magnification": 0.2268175281631678}, '
     '{"focus": 0.5582678521083521, "near": 0.5466442127357155, "far": 0.5703965524038456, '
     '"step_mm": 17.384818024398545, "magnification": 0.21821299386358914}, '
     '{"focus": 0.5769502098073995, "near": 0.564458467486813, "far": 0.5900073616684142, '
     '"step_mm": 18.68235769904751, "magnification": 0.20966549116391345}, '
     '{"focus": 0.5970810810777517, "near": 0.5836201381230139, "far": 0.6111776254110737, '
     '"step_mm": 20.13087127035212, "magnification": 0.2011744236638094}], "from": "lens", '
     '"overlap": 0.25, "magnification": 0.2442, "effective_f_number": 19.9072}\n', "", 0),
    ("solve: a far limit before the near one, in English",
     ["solve", "--focal-length=50", "--near=3", "--far=2"], {}, "", "",
     usage("The far limit must lie beyond the near limit."), 1),
    ("solve: the same in German", ["solve", "--focal-length=50", "--near=3", "--far=2"],
     {"LANG": "de_DE.utf8"}, "", "", usage("Die ferne Grenze muss hinter der nahen liegen.", True), 1),
    ("solve: a near limit within the focal length",
     ["solve", "--focal-length=50", "--near=0.04", "--far=2"], {}, "", "",
     usage("Measured from the lens, every distance must be longer than the focal length: more "
           "than 0.05 m."), 1),
    ("solve: 100 mm, near 0.1 m from the lens: at the focal length, refused naming 0.1 m",
     ["solve", "--focal-length=100", "--near=0.1", "--far=1", "--from=lens"], {}, "", "",
     usage("Measured from the lens, every distance must be longer than the focal length: more "
           "than 0.1 m."), 1),
    ("stack: the same in German, 0,1 m", ["stack", "--focal-length=100", "--near=0,1",
                                          "--far=1"], {"LANG": "de_DE.utf8"}, "", "",
     usage("Vom Objektiv aus gemessen muss jede Entfernung länger sein als die Brennweite, also "
           "mehr als 0,1 m.", True), 1),
    ("stack: 100 mm, near 0.35 m from the sensor plane: below 4 f, refused naming 0.4 m",
     ["stack", "--focal-length=100", "--near=0.35", "--far=1", "--from=sensor"], {}, "", "",
     usage("Measured from the sensor plane, no distance is shorter than four times the focal "
           "length: at least 0.4 m."), 1),
    ("solve: the same in German, 0,4 m",
     ["solve", "--focal-length=100", "--near=0,35", "--far=1", "--from=sensor"],
     {"LANG": "de_DE.utf8"}, "", "",
     usage("Von der Sensorebene aus gemessen ist keine Entfernung kürzer als die vierfache "
           "Brennweite, also mindestens 0,4 m.", True), 1),
    ("stack: an overlap beyond 50 %", ["stack", "--focal-length=100", "--near=1", "--far=2",
                                       "--overlap=60"], {}, "", "",
     usage("The overlap must be from 0 to 50 %."), 1),
    ("stack: an overlap that is no number, in German",
     ["stack", "--focal-length=100", "--near=1", "--far=2", "--overlap=viel"],
     {"LANG": "de_DE.utf8"}, "", "", usage("Die Überlappung muss zwischen 0 und 50 % liegen.", True),
     1),
    ("solve: an unknown distance reference",
     ["solve", "--focal-length=50", "--near=1", "--far=2", "--from=film"], {}, "", "",
     usage("--from takes lens or sensor, not 'film'"), 1),
    ("solve: an unknown sensor",
     ["solve", "--focal-length=50", "--near=1", "--far=2", "--sensor=aps-c"], {}, "", "",
     usage("--sensor: 'aps-c' is none of full-frame, aps-h, aps-c-1.5, aps-c-1.6, mft, 1-inch, "
           "44x33, 6x4.5, 6x6 nor WIDTHxHEIGHT in mm"), 1),
    ("stack: an unknown sensor, in German; layout's --sensor is the same reader",
     ["stack", "--focal-length=50", "--near=1", "--far=2", "--sensor=0x24", "--language=de"], {},
     "", "", usage("--sensor: '0x24' ist weder eines von full-frame, aps-h, aps-c-1.5, aps-c-1.6, "
                   "mft, 1-inch, 44x33, 6x4.5, 6x6 noch BREITExHÖHE in mm", True), 1),
    ("layout: an unknown sensor, in German",
     ["layout", "--focal-length=24", "--sensor=0x24", "--orientation=portrait", "--language=de"],
     {}, "", "", usage("--sensor: '0x24' ist weder eines von full-frame, aps-h, aps-c-1.5, "
                       "aps-c-1.6, mft, 1-inch, 44x33, 6x4.5, 6x6 noch BREITExHÖHE in mm", True),
     1),
    ("layout: a switch with a value, in German",
     ["layout", "--focal-length=24", "--sensor=36x24", "--orientation=portrait", "--nadir=ja",
      "--language=de"], {}, "", "",
     usage("'--nadir' ist ein Schalter und nimmt keinen Wert", True), 1),
    ("stack: --from is a choice, in German",
     ["stack", "--focal-length=50", "--near=1", "--far=2", "--from=film"],
     {"LANG": "de_DE.utf8"}, "", "", usage("--from nimmt lens oder sensor, nicht 'film'", True),
     1),
    ("solve: --overlap belongs to stack", ["solve", "--focal-length=50", "--near=1",
                                           "--far=4", "--overlap=10"], {}, "", "",
     usage("unknown option '--overlap=10'"), 1),
    ("solve: a near limit that is no distance",
     ["solve", "--focal-length=50", "--near=drei", "--far=4"], {}, "", "",
     usage("--near: 'drei' is no number"), 1),
    ("solve: a negative far limit is out of range",
     ["solve", "--focal-length=50", "--near=3", "--far=-4"], {}, "", "",
     usage("--far: '-4' is outside the range 0.01 m to 100000 m"), 1),
    ("solve: without --far", ["solve", "--focal-length=50", "--near=3"], {}, "", "",
     usage("--far=... is missing"), 1),
    ("solve: an unknown unit", ["solve", "--focal-length=50", "--near=1", "--far=4",
                                "--unit=yd"], {}, "", "",
     usage("--unit takes m, ft or ft-in, not 'yd'"), 1),
    ("solve: csv is no format of solve", ["solve", "--focal-length=50", "--near=1", "--far=4",
                                          "--format=csv"], {}, "", "",
     usage("--format takes text, json or svg, not 'csv'"), 1),
    ("solve: --f-number belongs to stack", ["solve", "--focal-length=50", "--near=1",
                                            "--far=4", "--f-number=8"], {}, "", "",
     usage("unknown option '--f-number=8'"), 1),
    ("stack: an f-number that is not in the list",
     ["stack", "--focal-length=50", "--near=1", "--far=4", "--f-number=3.3"], {}, "", "",
     usage("--f-number: '3.3' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)"), 1),
    ("stack: more than 999 shots is a message, not a long loop",
     ["stack", "--focal-length=100", "--near=0.15", "--far=infinity", "--f-number=1.0"], {},
     "", "", usage("The stack would need more than 999 shots: choose a larger f-number or "
                   "closer limits."), 1),
    # the program itself
    ("--version", ["--version"], {}, "", f"kestrova-calc {VERSION}\n", "", 0),
    ("no command", [], {}, "", "", usage("no command given (dof, bracketing, panorama, layout, shots, project, dof-table, solve or stack)"), 1),
    ("an unknown command", ["dop"], {}, "", "", usage("unknown command 'dop'"), 1),
]

# One command line per subcommand that runs, and what it must have: the same mistake reads the
# same in every subcommand, and --language chooses the language of the words and messages.
COMMANDS = {
    "dof": ["dof", "--focal-length=50", "--f-number=8", "--coc=29", "--distance=5"],
    "bracketing": ["bracketing", "--raster=1/3", "--shutter=1/125", "--ev-step=1",
                   "--pictures=5"],
    "panorama": PANORAMA,
    "layout": ["layout", "--focal-length=24", "--sensor=36x24", "--orientation=portrait"],
    "dof-table": ["dof-table", "--f-numbers=8", "--distances=3"],
    "solve": ["solve", "--focal-length=24", "--coc=29", "--near=2", "--far=10"],
    "stack": ["stack", "--focal-length=100", "--coc=29", "--f-number=8", "--near=1",
              "--far=1.2"],
}
# subcommand: the option whose absence is a mistake (none: every option has a default)
REQUIRED = {"dof": "--distance", "bracketing": "--pictures", "panorama": "--pictures",
            "layout": "--orientation",
            "dof-table": None, "solve": "--far", "stack": "--near"}
# subcommand: the units it takes (none: no --unit), the formats it takes
UNITS = {"dof": "m or ft", "dof-table": "m or ft", "solve": "m, ft or ft-in",
         "stack": "m, ft or ft-in"}
UNITS_DE = {"m or ft": "m oder ft", "m, ft or ft-in": "m, ft oder ft-in"}
FORMATS = {"dof-table": "text, csv or markdown", "panorama": "text, csv, json or svg",
           "layout": "text, json or svg", "solve": "text, json or svg", "stack": "text, json or svg"}


def without(arguments, option):
    return [a for a in arguments if not a.startswith(option + "=")]


def unified_cases():
    cases = []
    for name, arguments in COMMANDS.items():
        if REQUIRED[name]:
            option = REQUIRED[name]
            cases.append((f"{name}: a missing option", without(arguments, option), {}, "", "",
                          usage(f"{option}=... is missing"), 1))
            cases.append((f"{name}: a missing option, in German",
                          without(arguments, option) + ["--language=de"], {}, "", "",
                          usage(f"{option}=... fehlt", True), 1))
        if name in UNITS:
            cases.append((f"{name}: a bad --unit", arguments + ["--unit=yd"], {}, "", "",
                          usage(f"--unit takes {UNITS[name]}, not 'yd'"), 1))
            cases.append((f"{name}: a bad --unit under a German locale", arguments + ["--unit=yd"],
                          {"LANG": "de_DE.utf8"}, "", "",
                          usage(f"--unit nimmt {UNITS_DE[UNITS[name]]}, nicht 'yd'", True), 1))
        else:
            cases.append((f"{name}: --unit is no option of it", arguments + ["--unit=m"], {}, "",
                          "", usage("unknown option '--unit=m'"), 1))
        formats = FORMATS.get(name, "text or json")
        cases.append((f"{name}: a bad --format", arguments + ["--format=pdf"], {}, "", "",
                      usage(f"--format takes {formats}, not 'pdf'"), 1))
        cases.append((f"{name}: a bad --format in German", arguments + ["--format=pdf",
                      "--language=de"], {}, "", "",
                      usage(f"--format nimmt {formats.replace(' or ', ' oder ')}, nicht 'pdf'",
                            True), 1))
        cases.append((f"{name}: an unknown language, told in the locale's",
                      arguments + ["--language=fr"], {"LANG": "de_DE.utf8"}, "", "",
                      usage("--language nimmt de oder en, nicht 'fr'", True), 1))
        cases.append((f"{name}: an unknown option in German", arguments + ["--lang=de"],
                      {"LC_ALL": "de_DE.utf8"}, "", "",
                      usage("unbekannte Option '--lang=de'", True), 1))
    return cases


# --language on each subcommand that writes words: the words of the answer change, the numbers
# keep the locale's separator.
LANGUAGE_CASES = [
    ("dof: labels in German by --language", COMMANDS["dof"] + ["--language=de"], {}, "",
     "Brennweite [mm]                50\nBlende                         8\n"
     "Zerstreukreis (CoC) [µm]       29\nEingestellte Schärfeebene [m]  5.00\n"
     "Hyperfokale Distanz [m]        10.825\nNahpunkt [m]                   3.4311\n"
     "  Anteil in [%]                26.4\nFernpunkt [m]                  9.3716\n"
     "  Anteil in [%]                73.5\nSchärfentiefe Total [m]        5.9404\n", "", 0),
    ("dof: input lines' mistakes in German by --language", ["dof", "--language=de"], {},
     "km\t1\n", "", usage("Zeile 1: 2 Felder statt 5 (Einheit, Brennweite, Blende, "
                         "Zerstreukreis, Entfernung)", True), 1),
    ("dof: English over a German locale", ["dof", "--language=en"], {"LANG": "de_DE.utf8"},
     "km\t1\t2\t3\t4\n", "", usage("line 1: the unit 'km' is neither m nor ft"), 1),
    ("bracketing: input lines' mistakes in German", ["bracketing", "--language=de"], {},
     "1/3\t1\t9\t1\n", "",
     usage("Zeile 1: Position der EV-Schrittweite '9' ist keine Position von 1 bis 6", True), 1),
    ("dof-table: its messages follow --language", ["dof-table", "--language=de",
     "--f-numbers=16-8"], {}, "", "", usage("--f-numbers: '16-8' läuft rückwärts", True), 1),
    ("solve: German by --language", COMMANDS["solve"] + ["--language=de"], {}, "",
     "Blende: f/4.5\nScharfstellen auf: 3.3333 m\nNahpunkt: 1.905 m\nFernpunkt: 13.321 m\n"
     "Schärfentiefe: 11.416 m\nHyperfokale Distanz: 4.4378 m\n"
     "Beugung: keine bei f/4.5; größte Blendenzahl ohne Beugung: f/20\nEntfernungen gemessen: ab Objektiv\n"
     "Abbildungsmaßstab: 1:137.9\nEffektive Blende: f/4.5\n" + FORMULA_DE, "", 0),
    ("stack: English by --language over a German locale", COMMANDS["stack"] + ["--language=en"],
     {"LANG": "de_DE.utf8"}, "",
     "F-number of the stack: f/8\nShots: 4\nDistances measured: from the lens\n"
     "Magnification: 1:9,2\nEffective f-number: f/8,9\n"
     "No.\tFocus\tNear limit\tFar limit\tStep [mm]\n1\t1,0214 m\t1 m\t1,0437 m\t–\n"
     "2\t1,0671 m\t1,0437 m\t1,0916 m\t45,73\n3\t1,1174 m\t1,0916 m\t1,1444 m\t50,26\n"
     "4\t1,1729 m\t1,1444 m\t1,2028 m\t55,49\n" + FORMULA_EN, "", 0),
    ("no command: every subcommand named, in German", [], {"LANG": "de_DE.utf8"}, "", "",
     usage("kein Befehl angegeben (dof, bracketing, panorama, layout, shots, project, dof-table, solve oder stack)",
           True), 1),
]

# Absurd command lines: each is refused with a message that names what would be taken, and
# nothing absurd reaches a number writer (exit 0 with NUL bytes, "inf", a negative f-number).
ABSURD_CASES = [
    ("solve: a near limit of 1e64 m", ["solve", "--focal-length=50", "--near=1e64",
     "--far=infinity"], {}, "", "", usage("--near: '1e64' is outside the range 0.01 m to "
                                         "100000 m"), 1),
    ("solve: a circle of confusion of 1e-300 µm", ["solve", "--focal-length=50", "--near=3",
     "--far=infinity", "--coc=1e-300"], {}, "", "",
     usage("--coc: '1e-300' is outside the range 1 µm to 1000 µm"), 1),
    ("solve: a far limit beyond a double", ["solve", "--focal-length=50", "--near=3",
     "--far=1e400"], {}, "", "", usage("--far: '1e400' is outside the range 0.01 m to 100000 m"),
     1),
    ("solve: feet have their own range", ["solve", "--focal-length=50", "--near=3", "--far=1e7",
     "--unit=ft"], {}, "", "", usage("--far: '1e7' is outside the range 0.03 ft to 300000 ft"),
     1),
    ("solve: feet and inches beyond the range", ["solve", "--focal-length=50",
     "--near=999999' 11\"", "--far=infinity", "--unit=ft-in"], {}, "", "",
     usage("--near: '999999' 11\"' is outside the range 0.03 ft to 300000 ft"), 1),
    ("solve: the range in German with the locale's comma", ["solve", "--focal-length=50",
     "--near=0,001", "--far=unendlich"], {"LANG": "de_DE.utf8"}, "", "",
     usage("--near: '0,001' liegt außerhalb des Bereichs 0,01 m bis 100000 m", True), 1),
    ("solve: an empty focal length", ["solve", "--focal-length=", "--near=3", "--far=10"], {},
     "", "", usage("--focal-length: '' is no number"), 1),
    ("solve: the largest lens at the smallest circle, JSON without inf",
     ["solve", "--focal-length=10000", "--coc=1", "--near=100000", "--far=infinity",
      "--format=json"], {}, "",
     '{"input": {"focal_length": 10000, "coc": 1, "near": 1e+05, "far": null, "unit": "m", "from": "lens"}, '
     '"f_number": null, "focus": 2e+05, "near": 169492.8181655623, '
     '"far": 243899.76207578208, "hyperfocal": 1111121.111111111, "covered": false, '
     '"diffraction": true, "diffraction_limit": null, "from": "lens", '
     '"magnification": 5.000250012500625e-05, "effective_f_number": 90.00450022501126}\n', "",
     0),
    ("solve: \"unendlich\" is taken under a German locale, as it is written",
     ["solve", "--focal-length=50", "--coc=29", "--near=3", "--far=unendlich"],
     {"LANG": "de_DE.utf8"}, "",
     "Blende: f/16\nScharfstellen auf: 6 m\nNahpunkt: 2,8513 m\nFernpunkt: unendlich\n"
     "Schärfentiefe: unendlich\nHyperfokale Distanz: 5,4379 m\n"
     "Beugung: keine bei f/16; größte Blendenzahl ohne Beugung: f/20\nEntfernungen gemessen: ab Objektiv\n"
     "Abbildungsmaßstab: 1:119,0\nEffektive Blende: f/16,1\n" + FORMULA_DE, "", 0),
    ("stack: a near limit below a centimetre", ["stack", "--focal-length=50", "--f-number=8",
     "--near=0.001", "--far=1"], {}, "", "",
     usage("--near: '0.001' is outside the range 0.01 m to 100000 m"), 1),
    ("dof: a focal length of 1e200 mm never writes inf into JSON",
     ["dof", "--format=json", "--focal-length=1e200", "--f-number=8", "--coc=29",
      "--distance=3"], {}, "", "",
     usage("--focal-length: '1e200' is outside the range 1 mm to 10000 mm"), 1),
    ("dof: nan is no number", ["dof", "--focal-length=50", "--f-number=8", "--coc=29",
     "--distance=nan"], {}, "", "", usage("--distance: 'nan' is no number"), 1),
    ("dof: inf is no number", ["dof", "--focal-length=50", "--f-number=8", "--coc=29",
     "--distance=inf", "--unit=ft"], {}, "", "", usage("--distance: 'inf' is no number"), 1),
    ("dof-table: a focal length below a millimetre", ["dof-table", "--focal-length=0.5"], {}, "",
     "", usage("--focal-length: '0.5' is outside the range 1 mm to 10000 mm"), 1),
    ("dof-table: a distance of a million kilometres", ["dof-table", "--distances=1 1e9"], {}, "",
     "", usage("--distances: '1e9' is outside the range 0.01 m to 100000 m"), 1),
    ("panorama: more positions than an int", PANORAMA[:5] + ["--positions=99999999999"], {}, "",
     "", usage("The number of camera positions must be from 1 to 10000."), 1),
    ("panorama: an interval of 1e308 s", PANORAMA + ["--interval=1e308"], {}, "", "",
     usage("The interval must be from 0 to 3600 s."), 1),
    ("panorama: 0,7 s under a German locale, as bracketing takes it",
     ["panorama", "--raster=1/2", "--shutter=0,7", "--ev-step=1", "--pictures=3",
      "--positions=2", "--interval=0", "--move=0", "--format=json"], {"LANG": "de_DE.utf8"}, "",
     '{\n  "input": {"raster": "1/2", "shutter": "0.7\\"", "ev_step": "1", "pictures": 3, '
     '"positions": 2, "interval": 0, "move": 0, "aperture": "8", "iso": 100},\n'
     '  "exposures": ["0.7\\"", "1.5\\"", "3\\""],\n  "exposures_s": [0.7, 1.5, 3],\n'
     '  "bulb_from": null,\n  "per_position_s": 5.2,\n  "total_s": 10.4,\n  "frames": 6,\n'
     '  "stops_to_fit": 0,\n  "aperture": 8,\n  "iso": 100,\n  "advice": ["Die ganze Serie liegt auf der Verschlusszeitenskala."]\n}\n', "", 0),
    ("panorama: the aperture 5,6 with a comma", PANORAMA + ["--aperture=5,6", "--format=json"],
     {}, "", PANORAMA_JSON.replace('"aperture": "8"', '"aperture": "5.6"')
     .replace('"aperture": 8,', '"aperture": 5.6,')
     .replace("f/8 → f/2.8", "f/5.6 → f/2"), "", 0),
]

WINDOW_CASES = [
    ("kestrova --version", ["--version"], {}, "", f"kestrova {VERSION}\n", "", 0),
]

CALC_WRITE_ERROR_FULL = "kestrova-calc: cannot write standard output: no space left on the device\n"
CALC_WRITE_ERROR_CLOSED = "kestrova-calc: cannot write standard output: it is closed\n"
CALC_READ_ERROR_DIRECTORY = "kestrova-calc: cannot read standard input: it is a directory\n"
CALC_READ_ERROR_CLOSED = "kestrova-calc: cannot read standard input: it is closed\n"
LONG_LINE = usage("line 2: longer than 65536 bytes; refused")

# Standard input and output that fail: the exit status and the message must say so.
# name, arguments, standard input (text, "directory" or "closed"), standard output ("full" or
# "closed"; None: captured), expected standard output, standard error, status
CALC_STREAM_CASES = [
    ("--help into a full disk", ["--help"], "", "full", None, CALC_WRITE_ERROR_FULL, 3),
    ("--version into a closed output", ["--version"], "", "closed", None, CALC_WRITE_ERROR_CLOSED,
     3),
    ("dof-table into a full disk", ["dof-table"], "", "full", None, CALC_WRITE_ERROR_FULL, 3),
    ("dof: answers into a full disk", ["dof", "--separator=."], f"m\t100\t10\t{FF}\t30\n",
     "full", None, CALC_WRITE_ERROR_FULL, 3),
    ("dof: a usage error into a full disk: the lost output wins", ["dof", "--separator=."],
     f"m\t100\t10\t{FF}\t30\nkm\n", "full", None,
     usage("line 2: 1 fields instead of 5 (unit, focal length, f-number, circle of confusion, "
           "focus distance)") + CALC_WRITE_ERROR_FULL, 3),
    ("dof: a directory as input", ["dof"], "directory", None, "", CALC_READ_ERROR_DIRECTORY, 2),
    ("dof: a closed input", ["dof"], "closed", None, "", CALC_READ_ERROR_CLOSED, 2),
    ("bracketing: a directory as input", ["bracketing"], "directory", None, "",
     CALC_READ_ERROR_DIRECTORY, 2),
    # The longest line taken: 65536 bytes are read as a line (and refused for their fields).
    ("dof: a line of exactly the limit", ["dof", "--separator=."], "x" * 65536 + "\n", None, "",
     usage("line 1: 1 fields instead of 5 (unit, focal length, f-number, circle of confusion, "
           "focus distance)"), 1),
    ("dof: a NUL byte in a line is refused, not echoed into the distance field",
     ["dof", "--separator=."], f"m\t100\t10\t{FF}\t3\x000\n", None, "",
     usage("line 1: holds a NUL byte; refused"), 1),
    ("dof: a line one byte beyond the limit, after a good one", ["dof", "--separator=."],
     f"m\t100\t10\t{FF}\t30\n" + "x" * 65537 + "\n", None, WORKED, LONG_LINE, 1),
    ("dof: the limit counts without a carriage return", ["dof", "--separator=."],
     "x" * 65536 + "\r\n", None, "",
     usage("line 1: 1 fields instead of 5 (unit, focal length, f-number, circle of confusion, "
           "focus distance)"), 1),
]

WINDOW_NO_DISPLAY = "kestrova: cannot open a window: no display reachable"
WINDOW_STREAM_CASES = [
    ("kestrova --help into a full disk", ["--help"], "", "full", None,
     "kestrova: cannot write standard output: no space left on the device\n", 3),
    ("kestrova --version into a closed output", ["--version"], "", "closed", None,
     "kestrova: cannot write standard output: it is closed\n", 3),
]

# The window program without a display: its own line, status 1, before Qt would abort.
# name, variables, standard error
WINDOW_DISPLAY_CASES = [
    ("no display named", {}, WINDOW_NO_DISPLAY + " (DISPLAY is unset)\n"),
    ("a display no server serves", {"DISPLAY": ":4711"}, WINDOW_NO_DISPLAY + " (DISPLAY=:4711)\n"),
    ("an X platform forced without a display", {"QT_QPA_PLATFORM": "xcb"},
     WINDOW_NO_DISPLAY + " (QT_QPA_PLATFORM=xcb)\n"),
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


def run_streams(program, cases, directory):
    """Each case with its standard input and output set up as the case says."""
    failures = 0
    for name, arguments, stdin, stdout, expected_out, expected_err, status in cases:
        # An emulator opens files of its own, which would take a closed descriptor's number.
        if len(program) > 1 and "closed" in (stdin, stdout):
            print(f"skipped under the emulator: {name}")
            continue
        closing = []
        if stdin == "directory":
            stdin_file = os.open(directory, os.O_RDONLY)
            closing.append(stdin_file)
            data = None
        elif stdin == "closed":
            stdin_file, data = subprocess.DEVNULL, None
            closing.append("stdin")
        else:
            stdin_file, data = subprocess.PIPE, stdin.encode()
        if stdout == "full":
            stdout_file = os.open("/dev/full", os.O_WRONLY)
            closing.append(stdout_file)
        elif stdout == "closed":
            stdout_file = subprocess.DEVNULL
            closing.append("stdout")
        else:
            stdout_file = subprocess.PIPE

        def close_streams(what=tuple(c for c in closing if isinstance(c, str))):
            if "stdin" in what:
                os.close(0)
            if "stdout" in what:
                os.close(1)

        environment = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
        process = subprocess.Popen(program + arguments, stdin=stdin_file, stdout=stdout_file,
                                   stderr=subprocess.PIPE, env=environment,
                                   preexec_fn=close_streams)
        out, err = process.communicate(data, timeout=120)
        for fd in closing:
            if isinstance(fd, int):
                os.close(fd)
        got = ((out or b"").decode() if expected_out is not None else None, err.decode(),
               process.returncode)
        failures += not check(name, got, (expected_out, expected_err, status))
    return failures


def run_long_line(program):
    """A line of 100 MB is refused once 64 KiB of it are read, in bounded memory."""
    environment = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    process = subprocess.Popen(program + ["dof", "--separator=."], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment)
    # Written a megabyte at a time: the child's peak counts what it shared with this process
    # before it started the program.
    try:
        process.stdin.write(f"m\t100\t10\t{FF}\t30\n".encode() + b"m\t")
        chunk = b"1" * (1024 * 1024)
        for _ in range(100):
            process.stdin.write(chunk)
        process.stdin.write(b"\n")
        process.stdin.close()
    except BrokenPipeError:
        pass  # refused before the end, as it should be
    out = process.stdout.read()
    err = process.stderr.read()
    _, status, usage_info = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    peak_kib = usage_info.ru_maxrss
    print(f"[ figures  ] a line of 100 MB: peak resident memory {peak_kib / 1024:.1f} MiB")
    failures = not check("dof: a line of 100 MB", (out.decode(), err.decode(), process.returncode),
                         (WORKED, LONG_LINE, 1))
    if peak_kib > 100 * 1024:
        print(f"FAILED: a line of 100 MB took {peak_kib / 1024:.0f} MiB (at most 100 MiB)")
        failures += 1
    return failures


def clean_environment():
    return {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}


def run_merged(program):
    """Standard output and error into one pipe, as `2>&1` or a terminal shows them: the answers
    to the lines before a bad one come before the message about it."""
    result = subprocess.run(program + ["dof", "--separator=."],
                            input=f"m\t100\t10\t{FF}\t30\nkm\n".encode(), stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=clean_environment(), timeout=120)
    expected = WORKED + usage("line 2: 1 fields instead of 5 (unit, focal length, f-number, "
                              "circle of confusion, focus distance)")
    return not check("dof: the answers before a usage error come first on a shared output",
                     (result.stdout.decode(), result.returncode), (expected, 1))


def read_terminal(master, wanted, seconds):
    """What the program writes to the terminal until `wanted` has come (or the program ended,
    or `seconds` passed: a guard against a hang, not a timing)."""
    got = b""
    deadline = time.monotonic() + seconds
    while wanted not in got:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([master], [], [], left)[0]:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: the program closed the terminal's last descriptor
            break
        if not chunk:
            break
        got += chunk
    return got


def run_terminal(program):
    """A person typing lines at a terminal: each answer is shown before the next line is read,
    not held in a buffer until the input ends. The terminal echoes nothing, so that only the
    program's output comes back; the terminal writes its line ends as CR LF."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    process = subprocess.Popen(program + ["dof", "--separator=."], stdin=slave, stdout=slave,
                               stderr=subprocess.PIPE, env=clean_environment())
    os.close(slave)
    failures = 0
    try:
        answers = [WORKED, "98.425\t113.46\t52.786\t759.31\t706.52\t6.45\t93.5\t\n"]
        for line, answer in zip([f"m\t100\t10\t{FF}\t30\n", f"ft\t100\t10\t{FF}\t30\n"],
                                answers):
            os.write(master, line.encode())
            wanted = answer.replace("\n", "\r\n").encode()
            got = read_terminal(master, wanted, 60)
            failures += not check("dof at a terminal: the answer before the next line is typed",
                                  (got.decode(errors="replace"),), (wanted.decode(),))
            if failures:
                break
        os.write(master, b"\x04")  # Ctrl+D at the start of a line: the end of the input
        rest = read_terminal(master, b"\0", 60)
        err = process.communicate(timeout=120)[1]
        failures += not check("dof at a terminal: nothing more after the end of the input",
                              (rest.decode(errors="replace"), err.decode(), process.returncode),
                              ("", "", 0))
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)
    return failures


def run_no_display(program):
    program = [os.path.abspath(part) if os.path.exists(part) else part for part in program]
    failures = 0
    for name, variables, stderr in WINDOW_DISPLAY_CASES:
        with tempfile.TemporaryDirectory() as cwd:
            environment = {k: v for k, v in os.environ.items()
                           if k not in LOCALE_VARIABLES + ("DISPLAY", "WAYLAND_DISPLAY",
                                                           "QT_QPA_PLATFORM")}
            environment.update(variables)
            environment["XDG_RUNTIME_DIR"] = cwd  # no compositor's socket to find
            result = subprocess.run(program, capture_output=True, env=environment, cwd=cwd,
                                    timeout=120)
            got = (result.stdout.decode(), result.stderr.decode(), result.returncode)
            failures += not check(name, got, ("", stderr, 1))
    return failures


def check(name, got, expected):
    if got[0] is not None and "\0" in got[0]:
        print(f"FAILED: {name}: a NUL byte in the output")
        return False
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
        failures = run_table(program, CALC_CASES + unified_cases() + LANGUAGE_CASES + ABSURD_CASES)
        failures += run_help(program, "Usage: kestrova-calc COMMAND")
        with tempfile.TemporaryDirectory() as directory:
            failures += run_streams(program, CALC_STREAM_CASES, directory)
        failures += run_long_line(program)
        failures += run_merged(program)
        failures += run_terminal(program)
    elif mode == "worked-examples":
        failures = run_worked_examples(sys.argv[2], sys.argv[3:])
    else:
        program = sys.argv[2:]
        failures = run_table(program, WINDOW_CASES)
        failures += run_help(program, "Usage: kestrova [--help] [--version]")
        with tempfile.TemporaryDirectory() as directory:
            failures += run_streams(program, WINDOW_STREAM_CASES, directory)
        failures += run_no_display(program)
    print(f"{failures} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
