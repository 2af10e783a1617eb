#!/usr/bin/env python3
"""kestrova-calc layout, and panorama with the layout options: the camera positions from the lens.

    layout_cases.py PROGRAM...

The table checks the exact standard output, standard error and exit status (the runner of
command_lines.py). The figures below it read the JSON and hold it against the figures that
panorama tables and head makers publish for these lenses.
"""

import json
import sys

from command_lines import run, run_table, usage

FF_PORTRAIT_24 = ["layout", "--focal-length=24", "--sensor=36x24", "--orientation=portrait"]
PANORAMA = ["panorama", "--raster=1/3", "--shutter=1/30", "--ev-step=2", "--pictures=9"]
TWO_ROWS = ["--focal-length=50", "--sensor=36x24", "--orientation=portrait", "--pitch=-30:30"]

SHOTS = ["shots", "--raster=1/2", "--shutter=1/60", "--ev-step=1", "--pictures=3",
         "--focal-length=24", "--sensor=36x24", "--orientation=landscape", "--yaw=180"]
# The partial sweep's frames centred within it; the inch sign quoted and doubled.
SHOTS_CSV_DE = (
    'Bild;Position;Drehung;Neigung;Belichtung;Belichtung [s];EV unter dem hellsten;Bulb\r\n'
    '1;1;36,86989764584402;0;"1/60""";0,016666666666666666;2;\r\n'
    '2;1;36,86989764584402;0;"1/30""";0,03333333333333333;1;\r\n'
    '3;1;36,86989764584402;0;"1/15""";0,06666666666666667;0;\r\n'
    '4;2;90;0;"1/60""";0,016666666666666666;2;\r\n'
    '5;2;90;0;"1/30""";0,03333333333333333;1;\r\n'
    '6;2;90;0;"1/15""";0,06666666666666667;0;\r\n'
    '7;3;143,13010235415598;0;"1/60""";0,016666666666666666;2;\r\n'
    '8;3;143,13010235415598;0;"1/30""";0,03333333333333333;1;\r\n'
    '9;3;143,13010235415598;0;"1/15""";0,06666666666666667;0;\r\n')

TEN_FRAMES_JSON = """\
{
  "projection": "rectilinear",
  "h_fov": 53.13010235415598,
  "v_fov": 73.73979529168804,
  "rows": [
    {"pitch": 0, "frames": 10, "yaw_step": 36, "overlap": 0.3224180190726852}
  ],
  "zenith": false,
  "nadir": false,
  "positions": 10,
  "shots": [
""" + ",\n".join(f'    {{"yaw": {36 * i}, "pitch": 0}}' for i in range(10)) + "\n  ]\n}\n"

SWEEP_DE = """\
Aufnahmepositionen aus dem Objektiv
Bildwinkel (entlang × quer zur Reihe): 73,74° × 53,13°
Reihen: 1
  Neigung  Bilder  Drehschritt  Überlappung
  0,00°    3       53,13°       27,9 %
Zenitaufnahme: nein
Nadiraufnahme: nein
Kamerapositionen: 3
Aufnahmen in dieser Reihenfolge:
  #  Drehung  Neigung
  1  36,87°   0,00°
  2  90,00°   0,00°
  3  143,13°  0,00°
"""

FISHEYE_EN = """\
Camera positions from the lens
Angle of view (along × across the row): 190.08° × 116.71°
Rows: 1
  Pitch  Frames  Yaw step  Overlap
  0.00°  6       60.00°    68.4 %
Zenith shot: yes
Nadir shot: yes
Camera positions: 8
Shots in this order:
  #  Yaw      Pitch
  1  0.00°    -90.00°
  2  0.00°    0.00°
  3  60.00°   0.00°
  4  120.00°  0.00°
  5  180.00°  0.00°
  6  240.00°  0.00°
  7  300.00°  0.00°
  8  0.00°    90.00°
"""

