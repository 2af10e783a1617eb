"""The program driven through its accessibility actions, as a screen reader's user drives it
without a keyboard or pointer: menu items, buttons, radio buttons and up-downs. These tests run
in every session, weston's included, whose headless backend has no seat: there they are the
ones that drive the program at all."""

import os
import re
import subprocess
import unittest

import pyatspi

from kestrova_e2e import (ABOUT_TITLE, APP_ID, BRACKETING_TITLE, DOF_TITLE, MAIN_TITLE, WAYLAND,
                          ProgramTest, expect, wait_for)
from test_panorama_planner import PLANNER_TITLE as PANORAMA_PLANNER_TITLE
from test_scene_planner import PLANNER_TITLE as SCENE_PLANNER_TITLE

DESKTOP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                            f"{APP_ID}.desktop")

METRES = ["30.00", "34.582", "16.089", "231.43", "215.34", "6.45", "93.5"]
GERMAN_WARNING = ("  Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger "
                  "Bilder wählen!    ")
BRACKETING_INPUTS = ("Verschlusszeit", "Blendenwert", "EV Schrittweite", "Anz. Bilder/Position")


def dof_fields(unit, total):
    """The seven fields a computation writes, in its order; the two shares share their
    label's name and are told apart by their order."""
    return [(f"Eingestellte Schärfeebene [{unit}]", 0), (f"Hyperfokale Distanz [{unit}]", 0),
            (f"Nahpunkt [{unit}]", 0), (f"Fernpunkt [{unit}]", 0),
            (f"Schärfentiefe {total} [{unit}]", 0), ("Anteil in [%]", 0), ("Anteil in [%]", 1)]


def entry(value):
    return ("  " + value + '"').ljust(9)


