#!/usr/bin/env python3
"""kestrova-calc layout and panorama with --format=svg: the planner's pictures as files.

    picture_cases.py PROGRAM...

The SVG must be the same bytes every time, a renderer must draw it (Debian's rsvg-convert),
and the drawing must carry the plan: the frames' outlines where the lens puts them and the
time line's segments as wide as their time, read back from the file with an XML parser and
held against figures worked out here from the plan, not from the program's code.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from command_lines import LOCALE_VARIABLES, check, run, usage

SVG = "{http://www.w3.org/2000/svg}"
SPHERE = ["layout", "--focal-length=24", "--sensor=36x24", "--orientation=landscape",
          "--pitch=-90:90", "--format=svg"]
ONE_ROW = ["layout", "--focal-length=24", "--sensor=36x24", "--orientation=landscape",
           "--format=svg"]
TWO_ROWS = ["layout", "--focal-length=50", "--sensor=36x24", "--orientation=portrait",
            "--pitch=-30:30", "--format=svg"]
# The night example: 1/30 s, 2 EV apart, 9 pictures at 36 positions.
NIGHT = ["panorama", "--raster=1/3", "--shutter=1/30", "--ev-step=2", "--pictures=9",
         "--positions=36", "--format=svg"]
NIGHT_EXPOSURES = [1 / 30, 1 / 8, 1 / 2, 2, 8, 30, 120, 480, 1920]
NIGHT_BULB = [False] * 6 + [True] * 3

# The map of the exported layout picture (960 × 520): 900 × 450 beside its labels, from
# x 44 and y 8.
MAP_LEFT, MAP_TOP, MAP_WIDTH, MAP_HEIGHT = 44, 8, 900, 450
# The exported time line: 960 wide, the bars from after the rows' clock labels ("21:00:09",
# 8 characters of 6 px, and 8 px) to 10 px before the right edge.
BAR_LEFT, BAR_RIGHT = 56, 950

SPHERE_DESC_DE = ("33 Kamerapositionen in 5 Reihen: 6 bei -63,43°, 7 bei -31,72°, 7 bei 0,00°, "
                  "7 bei 31,72°, 6 bei 63,43°. Nachbarn in einer Reihe überlappen um mindestens "
                  "30,3 %. Die Bilder reichen in der Neigung von -90,00° bis 90,00°, rundum.")
TWO_ROWS_DESC_EN = ("36 camera positions in 2 rows: 18 at -10.20°, 18 at 10.20°. Neighbours in "
                    "a row overlap by at least 25.9 %. The frames reach from -30.00° to 30.00° "
                    "in pitch, all the way round.")
NIGHT_DESC_EN = ('36 camera positions of 9 exposures each, from 1/30" to 1920", 3 of them in '
                 'bulb (120", 480", 1920"). After each picture an interval of 1 s, 0:42:50 per '
                 'position, and 2 s to move and settle. 25:43:00 in all. Start 20:00, end '
                 '21:43:00 the next day.')
NIGHT_DESC_DE = ('36 Kamerapositionen mit je 9 Belichtungen von 1/30" bis 1920", davon 3 in Bulb '
                 '(120", 480", 1920"). Nach jedem Bild 1 s Intervall, 0:42:50 je Position, dazu '
                 '2 s Drehen und Ausschwingen. Insgesamt 25:43:00.')

# name, arguments, locale variables, standard input, standard output, standard error, status
CASES = [
    ("panorama: --start without --format=svg, in German",
     NIGHT[:-1] + ["--start=20:00", "--language=de"], {}, "", "",
     usage("--start gilt nur mit --format=svg: die Zeitachse endet mit der Uhrzeit.", True), 1),
    ("panorama: --start without --format=svg, in English",
     NIGHT[:-1] + ["--start=20:00", "--format=json", "--language=en"], {}, "", "",
     usage("--start goes with --format=svg only: the time line ends with the clock time."), 1),
    ("panorama: a start time past midnight's last minute", NIGHT + ["--start=24:00"], {}, "", "",
     usage("--start takes HH:MM (20:00), not '24:00'"), 1),
    ("panorama: a start time without its colon", NIGHT + ["--start=2000"], {}, "", "",
     usage("--start takes HH:MM (20:00), not '2000'"), 1),
    ("layout: no picture format of another name", ONE_ROW[:-1] + ["--format=png"], {}, "", "",
     usage("--format takes text, json or svg, not 'png'"), 1),
]


def svg_bytes(program, arguments, variables):
    environment = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    environment.update(variables)
    result = subprocess.run(program + arguments, capture_output=True, env=environment,
                            timeout=120)
    return result.stdout, result.stderr.decode(), result.returncode


def points(polygon):
    return [tuple(float(v) for v in p.split(",")) for p in polygon.get("points").split()]


def figures(program, directory):
    failures = []

    def expect(name, condition, seen=""):
        if not condition:
            failures.append(f"{name}{': ' + str(seen) if seen else ''}")

    renderer = shutil.which("rsvg-convert")
    expect("rsvg-convert is installed (librsvg2-bin, scripts/install-deps.sh)", renderer)
    german = {"LC_ALL": "de_DE.UTF-8"}
    english = {"LC_ALL": "en_US.UTF-8"}
    pictures = {}
    for name, arguments, variables in (
            ("sphere", SPHERE, german), ("one row", ONE_ROW, english),
            ("two rows", TWO_ROWS, english), ("night", NIGHT + ["--start=20:00"], english),
            ("night in German", NIGHT, german),
            ("night from the layout", NIGHT[:5] + TWO_ROWS[1:], english)):
        first = svg_bytes(program, arguments, variables)
        second = svg_bytes(program, arguments, variables)
        expect(f"{name}: written", first[1:] == ("", 0) and first[0].startswith(b"<?xml"),
               first[1:])
        expect(f"{name}: the same bytes twice", first[0] == second[0])
        pictures[name] = ET.fromstring(first[0])
        if renderer:
            path = os.path.join(directory, name.replace(" ", "-"))
            with open(path + ".svg", "wb") as file:
                file.write(first[0])
            drawn = subprocess.run([renderer, path + ".svg", "-o", path + ".png"],
                                   capture_output=True, timeout=120)
            expect(f"{name}: rsvg-convert draws it without an error",
                   drawn.returncode == 0 and drawn.stderr == b"" and
                   os.path.getsize(path + ".png") > 0, drawn.stderr.decode())

    def words(name):
        root = pictures[name]
        return root.find(SVG + "title").text, root.find(SVG + "desc").text

    expect("sphere: its words in German, the locale's comma",
           words("sphere") == ("Kamerapositionen auf der Kugel", SPHERE_DESC_DE), words("sphere"))
    expect("two rows: its words in English",
           words("two rows") == ("Camera positions on the sphere", TWO_ROWS_DESC_EN),
           words("two rows"))
    expect("night: its words with the end's clock time",
           words("night") == ("Time line of the session", NIGHT_DESC_EN), words("night"))
    expect("night in German: its words", words("night in German") ==
           ("Zeitplan der Aufnahmen", NIGHT_DESC_DE), words("night in German"))

    # Every frame numbered in shooting order: 33 on the sphere, 36 in the two rows.
    for name, count in (("sphere", 33), ("two rows", 36), ("one row", 7)):
        numbers = [t.text for t in pictures[name].iter(SVG + "text")
                   if t.get("class") == "frame-number"]
        expect(f"{name}: {count} frames numbered 1 to {count}",
               numbers == [str(n) for n in range(1, count + 1)], numbers)
        outlines = [p for p in pictures[name].iter(SVG + "polygon") if p.get("class") == "frame"]
        expect(f"{name}: at least {count} outlines", len(outlines) >= count, len(outlines))

    # One row of 24 mm landscape: frame 1 at yaw 0 spans ∓atan(0.75) = ∓36.87° on the horizon,
    # in two pieces across 0/360°: x 44 + 36.87/360·900 = 136.17 and 44 + 323.13/360·900 =
    # 851.83 on the horizon's y, 8 + 450/2 = 233.
    outlines = [points(p) for p in pictures["one row"].iter(SVG + "polygon")
                if p.get("class") == "frame"]
    first_two = outlines[0] + outlines[1]
    on_horizon = sorted({x for x, y in first_two if abs(y - 233) < 0.006})
    expect("one row: frame 1's edges on the horizon at x 136.17 and 851.83",
           on_horizon == [136.17, 851.83], on_horizon)
    # Frame 2 at yaw 360/7 = 51.43° in one piece: from 51.43 − 36.87 = 14.56° to 88.30°.
    xs = [x for x, _ in outlines[2]]
    expect("one row: frame 2 from x 80.40 to 264.75",
           abs(min(xs) - (MAP_LEFT + (360 / 7 - 36.8699) / 360 * MAP_WIDTH)) < 0.01 and
           abs(max(xs) - (MAP_LEFT + (360 / 7 + 36.8699) / 360 * MAP_WIDTH)) < 0.01, (min(xs), max(xs)))

    # The night's time line: 36 rows of 9 exposures and their intervals and the move, each as
    # wide as its time within a bar of 1/30 + ... + 1920 + 9·1 + 2 = 2571.66 s.
    span = sum(NIGHT_EXPOSURES) + 9 * 1 + 2
    segments = []
    for seconds, bulb in zip(NIGHT_EXPOSURES, NIGHT_BULB):
        segments += [("exposure bulb" if bulb else "exposure", seconds), ("interval", 1)]
    segments.append(("move", 2))
    bars = [r for r in pictures["night"].iter(SVG + "rect")
            if r.get("class") in ("exposure", "exposure bulb", "interval", "move")]
    expect("night: 36 rows of 19 segments", len(bars) == 36 * 19, len(bars))
    expect("night: three bulb exposures per row",
           sum(r.get("class") == "exposure bulb" for r in bars) == 3 * 36)
    scale = (BAR_RIGHT - BAR_LEFT) / span
    for row in range(36 if len(bars) == 36 * 19 else 0):
        at = 0
        for i, (kind, seconds) in enumerate(segments):
            bar = bars[row * 19 + i]
            x, width = float(bar.get("x")), float(bar.get("width"))
            expect(f"night: row {row + 1}, segment {i + 1} a {kind}", bar.get("class") == kind)
            # Two decimals in the file: within half a hundredth, and a rounding of each end.
            expect(f"night: row {row + 1}, segment {i + 1} at x {BAR_LEFT + at * scale:.2f}",
                   abs(x - (BAR_LEFT + at * scale)) <= 0.0051, x)
            expect(f"night: row {row + 1}, segment {i + 1} {seconds * scale:.2f} wide",
                   abs(width - seconds * scale) <= 0.011, width)
            at += seconds
    # 1920" takes 74.66 % of the bar: 667.46 of 894, after 648.66 s of the 2571.66 s.
    longest = bars[16]
    expect("night: 1920\" from x 281.5, 667.46 wide",
           (longest.get("x"), longest.get("width")) == ("281.5", "667.46"),
           (longest.get("x"), longest.get("width")))
    labels = [t.text for t in pictures["night"].iter(SVG + "text")
              if t.get("class") == "bulb-label"]
    expect("night: each bulb exposure labelled Bulb", labels == ["Bulb"] * 3, labels)
    total = [t.text for t in pictures["night"].iter(SVG + "text") if t.get("class") == "total"]
    expect("night: the total and the end's clock time",
           total == ["Total 25:43:00  ·  Start 20:00  ·  End 21:43:00 (+1 day)"], total)

    # With the layout options panorama still draws the time line, of the layout's 36 positions.
    expect("night from the layout: the same time line",
           ET.tostring(pictures["night from the layout"]) ==
           ET.tostring(svg_root(program, NIGHT, english)))

    for failure in failures:
        print(f"FAILED: {failure}")
    return len(failures)


def svg_root(program, arguments, variables):
    return ET.fromstring(svg_bytes(program, arguments, variables)[0])


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as directory:
        failures = 0
        for name, arguments, variables, stdin, stdout, stderr, status in CASES:
            failures += not check(name, run(sys.argv[1:], arguments, variables, stdin),
                                  (stdout, stderr, status))
        failures += figures(sys.argv[1:], directory)
    print(f"{failures} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
