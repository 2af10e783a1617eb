"""What a blind photographer hears: the program under Orca, GNOME's screen reader, and the
utterances Orca logs asserted. One Orca serves the whole module (it takes 20 to 25 s to start);
each test starts the program afresh and listens from a mark on.

Orca speaks in English here (its own words: "frame", "push button", "read only text"); the
program's names are its own, German or English as the program's language is."""

import unittest

import pyatspi

from kestrova_e2e import BRACKETING_TITLE, DOF_TITLE, MAIN_TITLE, ProgramTest, TIMEOUT, \
    needs_x, wait_for
from screen_reader import ScreenReader

SCENE_TITLE = "Szenenplaner"
PANORAMA_TITLE = "Panorama-Planer"
# The planners' titles follow the language.
ENGLISH_SCENE_TITLE = "Scene Planner"
ENGLISH_PANORAMA_TITLE = "Panorama Planner"
TEXT, UPDOWN, BUTTON = pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PUSH_BUTTON
COMBO, IMAGE = pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_IMAGE
ENGLISH = "[Sprachwahl]\nSprachOffset=1000\n"

# window, its shortcut in the main menu, what Orca says when it opens (German), and at each
# press of Tab from there, what it says of the control that takes the focus: its label, its
# role and its value. Orca speaks a selected field's text before its label.
WINDOWS = {
    BRACKETING_TITLE: ("ctrl+b", ["Roundshot VR Drive:  Bracketing Calculator frame.",
                                  "Verschlusszeit read only text.", "  1/125."], [
        ["  3", "Anz. Bilder/Position read only text."],
        ["  1/3", "EV Schrittweite read only text."],
        ["  8", "Blendenwert read only text."],
        ["Anz. Bilder/Position 3 spin button."],
        ["EV Schrittweite 1/3 spin button."],
        ['Verschlusszeit 1/125" spin button.'],
        ["Blendenwert 8 spin button."],
        ["EV Raster panel.", "1/3 EV.", "selected radio button"],
        ["Berechnen push button."],
        ["Zum Hauptmenü push button."],
        ['  1/125"', "Verschlusszeit read only text."]]),
    DOF_TITLE: ("ctrl+h", ["Hyperfocal / Depth of Field Calculator frame.",
                           "Brennweite [mm] text.", "10."], [
        ["10", "Blende read only text."],
        ["35mm (Full Frame 29µm)", "Zerstreukreis (CoC) [µm] read only text."],
        ["30.00", "Eingestellte text."],
        ["Blende 10 spin button."],
        ["Zerstreukreis (CoC) [µm] 35mm (Full Frame 29µm) spin button."],
        ["Einheit panel.", "Meter.", "selected radio button"],
        ["Berechnen push button."],
        ["Hauptmenü push button."],
        ["100", "Brennweite [mm] text."]]),
    SCENE_TITLE: ("ctrl+l", ["Szenenplaner frame.", "Objektiv und Szene panel.",
                             "Brennweite [mm] text."], [
        ["Zerstreuungskreis (CoC) [µm] editable combo box.", "35mm (Full Frame 29µm)"],
        ["2", "Scharf ab text."],
        ["10", "Scharf bis text."],
        ["unendlich check box not checked."],
        ["Einheit panel.", "Meter.", "selected radio button"],
        ["Berechnen push button."],
        ["Ergebnis panel.", "Blende read only text."],
        ["Scharfstellen auf read only text."],
        ["Nahpunkt read only text."],
        ["Fernpunkt read only text."],
        ["Schärfentiefe read only text."],
        ["Hyperfokale Distanz read only text."],
        ["Beugung read only text."],
        ["Fokusstapel panel.", "Blende des Stapels combo box.", "f/20"],
        ["Stapel berechnen push button."],
        ["Aufnahmen read only text."],
        ["Aufnahmen.", "table with 0 rows 5 columns."],
        ["Kopieren push button."],
        ["Speichern … push button."],
        ["Hauptmenü push button."],
        ["Objektiv und Szene panel.", "ab Objektiv.", "selected radio button"]]),
    PANORAMA_TITLE: ("ctrl+m", ["Panorama-Planer frame.", "EV-Raster panel.", "1/3 EV.",
                                "selected radio button"], [
        ["Bilder je Position combo box.", "3"],
        ["Kamerapositionen 24 spin button."],
        ["Verschlusszeit (hellster Bereich) combo box.", '1/125"'],
        ["EV-Schrittweite combo box.", "1/3"],
        ["Intervall zwischen zwei Bildern [s] 1.00 spin button."],
        ["Blende combo box.", "8"],
        ["ISO 100 spin button."],
        ["Drehen und Ausschwingen je Position [s] 2.00 spin button."],
        ["0:00:04", "Zeit je Position read only text."],
        ["0:02:01", "Gesamtzeit des Panoramas read only text."],
        ["72", "Bilder insgesamt read only text."],
        ["Die ganze Serie liegt auf der Verschlusszeitenskala. label."],
        # The session's start for its time line; the time itself is off until it is ticked.
        ["Start um check box not checked."],
        # The layout part: the camera positions from the lens (its rows table is no tab stop,
        # the rotator's counts are off while no rounding asks for them).
        ["Aufnahmepositionen aus dem Objektiv panel.", "Brennweite [mm] 24.0 spin button."],
        ["Sensor combo box.", "Kleinbild (Vollformat) 36 × 24"],
        ["Ausrichtung combo box.", "Hochformat"],
        ["Projektion combo box.", "rektilinear"],
        ["Überlappung [%] 25.0 spin button."],
        ["Schwenkbereich [°] 360.0 spin button."],
        ["Neigung von [°] 0.0 spin button."],
        ["bis [°] 0.0 spin button."],
        ["Zenitaufnahme check box not checked."],
        ["Nadiraufnahme check box not checked."],
        ["Rundung je Reihe combo box.", "keine"],
        ["Kamerapositionen aus dem Layout check box not checked."],
        ["53.13° × 73.74°", "Bildwinkel (entlang × quer zur Reihe) read only text."],
        ["10", "Positionen im Layout read only text."],
        # The pictures: a graphic each, named by its title (its description states the data).
        ["Kamerapositionen auf der Kugel image"],
        ["Zeitplan der Aufnahmen image"],
        ["Kopieren push button."],
        ["Speichern … push button."],
        # "Projekt für den Stitcher …" stands here while the layout is in use; with the box
        # unticked it is off, and the keyboard passes it by.
        ["Zum Hauptmenü push button."],
        ["EV-Raster panel.", "1/3 EV.", "selected radio button"]]),
}

