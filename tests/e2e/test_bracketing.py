"""The bracketing calculator, used with the keyboard alone and read as a screen reader reads
it: the inputs by their labels' names, the series from the grid's cells, the warning from the
status bar."""

import unittest

import pyatspi

from kestrova_e2e import BRACKETING_TITLE, MAIN_TITLE, ProgramTest, expect

TEXT, UPDOWN, RADIO, BUTTON = (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                               pyatspi.ROLE_PUSH_BUTTON)

SHUTTER, APERTURE, EV_STEP, PICTURES = (
    "Verschlusszeit", "Blendenwert", "EV Schrittweite", "Anz. Bilder/Position")
BLANK_STATUS = "  Status:" + " " * 50
GERMAN_WARNING = ("  Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger "
                  "Bilder wählen!    ")
ENGLISH_WARNING = ("  Status: Select shorter shutter speed or smaler EV-steps or less no. of "
                   "images!")


def entry(value):
    """A shutter speed as the grid shows it: two blanks, the value, the inch sign, padded with
    blanks to nine characters."""
    return ("  " + value + '"').ljust(9)


class Bracketing(ProgramTest):
    def open(self, program):
        program.focus(MAIN_TITLE)
        program.keys("ctrl+b")
        program.window(BRACKETING_TITLE)
        program.focus(BRACKETING_TITLE)

    def inputs(self, program):
        return [program.field(BRACKETING_TITLE, name) for name in (SHUTTER, APERTURE, EV_STEP,
                                                                     PICTURES)]

    def row(self, program):
        grid = program.find(program.window(BRACKETING_TITLE), pyatspi.ROLE_TABLE).queryTable()
        return [grid.getAccessibleAt(0, column).name for column in range(grid.nColumns)]

    def status(self, program):
        bar = program.find(program.window(BRACKETING_TITLE), pyatspi.ROLE_STATUS_BAR)
        return bar.getChildAtIndex(0)

    def step(self, program, name, key, times):
        program.tab_to(BRACKETING_TITLE, UPDOWN, name)
        program.keys(*[key] * times)

    def compute(self, program, key="space"):
        program.tab_to(BRACKETING_TITLE, BUTTON, "Berechnen")
        program.keys(key)

    def test_opens_from_the_menu_with_its_first_values(self):
        program = self.start()
        program.focus(MAIN_TITLE)
        program.keys("alt+p", "b")  # Programm > Bracketing Rechner
        program.window(BRACKETING_TITLE)
        program.wait_hidden(MAIN_TITLE)
        self.assertEqual(self.inputs(program), ['  1/125"', "  8", "  1/3", "  3"])

    def test_the_tab_key_visits_the_inputs_in_their_order(self):
        program = self.start()
        self.open(program)
        program.tab_to(BRACKETING_TITLE, TEXT, SHUTTER)
        visited = []
        for _ in range(12):
            visited.append(program.tab(BRACKETING_TITLE))
        # The grid is no tab stop.
        self.assertEqual(visited, [
            (TEXT, PICTURES), (TEXT, EV_STEP), (TEXT, APERTURE), (UPDOWN, PICTURES),
            (UPDOWN, EV_STEP), (UPDOWN, SHUTTER), (UPDOWN, APERTURE), (RADIO, "1/3 EV"),
            (BUTTON, "Berechnen"), (BUTTON, "Zum Hauptmenü"), (TEXT, SHUTTER), (TEXT, PICTURES)])

    def test_worked_examples_in_both_rasters(self):
        program = self.start()
        self.open(program)
        series = [""] * 5 + [entry(v) for v in ("1/8", "1/15", "1/30", "1/60", "1/125")] + [""] * 5

        # 1/3 EV, 1/125 s, five pictures, 1 EV apart.
        self.step(program, PICTURES, "Up", 1)
        self.step(program, EV_STEP, "Up", 2)
        expect(lambda: self.inputs(program), ['  1/125"', "  8", "  1", "  5"], "the inputs")
        self.compute(program, "space")
        expect(lambda: self.row(program), series, "the series")
        self.assertEqual(self.status(program).name, BLANK_STATUS)

        # The 1/2 EV raster by the arrow key: the EV step starts again at 1/2, the number of
        # pictures stays. Two steps of 1/2 EV give the same five speeds.
        program.tab_to(BRACKETING_TITLE, RADIO, "1/3 EV")
        program.keys("Down")
        expect(lambda: self.inputs(program), ['  1/125"', "  8", "  1/2", "  5"],
               "the 1/2 EV first values")
        self.assertEqual(self.row(program), series)  # the last result stays until computed
        self.step(program, EV_STEP, "Up", 1)
        self.compute(program, "Return")
        expect(lambda: self.row(program), series, "the same series in 1/2 EV")

    def test_the_overrun_warning_appears_in_full_and_keeps_its_language(self):
        program = self.start()
        self.open(program)
        # Fifteen pictures at the largest EV step never fit the scale.
        self.step(program, PICTURES, "Up", 6)
        self.step(program, EV_STEP, "Up", 5)
        expect(lambda: self.inputs(program)[2:], ["  2", "  15"], "the inputs")
        self.compute(program)
        expect(lambda: self.status(program).name, GERMAN_WARNING, "the German warning")
        self.assertEqual(self.row(program), [""] * 15)
        # On screen from its first to its last character: the panel lies inside the window.
        panel = self.status(program).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = program.window(BRACKETING_TITLE).queryComponent().getExtents(
            pyatspi.DESKTOP_COORDS)
        self.assertGreaterEqual(panel.x, window.x)
        self.assertLessEqual(panel.x + panel.width, window.x + window.width)

        program.keys("ctrl+e")
        program.find(program.window(BRACKETING_TITLE), BUTTON, "Calculate")
        self.assertEqual(self.status(program).name, GERMAN_WARNING)
        program.tab_to(BRACKETING_TITLE, BUTTON, "Calculate")
        program.keys("space")
        expect(lambda: self.status(program).name, ENGLISH_WARNING, "the English warning")

    def test_back_to_the_main_menu_and_closing_ends_the_program(self):
        program = self.start()
        self.open(program)
        program.tab_to(BRACKETING_TITLE, BUTTON, "Zum Hauptmenü")
        program.keys("Return")
        program.window(MAIN_TITLE)
        program.wait_hidden(BRACKETING_TITLE)

        program.focus(MAIN_TITLE)
        program.keys("alt+p", "b")
        program.close_window(BRACKETING_TITLE)
        self.assertEqual(program.wait_end(), 0)


if __name__ == "__main__":
    unittest.main()
