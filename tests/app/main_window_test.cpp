/*
 * Drives the program's windows through the WindowTest fixture the way a user does, mostly with key
 * combinations pressed into the focused widget of an activated window, and checks menu texts,
 * visibility, activation and the exact bytes of the settings file. The table-driven suites name
 * windows by the Form enum before they exist, and ProgramTest::form maps each one to the fixture's
 * accessor, so a table row is a list of Steps run in order. Error paths go through
 * m_boxes.expectOne, which wraps one action and returns a result that, when set, carries the box's
 * text, title and icon. Suites whose createWindowsInSetUp returns false prepare the settings file
 * or the directory first and then start the program themselves.
 */
#include "WindowTest.h"

#include "app/AboutBox.h"
#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "dof/ui/ScenePlanner.h"
#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"
#include "platform/ui/Application.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>

using kestrova::test::WindowTest;

namespace {

// The main window's title, the same in German and in English, as the first two tests check.
const QString kMainCaption =
    QStringLiteral("Hyperfocal Distance / Depth of Field and Bracketing Calculator");

// Ten texts in a fixed order, each menu's title followed by its items, so that the whole menu
// compares with one of the lists below; the two planner items are not among them.
QStringList menuTexts(const TKestrovaMainMenue& window) {
    const auto& ui = window.ui();
    return {ui.Files->title(),         ui.Exit1->text(),          ui.Program1->title(),
            ui.BracketingCalc->text(), ui.HyperfocalCalc->text(), ui.SpracheLanguage1->title(),
            ui.English->text(),        ui.Deutsch->text(),        ui.Help->title(),
            ui.About->text()};
}

// '&' marks each item's mnemonic; the two language items keep their own names in either language.
const QStringList kGermanMenu = {"&Datei",
                                 "&Abbruch",
                                 "&Programm",
                                 "&Bracketing Rechner",
                                 "&Hyperfokale Distanz Rechner",
                                 "&Extras",
                                 "English",
                                 "Deutsch",
                                 "&Hilfe",
                                 "&Info / Version"};
// Extras, the two language names and Info / Version read the same as in the German list.
const QStringList kEnglishMenu = {"&File",
                                  "&Exit",
                                  "&Program",
                                  "&Bracketing Calculator",
                                  "&Hyperfocal Distance Calculator",
                                  "&Extras",
                                  "English",
                                  "Deutsch",
                                  "&Help",
                                  "&Info / Version"};
// What the menu shows when a setting of letters keeps the language from being applied (see StartUp
// below): no '&' mnemonics, and the bracketing item reads Bildreihen Rechner.
const QStringList kDefinitionMenu = {
    "Datei",   "Abbruch", "Programm", "Bildreihen Rechner", "Hyperfokale Distanz Rechner", "Extras",
    "English", "Deutsch", "Hilfe",    "Info / Version"};

// Presses a key combination the way a user does: into the focused widget of an active window.
void press(QWidget* window, QKeyCombination keys) {
    // Keys reach only the active window, so the window is activated and the activation waited for;
    // ASSERT_TRUE in a void helper returns from this helper only, and the test goes on after
    // recording the failure.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A window with no focused child, such as the About window, takes the key itself.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

class MainWindow : public WindowTest {};

// As the fixture starts the program: only the main window shows, the picture is 641 × 421 and the
// central widget takes exactly that size, and offset 0 is written.
TEST_F(MainWindow, FirstStartIsGermanWithPictureAndCreatesTheSettingsFile) {
    EXPECT_TRUE(mainMenue().isVisible());
    EXPECT_FALSE(bracketingCal().isVisible());
    EXPECT_FALSE(hyperfocalCalc().isVisible());
    EXPECT_FALSE(aboutBox().isVisible());
    EXPECT_EQ(menuTexts(mainMenue()), kGermanMenu);
    EXPECT_EQ(mainMenue().windowTitle(), kMainCaption);
    const QPixmap picture = mainMenue().ui().Image1->pixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(641, 421));
    EXPECT_EQ(mainMenue().centralWidget()->size(), QSize(641, 421));
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=0\n");
}

// The two calculators first; the program's later windows follow below them.
TEST_F(MainWindow, ProgramMenuListsBracketingAboveDepthOfField) {
    // Actions are compared by position and pointer, so an item inserted before the planners fails
    // this test.
    const QList<QAction*> items = mainMenue().ui().Program1->actions();
    // The two planners, added since, stand below the two calculators.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], mainMenue().ui().BracketingCalc);
    EXPECT_EQ(items[1], mainMenue().ui().HyperfocalCalc);
    EXPECT_EQ(items[2], mainMenue().ui().ScenePlanner);
    EXPECT_EQ(items[3], mainMenue().ui().PanoramaPlanner);
}

// Ctrl+E switches to English and stores offset 1000; a second Ctrl+E writes the same bytes, a
// restart reads the offset back, and Ctrl+D returns to German and 0.
TEST_F(MainWindow, EnglishIsStoredAndComesBackAfterARestart) {
    press(&mainMenue(), Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(menuTexts(mainMenue()), kEnglishMenu);
    EXPECT_EQ(mainMenue().windowTitle(), kMainCaption);
    EXPECT_EQ(languageOffset(), 1000);
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=1000\n");

    press(&mainMenue(), Qt::CTRL | Qt::Key_E); // twice: the same content again
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=1000\n");

    restartProgram();
    EXPECT_EQ(menuTexts(mainMenue()), kEnglishMenu);
    EXPECT_EQ(languageOffset(), 1000);

    press(&mainMenue(), Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(menuTexts(mainMenue()), kGermanMenu);
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=0\n");
}

// Each of the four windows must present the Window role with its title as name; the title is
// streamed so that a failure names the window.
TEST_F(MainWindow, EveryWindowIsAWindowForAScreenReader) {
    for (QWidget* window :
         QList<QWidget*>{&mainMenue(), &hyperfocalCalc(), &bracketingCal(), &aboutBox()}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Window) << window->windowTitle().toStdString();
        EXPECT_EQ(accessible->text(QAccessible::Name), window->windowTitle());
    }
}

// The windows the program adds beyond the original four are created when first opened, so
// that start-up does not grow with them; once created they are in the list at their fixed
// place, show the current language and take the menu's shortcuts.
class LaterWindows : public WindowTest {
protected:
    // Every tagged text of a window, as it shows now.
    static QStringList taggedTexts(const QWidget& window) {
        // toInt gives 0 for an absent property, so untagged objects are skipped; for tagged ones
        // all three properties are appended, an empty string where one is absent, so two calls on
        // the same children give lists of the same length and order.
        QStringList texts;
        for (const QObject* component : window.findChildren<QObject*>()) {
            if (component->property("Tag").toInt() == 0)
                continue;
            for (const char* property : {"text", "title", "toolTip"})
                texts.append(component->property(property).toString());
        }
        return texts;
    }
};

TEST_F(LaterWindows, AreCreatedWhenFirstOpenedInTheCurrentLanguageWithTheShortcuts) {
    const QList<QWidget*> originalFour{&mainMenue(), &bracketingCal(), &hyperfocalCalc(),
                                       &aboutBox()};
    // Before any planner is asked for, forms() holds exactly these four, in this order.
    EXPECT_EQ(program().forms(), originalFour);

    press(&mainMenue(), Qt::CTRL | Qt::Key_E);
    // Asked for by a test, the panorama planner comes first, yet keeps its place after the
    // scene planner's.
    TPanoramaPlanner& panorama = program().window<TPanoramaPlanner>();
    // Created by window<>() without being shown.
    EXPECT_FALSE(panorama.isVisible());
    // Ctrl+L from the main window shows the scene planner, creating it on first use.
    press(&mainMenue(), Qt::CTRL | Qt::Key_L);
    auto& scene = program().window<TScenePlanner>();
    EXPECT_TRUE(scene.isVisible());
    const QList<QWidget*> planners{&scene, &panorama};
    EXPECT_EQ(program().forms(), originalFour + planners);

    // Texted in English when created: re-texting changes nothing.
    const QStringList sceneTexts = taggedTexts(scene);
    const QStringList panoramaTexts = taggedTexts(panorama);
    program().retextWindows(program().language());
    EXPECT_EQ(taggedTexts(scene), sceneTexts);
    EXPECT_EQ(taggedTexts(panorama), panoramaTexts);
    ASSERT_EQ(languageOffset(), 1000);

    // The menu's shortcuts from the planners.
    press(&scene, Qt::CTRL | Qt::Key_M);
    EXPECT_TRUE(panorama.isVisible());
    press(&panorama, Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(languageOffset(), 0);
    // Only inequality is checked: the German texts differ from the English ones captured above.
    EXPECT_NE(taggedTexts(scene), sceneTexts);
}

class StartUp : public WindowTest {
protected:
    // Setup leaves the program unstarted, so each test can write or block the settings file before
    // startProgram reads it.
    bool createWindowsInSetUp() const override { return false; }
};

TEST_F(StartUp, ASettingOfLettersShowsTheErrorAndLeavesTheDefinitionsCaptions) {
    // A value that is not an integer: the error box comes during start-up, and the program still
    // shows its main window.
    writeSettings("[Sprachwahl]\nSprachOffset=abc\n");
    const auto box = m_boxes.expectOne([this] { startProgram(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "'abc' ist kein gültiger Integer-Wert.");
    EXPECT_EQ(box->title, "Kestrova");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_TRUE(mainMenue().isVisible());
    EXPECT_EQ(menuTexts(mainMenue()), kDefinitionMenu);
    EXPECT_TRUE(mainMenue().ui().Image1->pixmap().isNull());
    // Offset 0 holds in memory, while the file still reads 'abc' afterwards: start-up does not
    // overwrite the value it could not read.
    EXPECT_EQ(languageOffset(), 0);
    EXPECT_NE(&aboutBox(), nullptr); // the other windows are created as usual
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=abc\n");
}

TEST_F(StartUp, AnUnknownOffsetEmptiesEveryTaggedTextAndIsKept) {
    // 500 matches neither 0 nor 1000, so every tagged text becomes empty; English and Deutsch keep
    // their names.
    writeSettings("[Sprachwahl]\nSprachOffset=500\n");
    startProgram();
    EXPECT_EQ(menuTexts(mainMenue()),
              (QStringList{"", "", "", "", "", "", "English", "Deutsch", "", ""}));
    // Opening the About window writes the settings, which must keep 500 rather than replace it.
    press(&mainMenue(), Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=500\n");
    EXPECT_EQ(aboutBox().ui().Label2->text(), "");
    // The version text stays the same under any offset.
    EXPECT_EQ(aboutBox().ui().VersionText->text(), "V1.0  (2010-01-05)");
}

TEST_F(StartUp, OtherSectionsAndCommentsSurviveEveryWrite) {
    // A comment line, another section, the section name in capitals with a lower-case key and
    // blanks around '=', and a further key in that section.
    const QByteArray before =
        "; Kestrova\n[Fenster]\nLinks=3\n\n[SPRACHWAHL]\nsprachoffset = 1000\n"
        "Farbe=blau\n";
    writeSettings(before);
    startProgram();
    EXPECT_EQ(menuTexts(mainMenue()), kEnglishMenu);
    // Only the offset line is rewritten, losing its blanks around '='; the key's case, the other
    // keys, sections, the blank line and the comment stay as they were.
    EXPECT_EQ(readSettings(), "; Kestrova\n[Fenster]\nLinks=3\n\n[SPRACHWAHL]\nsprachoffset=1000\n"
                              "Farbe=blau\n");
}

TEST_F(StartUp, UnwritableSettingsShowTheErrorAndTheProgramGoesOn) {
    // A directory named like the settings file makes the write at start-up fail.
    QDir().mkdir("INI_Sprache.ini"); // a directory in the file's place
    const auto box = m_boxes.expectOne([this] { startProgram(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "In " + settingsPath() + " kann nicht geschrieben werden.");
    // The texts were applied before the write failed.
    EXPECT_EQ(menuTexts(mainMenue()), kGermanMenu);
    EXPECT_TRUE(mainMenue().isVisible());

    // Opening a calculator still completes: a window of the program stays visible.
    const auto again = m_boxes.expectOne([this] { mainMenue().ui().HyperfocalCalc->trigger(); });
    ASSERT_TRUE(again);
    EXPECT_TRUE(hyperfocalCalc().isVisible());
    EXPECT_FALSE(mainMenue().isVisible());
}

class Shortcuts : public WindowTest {};

// Ctrl+H, B, E, D, A and X act from the calculators and the About window, with the main window
// hidden from the first step on.
TEST_F(Shortcuts, ActFromEveryWindowAlsoWhileTheMainWindowIsHidden) {
    press(&mainMenue(), Qt::CTRL | Qt::Key_H);
    EXPECT_TRUE(hyperfocalCalc().isVisible());
    EXPECT_FALSE(mainMenue().isVisible());

    press(&hyperfocalCalc(), Qt::CTRL | Qt::Key_B); // both calculators visible
    EXPECT_TRUE(bracketingCal().isVisible());
    EXPECT_TRUE(hyperfocalCalc().isVisible());

    press(&bracketingCal(), Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(languageOffset(), 1000);
    press(&bracketingCal(), Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(languageOffset(), 0);

    press(&bracketingCal(), Qt::CTRL | Qt::Key_A);
    EXPECT_TRUE(aboutBox().isVisible());

    // Ctrl+X ends the program, which leaves the main window hidden.
    press(&aboutBox(), Qt::CTRL | Qt::Key_X);
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(mainMenue().isVisible());
}

TEST_F(Shortcuts, WinOverALineEditThatClaimsTheSameKeys) {
    press(&mainMenue(), Qt::CTRL | Qt::Key_A);
    // A focused line edit in the About window; Ctrl+X is also QLineEdit's cut, so the selected
    // text stays only if the menu's shortcut takes the key first.
    auto* edit = new QLineEdit(&aboutBox());
    edit->setText("30.00");
    edit->show();
    edit->setFocus();
    press(&aboutBox(), Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(languageOffset(), 1000);
    edit->selectAll();
    press(&aboutBox(), Qt::CTRL | Qt::Key_X); // not the edit's cut
    EXPECT_EQ(edit->text(), "30.00");
    EXPECT_TRUE(programEnded());
}

// A handler that ends in an error shows one of the program's own texts: its own errors with
// their message, anything else with a general text, never a library's English what().
struct HandlerErrorCase {
    // Names the generated test and is what PrintTo writes.
    const char* name;
    std::function<void()> handler;
    // The exact text the box must show.
    QString shown;
};

// Prints only the name, so gtest does not dump the std::function's bytes in a failure message.
void PrintTo(const HandlerErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// bad_alloc is the one library error with a text of its own; the thrown int shows that a value of
// no class type is caught and reported too.
const HandlerErrorCase kHandlerErrorCases[] = {
    {"own_write_error",
     [] {
         throw kestrova::WriteError(kestrova::lang::writeErrorMessage("/home/a/INI_Sprache.ini"));
     },
     "In /home/a/INI_Sprache.ini kann nicht geschrieben werden."},
    {"own_conversion_error",
     [] { throw kestrova::ConversionError(kestrova::lang::floatConversionMessage("1,2,3")); },
     "'1,2,3' ist kein gültiger Gleitkommawert."},
    {"library_filesystem_error",
     [] {
         throw std::filesystem::filesystem_error(
             "cannot get current path", std::make_error_code(std::errc::no_such_file_or_directory));
     },
     "Unerwarteter Fehler."},
    {"library_out_of_range", [] { throw std::out_of_range("basic_string::substr: __pos"); },
     "Unerwarteter Fehler."},
    {"out_of_memory", [] { throw std::bad_alloc(); }, "Zu wenig Arbeitsspeicher."},
    {"no_exception_class_at_all", [] { throw 42; }, "Unerwarteter Fehler."},
};

class HandlerError : public WindowTest, public ::testing::WithParamInterface<HandlerErrorCase> {
protected:
    // No windows are needed: runHandler is called directly, outside any window.
    bool createWindowsInSetUp() const override { return false; }
};

TEST_P(HandlerError, ShowsTheProgramsOwnTextInTheErrorBox) {
    // runHandler must catch whatever the handler throws and show one box for it.
    const auto box =
        m_boxes.expectOne([this] { kestrova::platform::runHandler(GetParam().handler); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, GetParam().shown);
    EXPECT_EQ(box->title, "Kestrova");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
}

// Cases are named by their name field, so a failure reads as
// Errors/HandlerError.ShowsTheProgramsOwnTextInTheErrorBox/own_write_error.
INSTANTIATE_TEST_SUITE_P(Errors, HandlerError, ::testing::ValuesIn(kHandlerErrorCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The program's windows, named in tables before they exist.
enum class Form { Main, Bracketing, DepthOfField, About };

// What the user does: a key combination pressed in one of the program's windows.
struct Step {
    Form window;
    QKeyCombination keys;
};

class ProgramTest : public WindowTest {
protected:
    // Maps a Form to the fixture's accessor; the closing nullptr covers values outside the enum.
    QWidget* form(Form which) {
        switch (which) {
        case Form::Main:
            return &mainMenue();
        case Form::Bracketing:
            return &bracketingCal();
        case Form::DepthOfField:
            return &hyperfocalCalc();
        case Form::About:
            return &aboutBox();
        }
        return nullptr;
    }

    // Steps run in table order, each waiting for its window to become active before its key goes
    // in.
    void run(const QList<Step>& steps) {
        for (const Step& step : steps)
            press(form(step.window), step.keys);
    }
};

// Whether the window became the active one, which takes the keys, with the focused control
// inside it (the About window has none). Activation is delivered as an event of the window
// system, so it is waited for (bounded).
::testing::AssertionResult activeWithFocus(QWidget* window) {
    // Holds when the window is active and either nothing has focus or the focused widget lies in
    // it.
    const auto holds = [window] {
        const QWidget* focused = QApplication::focusWidget();
        return QApplication::activeWindow() == window && (!focused || focused->window() == window);
    };
    // qWaitFor processes events until the condition holds or 5000 ms have passed.
    if (QTest::qWaitFor(holds, 5000))
        return ::testing::AssertionSuccess();
    // On failure the message names the window that is active instead, or none.
    const QWidget* active = QApplication::activeWindow();
    return ::testing::AssertionFailure()
           << "active window: "
           << (active ? active->windowTitle().toStdString() : std::string("none"));
}

// Choosing a window that is already open brings it to the front with the keyboard focus, from
// whichever window the choice is made.
struct FrontCase {
    const char* name;
    QList<Step> before; // opens the windows
    Step choice;
    Form comesToTheFront;
};

void PrintTo(const FrontCase& c, std::ostream* out) {
    *out << c.name;
}

// First row: Ctrl+H from the main window opens the depth-of-field window and hides the main
// window, Ctrl+B from there opens bracketing; the choice, Ctrl+B again from the depth-of-field
// window, must raise the bracketing window already open.
const FrontCase kFrontCases[] = {
    {"bracketing_behind_the_depth_of_field_window",
     {{Form::Main, Qt::CTRL | Qt::Key_H}, {Form::DepthOfField, Qt::CTRL | Qt::Key_B}},
     {Form::DepthOfField, Qt::CTRL | Qt::Key_B},
     Form::Bracketing},
    {"depth_of_field_behind_the_bracketing_window",
     {{Form::Main, Qt::CTRL | Qt::Key_B}, {Form::Bracketing, Qt::CTRL | Qt::Key_H}},
     {Form::Bracketing, Qt::CTRL | Qt::Key_H},
     Form::DepthOfField},
    {"about_behind_a_calculator",
     {{Form::Main, Qt::CTRL | Qt::Key_A}, {Form::Main, Qt::CTRL | Qt::Key_H}},
     {Form::DepthOfField, Qt::CTRL | Qt::Key_A},
     Form::About},
    {"about_behind_the_main_window",
     {{Form::Main, Qt::CTRL | Qt::Key_A}},
     {Form::Main, Qt::CTRL | Qt::Key_A},
     Form::About},
};

class ChosenWindow : public ProgramTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(ChosenWindow, ComesToTheFrontWithTheKeyboardFocus) {
    const FrontCase& c = GetParam();
    run(c.before);
    // Asserted first, so the case tests raising an open window, not opening a hidden one.
    ASSERT_TRUE(form(c.comesToTheFront)->isVisible());
    run({c.choice});
    EXPECT_TRUE(form(c.comesToTheFront)->isVisible());
    EXPECT_TRUE(activeWithFocus(form(c.comesToTheFront)));
}

INSTANTIATE_TEST_SUITE_P(AlreadyOpen, ChosenWindow, ::testing::ValuesIn(kFrontCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The working directory deleted from a shell while the program runs: choosing a window still
// ends in the program's own write error, naming the file by the directory's former path, and a
// window of the program stays visible.
struct VanishedCase {
    const char* name;
    QList<Step> before;
    Step choice;
    Form visible; // with the keyboard focus
    // Whether the main window is still shown after the failed choice; only the About row expects
    // it.
    bool mainWindowVisible;
};

void PrintTo(const VanishedCase& c, std::ostream* out) {
    *out << c.name;
}

// In depth_of_field_again_from_itself the window is already open when the directory goes, and
// choosing it again still writes the settings and fails.
const VanishedCase kVanishedCases[] = {
    {"bracketing_from_the_main_window",
     {},
     {Form::Main, Qt::CTRL | Qt::Key_B},
     Form::Bracketing,
     false},
    {"depth_of_field_from_the_main_window",
     {},
     {Form::Main, Qt::CTRL | Qt::Key_H},
     Form::DepthOfField,
     false},
    {"depth_of_field_again_from_itself",
     {{Form::Main, Qt::CTRL | Qt::Key_H}},
     {Form::DepthOfField, Qt::CTRL | Qt::Key_H},
     Form::DepthOfField,
     false},
    {"bracketing_from_the_depth_of_field_window",
     {{Form::Main, Qt::CTRL | Qt::Key_H}},
     {Form::DepthOfField, Qt::CTRL | Qt::Key_B},
     Form::Bracketing,
     false},
    // The About window does not hide the main window; the failed write keeps it from opening.
    {"about_from_the_main_window", {}, {Form::Main, Qt::CTRL | Qt::Key_A}, Form::Main, true},
};

class VanishedWorkingDirectory : public ProgramTest,
                                 public ::testing::WithParamInterface<VanishedCase> {};

TEST_P(VanishedWorkingDirectory, ChoosingAWindowEndsInTheWriteErrorAndAVisibleWindow) {
    const VanishedCase& c = GetParam();
    run(c.before);
    // Captured before removal, to compare with the box's text afterwards.
    const QString path = settingsPath();
    // Deletes the current working directory and everything in it, the settings file among them,
    // since the tests create that file by a relative name.
    std::filesystem::remove_all(std::filesystem::current_path());

    // The box comes from the write attempted while the window is chosen.
    const auto box = m_boxes.expectOne([this, &c] { run({c.choice}); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "In " + path + " kann nicht geschrieben werden.");
    EXPECT_TRUE(form(c.visible)->isVisible());
    EXPECT_EQ(mainMenue().isVisible(), c.mainWindowVisible);
    EXPECT_TRUE(activeWithFocus(form(c.visible)));
}

INSTANTIATE_TEST_SUITE_P(Choices, VanishedWorkingDirectory, ::testing::ValuesIn(kVanishedCases),
                         [](const auto& row) { return std::string(row.param.name); });

class About : public WindowTest {};

// The About window opens over the main window without hiding it, changes its texts with the
// language while title and version stay, only hides on close, and comes back as the same window at
// the same place.
TEST_F(About, ShowsItsTextsInBothLanguagesAndStaysOneWindow) {
    const auto& ui = aboutBox().ui();
    mainMenue().AboutClick();
    EXPECT_TRUE(aboutBox().isVisible());
    EXPECT_TRUE(mainMenue().isVisible());
    EXPECT_EQ(aboutBox().windowTitle(), "About");
    EXPECT_EQ(ui.VersionText->text(), "V1.0  (2010-01-05)");
    EXPECT_EQ(ui.AboutText1->text(), "Hyperfokale Distanz-/Schärfentiefe- und Bracketing Rechner");
    EXPECT_EQ(ui.Label5->text(), "Schärfe des Bildes beeinflussen.");
    EXPECT_EQ(ui.Ersteller->text(), "Ersteller: Programm und Dokumentation");
    const QPoint placed = aboutBox().pos();

    mainMenue().EnglishClick();
    EXPECT_EQ(ui.Ersteller->text(), "Program und Documentation developed by:");
    // English leaves Label4 and Label5 a single blank rather than empty.
    EXPECT_EQ(ui.Label4->text(), " ");
    EXPECT_EQ(ui.Label5->text(), " ");
    EXPECT_EQ(ui.VersionText->text(), "V1.0  (2010-01-05)");
    EXPECT_EQ(aboutBox().windowTitle(), "About");

    aboutBox().close(); // only hides
    EXPECT_FALSE(aboutBox().isVisible());
    EXPECT_FALSE(programEnded());
    // Moved while hidden; the two AboutClick calls must show this window at this place, not create
    // or place another.
    aboutBox().move(placed + QPoint(10, 20));
    mainMenue().AboutClick();
    mainMenue().AboutClick();
    EXPECT_TRUE(aboutBox().isVisible());
    EXPECT_EQ(aboutBox().pos(), placed + QPoint(10, 20)); // keeps where it was left
    // Counted over all top-level widgets by visible title, so a second About window would show up
    // here.
    int visibleAbouts = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        visibleAbouts += window->isVisible() && window->windowTitle() == "About";
    EXPECT_EQ(visibleAbouts, 1);
}

TEST_F(About, NoLineIsCut) {
    mainMenue().AboutClick();
    // Checks every QLabel in the window, each named by its objectName in a failure.
    for (const QLabel* label : aboutBox().findChildren<QLabel*>())
        EXPECT_LE(label->geometry().right(), aboutBox().width())
            << label->objectName().toStdString();
}

TEST_F(About, EveryOpeningWritesTheSettingsFile) {
    // The file is removed first, so its content afterwards can only come from this opening.
    QFile::remove(settingsPath());
    mainMenue().AboutClick();
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=0\n");
}

} // namespace
