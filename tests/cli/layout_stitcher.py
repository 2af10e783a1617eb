#!/usr/bin/env python3
"""kestrova-calc layout judged by a real stitcher: Hugin's command-line tools.

    layout_stitcher.py PROGRAM...

From a synthetic scene that covers the whole sphere (ImageMagick's plasma, 360 × 180° in an
equirectangular picture), nona renders what a perfect head photographs at every yaw and pitch
that the layout plans. Then the stitcher, which knows nothing of how the plan was made, judges
it:
  - the whole-sphere plans of 24 mm landscape, with and without zenith and nadir shots: all
    frames rendered back onto an equirectangular canvas leave no direction uncovered; with one
    frame left out they do;
  - the 24 mm landscape row: cpfind finds control points between every pair of neighbours,
    checkpto finds the frames connected, and autooptimiser brings every yaw back within 0.5°
    of the plan; the 72° steps of a plan without overlap come back unconnected;
  - pto_gen, given a 24 mm frame of a full-frame camera in its Exif, writes the angle of view
    that the layout computes.
Everything is rendered small (a frame of 240 × 160 pixels), so the checks take seconds.
"""

import json
import os
import re
import struct
import subprocess
import sys
import tempfile

# The scene: 2 pixels a degree, a seeded plasma so that every run sees the same texture.
SCENE_WIDTH, SCENE_HEIGHT = 720, 360
FRAME_LONG, FRAME_SHORT = 240, 160
LANDSCAPE_24 = ["--focal-length=24", "--sensor=36x24", "--orientation=landscape"]


def run(arguments, cwd, statuses=(0,)):
    result = subprocess.run(arguments, cwd=cwd, capture_output=True, text=True, timeout=300)
    if result.returncode not in statuses:
        raise RuntimeError(f"{' '.join(arguments)} ended with {result.returncode}:\n"
                           f"{result.stdout}{result.stderr}")
    return result.stdout


def layout(program, arguments):
    return json.loads(run([*program, "layout", *arguments, "--format=json"], None))


def make_scene(directory):
    run(["convert", "-size", f"{SCENE_WIDTH}x{SCENE_HEIGHT}", "-seed", "7", "plasma:fractal",
         "-blur", "0x1", "-colorspace", "gray", "-normalize", "-depth", "8", "scene.png"],
        directory)


def write_pto(directory, name, panorama, images):
    """A project of one p-line (the picture to render) and one i-line per input picture."""
    lines = ["p " + panorama, "m i0"]
    lines += ["i " + image for image in images]
    with open(os.path.join(directory, name), "w", encoding="ascii") as pto:
        pto.write("\n".join(lines) + "\n")


def frame_size(plan):
    """Pixels of a frame: the long side along the wider angle, as the sensor lies."""
    return ((FRAME_LONG, FRAME_SHORT) if plan["h_fov"] >= plan["v_fov"]
            else (FRAME_SHORT, FRAME_LONG))


def render_frames(directory, plan, shots, prefix):
    """What the head photographs at each shot: the scene turned by the yaw (an equirectangular
    picture turns about the vertical axis by itself), then seen through the lens tilted by the
    pitch. An i-line's yaw and pitch place a picture pitched first, then turned; a camera turns
    first, then tilts, hence the two steps."""
    width, height = frame_size(plan)
    names = []
    for k, shot in enumerate(shots):
        turned = f"{prefix}turned{k}"
        write_pto(directory, f"{turned}.pto", f"f2 w{SCENE_WIDTH} h{SCENE_HEIGHT} v360 n\"TIFF\"",
                  [f"w{SCENE_WIDTH} h{SCENE_HEIGHT} f4 v360 y{-shot['yaw']!r} p0 r0 "
                   f"n\"scene.png\""])
        run(["nona", "-o", turned, f"{turned}.pto"], directory)
        name = f"{prefix}{k:02d}"
        write_pto(directory, f"{name}.pto", f"f0 w{width} h{height} v{plan['h_fov']!r} n\"TIFF\"",
                  [f"w{SCENE_WIDTH} h{SCENE_HEIGHT} f4 v360 y0 p{-shot['pitch']!r} r0 "
                   f"n\"{turned}.tif\""])
        run(["nona", "-o", name, f"{name}.pto"], directory)
        names.append(f"{name}.tif")
    return names


