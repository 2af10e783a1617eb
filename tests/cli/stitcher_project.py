#!/usr/bin/env python3
"""kestrova-calc project and its merge.sh judged by the real tools, on frames made for the test.

    stitcher_project.py PROGRAM...

A synthetic scene covers the whole sphere (ImageMagick's plasma, 360 × 180° in an
equirectangular picture, with one white sun); nona renders what a perfect head photographs at
every planned yaw of the 24 mm landscape row at 25 % overlap (7 positions), and each of the
three brackets, 2 EV apart, is that frame brightened or darkened by its EV and clipped at white
as a camera clips. The exposure goes into each frame's Exif (exiv2). Then:
  - the project passes checkpto (21 images, 1 lens, 7 stacks) and holds the planned yaw, pitch,
    angle of view, roll 0 and stacks, with Eev 2 apart in each stack;
  - pto_gen, given the same frames, writes the same angle of view and exposure values;
  - merge.sh (POSIX sh, checked by sh -n and shellcheck) makes 7 fused images and a panorama;
    no fused image holds a clipped highlight, while the position that sees the sun, fused from
    one bracket fewer, does; the panorama differs from the scene (fused the same way) by less
    than a threshold that a frame turned by 5° exceeds;
  - a wrong number of images, an image whose name a project cannot hold, a file already there,
    a missing tool: each a clear message, nothing written or overwritten.
The frames live in a folder whose name holds blanks and quotes, and one frame's name starts
with a dash.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SCENE_WIDTH, SCENE_HEIGHT = 720, 360
FRAME_WIDTH, FRAME_HEIGHT = 240, 160
PLAN = ["--raster=1/3", "--shutter=1/125", "--ev-step=2", "--pictures=3", "--aperture=8",
        "--focal-length=24", "--sensor=36x24", "--orientation=landscape", "--overlap=25"]
# Of the brackets' EV below the brightest (4, 2, 0): the brightest frame is the scene brightened
# by 2 EV, the darkest darkened by 2 EV.
SCENE_EV = 2
CLIPPED = 250
# The largest mean absolute difference (of 255) of the detail in any 15° of yaw between the
# panorama and the scene fused the same way (difference()): about 1.3 for the planned places,
# above 2 for one frame 5° off.
THRESHOLD = 1.7

failures = []


def expect(label, condition, detail=""):
    print(("ok      " if condition else "FAILED  ") + label + (f": {detail}" if detail else ""))
    if not condition:
        failures.append(label)


def run(arguments, cwd, statuses=(0,), env=None):
    result = subprocess.run(arguments, cwd=cwd, capture_output=True, text=True, timeout=300,
                            env=env)
    if result.returncode not in statuses:
        raise RuntimeError(f"{' '.join(arguments)} ended with {result.returncode}:\n"
                           f"{result.stdout}{result.stderr}")
    return result


def write_pto(directory, name, panorama, images):
    lines = ["p " + panorama, "m i0"] + ["i " + image for image in images]
    with open(os.path.join(directory, name), "w", encoding="utf-8") as pto:
        pto.write("\n".join(lines) + "\n")


def make_scene(directory):
    """Plasma between 20 and 200 of 255, and a white sun 20° across at yaw 0, pitch 5: large
    enough that enfuse's blend of clipped frames stays clipped inside it."""
    run(["convert", "-size", f"{SCENE_WIDTH}x{SCENE_HEIGHT}", "-seed", "7", "plasma:fractal",
         "-blur", "0x1", "-colorspace", "gray", "-normalize", "+level", "8%,78%",
         "-fill", "white", "-draw", f"circle {SCENE_WIDTH // 2},{SCENE_HEIGHT // 2 - 10} "
         f"{SCENE_WIDTH // 2 + 20},{SCENE_HEIGHT // 2 - 10}", "-depth", "8", "scene.png"],
        directory)


