"""The panorama planner, opened with its shortcut and used with the keyboard alone, read as a
screen reader reads it: the inputs by their labels' names, the series from the table's cells,
the times from the output fields; in German under a real German locale and in English. Its
layout part: the rows table read the same way, its positions flowing into the session."""

import unittest

import pyatspi

from kestrova_e2e import MAIN_TITLE, ProgramTest, expect

# The title follows the language, as the planner's other texts do.
PLANNER_TITLE = "Panorama-Planer"
ENGLISH_PLANNER_TITLE = "Panorama Planner"
COMBO, SPIN, TEXT, LABEL = (pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT,
                            pyatspi.ROLE_LABEL)
ENGLISH = "[Sprachwahl]\nSprachOffset=1000\n"

# The worked example: 1/15 s, EV step 2, 7 pictures, 24 positions; two pictures in bulb.
SERIES = [""] * 4 + ['240"', '60"', '15"', '4"', '1"', '1/4"', '1/15"'] + [""] * 4
MARKS = [""] * 4 + ["Bulb", "Bulb"] + [""] * 9


class PanoramaPlanner(ProgramTest):
    title = PLANNER_TITLE  # German, the language the program starts in

    def open(self, program):
        program.focus(MAIN_TITLE)
        program.keys("ctrl+m")
        program.window(self.title)
        program.wait_hidden(MAIN_TITLE)
        program.focus(self.title)

    def rows(self, program, name=None):
        """The cells of the series row, or of the table a screen reader reads under name."""
        window = program.window(self.title)
        table = (program.find(window, pyatspi.ROLE_TABLE, name) if name else
                 [acc for acc in program.find_all(window, pyatspi.ROLE_TABLE)
                  if acc.name not in ("Reihen", "Rows")][0]).queryTable()
        return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
                for row in range(table.nRows)]

    def step(self, program, role, name, key, times):
        program.tab_to(self.title, role, name, limit=30)
        program.keys(*[key] * times)

    def labelled_by(self, program):
        """The caption a screen reader reads for the focused control: a list box announces
        its value as its name and its label through the labelled-by relation."""
        for relation in program.focused(self.title).getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return relation.getTarget(0).name
        return None

    def enter_worked_example(self, program, shutter, ev_step, pictures):
        # The lists are found by the value they show, and checked by the label they announce:
        # from 3 to 7 pictures, from 1/125 s nine thirds longer, from 1/3 EV five steps to 2 EV.
        for value, label, key, times in (("3", pictures, "Down", 2),
                                         ('1/125"', shutter, "Up", 9),
                                         ("1/3", ev_step, "Down", 5)):
            program.tab_to(self.title, COMBO, value, limit=30)
            self.assertEqual(self.labelled_by(program), label)
            program.keys(*[key] * times)

    def advice(self, program):
        window = program.window(self.title)
        labels = [acc.name for acc in program.find_all(window, LABEL)]
        return [name for name in labels if "EV" in name and "\n" in name]

    def test_german_under_a_german_locale(self):
        program = self.start(locale="de_DE.UTF-8")
        self.open(program)
        self.enter_worked_example(program, "Verschlusszeit (hellster Bereich)",
                                  "EV-Schrittweite", "Bilder je Position")
        expect(lambda: self.rows(program), [SERIES, MARKS], "the series with its bulb marks")
        self.assertEqual(program.field(self.title, "Zeit je Position"), "0:05:28")
        self.assertEqual(program.field(self.title, "Gesamtzeit des Panoramas"), "2:11:44")
        self.assertEqual(program.field(self.title, "Bilder insgesamt"), "168")
        # The spin boxes write seconds the German way.
        interval = program.find(program.window(self.title), SPIN,
                                "Intervall zwischen zwei Bildern [s]")
        self.assertEqual(program.text(interval), "1,00")
        self.assertEqual(self.advice(program), [
            "Die Serie um 3 EV verkürzen:\nBlende um 3 Blendenstufen öffnen, f/8 → f/2,8\n"
            "oder ISO erhöhen, 100 → 800"])

    def test_english_and_back_to_the_menu(self):
        program = self.start(settings=ENGLISH)
        self.title = ENGLISH_PLANNER_TITLE
        self.open(program)
        self.enter_worked_example(program, "Shutter speed (brightest part)", "EV step",
                                  "Pictures per position")
        expect(lambda: self.rows(program), [SERIES, MARKS], "the series with its bulb marks")
        self.assertEqual(program.field(self.title, "Whole panorama"), "2:11:44")
        self.assertEqual(self.advice(program), [
            "Shorten the series by 3 EV:\nopen the aperture by 3 stops, f/8 → f/2.8\n"
            "or raise the ISO, 100 → 800"])
        program.tab_to(self.title, pyatspi.ROLE_PUSH_BUTTON, "Back to Main Menu", limit=40)
        program.keys("space")
        program.window(MAIN_TITLE)
        program.wait_hidden(self.title)

    def test_the_layouts_rows_and_positions_carry_into_the_session(self):
        program = self.start(settings=ENGLISH)
        self.title = ENGLISH_PLANNER_TITLE
        self.open(program)
        self.enter_worked_example(program, "Shutter speed (brightest part)", "EV step",
                                  "Pictures per position")
        expect(lambda: program.field(self.title, "Whole panorama"), "2:11:44",
               "the session of 24 typed positions")
        # 50 mm upright on full frame over -30° to 30°: the spin boxes step by 1 mm (ten on
        # Page Up) and by 5°.
        for name, keys in (("Focal length [mm]", ["Prior"] * 2 + ["Up"] * 6),
                           ("Pitch from [°]", ["Down"] * 6), ("to [°]", ["Up"] * 6)):
            self.step(program, SPIN, name, keys[0], 0)
            program.keys(*keys)
        expect(lambda: self.rows(program, "Rows"),
               [["-10.20°", "18", "20.00°", "25.9 %"], ["10.20°", "18", "20.00°", "25.9 %"]],
               "two rows of 18 frames")
        self.assertEqual(program.field(self.title, "Positions in the layout"), "36")
        # The plan counts them: the session of kestrova-calc panorama --positions=36.
        expect(lambda: program.field(self.title, "Whole panorama"), "3:17:36",
               "the session of the layout's 36 positions")
        self.assertEqual(program.field(self.title, "Frames"), "252")
        positions = program.find(program.window(self.title), SPIN, "Camera positions")
        self.assertEqual(program.text(positions), "36")


if __name__ == "__main__":
    unittest.main()