def uncovered(directory, plan, shots, frames, name):
    """Directions of an equirectangular canvas (half a degree a pixel) that no frame covers."""
    width, height = frame_size(plan)
    write_pto(directory, f"{name}.pto", f"f2 w{SCENE_WIDTH} h{SCENE_HEIGHT} v360 n\"TIFF_m\"",
              [f"w{width} h{height} f0 v{plan['h_fov']!r} y{shot['yaw']!r} "
               f"p{shot['pitch']!r} r0 n\"{frame}\"" for shot, frame in zip(shots, frames)])
    run(["nona", "-o", name, f"{name}.pto"], directory)
    layers = sorted(f for f in os.listdir(directory) if re.fullmatch(name + r"\d{4}\.tif", f))
    # The union of the frames' masks: a pixel any frame reaches is white.
    run(["convert", *layers, "-alpha", "extract", "-evaluate-sequence", "max", "-threshold", "0",
         "-depth", "8", "-compress", "none", f"{name}.pgm"], directory)
    with open(os.path.join(directory, f"{name}.pgm"), encoding="ascii") as pgm:
        values = pgm.read().split()[4:]  # P2, width, height, maximum
    return sum(1 for v in values if v == "0")


def verdict(check):
    """checkpto's verdict: that the images are connected, or how many groups they make."""
    lines = [line for line in check.splitlines() if "connected" in line or "groups." in line]
    return " ".join(lines)


def connect_row(directory, plan, frames, name):
    """cpfind, checkpto and autooptimiser on the frames of one row, as a user starts a project:
    pto_gen with the lens's angle, every frame at yaw 0."""
    run(["pto_gen", "-o", f"{name}.pto", "-p", "0", "-f", repr(plan["h_fov"]), *frames],
        directory)
    run(["cpfind", "-o", f"{name}_cp.pto", f"{name}.pto"], directory)
    # checkpto ends with a status of its own for a project of unconnected groups.
    check = run(["checkpto", f"{name}_cp.pto"], directory, statuses=range(256))
    pairs = {}
    with open(os.path.join(directory, f"{name}_cp.pto"), encoding="utf-8") as pto:
        for line in pto:
            match = re.match(r"c n(\d+) N(\d+) ", line)
            if match:
                pair = tuple(sorted((int(match.group(1)), int(match.group(2)))))
                pairs[pair] = pairs.get(pair, 0) + 1
    connected = "All images are connected" in check
    yaws = None
    if connected:
        run(["autooptimiser", "-p", "-o", f"{name}_opt.pto", f"{name}_cp.pto"], directory)
        with open(os.path.join(directory, f"{name}_opt.pto"), encoding="utf-8") as pto:
            yaws = [float(re.search(r" y(-?[\d.e+-]+)", line).group(1))
                    for line in pto if line.startswith("i ")]
    return connected, pairs, yaws, check


def exif_jpeg(path, focal_mm, focal_35mm):
    """A small JPEG whose Exif says: this focal length, and this focal length on 35 mm film."""
    run(["convert", "-size", f"{FRAME_LONG}x{FRAME_SHORT}", "xc:gray", path], None)
    # Big-endian TIFF: IFD0 points to the Exif IFD, which holds FocalLength (RATIONAL) and
    # FocalLengthIn35mmFilm (SHORT).
    exif_ifd = 8 + 2 + 12 + 4
    rational = exif_ifd + 2 + 2 * 12 + 4
    tiff = b"MM\x00\x2a" + struct.pack(">I", 8)
    tiff += struct.pack(">H", 1) + struct.pack(">HHII", 0x8769, 4, 1, exif_ifd) + b"\0\0\0\0"
    tiff += struct.pack(">H", 2)
    tiff += struct.pack(">HHII", 0x920A, 5, 1, rational)
    tiff += struct.pack(">HHIHH", 0xA405, 3, 1, focal_35mm, 0) + b"\0\0\0\0"
    tiff += struct.pack(">II", focal_mm, 1)
    app1 = b"Exif\0\0" + tiff
    with open(path, "rb") as jpeg:
        data = jpeg.read()
    with open(path, "wb") as jpeg:
        jpeg.write(data[:2] + b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + data[2:])


