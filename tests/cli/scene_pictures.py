#!/usr/bin/env python3
"""kestrova-calc solve|stack --format=svg: the scene planner's picture as a reader of the file
finds it.

    scene_pictures.py RSVG-CONVERT|- PROGRAM...

The same command writes the same bytes, whatever the locale; the file parses as XML and
carries the plan: the zone's rectangle and each stack band's x and width where the thin lens
puts them (figures computed by hand for the 800 × 360 export: the plot from x = 46 to 788, the
slot for infinity in its last 34 pixels), its title and description the words a screen reader
hears in the window. rsvg-convert (Debian's librsvg2-bin) renders every picture without a word
on its standard error; "-" leaves that part out.
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from command_lines import run

SVG = "{http://www.w3.org/2000/svg}"
LANDSCAPE = ["solve", "--focal-length=24", "--coc=29", "--near=1.5", "--far=infinity"]
MACRO_STACK = ["stack", "--focal-length=100", "--coc=29", "--f-number=8", "--near=0.5",
               "--far=0.6"]

# (name, command line, title, description, the rectangles of the class and their x and width)
CASES = [
    ("24 mm, 1.5 m to infinity: the zone from the near limit into the slot for infinity",
     LANDSCAPE + ["--language=en", "--separator=."], "Sharp zone",
     "Sharp from 1.4536 m to infinity at f/7.1, focus 3 m; wanted 1.5 m to infinity: covered. "
     "Hyperfocal distance 2.8215 m. Circle of confusion 29 µm, diffraction 9.6 µm.",
     "zone", [(278.4883, 501.5117)]),
    ("the same in German with a decimal comma",
     LANDSCAPE + ["--language=de", "--separator=,"], "Schärfebereich",
     "Scharf von 1,4536 m bis unendlich bei f/7,1, scharfgestellt auf 3 m; gewünscht 1,5 m bis "
     "unendlich: abgedeckt. Hyperfokale Distanz 2,8215 m. Zerstreuungskreis 29 µm, "
     "Beugung 9,6 µm.",
     "zone", [(278.4883, 501.5117)]),
    ("100 mm f/8, 0.5 to 0.6 m: nine numbered bands that touch",
     MACRO_STACK + ["--language=en", "--separator=."], "Focus stack",
     "9 shots at f/8, sharp from 0.5 m to 0.60283 m, touching; wanted 0.5 m to 0.6 m: covered. "
     "Hyperfocal distance 43.203 m. Circle of confusion 29 µm, diffraction 13.4 µm.",
     "band", [(293.3333, 24.8336), (318.1670, 25.4278), (343.5947, 26.0481),
              (369.6428, 26.6963), (396.3391, 27.3744), (423.7134, 28.0844),
              (451.7978, 28.8287), (480.6265, 29.6098), (510.2362, 30.4304)]),
    ("the stack in German",
     MACRO_STACK + ["--language=de", "--separator=,"], "Fokusstapel",
     "9 Aufnahmen bei f/8, scharf von 0,5 m bis 0,60283 m, aneinander anschließend; "
     "gewünscht 0,5 m bis 0,6 m: abgedeckt. Hyperfokale Distanz 43,203 m. "
     "Zerstreuungskreis 29 µm, Beugung 13,4 µm.",
     "band", None),
]

# Pictures that only have to be well-formed and render: feet, the sensor plane, an overlap,
# a stack to infinity, a plan no f-number can hold.
MORE = [
    ["solve", "--focal-length=200", "--coc=53", "--near=10", "--far=infinity", "--unit=ft-in"],
    ["solve", "--focal-length=100", "--coc=29", "--near=0.5", "--far=1", "--from=sensor"],
    ["stack", "--focal-length=100", "--coc=29", "--near=0.5", "--far=0.6", "--overlap=25"],
    ["stack", "--focal-length=24", "--coc=29", "--f-number=4", "--near=1", "--far=infinity",
     "--unit=ft"],
    ["solve", "--focal-length=100", "--coc=29", "--near=0.5", "--far=1"],
]


def rectangles(root, role):
    return [(float(r.get("x")), float(r.get("width")))
            for r in root.iter(SVG + "rect") if r.get("class") == role]


def main():
    rsvg, program = sys.argv[1], sys.argv[2:]
    failures = []

    def expect(what, condition, seen=""):
        if not condition:
            failures.append(f"{what}{': ' + str(seen) if seen else ''}")

    def picture(arguments, variables=None):
        out, err, status = run(program, arguments + ["--format=svg"], variables or {}, "")
        expect(f"{arguments}: status 0, nothing on stderr", status == 0 and err == "",
               (status, err))
        return out

    def renders(svg, what):
        if rsvg == "-":
            return
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "picture.svg")
            with open(path, "w", encoding="utf-8") as file:
                file.write(svg)
            result = subprocess.run([rsvg, "-o", os.path.join(directory, "picture.png"), path],
                                    capture_output=True, timeout=120)
            expect(f"{what}: rsvg-convert renders it",
                   result.returncode == 0 and result.stderr == b"" and
                   os.path.getsize(os.path.join(directory, "picture.png")) > 0,
                   (result.returncode, result.stderr))

    for name, arguments, title, description, role, boxes in CASES:
        svg = picture(arguments)
        expect(f"{name}: the same bytes again", picture(arguments) == svg)
        # Coordinates keep their '.' under a German locale.
        expect(f"{name}: the same bytes under de_DE",
               picture(arguments, {"LC_ALL": "de_DE.UTF-8"}) == svg)
        try:
            root = ElementTree.fromstring(svg)
        except ElementTree.ParseError as error:
            failures.append(f"{name}: not XML: {error}")
            continue
        expect(f"{name}: 800 × 360", (root.get("width"), root.get("height")) == ("800", "360"))
        expect(f"{name}: title", root.findtext(SVG + "title") == title,
               root.findtext(SVG + "title"))
        expect(f"{name}: description", root.findtext(SVG + "desc") == description,
               root.findtext(SVG + "desc"))
        found = rectangles(root, role)
        if boxes is not None:
            expect(f"{name}: {len(boxes)} rectangles of class {role}", len(found) == len(boxes),
                   found)
            for i, ((x, width), (want_x, want_width)) in enumerate(zip(found, boxes), 1):
                # Written with two decimals.
                expect(f"{name}: {role} {i} at x {want_x}, width {want_width}",
                       abs(x - want_x) <= 0.006 and abs(width - want_width) <= 0.006,
                       (x, width))
        if role == "band":
            for i in range(1, len(found)):
                end = found[i - 1][0] + found[i - 1][1]
                expect(f"{name}: band {i + 1} starts where band {i} ends",
                       abs(found[i][0] - end) <= 0.011, (end, found[i][0]))
            numbers = [t.text for t in root.iter(SVG + "text") if t.get("class") == "band-number"]
            expect(f"{name}: the bands are numbered 1 to {len(found)}",
                   numbers == [str(n) for n in range(1, len(found) + 1)], numbers)
        renders(svg, name)

    for arguments in MORE:
        svg = picture(arguments)
        try:
            root = ElementTree.fromstring(svg)
            expect(f"{arguments}: a picture with words", root.findtext(SVG + "title") and
                   root.findtext(SVG + "desc"))
        except ElementTree.ParseError as error:
            failures.append(f"{arguments}: not XML: {error}")
        renders(svg, " ".join(arguments))

    for failure in failures:
        print(f"FAILED: {failure}")
    return len(failures)


if __name__ == "__main__":
    failures = main()
    print(f"{failures} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
