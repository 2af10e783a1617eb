#!/usr/bin/env python3
"""kestrova-calc dof and bracketing with named options: one case, as a photographer types it.

    single_cases.py PROGRAM...

Every case checks the exact standard output, standard error and exit status, with the locale
as a column: the labels' language and the decimal separator come from the environment. The
runner is the one of command_lines.py.
"""

import sys

from command_lines import run_table, usage

FF = "35mm (Full Frame 29µm)"
DOF_50 = ["dof", "--focal-length=50", "--f-number=8", "--coc=29", "--distance=5"]
SERIES = ["bracketing", "--raster=1/3", "--shutter=1/125", "--ev-step=1", "--pictures=5"]
OVERRUN = ["bracketing", "--raster=1/3", "--shutter=1/125", "--ev-step=2", "--pictures=15"]

DOF_50_EN = """\
Focal Length [mm]               50
Aperture                        8
Circle of Confusion (CoC) [µm]  29
Focus Plain [m]                 5.00
Hyperfocal Distance [m]         10.825
Near Point [m]                  3.4311
  Amount in [%]                 26.4
Far Point [m]                   9.3716
  Amount in [%]                 73.5
Depth of Field Total [m]        5.9404
"""
DOF_50_DE = """\
Brennweite [mm]                50
Blende                         8
Zerstreukreis (CoC) [µm]       29
Eingestellte Schärfeebene [m]  5,00
Hyperfokale Distanz [m]        10,825
Nahpunkt [m]                   3,4311
  Anteil in [%]                26,4
Fernpunkt [m]                  9,3716
  Anteil in [%]                73,5
Schärfentiefe Total [m]        5,9404
"""
# The window shows 10.825, 3.4311 and 9.3716; JSON carries every digit of the double.
DOF_50_JSON = ('{"unit": "m", "hyperfocal": 10.825862068965517, "near": 3.4311475409836065, '
               '"far": 9.371641791044777, "total": 5.940494250061169, '
               '"near_share": 26.409460105112277, "far_share": 73.59053989488773}\n')
SERIES_EN = """\
Shutter speed         1/125"
EV-Step size          1
No. of pic/position   5
Shutter speeds [1/s]  1/8"  1/15"  1/30"  1/60"  1/125"
"""