def main(program):
    failures = []

    def expect(name, condition, detail=""):
        print(("ok      " if condition else "FAILED  ") + name + (f": {detail}" if detail else ""))
        if not condition:
            failures.append(name)

    with tempfile.TemporaryDirectory(prefix="kestrova-stitcher-") as directory:
        make_scene(directory)

        # The stitcher's own reading of a frame's Exif.
        exif_jpeg(os.path.join(directory, "exif.jpg"), 24, 24)
        run(["pto_gen", "-o", "exif.pto", "exif.jpg"], directory)
        with open(os.path.join(directory, "exif.pto"), encoding="utf-8") as pto:
            written = [float(re.search(r" v([\d.]+)", line).group(1))
                       for line in pto if line.startswith("i ")][0]
        row = layout(program, LANDSCAPE_24)
        expect("pto_gen reads 24 mm full frame as the layout's angle of view",
               round(written, 4) == round(row["h_fov"], 4) == 73.7398,
               f"pto_gen {written}, layout {row['h_fov']}")

        # (a) The whole sphere: no direction left out.
        sphere = layout(program, LANDSCAPE_24 + ["--pitch=-90:90"])
        frames = render_frames(directory, sphere, sphere["shots"], "sphere")
        missing = uncovered(directory, sphere, sphere["shots"], frames, "cover")
        expect(f"24 mm landscape, whole sphere: {len(frames)} frames cover every direction",
               missing == 0, f"{missing} of {SCENE_WIDTH * SCENE_HEIGHT} pixels uncovered")
        # The negative control: the same plan one frame short (the middle row's fourth).
        short = [shot for k, shot in enumerate(sphere["shots"]) if k != 16]
        missing = uncovered(directory, sphere, short, frames[:16] + frames[17:], "gap")
        expect("the same plan one frame short leaves directions uncovered", missing > 0,
               f"{missing} pixels uncovered")

        # With shots straight up and down the rows stop where those shots' caps begin.
        capped = layout(program, LANDSCAPE_24 + ["--pitch=-90:90", "--zenith", "--nadir"])
        frames = render_frames(directory, capped, capped["shots"], "capped")
        missing = uncovered(directory, capped, capped["shots"], frames, "capcover")
        expect(f"24 mm landscape with zenith and nadir shots: {len(frames)} frames cover every "
               "direction", missing == 0, f"{missing} pixels uncovered")

        # (b) The row: connected, and the yaws recovered.
        frames = render_frames(directory, row, row["shots"], "row")
        connected, pairs, yaws, check = connect_row(directory, row, frames, "row")
        count = len(frames)
        neighbours = [pairs.get(tuple(sorted((k, (k + 1) % count))), 0) for k in range(count)]
        expect(f"24 mm landscape row of {count}: cpfind links every pair of neighbours",
               min(neighbours) >= 3, f"control points per neighbours {neighbours}")
        expect("checkpto finds the row connected", connected, verdict(check))
        if yaws:
            errors = [abs((y - shot["yaw"] + 180) % 360 - 180)
                      for y, shot in zip(yaws, row["shots"])]
            expect("autooptimiser brings every yaw back within 0.5° of the plan",
                   max(errors) <= 0.5, f"largest difference {max(errors):.3f}°")
        # The negative control: 72° steps with a 73.7° frame leave almost nothing to match.
        sparse = {**row, "shots": [{"yaw": 72.0 * k, "pitch": 0.0} for k in range(5)]}
        frames = render_frames(directory, sparse, sparse["shots"], "sparse")
        connected, pairs, _, check = connect_row(directory, sparse, frames, "sparse")
        expect("the 72° plan comes back unconnected", not connected, verdict(check))

    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
