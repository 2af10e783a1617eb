"""Start-up, working directory, menu by keyboard, language and the end of the program."""

import os
import shutil
import tempfile
import unittest

import pyatspi

from kestrova_e2e import (ABOUT_TITLE, APP_TITLE, BRACKETING_TITLE, DOF_TITLE, MAIN_TITLE,
                          ProgramTest, binary, expect)

GERMAN_MENU = ["Datei", "Programm", "Extras", "Hilfe"]
ENGLISH_MENU = ["File", "Program", "Extras", "Help"]


def menu_bar_titles(program):
    bar = program.find(program.window(MAIN_TITLE), pyatspi.ROLE_MENU_BAR)
    return [bar.getChildAtIndex(i).name for i in range(bar.childCount)]


class WorkingDirectory(ProgramTest):
    def test_settings_are_read_and_written_in_the_directory_it_is_started_from(self):
        somewhere = tempfile.mkdtemp(prefix="kestrova-elsewhere-")
        self.addCleanup(lambda: os.path.exists(somewhere) and __import__("shutil").rmtree(somewhere))
        beside_binary = os.path.join(os.path.dirname(binary()), "INI_Sprache.ini")
        existed_beside_binary = os.path.exists(beside_binary)

        program = self.start(cwd=somewhere, settings="[Sprachwahl]\nSprachOffset=1000\n")
        self.assertEqual(menu_bar_titles(program), ENGLISH_MENU)
        program.focus(MAIN_TITLE)
        program.keys("ctrl+d")
        expect(lambda: menu_bar_titles(program), GERMAN_MENU, "German menus")
        self.assertEqual(program.settings(), "[Sprachwahl]\nSprachOffset=0\n")
        self.assertEqual(os.path.exists(beside_binary), existed_beside_binary)

    def test_an_unwritable_directory_shows_the_write_error_and_the_program_goes_on(self):
        # Nobody, root included, can create a file in /proc.
        program = self.start(cwd="/proc")
        caption, texts = program.message_box()
        self.assertEqual(caption, APP_TITLE)
        self.assertIn("In /proc/INI_Sprache.ini kann nicht geschrieben werden.", texts)
        program.answer_message_box()

        self.assertEqual(menu_bar_titles(program), GERMAN_MENU)
        self.assertIsNone(program.process.poll())
        # Every later application of a language tries again and reports again.
        program.focus(MAIN_TITLE)
        program.keys("ctrl+e")
        caption, texts = program.message_box()
        self.assertIn("In /proc/INI_Sprache.ini kann nicht geschrieben werden.", texts)
        program.answer_message_box()
        self.assertEqual(menu_bar_titles(program), ENGLISH_MENU)


class WindowsInFront(ProgramTest):
    def test_a_chosen_window_that_is_open_comes_to_the_front_with_the_keys(self):
        program = self.start()
        program.focus(MAIN_TITLE)
        program.keys("ctrl+h")
        program.wait_in_front(DOF_TITLE)
        program.keys("ctrl+b")  # opens beside it
        program.wait_in_front(BRACKETING_TITLE)
        program.keys("ctrl+a")
        program.wait_in_front(ABOUT_TITLE)

        # Each one chosen again from another window, behind which it lies.
        for behind, chosen, key in [(DOF_TITLE, BRACKETING_TITLE, "ctrl+b"),
                                    (BRACKETING_TITLE, DOF_TITLE, "ctrl+h"),
                                    (DOF_TITLE, ABOUT_TITLE, "ctrl+a")]:
            with self.subTest(chosen=chosen, behind=behind):
                program.raise_window(behind)
                program.focus(behind)
                program.keys(key)
                program.wait_in_front(chosen)
        self.assertEqual(sorted(program.windows()),
                         sorted([ABOUT_TITLE, BRACKETING_TITLE, DOF_TITLE]))


class DeletedWorkingDirectory(ProgramTest):
    def test_choosing_a_calculator_shows_the_write_error_and_the_calculator(self):
        somewhere = tempfile.mkdtemp(prefix="kestrova-deleted-")
        self.addCleanup(shutil.rmtree, somewhere, ignore_errors=True)
        expected = f"In {os.path.realpath(somewhere)}/INI_Sprache.ini kann nicht geschrieben werden."
        program = self.start(cwd=somewhere)
        shutil.rmtree(somewhere)  # as from a shell, while the program runs

        for key, title in [("ctrl+b", BRACKETING_TITLE), ("ctrl+h", DOF_TITLE)]:
            with self.subTest(key=key):
                program.focus(program.active_window() or MAIN_TITLE)
                program.keys(key)
                self.assertEqual(program.message_box(), (APP_TITLE, [expected]))
                program.answer_message_box()
                program.window(title)
                program.wait_hidden(MAIN_TITLE)
        self.assertIsNone(program.process.poll())


class MenuByKeyboard(ProgramTest):
    def test_alt_and_the_accelerators_reach_every_menu_command(self):
        program = self.start()
        self.assertEqual(program.settings(), "[Sprachwahl]\nSprachOffset=0\n")
        program.focus(MAIN_TITLE)

        program.keys("alt+h", "i")  # Hilfe > Info / Version
        about = program.window(ABOUT_TITLE)
        self.assertTrue(program.find(about, pyatspi.ROLE_LABEL, "V1.0  (2010-01-05)"))
        program.find(about, pyatspi.ROLE_LABEL,
                     "Hyperfokale Distanz-/Schärfentiefe- und Bracketing Rechner")

        # English and Deutsch carry no accelerator: Alt+E opens Extras on its first item.
        program.focus(MAIN_TITLE)
        program.keys("alt+e", "Return")
        expect(lambda: menu_bar_titles(program), ENGLISH_MENU, "English menus")
        self.assertEqual(program.settings(), "[Sprachwahl]\nSprachOffset=1000\n")
        # The About window follows the language at once.
        program.find(program.window(ABOUT_TITLE), pyatspi.ROLE_LABEL,
                     "Hyperfocal Distance / Depth of Field and Bracketing Calculator ")  # sic, with its blank

        program.focus(MAIN_TITLE)
        program.keys("alt+f", "e")  # File > Exit
        self.assertEqual(program.wait_end(), 0)

    def test_ctrl_x_ends_the_program_at_once(self):
        program = self.start()
        program.focus(MAIN_TITLE)
        program.keys("ctrl+x")
        self.assertEqual(program.wait_end(), 0)


if __name__ == "__main__":
    unittest.main()