# name, arguments, locale variables, standard input, standard output, standard error, status
CASES = [
    # dof: one case
    ("dof: JSON of the worked example, '.' also under a German locale", DOF_50 + ["--format=json"],
     {"LC_ALL": "de_DE.utf8"}, "", DOF_50_JSON, "", 0),
    ("dof: labelled in English without a German locale", DOF_50, {"LANG": "C.UTF-8"}, "",
     DOF_50_EN, "", 0),
    ("dof: labelled in German with the German comma", DOF_50, {"LC_ALL": "de_DE.utf8"}, "",
     DOF_50_DE, "", 0),
    ("dof: English labels with the comma of LC_NUMERIC", DOF_50,
     {"LANG": "en_US.utf8", "LC_NUMERIC": "fr_FR.utf8"}, "", DOF_50_EN.replace(".", ","), "", 0),
    ("dof: Turkish locale: a comma and English labels", DOF_50, {"LC_ALL": "tr_TR.utf8"}, "",
     DOF_50_EN.replace(".", ","), "", 0),
    ("dof: typed with a comma, f/ before the f-number",
     ["dof", "--focal-length=50,0", "--f-number=f/8", "--coc=29", "--distance=5,0",
      "--format=json"], {}, "", DOF_50_JSON, "", 0),
    ("dof: the sensor format of 29 µm gives the same case",
     ["dof", "--focal-length=50", "--f-number=8", f"--coc={FF}", "--distance=5",
      "--format=json"], {}, "", DOF_50_JSON, "", 0),
    ("dof: feet, a sensor format by the start of its name in any case",
     ["dof", "--focal-length=50", "--f-number=8", "--coc=aps-c n", "--distance=16", "--unit=ft"],
     {"LANG": "C"}, "",
     "Focal Length [mm]               50\n"
     "Aperture                        8\n"
     "Circle of Confusion (CoC) [µm]  APS-C Nikon (1.5 19µm)\n"
     "Focus Plain [ft]                16\n"
     "Hyperfocal Distance [ft]        54.125\n"
     "Near Point [ft]                 12.378\n"
     "  Amount in [%]                 34.7\n"
     "Far Point [ft]                  22.812\n"
     "  Amount in [%]                 65.2\n"
     "Depth of Field Total [ft]       10.434\n", "", 0),
    ("dof: focus beyond the hyperfocal distance: far and total null, shares as the window's",
     ["dof", "--focal-length=50", "--f-number=8", "--coc=29", "--distance=30", "--format=json"],
     {}, "",
     '{"unit": "m", "hyperfocal": 10.825862068965517, "near": 7.9649048625792815, '
     '"far": null, "total": null, "near_share": 0, "far_share": 100}\n', "", 0),
    ("dof: focus beyond the hyperfocal distance, labelled", DOF_50[:-1] + ["--distance=30"],
     {"LANG": "de_DE.utf8"}, "",
     DOF_50_DE.replace("5,00", "30,00").replace("3,4311", "7,9649")
     .replace("26,4", "0,0").replace("9,3716", "infinity").replace("73,5", "100,0")
     .replace("5,9404", "infinity"), "", 0),
    # dof: values the window would not take
    ("dof: an f-number that is not in the list", DOF_50[:2] + ["--f-number=8.5"] + DOF_50[3:], {},
     "", "", usage("--f-number: '8.5' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)"), 1),
    ("dof: a missing option", DOF_50[:-1], {}, "", "", usage("--distance=... is missing"), 1),
    ("dof: a distance of 0", DOF_50[:-1] + ["--distance=0"], {}, "", "",
     usage("--distance: '0' is outside the range 0.01 m to 100000 m"), 1),
    ("dof: a start of two sensor formats", DOF_50[:3] + ["--coc=aps-c"] + DOF_50[4:], {}, "", "",
     usage("--coc: 'aps-c' starts more than one sensor format: APS-C Nikon (1.5 19µm), "
           "APS-C Canon (1.6 18µm)"), 1),
    ("dof: a circle of confusion that is neither", DOF_50[:3] + ["--coc=klein"] + DOF_50[4:], {},
     "", "", usage("--coc: 'klein' is neither a sensor format of the list (35mm (Full Frame 29µm), "
                   "APS-H Canon (1.3 22µm), APS-C Nikon (1.5 19µm), APS-C Canon (1.6 18µm), "
                   "D-Mittelformat (48x36cm 40µm), Mittelformat (4.5x6cm 47µm), Mittelformat "
                   "(6x6cm 53µm)) nor a number of micrometres"), 1),
    ("dof: an unknown unit", DOF_50 + ["--unit=yd"], {}, "", "",
     usage("--unit takes m or ft, not 'yd'"), 1),
    ("dof: an unknown format", DOF_50 + ["--format=csv"], {}, "", "",
     usage("--format takes text or json, not 'csv'"), 1),
    ("dof: the input lines' separator is no option of a case", DOF_50 + ["--separator=."], {}, "",
     "", usage("unknown option '--separator=.'"), 1),
    ("dof: a focal length beyond the range is refused before it reaches the computation",
     ["dof", "--focal-length=1e308", "--f-number=10", "--coc=29", "--distance=30"], {}, "",
     "", usage("--focal-length: '1e308' is outside the range 1 mm to 10000 mm"), 1),

    # bracketing: one series
    ("bracketing: labelled in English", SERIES, {"LANG": "C"}, "", SERIES_EN, "", 0),
    ("bracketing: German from the locale, with its comma",
     ["bracketing", "--raster=1/3", "--shutter=1,3", "--ev-step=1 1/3", "--pictures=3"],
     {"LANG": "de_DE.utf8"}, "",
     'Verschlusszeit          1,3"\n'
     "EV Schrittweite         1 1/3\n"
     "Anz. Bilder/Position    3\n"
     'Verschlusszeiten [1/s]  8"  3,2"  1,3"\n', "", 0),
    ("bracketing: --language wins over the locale", SERIES + ["--language=en"],
     {"LC_ALL": "de_DE.utf8"}, "", SERIES_EN, "", 0),
    ("bracketing: JSON, the texts without padding", SERIES + ["--format=json"],
     {}, "", '{"exposures": ["1/8\\"", "1/15\\"", "1/30\\"", "1/60\\"", "1/125\\""], '
     '"warning": false}\n', "", 0),
    ("bracketing: the same series in the 1/2 EV raster, the inch sign typed",
     ["bracketing", "--raster=1/2", '--shutter=1/125"', "--ev-step=1", "--pictures=5",
      "--format=json"], {}, "",
     '{"exposures": ["1/8\\"", "1/15\\"", "1/30\\"", "1/60\\"", "1/125\\""], '
     '"warning": false}\n', "", 0),
    ("bracketing: a series that does not fit, JSON", OVERRUN + ["--format=json"], {}, "",
     '{"exposures": [], "warning": true}\n', "", 0),
    ("bracketing: a series that does not fit, with the German warning",
     OVERRUN + ["--language=de"], {}, "",
     'Verschlusszeit          1/125"\n'
     "EV Schrittweite         2\n"
     "Anz. Bilder/Position    15\n"
     "Verschlusszeiten [1/s]  -\n"
     "Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger Bilder wählen!\n",
     "", 0),
    # bracketing: values the window would not take
    ("bracketing: a shutter speed not on the raster's scale",
     ["bracketing", "--raster=1/2", "--shutter=1/100", "--ev-step=1", "--pictures=5"], {}, "",
     "", usage("The shutter speed '1/100' is not on the 1/2 EV scale."),
     1),
    ("bracketing: an EV step of the other raster",
     ["bracketing", "--raster=1/2", "--shutter=1/125", "--ev-step=1/3", "--pictures=5"], {}, "",
     "", usage("The EV step '1/3' is not one of the 1/2 EV raster (1/2, 1, 1.5, 2, 2.5, 3)."),
     1),
    ("bracketing: an even number of pictures", SERIES[:-1] + ["--pictures=4"], {}, "", "",
     usage("The number of pictures '4' is none of 3, 5, 7, 9, 11, 13, 15."), 1),
    ("bracketing: an unknown raster", ["bracketing", "--raster=1/4"] + SERIES[2:], {}, "", "",
     usage("--raster takes 1/3 or 1/2, not '1/4'"), 1),
    ("bracketing: a missing raster", ["bracketing"] + SERIES[2:], {}, "", "",
     usage("--raster=... is missing"), 1),
]


if __name__ == "__main__":
    failures = run_table(sys.argv[1:], CASES)
    print(f"{failures} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
