"""Takes a screenshot of every window in both languages, and of the panorama planner's pictures,
with the default light colours and under GNOME's dark theme (Qt's GTK platform theme with
GTK_THEME=Adwaita:dark), driving the real program with the keyboard on a virtual X server, the
way the end-to-end suite does (its helpers are used here).

    screenshots.py <kestrova binary> <output folder>

Run it through scripts/screenshots.sh, which provides the D-Bus session it needs.
"""

import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

import pyatspi  # noqa: E402

from kestrova_e2e import (ABOUT_TITLE, BRACKETING_TITLE, DOF_TITLE, MAIN_TITLE,  # noqa: E402
                          Program, VirtualDisplay, wait_for)
from test_panorama_planner import ENGLISH_PLANNER_TITLE as ENGLISH_PANORAMA_TITLE  # noqa: E402
from test_panorama_planner import PLANNER_TITLE as PANORAMA_TITLE  # noqa: E402
from test_scene_planner import ENGLISH_PLANNER_TITLE, PLANNER_TITLE  # noqa: E402

# What the keyboard has to find in each language.
LANGUAGES = {
    "de": {"offset": 0, "compute": "Berechnen", "dof_back": "Hauptmenü",
           "focal_length": "Brennweite [mm]", "far_point": "Fernpunkt [m]",
           "pictures": "Anz. Bilder/Position", "ev_step": "EV Schrittweite",
           "planner_focal": "Brennweite [mm]", "planner_near": "Scharf ab",
           "planner_far": "Scharf bis", "plan_stack": "Stapel berechnen", "shots": "Aufnahmen",
           "stack_picture": "Fokusstapel", "zone_picture": "Schärfebereich",
           # The fields' and buttons' mnemonics, which reach them past a filled shot list.
           "alt_focal": "alt+b", "alt_near": "alt+a", "alt_far": "alt+i",
           "alt_infinity": "alt+u", "alt_compute": "alt+r", "alt_stack": "alt+e",
           "panorama_total": "Gesamtzeit des Panoramas", "scene_title": PLANNER_TITLE,
           "panorama_title": PANORAMA_TITLE,
           "layout_focal": "Brennweite [mm]",
           "pitch_from": "Neigung von [°]", "pitch_to": "bis [°]",
           "layout_positions": "Positionen im Layout", "start_at": "Start um",
           "picture_names": ["Kamerapositionen auf der Kugel", "Zeitplan der Aufnahmen"]},
    "en": {"offset": 1000, "compute": "Calculate", "dof_back": "Main Menu",
           "focal_length": "Focal Length [mm]", "far_point": "Far Point [m]",
           "pictures": "No. of pic/position", "ev_step": "EV-Step size",
           "planner_focal": "Focal length [mm]", "planner_near": "Sharp from",
           "planner_far": "Sharp up to", "plan_stack": "Plan stack", "shots": "Shots",
           "stack_picture": "Focus stack", "zone_picture": "Sharp zone",
           "alt_focal": "alt+f", "alt_near": "alt+r", "alt_far": "alt+u",
           "alt_infinity": "alt+i", "alt_compute": "alt+p", "alt_stack": "alt+a",
           "panorama_total": "Whole panorama", "scene_title": ENGLISH_PLANNER_TITLE,
           "panorama_title": ENGLISH_PANORAMA_TITLE,
           "layout_focal": "Focal length [mm]",
           "pitch_from": "Pitch from [°]", "pitch_to": "to [°]",
           "layout_positions": "Positions in the layout", "start_at": "Start at",
           "picture_names": ["Camera positions on the sphere", "Time line of the session"]},
}


def shoot(program, title, path):
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True,
                   env=dict(os.environ, DISPLAY=program.display.name))
    # Nothing the accessibility bus reports tells that a repaint is on the screen; a picture
    # taken a moment later has it (a tooltip or hover left by the pointer is gone by then).
    time.sleep(0.5)
    subprocess.run(["import", "-window", program.x_window(title), path], check=True,
                   env=dict(os.environ, DISPLAY=program.display.name))
    print(path)


# The planners at 150 % on a 1920 × 1080 screen: their suffix.
SCALED = "-150"