# Orca speaks a notification in a status bar by its text alone, blanks and all.
GERMAN_WARNING = ("  Status: kürzere Verschlusszeit oder kleinere EV-Schrittweite oder weniger "
                  "Bilder wählen!    ")
ENGLISH_WARNING = ("  Status: Select shorter shutter speed or smaler EV-steps or less no. of "
                   "images!")


class ScreenReaderTest(ProgramTest):
    reader = None

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.reader = ScreenReader(cls.display)
        except BaseException:
            super().tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.reader.stop()
        super().tearDownClass()

    def hears(self, action, phrases, what):
        """Runs the action once Orca has caught up, and waits until Orca has said the phrases
        in this order, each within one utterance."""
        self.reader.wait_quiet()
        mark = self.reader.mark()
        action()

        def said_in_order():
            spoken = self.reader.spoken(mark)
            position = 0
            for phrase in phrases:
                position = next((i for i in range(position, len(spoken))
                                 if phrase in spoken[i]), None)
                if position is None:
                    return False
                position += 1
            return True
        wait_for(said_in_order, f"Orca to say {phrases} on {what}", TIMEOUT,
                 seen=lambda: f"Orca said {self.reader.spoken(mark)}")

    def open(self, program, title, shown_as=None):
        """Opens the window listed under its German title; shown_as is the title it shows in
        another language."""
        shortcut = WINDOWS[title][0]
        shown_as = shown_as or title
        program.focus(MAIN_TITLE)
        program.keys(shortcut)
        program.window(shown_as)
        program.wait_hidden(MAIN_TITLE)
        program.focus(shown_as)

    @needs_x("Orca follows the keyboard focus, which only the X run can move with keys")
    def test_each_window_speaks_its_caption_and_then_every_control_on_tab(self):
        for title, (_, opening, stops) in WINDOWS.items():
            with self.subTest(window=title):
                program = self.start()
                self.hears(lambda: program.focus(MAIN_TITLE),
                           [f"{MAIN_TITLE} frame."], "the main window")
                self.hears(lambda: self.open(program, title), opening, f"opening {title}")
                for number, phrases in enumerate(stops, 1):
                    self.hears(lambda: program.keys("Tab"), ["tab", *phrases],
                               f"Tab {number} in {title}")
                program.close()

    @needs_x("it is driven with keys, which the headless compositor has no seat to send")
    def test_the_bracketing_overrun_warning_is_spoken_in_both_languages(self):
        program = self.start()
        self.open(program, BRACKETING_TITLE)
        # Fifteen pictures at the largest EV step never fit the scale.
        program.tab_to(BRACKETING_TITLE, UPDOWN, "Anz. Bilder/Position")
        program.keys(*["Up"] * 6)
        program.tab_to(BRACKETING_TITLE, UPDOWN, "EV Schrittweite")
        program.keys(*["Up"] * 5)
        program.tab_to(BRACKETING_TITLE, BUTTON, "Berechnen")
        self.hears(lambda: program.keys("space"), [GERMAN_WARNING], "Berechnen")
        # Again: the same text, spoken again.
        self.hears(lambda: program.keys("space"), [GERMAN_WARNING], "Berechnen once more")
        program.keys("ctrl+e")
        program.find(program.window(BRACKETING_TITLE), BUTTON, "Calculate")
        self.hears(lambda: program.keys("space"), [ENGLISH_WARNING], "Calculate")

    @needs_x("it is driven with keys, which the headless compositor has no seat to send")
    def test_a_scene_planner_problem_its_results_and_the_diffraction_flag_are_spoken(self):
        for settings, title, far, problem, compute, panel, result, picture, focal, flag in (
                (None, SCENE_TITLE, "Scharf bis",
                 "notification Die ferne Grenze muss hinter der nahen liegen.",
                 "Berechnen", "Ergebnis panel.", "Blende read only text.", "Schärfebereich",
                 "Brennweite [mm]",
                 "notification sichtbar bei f/72; größte Blendenzahl ohne Beugung: f/20."),
                (ENGLISH, ENGLISH_SCENE_TITLE, "Sharp up to",
                 "notification The far limit must lie beyond the near limit.",
                 "Compute", "Result panel.", "F-number read only text.", "Sharp zone",
                 "Focal length [mm]",
                 "notification visible at f/72; largest f-number without: f/20.")):
            with self.subTest(language="English" if settings else "German"):
                program = self.start(settings=settings)
                self.open(program, SCENE_TITLE, title)
                program.tab_to(title, TEXT, far)
                program.replace_text(2, "1")
                self.hears(lambda: program.keys("Return"), [problem], "a far limit before the near one")
                # The results after Compute are read with Tab, each with its label and value.
                program.replace_text(1, "10")
                program.keys("Return")
                program.tab_to(title, BUTTON, compute)
                self.hears(lambda: program.keys("Tab"), ["f/4", panel, result],
                           "the results")
                # The picture of the answer is a tab stop once there is an answer (none before:
                # the window's Tab order above has no picture); Orca names the graphic.
                self.hears(lambda: program.tab_to(title, IMAGE, picture, limit=30),
                           [f"{picture} image"], "the picture")
                # At 100 mm the same limits need f/72, far past the diffraction limit: the flag
                # in its result field is spoken as it appears.
                program.tab_to(title, TEXT, focal, limit=30)
                program.replace_text(2, "100")
                self.hears(lambda: program.keys("Return"), [flag], "the diffraction flag")
                program.close()

    @needs_x("it is driven with keys, which the headless compositor has no seat to send")
    def test_the_panorama_planner_speaks_a_list_with_its_value_and_its_problem(self):
        # A list is named by its entry, as Qt names one; its caption comes from its label.
        for settings, title, pictures, problem in (
                (None, PANORAMA_TITLE, "Bilder je Position",
                 "notification Das längste Bild bräuchte"),
                (ENGLISH, ENGLISH_PANORAMA_TITLE, "Pictures per position",
                 "notification The longest picture would take")):
            with self.subTest(language="English" if settings else "German"):
                program = self.start(settings=settings)
                self.open(program, PANORAMA_TITLE, title)
                # The first list after the raster, with its value in either language.
                self.hears(lambda: program.keys("Tab"), [f"{pictures} combo box.", "3"],
                           f"Tab to {pictures}")
                # Fifteen pictures at the largest step put the longest one past a day.
                program.keys("End")
                program.tab_to(title, COMBO, "1/3")
                self.hears(lambda: program.keys("End"), [problem], "the largest EV step")
                program.close()


if __name__ == "__main__":
    unittest.main()