# name, arguments, locale variables, standard input, standard output, standard error, status
CASES = [
    ("layout: 24 mm portrait as JSON, '.' under a German locale",
     FF_PORTRAIT_24 + ["--overlap=25", "--format=json"], {"LC_ALL": "de_DE.utf8"}, "",
     TEN_FRAMES_JSON, "", 0),
    ("layout: a sensor by its name in the planners' table, full frame as 36x24",
     ["layout", "--focal-length=24", "--sensor=Full-Frame", "--orientation=portrait",
      "--overlap=25", "--format=json"], {}, "", TEN_FRAMES_JSON, "", 0),
    ("layout: a 180° sweep in German with the comma, the outer edges on 0° and 180°",
     ["layout", "--focal-length=24", "--sensor=36x24", "--orientation=landscape", "--yaw=180"],
     {"LC_ALL": "de_DE.utf8"}, "", SWEEP_DE, "", 0),
    # 3 frames would do; the rotator clicks at 6 and 8.
    ("layout: an 8 mm fisheye on APS-C with zenith and nadir, rounded to the rotator's 6",
     ["layout", "--focal-length=8", "--sensor=23.6×15.6", "--orientation=landscape",
      "--projection=equisolid", "--pitch=-90:90", "--zenith", "--nadir", "--round=6,8"],
     {"LANG": "en_US.utf8"}, "", FISHEYE_EN, "", 0),
    # The layout's own refusals, in both languages.
    ("layout: an overlap above 75 %, in German", FF_PORTRAIT_24 + ["--overlap=80",
     "--language=de"], {}, "", "", usage("Die Überlappung muss zwischen 0 und 75 % liegen.", True), 1),
    ("layout: an overlap above 75 %, in English", FF_PORTRAIT_24 + ["--overlap=80",
     "--language=en"], {}, "", "", usage("The overlap must be between 0 and 75 %."), 1),
    ("layout: an empty pitch range, in German", FF_PORTRAIT_24 + ["--pitch=20:-20",
     "--language=de"], {}, "", "",
     usage("Der Neigungsbereich muss zwischen −90 und 90° liegen, sein unteres Ende nicht über "
           "dem oberen.", True), 1),
    ("layout: a pitch beyond the zenith, in English", FF_PORTRAIT_24 + ["--pitch=0:95",
     "--language=en"], {}, "", "",
     usage("The pitch range must lie within −90 to 90°, its low end not above its high end."), 1),
    ("layout: no sweep, in German", FF_PORTRAIT_24 + ["--yaw=0", "--language=de"], {}, "", "",
     usage("Der Schwenkbereich muss größer als 0 und höchstens 360° sein.", True), 1),
    ("layout: a sweep beyond a turn, in English", FF_PORTRAIT_24 + ["--yaw=400",
     "--language=en"], {}, "", "", usage("The sweep must be above 0 and at most 360°."), 1),
    ("layout: an 8 mm equisolid fisheye cannot map 36 mm, in German",
     ["layout", "--focal-length=8", "--sensor=36x24", "--orientation=landscape",
      "--projection=equisolid", "--language=de"], {}, "", "",
     usage("Brennweite und Sensor ergeben in dieser Projektion keinen Bildwinkel.", True), 1),
    ("layout: no focal length, in English", FF_PORTRAIT_24[:1] + ["--focal-length=0",
     "--sensor=36x24", "--orientation=portrait", "--language=en"], {}, "", "",
     usage("The focal length and the sensor give no angle of view in this projection."), 1),
    ("layout: more frames than the rotator offers, in German", FF_PORTRAIT_24 +
     ["--round=6,8", "--language=de"], {}, "", "",
     usage("Eine Reihe braucht 10 Bilder; so viele Rasterstellungen bietet der Panoramakopf "
           "nicht.", True), 1),
    ("layout: more frames than the rotator offers, in English", FF_PORTRAIT_24 +
     ["--round=6,8", "--language=en"], {}, "", "",
     usage("A row needs 10 frames; the rotator offers no count as large."), 1),
    ("layout: a 1000 mm lens over the sphere, in German", ["layout", "--focal-length=1000",
     "--sensor=36x24", "--orientation=portrait", "--pitch=-90:90", "--language=de"], {}, "", "",
     usage("Der Plan bräuchte mindestens 10008 Kamerapositionen, mehr als 10000.", True), 1),
    ("layout: a 1000 mm lens over the sphere, in English", ["layout", "--focal-length=1000",
     "--sensor=36x24", "--orientation=portrait", "--pitch=-90:90", "--language=en"], {}, "", "",
     usage("The layout would need at least 10008 camera positions, more than 10000."), 1),
    # Texts that are no value of their option.
    ("layout: a missing focal length", ["layout", "--sensor=36x24"], {}, "", "",
     usage("--focal-length=... is missing"), 1),
    ("layout: a missing orientation", ["layout", "--focal-length=24", "--sensor=36x24"], {}, "",
     "", usage("--orientation=... is missing"), 1),
    ("layout: one side of a sensor", FF_PORTRAIT_24[:2] + ["--sensor=36",
     "--orientation=portrait"], {}, "", "",
     usage("--sensor: '36' is none of full-frame, aps-h, aps-c-1.5, aps-c-1.6, mft, 1-inch, "
           "44x33, 6x4.5, 6x6 nor WIDTHxHEIGHT in mm"), 1),
    ("layout: an unknown orientation", FF_PORTRAIT_24[:3] + ["--orientation=up"], {}, "", "",
     usage("--orientation takes landscape or portrait, not 'up'"), 1),
    ("layout: an unknown projection", FF_PORTRAIT_24 + ["--projection=fisheye"], {}, "", "",
     usage("--projection takes rectilinear, equisolid or equidistant, not 'fisheye'"), 1),
    ("layout: a pitch range that is no number", FF_PORTRAIT_24 + ["--pitch=low:high"], {}, "",
     "", usage("--pitch takes LOW:HIGH (-30:60), not 'low:high'"), 1),
    ("layout: an empty count in the rotator's list", FF_PORTRAIT_24 + ["--round=6,,8"], {}, "",
     "", usage("--round takes none, even or N,N,... (6,8,10,12), not '6,,8'"), 1),
    ("layout: a switch with a value", FF_PORTRAIT_24 + ["--zenith=yes"], {}, "", "",
     usage("'--zenith' is a switch and takes no value"), 1),
    ("layout: an overlap that is no number", FF_PORTRAIT_24 + ["--overlap=viel"], {}, "", "",
     usage("--overlap: 'viel' is no number"), 1),
    ("layout: an unknown format", FF_PORTRAIT_24 + ["--format=csv"], {}, "", "",
     usage("--format takes text, json or svg, not 'csv'"), 1),
    # panorama with the layout in place of --positions
    ("panorama: --positions and the layout options together",
     PANORAMA + TWO_ROWS + ["--positions=36"], {}, "", "",
     usage("panorama takes --positions=N or the layout options (--focal-length=MM ...), not "
           "both"), 1),
    ("panorama: neither --positions nor the layout options", PANORAMA, {}, "", "",
     usage("panorama needs --positions=N, or the layout options --focal-length=MM "
           "--sensor=WxH --orientation=..."), 1),
    ("panorama: neither, in the language", PANORAMA + ["--language=de"], {}, "", "",
     usage("panorama braucht --positions=N oder die Layout-Optionen --focal-length=MM "
           "--sensor=WxH --orientation=...", True), 1),
    ("panorama: the layout's refusal in the language", PANORAMA + TWO_ROWS +
     ["--overlap=90", "--language=de"], {}, "", "",
     usage("Die Überlappung muss zwischen 0 und 75 % liegen.", True), 1),
    # shots: panorama's options with the layout, every frame in shooting order
    ("shots: a 180° sweep of 3 positions, 3 pictures 1 EV apart, CSV for a German spreadsheet",
     SHOTS + ["--format=csv"], {"LC_ALL": "de_DE.utf8"}, "", SHOTS_CSV_DE, "", 0),
    ("shots: without the layout options, in English", SHOTS[:5] + ["--language=en"], {}, "",
     "", usage("The shot list needs the camera positions from the lens: --focal-length=MM "
               "--sensor=WxH --orientation=landscape|portrait."), 1),
    ("shots: --positions is no option of the shot list", SHOTS + ["--positions=3"], {}, "", "",
     usage("unknown option '--positions=3'"), 1),
    ("shots: the layout's refusal, in German", SHOTS + ["--overlap=90", "--language=de"], {},
     "", "", usage("Die Überlappung muss zwischen 0 und 75 % liegen.", True), 1),
]