# File name suffix and the program's environment of each theme.
THEMES = {
    "": {},
    "-dark": {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"},
}


def shoot_picture(program, title, names, path):
    """The pictures of a planner window of these names (one name, or a list of pictures that
    stand side by side) alone, cut from a screenshot of the window by the place their graphics
    have on the accessibility bus."""
    window = program.window(title)
    boxes = []
    for name in [names] if isinstance(names, str) else names:
        x, y, width, height = program.find(window, pyatspi.ROLE_IMAGE, name).queryComponent() \
            .getExtents(pyatspi.WINDOW_COORDS)
        boxes.append((x, y, x + width, y + height))
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
    whole = path + ".window.png"
    shoot(program, title, whole)
    subprocess.run(["convert", whole, "-crop", f"{right - left}x{bottom - top}+{left}+{top}",
                    "+repage", path], check=True)
    os.remove(whole)
    print(path)


def take_planners(program, language, words, out, suffix):
    scene, panorama = words["scene_title"], words["panorama_title"]
    # The scene planner: 100 mm, sharp from 1 to 1.2 m, and the stack at f/8 beside it.
    program.keys("ctrl+l")
    program.focus(scene)
    program.tab_to(scene, pyatspi.ROLE_TEXT, words["planner_focal"])
    program.replace_text(2, "100")
    program.tab_to(scene, pyatspi.ROLE_TEXT, words["planner_near"])
    program.replace_text(1, "1")
    program.tab_to(scene, pyatspi.ROLE_TEXT, words["planner_far"])
    program.replace_text(2, "1.2")
    program.keys("Return")
    # The stack's list shows f/20 (the full frame's diffraction limit); f/8 is eight up.
    program.tab_to(scene, pyatspi.ROLE_COMBO_BOX, "f/20", limit=40)
    program.keys(*["Up"] * 8)
    program.tab_to(scene, pyatspi.ROLE_PUSH_BUTTON, words["plan_stack"], limit=40)
    program.keys("space")
    wait_for(lambda: program.field(scene, words["shots"]) == "4", "the stack of four shots")
    shoot(program, scene, os.path.join(out, f"scene-planner-{language}{suffix}.png"))
    if suffix != SCALED:
        # The picture alone: the nine shots at f/8 from 0.5 to 0.6 m, then the landscape,
        # 24 mm sharp from 1.5 m to infinity. Mnemonics reach the fields: Tab would pass the
        # filled shot list, whose current cell a screen reader still finds focused.
        program.keys(words["alt_near"])
        program.replace_text(1, "0.5")
        program.keys(words["alt_far"])
        program.replace_text(3, "0.6")
        program.keys(words["alt_stack"])
        wait_for(lambda: program.field(scene, words["shots"]) == "9", "the stack of nine shots")
        shoot_picture(program, scene, words["stack_picture"],
                      os.path.join(out, f"scene-picture-stack-{language}{suffix}.png"))
        program.keys(words["alt_focal"])
        program.replace_text(3, "24")
        program.keys(words["alt_near"])
        program.replace_text(3, "1.5")
        program.keys(words["alt_infinity"], words["alt_compute"])
        shoot_picture(program, scene, words["zone_picture"],
                      os.path.join(out, f"scene-picture-zone-{language}{suffix}.png"))

    # The panorama planner, started from that series (1/125 s, 1 EV, five pictures) and
    # taken to 1/15 s, 2 EV and seven pictures: the last two run in bulb.
    program.keys("ctrl+m")
    program.focus(panorama)
    # A list box is announced by the value it shows.
    for value, key, times in (("5", "Down", 1), ('1/125"', "Up", 9), ("1", "Down", 3)):
        program.tab_to(panorama, pyatspi.ROLE_COMBO_BOX, value, limit=30)
        program.keys(*[key] * times)
    wait_for(lambda: program.field(panorama, words["panorama_total"]) == "2:11:44",
             "the plan of the worked example")
    # Its layout: 50 mm upright over -30° to 30°, two rows of 18 frames, whose 36 camera
    # positions the plan then counts.
    for name, keys in ((words["layout_focal"], ["Prior"] * 2 + ["Up"] * 6),
                       (words["pitch_from"], ["Down"] * 6), (words["pitch_to"], ["Up"] * 6)):
        program.tab_to(panorama, pyatspi.ROLE_SPIN_BUTTON, name, limit=40)
        program.keys(*keys)
    wait_for(lambda: program.field(panorama, words["layout_positions"]) == "36",
             "the layout of two rows")
    shoot(program, panorama,
          os.path.join(out, f"panorama-planner-{language}{suffix}.png"))
    if suffix != SCALED:
        # Its pictures, the session started at 20:00: the layout on the sphere and the time line
        # ending with the clock time.
        program.tab_to(panorama, pyatspi.ROLE_CHECK_BOX, words["start_at"], limit=40)
        program.keys("space")
        time.sleep(0.5)
        shoot_picture(program, panorama, words["picture_names"],
                      os.path.join(out, f"panorama-pictures-{language}{suffix}.png"))

    if language == "de" and suffix == SCALED:
        # Qt's own save dialog and the question before replacing a file, in German.
        with open(os.path.join(program.cwd, "nachtpano.csv"), "w", encoding="utf-8") as file:
            file.write("\n")
        program.keys("alt+s")
        shoot(program, "Plan speichern", os.path.join(out, f"save-dialog-de{suffix}.png"))
        program.type("nachtpano.csv")
        program.keys("Return")
        shoot(program, "Kestrova", os.path.join(out, f"replace-question-de{suffix}.png"))
        program.keys("Escape")


def take(display, language, words, out, suffix="", environment=None, planners_only=False):
    """Every window, or with planners_only the planners alone (the panorama planner still
    starts from the bracketing window's series, which is computed but not shot)."""
    program = Program(display, settings=f"[Sprachwahl]\nSprachOffset={words['offset']}\n",
                      environment=environment)
    try:
        program.focus(MAIN_TITLE)
        if not planners_only:
            shoot(program, MAIN_TITLE, os.path.join(out, f"main-{language}{suffix}.png"))

            program.keys("ctrl+a")
            shoot(program, ABOUT_TITLE, os.path.join(out, f"about-{language}{suffix}.png"))
            program.close_window(ABOUT_TITLE)

            # The depth-of-field calculator with the results for its first values.
            program.focus(MAIN_TITLE)
            program.keys("ctrl+h")
            program.focus(DOF_TITLE)
            program.tab_to(DOF_TITLE, pyatspi.ROLE_PUSH_BUTTON, words["compute"])
            program.keys("space")
            wait_for(lambda: program.field(DOF_TITLE, words["far_point"]) != "", "the results")
            program.tab_to(DOF_TITLE, pyatspi.ROLE_TEXT, words["focal_length"])
            shoot(program, DOF_TITLE, os.path.join(out, f"dof-{language}{suffix}.png"))
            program.tab_to(DOF_TITLE, pyatspi.ROLE_PUSH_BUTTON, words["dof_back"])
            program.keys("Return")

        # The bracketing calculator with five pictures 1 EV apart.
        program.focus(MAIN_TITLE)
        program.keys("ctrl+b")
        program.focus(BRACKETING_TITLE)
        program.tab_to(BRACKETING_TITLE, pyatspi.ROLE_SPIN_BUTTON, words["pictures"])
        program.keys("Up")
        program.tab_to(BRACKETING_TITLE, pyatspi.ROLE_SPIN_BUTTON, words["ev_step"])
        program.keys("Up", "Up")
        program.tab_to(BRACKETING_TITLE, pyatspi.ROLE_PUSH_BUTTON, words["compute"])
        program.keys("space")
        program.tab_to(BRACKETING_TITLE, pyatspi.ROLE_TEXT, words["pictures"])
        if not planners_only:
            shoot(program, BRACKETING_TITLE,
                  os.path.join(out, f"bracketing-{language}{suffix}.png"))

        take_planners(program, language, words, out, suffix)
    finally:
        program.close()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    os.environ["KESTROVA_BINARY"] = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    # A screen wide enough for the scene planner with its picture under the dark theme's
    # larger controls (1341 pixels), so that no window is squeezed to the screen.
    display = VirtualDisplay(screen="1600x1200x24")
    try:
        for suffix, environment in THEMES.items():
            for language, words in LANGUAGES.items():
                take(display, language, words, out, suffix, environment)
    finally:
        display.stop()
    # The planners as a 150 % screen shows them, on a screen of that size.
    display = VirtualDisplay(screen="1920x1080x24")
    try:
        for language, words in LANGUAGES.items():
            take(display, language, words, out, SCALED, {"QT_SCALE_FACTOR": "1.5"},
                 planners_only=True)
    finally:
        display.stop()


if __name__ == "__main__":
    main()
