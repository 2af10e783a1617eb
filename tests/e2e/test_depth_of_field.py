"""The depth-of-field calculator, used with the keyboard alone and read as a screen reader
reads it: every value is taken from the field that carries the label's name."""

import locale as c_locale
import unittest

import pyatspi

from kestrova_e2e import (APP_TITLE, DOF_TITLE, MAIN_TITLE, ProgramTest, expect,
                          wait_for)

TEXT, UPDOWN, RADIO, BUTTON = (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                               pyatspi.ROLE_PUSH_BUTTON)


def require_locale(name):
    """Fails, naming the locale, when the machine has not generated it."""
    saved = c_locale.setlocale(c_locale.LC_ALL)
    try:
        c_locale.setlocale(c_locale.LC_ALL, name)
    except c_locale.Error:
        raise AssertionError(f"the locale {name} is not generated on this machine; "
                             "run scripts/install-deps.sh") from None
    finally:
        c_locale.setlocale(c_locale.LC_ALL, saved)


def result_fields(unit="m", total_label="total in"):
    """The accessible names of the seven fields a computation writes, in the order it writes
    them; the two shares share their label's name and are told apart by their order."""
    return [("Eingestellte Schärfeebene [%s]" % unit, 0), ("Hyperfokale Distanz [%s]" % unit, 0),
            ("Nahpunkt [%s]" % unit, 0), ("Fernpunkt [%s]" % unit, 0),
            ("Schärfentiefe %s [%s]" % (total_label, unit), 0),
            ("Anteil in [%]", 0), ("Anteil in [%]", 1)]