class ThroughActions(ProgramTest):
    def read(self, program, title, fields):
        return [program.field(title, name, index) for name, index in fields]

    def open_dof(self, program):
        program.choose("Programm", "Hyperfokale Distanz Rechner")
        program.window(DOF_TITLE)

    def open_bracketing(self, program):
        program.choose("Programm", "Bracketing Rechner")
        program.window(BRACKETING_TITLE)

    def bracketing_row(self, program):
        grid = program.find(program.window(BRACKETING_TITLE), pyatspi.ROLE_TABLE).queryTable()
        return [grid.getAccessibleAt(0, column).name for column in range(grid.nColumns)]

    def bracketing_status(self, program):
        bar = program.find(program.window(BRACKETING_TITLE), pyatspi.ROLE_STATUS_BAR)
        return bar.getChildAtIndex(0).name

    def test_windows_carry_the_desktop_files_id(self):
        """A compositor finds the desktop file (name, icon in the dock) by the window's app id;
        an X desktop by the window's class, which the desktop file names in StartupWMClass."""
        with open(DESKTOP_FILE, encoding="utf-8") as file:
            wm_class = re.search(r"^StartupWMClass=(.*)$", file.read(), re.M).group(1)
        program = self.start(environment={"WAYLAND_DEBUG": "client"} if WAYLAND else None)
        program.window(MAIN_TITLE)
        if not WAYLAND:
            shown = subprocess.run(["xprop", "-display", program.display.name, "-id",
                                    program.x_window(MAIN_TITLE), "WM_CLASS"],
                                   capture_output=True, text=True, check=True, timeout=60).stdout
            self.assertIn(f'"{wm_class}"', shown)
            return
        program.choose("Hilfe", "Info / Version")
        program.window(ABOUT_TITLE)
        self.open_dof(program)
        # Every toplevel the program makes is given the id before it is mapped.
        log = wait_for(lambda: (lambda text: text if text.count("set_app_id(") >= 3 else None)(
            program.output()), "three windows with an app id",
            seen=lambda: re.findall(r"xdg_toplevel@\d+\.set_app_id\([^)]*\)", program.output()))
        toplevels = re.findall(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", log)
        ids = dict(re.findall(r"xdg_toplevel@(\d+)\.set_app_id\(\"([^\"]*)\"\)", log))
        self.assertGreaterEqual(len(toplevels), 3)
        for toplevel in toplevels:
            self.assertEqual(ids.get(toplevel), APP_ID, f"xdg_toplevel@{toplevel}")

    def test_menu_items_open_every_window_and_exit_ends_the_program(self):
        program = self.start()
        self.open_dof(program)
        program.wait_hidden(MAIN_TITLE)
        program.press(DOF_TITLE, "Hauptmenü")
        program.window(MAIN_TITLE)
        program.wait_hidden(DOF_TITLE)

        self.open_bracketing(program)
        program.wait_hidden(MAIN_TITLE)
        self.assertEqual([program.field(BRACKETING_TITLE, name) for name in BRACKETING_INPUTS],
                         ['  1/125"', "  8", "  1/3", "  3"])
        program.press(BRACKETING_TITLE, "Zum Hauptmenü")
        program.window(MAIN_TITLE)

        # The compositor places the About window (it ignores the program's position); it is
        # shown whole, in the size the program gave it.
        program.choose("Hilfe", "Info / Version")
        about = program.window(ABOUT_TITLE)
        program.find(about, pyatspi.ROLE_LABEL, "V1.0  (2010-01-05)")
        extents = about.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.assertGreaterEqual((extents.width, extents.height), (512, 215))

        program.choose("Extras", "English")
        program.find(program.window(ABOUT_TITLE), pyatspi.ROLE_LABEL,
                     "Hyperfocal Distance / Depth of Field and Bracketing Calculator ")
        expect(program.settings, "[Sprachwahl]\nSprachOffset=1000\n", "the stored language")
        program.choose("File", "Exit")
        self.assertEqual(program.wait_end(), 0)

    def test_depth_of_field_worked_example_in_both_units(self):
        program = self.start()
        self.open_dof(program)
        program.press(DOF_TITLE, "Berechnen")
        wait_for(lambda: self.read(program, DOF_TITLE, dof_fields("m", "total in")) == METRES,
                 "the metre results",
                 seen=lambda: self.read(program, DOF_TITLE, dof_fields("m", "total in")))
        program.select(DOF_TITLE, "Feet")
        program.press(DOF_TITLE, "Berechnen")
        feet = dof_fields("ft", "Total")
        expect(lambda: self.read(program, DOF_TITLE, feet),
               ["98.425", "113.46", "52.786", "759.31", "706.52", "6.45", "93.5"],
               "the feet results")
        program.select(DOF_TITLE, "Meter")
        program.press(DOF_TITLE, "Berechnen")
        expect(lambda: self.read(program, DOF_TITLE, dof_fields("m", "Total")), METRES,
               "the metre results again")

    def test_stepped_lists(self):
        program = self.start()
        self.open_dof(program)
        # f/5.6 (five steps down from f/10), APS-C Canon (three steps up).
        program.step_up_down(DOF_TITLE, "Blende", 5, "decrease")
        program.step_up_down(DOF_TITLE, "Zerstreukreis (CoC) [µm]", 3)
        expect(lambda: [program.field(DOF_TITLE, "Blende"),
                        program.field(DOF_TITLE, "Zerstreukreis (CoC) [µm]")],
               ["5.6", "APS-C Canon (1.6 18µm)"], "the stepped inputs")
        program.press(DOF_TITLE, "Berechnen")
        expect(lambda: program.field(DOF_TITLE, "Hyperfokale Distanz [m]"), "99.306",
               "the hyperfocal distance")

    def test_bracketing_series_and_the_overrun_warning(self):
        """The warning's beep has no X bell to fall back on under Wayland: the status bar
        carries the warning, and the program goes on."""
        program = self.start()
        self.open_bracketing(program)
        program.step_up_down(BRACKETING_TITLE, "Anz. Bilder/Position", 1)
        program.step_up_down(BRACKETING_TITLE, "EV Schrittweite", 2)
        program.press(BRACKETING_TITLE, "Berechnen")
        series = [""] * 5 + [entry(v) for v in ("1/8", "1/15", "1/30", "1/60", "1/125")] + [""] * 5
        expect(lambda: self.bracketing_row(program), series, "the series")

        program.select(BRACKETING_TITLE, "1/2 EV")
        expect(lambda: program.field(BRACKETING_TITLE, "EV Schrittweite"), "  1/2",
               "the 1/2 EV first values")

        program.step_up_down(BRACKETING_TITLE, "Anz. Bilder/Position", 5)
        program.step_up_down(BRACKETING_TITLE, "EV Schrittweite", 5)
        program.press(BRACKETING_TITLE, "Berechnen")
        expect(lambda: self.bracketing_status(program), GERMAN_WARNING, "the warning")
        self.assertEqual(self.bracketing_row(program), [""] * 15)
        program.press(BRACKETING_TITLE, "Zum Hauptmenü")
        program.window(MAIN_TITLE)
        self.assertIsNone(program.process.poll())

    def test_the_planners_open_from_the_menu_and_compute(self):
        """Both planners through their menu items and buttons: the scene planner's first values
        (24 mm, 2 m to 10 m) give f/4.5, and the panorama planner shows its session time from the
        start; each main-menu button brings the main window back."""
        program = self.start()
        program.choose("Programm", "Szenenplaner")
        program.window(SCENE_PLANNER_TITLE)
        program.wait_hidden(MAIN_TITLE)
        program.press(SCENE_PLANNER_TITLE, "Berechnen")
        expect(lambda: [program.field(SCENE_PLANNER_TITLE, name)
                        for name in ("Blende", "Scharfstellen auf")],
               ["f/4.5", "3.3333 m"], "the scene planner's f-number and focus")
        program.press(SCENE_PLANNER_TITLE, "Hauptmen\u00fc")
        program.window(MAIN_TITLE)

        program.choose("Programm", "Panorama-Planer")
        program.window(PANORAMA_PLANNER_TITLE)
        program.wait_hidden(MAIN_TITLE)
        expect(lambda: program.field(PANORAMA_PLANNER_TITLE, "Gesamtzeit des Panoramas") != "", True,
               "the panorama's session time")
        program.press(PANORAMA_PLANNER_TITLE, "Zum Hauptmen\u00fc")
        program.window(MAIN_TITLE)
        program.wait_hidden(PANORAMA_PLANNER_TITLE)

    def test_choosing_open_windows_again_loses_none(self):
        """Where the compositor refuses to raise a window (no activation protocol), choosing
        an open window again leaves every window shown and the program answering."""
        program = self.start()
        self.open_dof(program)
        program.step_up_down(DOF_TITLE, "Blende", 1)
        expect(lambda: program.field(DOF_TITLE, "Blende"), "11 ", "the next f-number")
        program.choose("Hilfe", "Info / Version")
        program.window(ABOUT_TITLE)
        self.open_bracketing(program)
        self.open_dof(program)  # again: its inputs reset
        expect(lambda: program.field(DOF_TITLE, "Blende"), "10", "the reset f-number")
        program.choose("Hilfe", "Info / Version")
        expect(lambda: sorted(program.windows()),
               sorted([ABOUT_TITLE, BRACKETING_TITLE, DOF_TITLE]), "the open windows")


if __name__ == "__main__":
    unittest.main()