def layout_json(program, arguments):
    stdout, stderr, status = run(program, ["layout", *arguments, "--format=json"], {}, "")
    if status != 0:
        raise AssertionError(f"layout {' '.join(arguments)}: {stderr}")
    return json.loads(stdout)


# The single-row counts of panorama tables for 35 mm film in portrait at 50 % overlap, rounded
# up to an even count.
PUBLISHED_ROWS = {14: 10, 15: 10, 18: 12, 20: 12, 22: 14, 24: 14, 27: 16, 35: 20, 42: 24,
                  50: 28, 55: 30, 85: 46, 100: 54, 135: 72, 200: 106}


def figures(program):
    failures = []

    def expect(name, condition):
        if not condition:
            failures.append(name)

    portrait = ["--sensor=36x24", "--orientation=portrait"]
    one_row = layout_json(program, ["--focal-length=24", *portrait, "--overlap=25"])
    row = one_row["rows"][0]
    expect("24 mm portrait: h_fov 53.130", round(one_row["h_fov"], 3) == 53.130)
    expect("24 mm portrait: one row of 10 frames, yaw step 36, overlap 0.322",
           len(one_row["rows"]) == 1 and row["frames"] == 10 and row["yaw_step"] == 36
           and round(row["overlap"], 3) == 0.322)

    two_rows = layout_json(program, ["--focal-length=50", *portrait, "--pitch=-30:30"])
    expect("50 mm portrait over -30:30: 2 rows at ±10.20°, 18 frames each, 36 positions",
           [round(r["pitch"], 2) for r in two_rows["rows"]] == [-10.20, 10.20]
           and [r["frames"] for r in two_rows["rows"]] == [18, 18]
           and two_rows["positions"] == 36 and len(two_rows["shots"]) == 36)

    sphere = layout_json(program, ["--focal-length=24", "--sensor=36x24",
                                   "--orientation=landscape", "--pitch=-90:90"])
    expect("24 mm landscape over the sphere: rows at ±63.43, ±31.72, 0 with 6, 7, 7, 7, 6",
           [round(r["pitch"], 2) for r in sphere["rows"]] == [-63.43, -31.72, 0, 31.72, 63.43]
           and [r["frames"] for r in sphere["rows"]] == [6, 7, 7, 7, 6]
           and sphere["positions"] == 33)

    for focal, frames in PUBLISHED_ROWS.items():
        got = layout_json(program, [f"--focal-length={focal}", *portrait, "--overlap=50",
                                    "--round=even"])
        expect(f"{focal} mm film portrait at 50 %: {frames} frames",
               [r["frames"] for r in got["rows"]] == [frames])

    # The same session whether the 36 positions are typed or planned from the lens.
    typed_out, _, typed_status = run(program, PANORAMA + ["--positions=36", "--format=json"],
                                     {}, "")
    planned_out, _, planned_status = run(program, PANORAMA + TWO_ROWS + ["--format=json"], {}, "")
    typed = json.loads(typed_out) if typed_status == 0 else {}
    planned = json.loads(planned_out) if planned_status == 0 else {}
    layout = planned.pop("layout", None)
    shots = planned.pop("shots", None)
    expect("panorama from the layout: the times of --positions=36",
           typed and planned == typed and layout and layout["positions"] == 36)
    # The shot list follows the layout: 36 positions × 9 pictures, the last at the last shot.
    expect("panorama from the layout: its shot list, positions × pictures",
           shots and len(shots) == 36 * 9 and shots[-1]["frame"] == 324 and
           shots[-1]["position"] == 36 and shots[-1]["yaw"] == layout["shots"][-1]["yaw"] and
           "shots" not in typed)

    # --format=csv, for a German spreadsheet: the plan's CSV as without the layout, the layout's
    # rows and shots below it, then a blank line and the shot list as shots writes it.
    german = {"LC_ALL": "de_DE.UTF-8"}
    typed_csv, _, _ = run(program, PANORAMA + ["--positions=36", "--format=csv"], german, "")
    planned_csv, _, csv_status = run(program, PANORAMA + TWO_ROWS + ["--format=csv"], german, "")
    shots_csv, _, _ = run(program, ["shots", *PANORAMA[1:], *TWO_ROWS, "--format=csv"], german,
                          "")
    layout_part = planned_csv[len(typed_csv):-len(shots_csv) - 2] if shots_csv else ""
    expect("panorama --format=csv from the layout: plan, layout, blank line, shot list",
           csv_status == 0 and typed_csv and planned_csv.startswith(typed_csv)
           and planned_csv.endswith("\r\n\r\n" + shots_csv) and shots_csv.count("\r\n") == 325
           and layout_part.startswith("\r\nNeigung;Bilder;Drehschritt;")
           and "\r\n#;Drehung;Neigung\r\n1;0,0000;-10,2" in layout_part)
    for failure in failures:
        print(f"FAILED: {failure}")
    return len(failures)


if __name__ == "__main__":
    failures = run_table(sys.argv[1:], CASES) + figures(sys.argv[1:])
    print(f"{failures} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
