"""The scene planner, opened with its shortcut and used with the keyboard alone, read as a
screen reader reads it: every value is taken from the field that carries the label's name."""

import unittest

import pyatspi

from kestrova_e2e import MAIN_TITLE, ProgramTest, expect, wait_for
from test_depth_of_field import require_locale

# The title follows the language, as the planner's other texts do.
PLANNER_TITLE = "Szenenplaner"
ENGLISH_PLANNER_TITLE = "Scene Planner"
TEXT, BUTTON, CHECK, COMBO = (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON,
                              pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX)
ENGLISH = "[Sprachwahl]\nSprachOffset=1000\n"


class ScenePlanner(ProgramTest):
    title = PLANNER_TITLE  # German, the language the program starts in

    def open(self, program):
        program.focus(MAIN_TITLE)
        program.keys("ctrl+l")
        program.window(self.title)
        program.wait_hidden(MAIN_TITLE)
        program.focus(self.title)

    def read(self, program, names):
        return [program.field(self.title, name) for name in names]

    def shots(self, program):
        """The shot list's cells, row by row, as a screen reader reads the table."""
        window = program.window(self.title)
        table = program.find(window, pyatspi.ROLE_TABLE).queryTable()
        return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
                for row in range(table.nRows)]

    def test_german_worked_example_under_a_german_locale(self):
        require_locale("de_DE.UTF-8")
        program = self.start(locale="de_DE.UTF-8")
        self.open(program)
        names = ["Brennweite [mm]", "Scharf ab", "Scharf bis"]
        self.assertEqual(self.read(program, names), ["24", "2", "10"])
        program.tab_to(self.title, BUTTON, "Berechnen")
        program.keys("space")
        results = ["Blende", "Scharfstellen auf", "Nahpunkt", "Fernpunkt", "Hyperfokale Distanz"]
        expected = ["f/4,5", "3,3333 m", "1,905 m", "13,321 m", "4,4378 m"]
        wait_for(lambda: self.read(program, results) == expected,
                 f"the results, read {self.read(program, results)}")
        self.assertEqual(program.field(self.title, "Beugung"),
                         "keine bei f/4,5; größte Blendenzahl ohne Beugung: f/20")

        # 50 mm from 3 m to infinity, typed with the comma; Enter in a field computes.
        program.tab_to(self.title, TEXT, "Brennweite [mm]")
        program.replace_text(2, "50")
        program.tab_to(self.title, TEXT, "Scharf ab")
        program.replace_text(1, "3,0")
        program.tab_to(self.title, CHECK, "unendlich")
        program.keys("space")
        # Round the whole window: past the distance reference, the results and the stack.
        program.tab_to(self.title, TEXT, "Scharf ab", limit=30)
        program.keys("Return")
        expect(lambda: self.read(program, ["Blende", "Scharfstellen auf", "Fernpunkt"]),
               ["f/16", "6 m", "unendlich"], "the f-number and focus for 3 m to infinity")

        # A wanted zone that cannot be: the message in German, no results.
        program.tab_to(self.title, CHECK, "unendlich")
        program.keys("space")
        program.tab_to(self.title, TEXT, "Scharf bis", limit=30)
        program.replace_text(2, "2")
        program.keys("Return")
        # The message line is a notification, so that a screen reader speaks it when it
        # appears (test_screen_reader hears Orca say it).
        program.find(program.window(self.title), pyatspi.ROLE_NOTIFICATION,
                     "Die ferne Grenze muss hinter der nahen liegen.")
        self.assertEqual(program.field(self.title, "Blende"), "")

    def test_english_focus_stack_at_a_chosen_f_number(self):
        program = self.start(settings=ENGLISH)
        self.title = ENGLISH_PLANNER_TITLE
        self.open(program)
        program.tab_to(self.title, TEXT, "Focal length [mm]")
        program.replace_text(2, "100")
        program.tab_to(self.title, TEXT, "Sharp from")
        program.replace_text(1, "1")
        program.tab_to(self.title, TEXT, "Sharp up to")
        program.replace_text(2, "1.2")
        # f/8 is the 19th f-number of the list. On Linux a combo box is read by its current
        # text, and its caption through the label relation.
        program.tab_to(self.title, COMBO, "f/20")
        program.keys("Home", *["Down"] * 18)
        program.tab_to(self.title, BUTTON, "Plan stack")
        program.keys("space")
        expect(lambda: program.field(self.title, "Shots"), "4", "the number of shots")
        self.assertEqual([row[1] for row in self.shots(program)],
                         ["1.0214 m", "1.0671 m", "1.1174 m", "1.1729 m"])

        # The language switch inside the window re-texts it and its results.
        program.keys("ctrl+d")
        self.title = PLANNER_TITLE
        expect(lambda: program.field(self.title, "Aufnahmen"), "4", "the German captions")
        program.find(program.window(self.title), BUTTON, "Stapel berechnen")

    def test_editing_keys_edit_a_field_and_escape_goes_back(self):
        """In a field Ctrl+A and Ctrl+X edit the text, although the menu gives them to About
        and the end of the program; Ctrl+V puts the text back, and Escape goes back to the main
        menu. Keys as from a keyboard, under X and sway alike."""
        program = self.start(settings=ENGLISH)
        self.title = ENGLISH_PLANNER_TITLE
        self.open(program)
        program.tab_to(self.title, TEXT, "Sharp up to")
        program.keys("ctrl+a", "ctrl+x")
        expect(lambda: program.field(self.title, "Sharp up to"), "", "the cut field")
        self.assertIsNone(program.process.poll())
        program.keys("ctrl+v")
        expect(lambda: program.field(self.title, "Sharp up to"), "10", "the pasted field")
        self.assertEqual(program.focused_control(self.title), (TEXT, "Sharp up to"))
        program.keys("Escape")
        program.window(MAIN_TITLE)
        program.wait_hidden(self.title)
        self.assertIsNone(program.process.poll())

    def test_the_main_menu_button_returns_and_closing_ends_the_program(self):
        program = self.start(settings=ENGLISH)
        self.title = ENGLISH_PLANNER_TITLE
        self.open(program)
        program.tab_to(self.title, BUTTON, "Main menu", limit=40)
        program.keys("Return")
        program.window(MAIN_TITLE)
        program.wait_hidden(self.title)

        self.open(program)
        program.close_window(self.title)
        self.assertEqual(program.wait_end(), 0)


if __name__ == "__main__":
    unittest.main()