def render_frame(directory, shot, hfov, name):
    """What the head sees at the shot: the scene turned by the yaw, then through the lens."""
    turned = f"{name}-turned"
    write_pto(directory, f"{turned}.pto", f"f2 w{SCENE_WIDTH} h{SCENE_HEIGHT} v360 n\"TIFF\"",
              [f"w{SCENE_WIDTH} h{SCENE_HEIGHT} f4 v360 y{-shot['yaw']!r} p0 r0 "
               f"n\"scene.png\""])
    run(["nona", "-o", turned, f"{turned}.pto"], directory)
    write_pto(directory, f"{name}.pto", f"f0 w{FRAME_WIDTH} h{FRAME_HEIGHT} v{hfov!r} n\"TIFF\"",
              [f"w{SCENE_WIDTH} h{SCENE_HEIGHT} f4 v360 y0 p{-shot['pitch']!r} r0 "
               f"n\"{turned}.tif\""])
    run(["nona", "-o", name, f"{name}.pto"], directory)
    return f"{name}.tif"


def bracket(directory, source, ev_below_brightest, target):
    """The frame as the camera records it at this exposure: scaled, clipped at white."""
    factor = 2.0 ** (SCENE_EV - ev_below_brightest)
    run(["convert", source, "-alpha", "off", "-evaluate", "multiply", repr(factor), "-clamp",
         "-depth", "8", "-quality", "95", target], directory)


def gray(directory, image, size=None):
    """The picture's gray values and its alpha (255 where it has no alpha) as bytes."""
    resize = ["-resize", f"{size[0]}x{size[1]}!"] if size else []
    values = run(["convert", image, *resize, "-alpha", "off", "-colorspace", "gray", "-depth",
                  "8", "gray:-"], directory).stdout
    return values


def raw(directory, arguments):
    return subprocess.run(["convert", *arguments], cwd=directory, capture_output=True,
                          timeout=300, check=True).stdout


def clipped(directory, brackets):
    """Pixels that every bracket fused into one image holds white: highlights no exposure
    kept, which the fused image shows as a flat patch. (The fused image itself is no measure:
    enfuse's blend pulls an area white in every input to about 232.)"""
    data = raw(directory, [*brackets, "-alpha", "off", "-colorspace", "gray",
                           "-evaluate-sequence", "min", "-depth", "8", "gray:-"])
    return sum(1 for v in data if v >= CLIPPED)


def difference(directory, panorama, canvas, reference):
    """How far the panorama's detail strays from the scene's: the largest mean absolute
    difference, within any 15° of yaw, of the pictures' detail (each less its Gaussian blur of
    2 pixels, on the scene's grid), where the panorama has pixels (its alpha). The detail, not
    the gray values: enfuse's tones depend on each frame's neighbourhood, and a frame 5° off
    shows in the detail of its own sector, not in the mean of the whole sphere. enblend writes
    the part of the canvas the frames cover, its place in the TIFF's page offset: flattened
    onto the whole canvas it lies where the scene's directions are."""
    size = f"{SCENE_WIDTH}x{SCENE_HEIGHT}!"
    detail = ["-alpha", "off", "-colorspace", "gray", "(", "+clone", "-blur", "0x2", ")",
              "-compose", "mathematics", "-define", "compose:args=0,-1,1,0.5", "-composite",
              "-depth", "8", "gray:-"]
    whole = ["-size", canvas, "xc:none", panorama, "-background", "none", "-layers", "flatten",
             "-resize", size]
    pano = raw(directory, [*whole, *detail])
    alpha = raw(directory, [*whole, "-alpha", "extract", "-depth", "8", "gray:-"])
    ref = raw(directory, [reference, "-resize", size, *detail])
    sector = SCENE_WIDTH // 24
    worst = 0.0
    for k in range(24):
        total = count = 0
        for y in range(SCENE_HEIGHT):
            for x in range(k * sector, (k + 1) * sector):
                i = y * SCENE_WIDTH + x
                if alpha[i] == 255:
                    total += abs(pano[i] - ref[i])
                    count += 1
        if count:
            worst = max(worst, total / count)
    return worst


def listing(directory):
    result = {}
    for root, _, files in os.walk(directory):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                result[os.path.relpath(path, directory)] = f.read()
    return result


def image_lines(pto_text):
    return [line for line in pto_text.splitlines() if line.startswith("i ")]