class DepthOfField(ProgramTest):
    def open(self, program):
        program.focus(MAIN_TITLE)
        program.keys("ctrl+h")
        program.window(DOF_TITLE)
        program.focus(DOF_TITLE)

    def read(self, program, fields):
        return [program.field(DOF_TITLE, name, index) for name, index in fields]

    def compute(self, program, key="space"):
        program.tab_to(DOF_TITLE, BUTTON, "Berechnen")
        program.keys(key)

    def test_opens_from_the_menu_with_its_first_values(self):
        program = self.start()
        program.focus(MAIN_TITLE)
        program.keys("alt+p", "h")  # Programm > Hyperfokale Distanz Rechner
        program.window(DOF_TITLE)
        program.wait_hidden(MAIN_TITLE)
        self.assertEqual(
            self.read(program, [("Brennweite [mm]", 0), ("Blende", 0),
                                ("Zerstreukreis (CoC) [µm]", 0),
                                ("Eingestellte Schärfeebene [m]", 0)]),
            ["100", "10", "35mm (Full Frame 29µm)", "30.00"])
        self.assertEqual(self.read(program, result_fields()[1:]), [""] * 6)

    def test_the_tab_key_visits_the_inputs_in_their_order(self):
        program = self.start()
        self.open(program)
        program.tab_to(DOF_TITLE, TEXT, "Brennweite [mm]")
        visited = []
        for _ in range(10):
            visited.append(program.tab(DOF_TITLE))
        self.assertEqual(visited, [
            (TEXT, "Blende"), (TEXT, "Zerstreukreis (CoC) [µm]"),
            (TEXT, "Eingestellte Schärfeebene [m]"), (UPDOWN, "Blende"),
            (UPDOWN, "Zerstreukreis (CoC) [µm]"), (RADIO, "Meter"), (BUTTON, "Berechnen"),
            (BUTTON, "Hauptmenü"), (TEXT, "Brennweite [mm]"), (TEXT, "Blende")])

    def test_worked_example_in_both_units(self):
        # Real generated locales: one the machine lacks behaves as "C" in the C library while
        # Qt still writes its separator, so the check is made before the program starts.
        comma = ["30.00", "34,582", "16,089", "231,43", "215,34", "6,45", "93,5"]
        cases = [
            # locale, the seven texts in metres (the distance always with a point)
            ("C.UTF-8", ["30.00", "34.582", "16.089", "231.43", "215.34", "6.45", "93.5"]),
            ("de_DE.UTF-8", comma),
            ("tr_TR.UTF-8", comma),  # a decimal comma, and Turkish rules for the case of i
        ]
        for locale, _ in cases:
            require_locale(locale)
        for locale, metres in cases:
            with self.subTest(locale=locale):
                program = self.start(locale=locale)
                self.open(program)
                self.compute(program, "space")
                wait_for(lambda: self.read(program, result_fields()) == metres,
                         f"the metre results, read {self.read(program, result_fields())}")

                # Feet: the arrow key moves the unit choice, Enter presses the focused button.
                program.tab_to(DOF_TITLE, RADIO, "Meter")
                program.keys("Down")
                wait_for(lambda: program.field(DOF_TITLE, "Fernpunkt [ft]") is not None,
                         "the feet captions")
                self.compute(program, "Return")
                feet = result_fields("ft", "Total")
                first = ["98.425", "113.46", "52.786", "759.31", "706.52", "6.45", "93.5"]
                again = ["98.425", "113.46", "52.786", "759.30", "706.51", "6.45", "93.5"]
                if metres is comma:
                    first = [text.replace(".", ",") for text in first]
                    again = [text.replace(".", ",") for text in again]
                wait_for(lambda: self.read(program, feet) == first, "the first feet results")
                self.compute(program, "Return")  # reads 98.425 back
                wait_for(lambda: self.read(program, feet) == again, "the second feet results")

                program.tab_to(DOF_TITLE, RADIO, "Feet")
                program.keys("Up")
                self.compute(program, "space")
                wait_for(lambda: self.read(program, result_fields("m", "Total")) == metres,
                         "the metre results again")
                program.close()

    def test_stepped_lists_and_typed_fields(self):
        program = self.start()
        self.open(program)
        # 35 mm, f/5.6 (five steps down from f/10), APS-C Canon (three steps up), 5 m.
        program.tab_to(DOF_TITLE, TEXT, "Brennweite [mm]")
        program.replace_text(3, "35")
        program.tab_to(DOF_TITLE, UPDOWN, "Blende")
        program.keys("Up")
        expect(lambda: program.field(DOF_TITLE, "Blende"), "11 ", "the next f-number")
        program.keys(*["Down"] * 6)
        program.tab_to(DOF_TITLE, UPDOWN, "Zerstreukreis (CoC) [µm]")
        program.keys("Up", "Up", "Up")
        program.tab_to(DOF_TITLE, TEXT, "Eingestellte Schärfeebene [m]")
        program.replace_text(5, "5")
        expect(lambda: self.read(program, [("Brennweite [mm]", 0), ("Blende", 0),
                                           ("Zerstreukreis (CoC) [µm]", 0)]),
               ["35", "5.6", "APS-C Canon (1.6 18µm)"], "the inputs")
        self.compute(program)
        wait_for(lambda: self.read(program, result_fields()) ==
                 [" 5.00", "12.187", "3.5527", "8.5196", "4.9668", "29.1", "70.8"],
                 f"the results, read {self.read(program, result_fields())}")

        # Ctrl+H in the window opens it again: the inputs return, the results stay.
        program.keys("ctrl+h")
        wait_for(lambda: program.field(DOF_TITLE, "Brennweite [mm]") == "100", "the reset")
        self.assertEqual(program.field(DOF_TITLE, "Hyperfokale Distanz [m]"), "12.187")

    def test_a_refused_key_shows_its_box_and_leaves_the_field(self):
        program = self.start()
        self.open(program)
        program.tab_to(DOF_TITLE, TEXT, "Brennweite [mm]")
        program.type("a")
        caption, texts = program.message_box()
        self.assertEqual((caption, texts), (APP_TITLE, ["Invalid key: a"]))
        program.answer_message_box()
        program.focus(DOF_TITLE)
        program.type("7")
        expect(lambda: program.field(DOF_TITLE, "Brennweite [mm]"), "1007", "the accepted digit")

    def test_the_language_switches_inside_the_window(self):
        program = self.start()
        self.open(program)
        program.keys("ctrl+e")
        self.assertEqual(program.field(DOF_TITLE, "Focal Length [mm]"), "100")
        self.assertEqual(program.field(DOF_TITLE, "Focus Plain [m]"), "30.00")
        program.find(program.window(DOF_TITLE), BUTTON, "Calculate")
        program.keys("ctrl+d")
        program.find(program.window(DOF_TITLE), BUTTON, "Berechnen")

    def test_the_main_menu_button_returns_and_closing_ends_the_program(self):
        program = self.start()
        self.open(program)
        program.tab_to(DOF_TITLE, BUTTON, "Hauptmenü")
        program.keys("Return")
        program.window(MAIN_TITLE)
        program.wait_hidden(DOF_TITLE)

        self.open(program)
        program.close_window(DOF_TITLE)
        self.assertEqual(program.wait_end(), 0)


if __name__ == "__main__":
    unittest.main()