def field(line, name):
    match = re.search(r" " + name + r"(=?-?[\d.e+-]+)", line)
    return match.group(1) if match else None


def main():
    program = sys.argv[1:]
    started = time.monotonic()
    top = tempfile.mkdtemp(prefix="kestrova-stitch-")
    try:
        work = os.path.join(top, "my 'pano' shots")
        os.mkdir(work)
        plan_text = run([*program, "panorama", *PLAN, "--format=json"], work).stdout
        with open(os.path.join(work, "plan.json"), "w", encoding="utf-8") as f:
            f.write(plan_text)
        plan = json.loads(plan_text)
        layout = plan["layout"]
        shots = json.loads(run([*program, "shots", *PLAN, "--format=json"], work).stdout)
        expect("the plan: 7 positions, 3 exposures, 21 frames in the shot list",
               layout["positions"] == 7 and len(plan["exposures_s"]) == 3 and len(shots) == 21)
        expect("the shot list: EV below the brightest 4, 2, 0 at every position",
               [s["ev_below_brightest"] for s in shots] == [4, 2, 0] * 7)

        # The frames, in the camera's numbering; the first one's name starts with a dash.
        make_scene(work)
        frames = []
        for k, shot in enumerate(layout["shots"]):
            source = render_frame(work, shot, layout["h_fov"], f"render{k}")
            for i, ev in enumerate([4, 2, 0]):
                number = 3 * k + i + 1
                name = f"-IMG {number:02d}.jpg" if number == 1 else f"IMG {number:02d}.jpg"
                bracket(work, source, ev, f"./{name}")
                seconds = plan["exposures_s"][i]
                run(["exiv2", "-M", f"set Exif.Photo.ExposureTime Rational 1/{round(1 / seconds)}",
                     "-M", "set Exif.Photo.FNumber Rational 8/1",
                     "-M", "set Exif.Photo.FocalLength Rational 24/1",
                     "-M", "set Exif.Photo.FocalLengthIn35mmFilm Short 24", "--", name], work)
                frames.append(name)

        # Refusals first: nothing may be written by any of them.
        before = listing(work)
        wrong = run([*program, "project", "--plan=plan.json", "--language=en", "--",
                     *frames[:-1]], work, statuses=(1,))
        expect("20 images: the message names the 21 expected",
               "20 images given, the plan expects 21 (7 positions × 3 exposures)" in wrong.stderr,
               wrong.stderr.strip())
        german = run([*program, "project", "--plan=plan.json", "--language=de", "--",
                      *frames, frames[0]], work, statuses=(1,))
        expect("22 images, in German", "22 Bilder angegeben, der Plan erwartet 21" in german.stderr,
               german.stderr.strip())
        quoted = 'IMG "quoted".jpg'
        shutil.copy(os.path.join(work, frames[0]), os.path.join(work, quoted))
        before = listing(work)
        refused = run([*program, "project", "--plan=plan.json", "--language=en", "--",
                       *frames[:-1], quoted], work, statuses=(1,))
        expect("a name with a double quote: refused with its reason",
               "holds a double quote" in refused.stderr, refused.stderr.strip())
        # panorama writes f/8 where no --aperture is given; a plan from elsewhere may name none.
        no_aperture = json.loads(run([*program, "panorama", *PLAN, "--format=json"], work).stdout)
        no_aperture["aperture"] = None
        with open(os.path.join(top, "no-aperture.json"), "w", encoding="utf-8") as f:
            json.dump(no_aperture, f)
        refused_plan = run([*program, "project", f"--plan={top}/no-aperture.json",
                            "--language=en", "--", *frames], work, statuses=(1,))
        expect("a plan without an aperture: refused", "names no aperture" in refused_plan.stderr,
               refused_plan.stderr.strip())
        expect("the refusals wrote nothing", listing(work) == before)

        # The project.
        written = run([*program, "project", "--plan=plan.json", "--output=pano.pto",
                       "--language=en", "--", *frames], work)
        expect("project writes three files",
               all(os.path.exists(os.path.join(work, n))
                   for n in ("pano.pto", "pano-fused.pto", "merge.sh")), written.stdout.strip())
        with open(os.path.join(work, "pano.pto"), encoding="utf-8") as f:
            pto = f.read()
        again = run([*program, "project", "--plan=plan.json", "--output=pano.pto",
                     "--language=en", "--", *frames], work, statuses=(1,))
        with open(os.path.join(work, "pano.pto"), encoding="utf-8") as f:
            kept = f.read()
        expect("a project already there: refused, unchanged",
               "already exists" in again.stderr and kept == pto, again.stderr.strip())

        check = run(["checkpto", "pano.pto"], work, statuses=range(256)).stdout
        stacks = re.findall(r"\[(\d+), (\d+), (\d+)\]", check)
        expect("checkpto reads 21 images, 1 lens, 7 stacks",
               "21 images" in check and "1 lenses" in check and "7 stacks" in check,
               "" if "7 stacks" in check else check)
        expect("checkpto's groups are the plan's stacks (no control points yet)",
               [tuple(map(int, s)) for s in stacks] ==
               [(3 * k, 3 * k + 1, 3 * k + 2) for k in range(7)])
        lines = image_lines(pto)
        planned_yaws = [round(s["yaw"], 2) for s in layout["shots"]]
        heads = lines[0::3]
        yaws = [round(float(field(line, "y")), 2) for line in heads]
        expect("yaws 0, 51.43 ... 308.57", yaws == planned_yaws and yaws[1] == 51.43 and
               yaws[-1] == 308.57, str(yaws))
        expect("pitch 0 and roll 0 at every position",
               all(float(field(line, "p")) == 0 and float(field(line, "r")) == 0
                   for line in heads))
        expect("the other brackets take their stack's position",
               all(field(line, "y") == f"={3 * (n // 3)}" for n, line in enumerate(lines)
                   if n % 3))
        expect("angle of view 73.74 and rectilinear", round(float(field(lines[0], "v")), 2)
               == 73.74 and " f0 " in lines[0])
        eev = [float(field(line, "Eev")) for line in lines]
        steps = [eev[3 * k + i] - eev[3 * k + i + 1] for k in range(7) for i in range(2)]
        expect("Eev about 2 apart within each of 7 stacks",
               all(abs(step - 2) < 0.1 for step in steps), str([round(s, 3) for s in steps]))

        generated = run(["pto_gen", "-o", "by-pto-gen.pto", "--", *frames], work)
        with open(os.path.join(work, "by-pto-gen.pto"), encoding="utf-8") as f:
            theirs = image_lines(f.read())
        expect("pto_gen: the same angle of view",
               abs(float(field(theirs[0], "v")) - float(field(lines[0], "v"))) < 1e-3,
               field(theirs[0], "v"))
        their_eev = [float(field(line, "Eev")) for line in theirs]
        expect("pto_gen: the same exposure values",
               all(abs(a - b) < 1e-3 for a, b in zip(eev, their_eev)),
               str([round(e, 3) for e in their_eev[:3]]))
        del generated

        # The merge script.
        run(["sh", "-n", "merge.sh"], work)
        if shutil.which("shellcheck"):
            lint = run(["shellcheck", "-s", "sh", "merge.sh"], work, statuses=range(256))
            expect("shellcheck finds nothing in merge.sh", lint.returncode == 0, lint.stdout)
        # A PATH without enfuse: the message names the package; nothing is made.
        tools = os.path.join(top, "tools without enfuse")
        os.mkdir(tools)
        for tool in ("dirname", "align_image_stack", "nona", "enblend"):
            os.symlink(shutil.which(tool), os.path.join(tools, tool))
        before = listing(work)
        missing = run(["/bin/sh", "./merge.sh"], work, statuses=range(1, 256),
                      env={"PATH": tools, "LC_ALL": "C"})
        expect("merge.sh without enfuse: the package is named",
               "enfuse is missing: please install the Debian package enfuse" in missing.stderr,
               missing.stderr.strip())
        expect("merge.sh without enfuse: nothing made", listing(work) == before)

        merge_started = time.monotonic()
        merged = run(["/bin/sh", "./merge.sh"], work)
        merge_seconds = time.monotonic() - merge_started
        folder = os.path.join(work, "pano-merged")
        fused = sorted(f for f in os.listdir(folder) if re.fullmatch(r"fused-\d{3}\.tif", f))
        expect("merge.sh: 7 fused images and a panorama", len(fused) == 7 and
               os.path.exists(os.path.join(folder, "panorama.tif")), merged.stdout.strip())
        expect("merge.sh aligned with align_image_stack",
               "found nothing to align by" not in merged.stderr, merged.stderr.strip()[-300:])
        expect("the photographs are all still there",
               all(os.path.exists(os.path.join(work, f)) for f in frames))
        clipped_fused = [clipped(work, [f"./{name}" for name in frames[3 * k:3 * k + 3]])
                         for k in range(7)]
        expect("no fused image holds a clipped highlight", sum(clipped_fused) == 0,
               str(clipped_fused))
        # One bracket fewer: the sun's position without its darkest frame.
        short = clipped(work, [f"./{frames[1]}", f"./{frames[2]}"])
        expect("one bracket fewer: clipped highlights appear", short > 0, f"{short} pixels")

        # The scene as the same three brackets fused: what the panorama must show.
        for i, ev in enumerate([4, 2, 0]):
            bracket(work, "scene.png", ev, f"scene-{i}.tif")
        run(["enfuse", "-o", "scene-fused.tif", "--", "scene-0.tif", "scene-1.tif",
             "scene-2.tif"], work)
        with open(os.path.join(work, "pano-fused.pto"), encoding="utf-8") as f:
            p_line = re.search(r"^p f2 w(\d+) h(\d+) ", f.read(), re.M)
        canvas = f"{p_line.group(1)}x{p_line.group(2)}"
        mad = difference(work, "pano-merged/panorama.tif", canvas, "scene-fused.tif")
        expect(f"panorama vs scene: difference below {THRESHOLD}", mad < THRESHOLD, f"{mad:.2f}")
        # The control: one fused image placed 5° off its planned yaw.
        with open(os.path.join(work, "pano-fused.pto"), encoding="utf-8") as f:
            fused_pto = f.read().splitlines()
        index = [n for n, line in enumerate(fused_pto) if line.startswith("i ")][1]
        fused_pto[index] = re.sub(r" y(-?[\d.e+-]+)",
                                  lambda m: f" y{float(m.group(1)) + 5!r}", fused_pto[index], 1)
        with open(os.path.join(work, "shifted.pto"), "w", encoding="utf-8") as f:
            f.write("\n".join(fused_pto) + "\n")
        run(["nona", "-o", "pano-merged/shifted-", "--", "shifted.pto"], work)
        layers = sorted(f"pano-merged/{f}" for f in os.listdir(folder)
                        if re.fullmatch(r"shifted-\d{4}\.tif", f))
        run(["enblend", "-o", "pano-merged/shifted.tif", "--", *layers], work)
        shifted = difference(work, "pano-merged/shifted.tif", canvas, "scene-fused.tif")
        expect(f"one frame 5° off: the difference exceeds {THRESHOLD}", shifted > THRESHOLD,
               f"{shifted:.2f}")
        print(f"difference {mad:.2f}, with one frame 5° off {shifted:.2f}")

        picture = os.environ.get("KESTROVA_PANORAMA_PICTURE")
        if picture:
            # The panorama beside the scene, for a person to look at.
            run(["convert", "scene-fused.tif", "-resize", "720x360!", "(", "-size", canvas,
                 "xc:black", "pano-merged/panorama.tif", "-background", "black", "-layers",
                 "flatten", "-resize", "720x360!", ")", "-append", picture], work)
        print(f"merge.sh ran {merge_seconds:.1f} s; the whole check {time.monotonic() - started:.1f} s")
    finally:
        if not os.environ.get("KESTROVA_KEEP"):
            shutil.rmtree(top, ignore_errors=True)
        else:
            print(top)
    if failures:
        print(f"{len(failures)} check(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
