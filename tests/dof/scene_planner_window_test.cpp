// The scene planner window on real widgets: opened by its shortcut in place of the main
// window, the results of the compute button and the stack in both languages and with both
// decimal separators, its messages, Copy, the language switch, and the keyboard alone.

#include "WindowTest.h"

#include "dof/core/ScenePicture.h"
#include "dof/ui/ScenePlanner.h"
#include "platform/core/JsonReader.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTest>

using kestrova::test::WindowTest;

namespace {

// A shortcut as the user presses it: in the active window, to its focused control.
void press(QWidget* window, QKeyCombination keys) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

class PlannerWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        press(&mainMenue(), Qt::CTRL | Qt::Key_L);
    }

    TScenePlanner& planner() { return program().scenePlanner(); }
    const Ui::ScenePlanner& ui() { return planner().ui(); }

    QStringList results() {
        return {ui().ResultFNumber->text(),    ui().ResultFocus->text(),
                ui().ResultNear->text(),       ui().ResultFar->text(),
                ui().ResultTotal->text(),      ui().ResultHyperfocal->text(),
                ui().ResultDiffraction->text()};
    }

    QStringList shots() {
        QStringList rows;
        for (int row = 0; row < ui().Shots->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < ui().Shots->columnCount(); ++column)
                cells.append(ui().Shots->item(row, column)->text());
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // The unit first, as a user chooses it before typing: a unit chosen after typing
    // converts what was typed.
    void enter(const QString& focalLength, const QString& coc, const QString& near,
               const QString& far, QRadioButton* unit) {
        unit->setChecked(true);
        ui().FocalLength->setText(focalLength);
        ui().Coc->setEditText(coc);
        ui().Near->setText(near);
        ui().FarInfinity->setChecked(far.isEmpty());
        ui().Far->setText(far);
    }
};

TEST_F(PlannerWindow, CtrlLOpensItWithItsFirstValuesInPlaceOfTheMainWindow) {
    EXPECT_TRUE(planner().isVisible());
    EXPECT_FALSE(mainMenue().isVisible());
    EXPECT_EQ(ui().FocalLength->text(), "24");
    EXPECT_EQ(ui().Coc->currentText(), QStringLiteral("35mm (Full Frame 29\u00b5m)"));
    EXPECT_EQ(ui().Coc->count(), 56);
    EXPECT_EQ(ui().Near->text(), "2");
    EXPECT_EQ(ui().Far->text(), "10");
    EXPECT_FALSE(ui().FarInfinity->isChecked());
    EXPECT_TRUE(ui().UnitMetres->isChecked());
    EXPECT_EQ(ui().StackFNumber->currentText(), "f/20"); // the full frame's diffraction limit
    EXPECT_EQ(results(), QStringList(7));
    // German texts from the text table, the choices included.
    EXPECT_EQ(ui().labelNear->text(), "Scharf &ab");
    EXPECT_EQ(ui().UnitFeetInches->text(), "Fu\u00df und Z&oll (5' 7.5\")");
    EXPECT_EQ(ui().Shots->horizontalHeaderItem(1)->text(), "Fokus");
    EXPECT_EQ(mainMenue().ui().ScenePlanner->text(), "&Szenenplaner");
    EXPECT_EQ(mainMenue().ui().Program1->actions().indexOf(mainMenue().ui().ScenePlanner), 2);
}

struct ComputeCase {
    const char* name;
    bool english;
    char separator;
    QString focalLength, coc, near, far; // far empty: infinity
    int unit;                            // 0 metres, 1 feet, 2 feet and inches
    QStringList results;
    QStringList shots;
    QString message;
};

class PlannerCompute : public PlannerWindow, public ::testing::WithParamInterface<ComputeCase> {};

TEST_P(PlannerCompute, WritesTheResults) {
    const ComputeCase& c = GetParam();
    if (c.english)
        press(&planner(), Qt::CTRL | Qt::Key_E);
    planner().setDecimalSeparator(c.separator);
    QRadioButton* units[] = {ui().UnitMetres, ui().UnitFeet, ui().UnitFeetInches};
    enter(c.focalLength, c.coc, c.near, c.far, units[c.unit]);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    EXPECT_EQ(results(), c.results);
    EXPECT_EQ(shots(), c.shots);
    EXPECT_EQ(ui().ShotCount->text(),
              c.shots.isEmpty() ? QString() : QString::number(c.shots.size()));
    EXPECT_EQ(ui().Message->text(), c.message);
}

const QStringList kNoResults(7);

INSTANTIATE_TEST_SUITE_P(
    Cases, PlannerCompute,
    ::testing::Values(
        ComputeCase{
            "worked example, German, point",
            false,
            '.',
            "24",
            QStringLiteral("35mm (Full Frame 29\u00b5m)"),
            "2",
            "10",
            0,
            {"f/4.5", "3.3333 m", "1.905 m", "13.321 m", "11.416 m", "4.4378 m",
             QStringLiteral("keine bei f/4.5; gr\u00f6\u00dfte Blendenzahl ohne Beugung: f/20")},
            {},
            ""},
        ComputeCase{"worked example, English, comma",
                    true,
                    ',',
                    "24",
                    "29",
                    "2",
                    "10",
                    0,
                    {"f/4,5", "3,3333 m", "1,905 m", "13,321 m", "11,416 m", "4,4378 m",
                     "none at f/4,5; largest f-number without: f/20"},
                    {},
                    ""},
        ComputeCase{"to infinity: f/16 focused at 2 n, 6 m",
                    true,
                    '.',
                    "50",
                    QStringLiteral("35mm (Full Frame 29\u00b5m)"),
                    "3",
                    "",
                    0,
                    {"f/16", "6 m", "2.8513 m", "infinity", "infinity", "5.4379 m",
                     "none at f/16; largest f-number without: f/20"},
                    {},
                    ""},
        ComputeCase{"feet and inches typed, a sensor format with 19 um",
                    true,
                    '.',
                    "35",
                    QStringLiteral("APS-C Nikon (1.5 19\u00b5m)"),
                    "5' 0\"",
                    "20'",
                    2,
                    {"f/18", "8' 0.0\"", "4' 9.5\"", "24' 3.8\"", "19' 6.3\"", "11' 10.4\"",
                     "visible at f/18; largest f-number without: f/13"},
                    {},
                    ""},
        ComputeCase{
            "no f-number suffices: the stack at the diffraction limit",
            false,
            ',',
            "100",
            "29",
            "0,5",
            "1",
            0,
            {QStringLiteral("keine bis f/90 (n\u00f6tig: f/202,8) \u2013 Fokusstapel"), "0,66667 m",
             "0,58077 m", "0,78238 m", "0,20161 m", "3,9314 m",
             QStringLiteral("sichtbar bei f/90; gr\u00f6\u00dfte Blendenzahl ohne Beugung: f/18")},
            {QStringLiteral("1|0,51072 m|0,5 m|0,52191 m|\u2013"),
             "2|0,53373 m|0,52191 m|0,54609 m|23,01", "3|0,55918 m|0,54609 m|0,57291 m|25,45",
             "4|0,58749 m|0,57291 m|0,60283 m|28,31", "5|0,61917 m|0,60283 m|0,63641 m|31,68",
             "6|0,65485 m|0,63641 m|0,67438 m|35,68", "7|0,69534 m|0,67438 m|0,71764 m|40,49",
             "8|0,74167 m|0,71764 m|0,76738 m|46,34", "9|0,79523 m|0,76738 m|0,82517 m|53,55",
             "10|0,85782 m|0,82517 m|0,89315 m|62,59", "11|0,93193 m|0,89315 m|0,97424 m|74,12",
             "12|1,0211 m|0,97424 m|1,0727 m|89,15"},
            ""},
        ComputeCase{"a far limit before the near one, German",
                    false,
                    '.',
                    "50",
                    "29",
                    "3",
                    "2",
                    0,
                    kNoResults,
                    {},
                    "Die ferne Grenze muss hinter der nahen liegen."},
        ComputeCase{"a near limit within the lens, English",
                    true,
                    '.',
                    "50",
                    "29",
                    "0.04",
                    "2",
                    0,
                    kNoResults,
                    {},
                    "Measured from the lens, every distance must be longer than the focal length: "
                    "more than 0.05 m."},
        ComputeCase{"a circle of confusion that is no number",
                    true,
                    '.',
                    "50",
                    "APS",
                    "1",
                    "2",
                    0,
                    kNoResults,
                    {},
                    "The circle of confusion is neither a sensor format of the list nor a number."},
        ComputeCase{"a focal length that is no number",
                    false,
                    '.',
                    "",
                    "29",
                    "1",
                    "2",
                    0,
                    kNoResults,
                    {},
                    "Die Brennweite ist keine Zahl."}),
    [](const auto& row) {
        std::string name;
        for (const char c : std::string(row.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(PlannerWindow, PlansTheStackAtTheChosenFNumber) {
    planner().setDecimalSeparator('.');
    enter("100", "29", "1", "1.2", ui().UnitMetres);
    ui().StackFNumber->setCurrentIndex(ui().StackFNumber->findText("f/8"));
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    EXPECT_EQ(shots(), (QStringList{QStringLiteral("1|1.0214 m|1 m|1.0437 m|\u2013"),
                                    "2|1.0671 m|1.0437 m|1.0916 m|45.73",
                                    "3|1.1174 m|1.0916 m|1.1444 m|50.26",
                                    "4|1.1729 m|1.1444 m|1.2028 m|55.49"}));
    EXPECT_EQ(ui().ShotCount->text(), "4");

    ui().StackFNumber->setCurrentIndex(0); // f/1.0 from 15 cm to infinity
    enter("100", "29", "0.15", "", ui().UnitMetres);
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    EXPECT_EQ(ui().Shots->rowCount(), 0);
    EXPECT_EQ(ui().Message->text(),
              QStringLiteral("Der Stapel br\u00e4uchte mehr als 999 Aufnahmen: eine "
                             "gr\u00f6\u00dfere Blendenzahl oder engere Grenzen w\u00e4hlen."));
}

TEST_F(PlannerWindow, TheLanguageSwitchRewritesTextsAndResults) {
    planner().setDecimalSeparator('.');
    enter("100", "29", "1", "1.2", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    EXPECT_EQ(ui().ResultDiffraction->text(),
              QStringLiteral("sichtbar bei f/32; gr\u00f6\u00dfte Blendenzahl ohne Beugung: f/18"));
    press(&planner(), Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(ui().labelNear->text(), "Sharp f&rom");
    EXPECT_EQ(ui().UnitMetres->text(), "m&etres");
    EXPECT_EQ(ui().FarInfinity->text(), "&infinity");
    EXPECT_EQ(ui().Shots->horizontalHeaderItem(2)->text(), "Near limit");
    EXPECT_EQ(ui().ResultDiffraction->text(), "visible at f/32; largest f-number without: f/18");
    EXPECT_EQ(ui().FromLens->text(), "from the &lens");
    EXPECT_EQ(ui().labelMagnification->text(), "Magnification");
    EXPECT_EQ(ui().Shots->horizontalHeaderItem(4)->text(), "Step [mm]");
    EXPECT_EQ(ui().ShotCount->text(), "2"); // the stack the user asked for stays, at f/20
    EXPECT_EQ(ui().StackFNumber->currentText(), "f/20");
    // Screen readers hear the new captions.
    EXPECT_EQ(ui().FocalLength->accessibleName(), "Focal length [mm]");
    EXPECT_EQ(ui().ResultFocus->accessibleName(), "Focus at");
    press(&planner(), Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(ui().FocalLength->accessibleName(), "Brennweite [mm]");
    EXPECT_EQ(ui().Coc->accessibleName(), QStringLiteral("Zerstreuungskreis (CoC) [\u00b5m]"));
}

TEST_F(PlannerWindow, CopyPutsEverythingShownOnTheClipboard) {
    press(&planner(), Qt::CTRL | Qt::Key_E);
    planner().setDecimalSeparator('.');
    enter("100", "29", "1", "1.2", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    ui().StackFNumber->setCurrentIndex(ui().StackFNumber->findText("f/8"));
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    QTest::mouseClick(ui().Kopieren, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Focal length [mm]: 100\n"
                             "Circle of confusion (CoC) [\u00b5m]: 29\n"
                             "Sharp from: 1 m\n"
                             "Sharp up to: 1.2 m\n"
                             "Distances measured: from the lens\n"
                             "\n"
                             "F-number: f/32\n"
                             "Focus at: 1.0909 m\n"
                             "Near limit: 0.99904 m\n"
                             "Far limit: 1.2014 m\n"
                             "Total depth: 0.20234 m\n"
                             "Hyperfocal distance: 10.876 m\n"
                             "Diffraction: visible at f/32; largest f-number without: f/18\n"
                             "Magnification: 1:9.9\n"
                             "Effective f-number: f/35.2\n"
                             "Depth of field by the thin lens. The depth-of-field calculator's "
                             "traditional formula gives more: about (1 + m) times the depth at "
                             "close range (m: magnification), and a farther far limit near the "
                             "hyperfocal distance.\n"
                             "\n"
                             "F-number of the stack: f/8\n"
                             "Shots: 4\n"
                             "No.\tFocus\tNear limit\tFar limit\tStep [mm]\n"
                             "1\t1.0214 m\t1 m\t1.0437 m\t\u2013\n"
                             "2\t1.0671 m\t1.0437 m\t1.0916 m\t45.73\n"
                             "3\t1.1174 m\t1.0916 m\t1.1444 m\t50.26\n"
                             "4\t1.1729 m\t1.1444 m\t1.2028 m\t55.49\n"));
}

// Save: the filter chosen in the file dialog decides CSV or JSON and adds its extension to a
// name without one; the JSON is kestrova-calc's document with the stack beside the solution,
// the CSV the inputs with their units, the results and the shots as shown.
TEST_F(PlannerWindow, SavesResultsAndStackAsTheChosenFilterSays) {
    press(&planner(), Qt::CTRL | Qt::Key_E);
    planner().setDecimalSeparator('.');
    // Nothing computed: nothing to save, no dialog.
    int asked = 0;
    planner().m_chooseFile = [&](QWidget*, const QString&, const QString&) {
        ++asked;
        return kestrova::platform::FileChoice{};
    };
    planner().m_confirmReplace = [](QWidget*, const QString&) { return true; };
    QTest::mouseClick(ui().SaveButton, Qt::LeftButton);
    EXPECT_EQ(asked, 0);

    enter("100", "29", "1", "1.2", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    ui().StackFNumber->setCurrentIndex(ui().StackFNumber->findText("f/8"));
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    ASSERT_EQ(ui().ShotCount->text(), "4");
    EXPECT_EQ(ui().SaveButton->text(), QStringLiteral("Save\u2026"));

    const QString csvFilter = u"CSV file (*.csv)"_qs;
    const QString jsonFilter = u"JSON file (*.json)"_qs;
    struct Case {
        QString typed;
        QString filter;
        QString saved;
        bool json;
    };
    for (const Case& c : {Case{u"szene"_qs, csvFilter, u"szene.csv"_qs, false},
                          Case{u"szene"_qs, jsonFilter, u"szene.json"_qs, true},
                          Case{u"b.csv"_qs, csvFilter, u"b.csv"_qs, false},
                          Case{u"b.json"_qs, jsonFilter, u"b.json"_qs, true}}) {
        planner().m_chooseFile = [&](QWidget*, const QString&, const QString& filters) {
            ++asked;
            EXPECT_EQ(filters, csvFilter + u";;"_qs + jsonFilter);
            return kestrova::platform::FileChoice{c.typed, c.filter};
        };
        QTest::mouseClick(ui().SaveButton, Qt::LeftButton);
        QFile file(c.saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.saved.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(ui().Message->text(), u"Plan saved: "_qs + c.saved);
        if (c.json) {
            EXPECT_EQ(bytes.toStdString(), kestrova::dof::planJson(planner().result()));
            const auto plan = kestrova::platform::readJson(bytes.toStdString());
            ASSERT_TRUE(plan);
            ASSERT_NE(plan->member("input"), nullptr);
            EXPECT_EQ(plan->member("input")->member("near")->text, "1");
            EXPECT_EQ(plan->member("input")->member("f_number")->text, "8");
            EXPECT_EQ(plan->member("f_number")->text, "32");
            ASSERT_NE(plan->member("stack"), nullptr);
            EXPECT_EQ(plan->member("stack")->member("shots")->items.size(), 4u);
        } else {
            const QString text = QString::fromUtf8(bytes);
            EXPECT_TRUE(text.startsWith(u"Focal length [mm],100\r\n"_qs
                                        u"Circle of confusion (CoC) [\u00b5m],29\r\n"
                                        u"Sharp from,1 m\r\n"
                                        u"Sharp up to,1.2 m\r\n"_qs))
                << text.toStdString();
            EXPECT_TRUE(text.contains(u"\r\nF-number,f/32\r\n"_qs)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"\r\nShots,4\r\nNo.,Focus,Near limit,Far limit,"
                                      u"Step [mm]\r\n1,"_qs))
                << text.toStdString();
        }
    }
    EXPECT_EQ(asked, 4);
}

// Close range in the window: the published 1:1 example from the lens with its magnification,
// effective f-number and the formula line; from the sensor plane a distance below four focal
// lengths is refused naming the shortest one.
TEST_F(PlannerWindow, ShowsCloseRangeAndRefusesDistancesTooClose) {
    press(&planner(), Qt::CTRL | Qt::Key_E);
    planner().setDecimalSeparator('.');
    enter("100", "30", "0.1991", "0.2009", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    EXPECT_EQ(results(),
              (QStringList{"f/16", "0.2 m", "0.19904 m", "0.20096 m", "0.0019199 m", "20.933 m",
                           "visible at f/16; largest f-number without: f/11"}));
    EXPECT_EQ(ui().ResultMagnification->text(), "1:1.0");
    EXPECT_EQ(ui().ResultEffectiveFNumber->text(), "f/32");
    EXPECT_TRUE(ui().FormulaLine->text().startsWith("Depth of field by the thin lens."));
    EXPECT_EQ(ui().ResultMagnification->accessibleName(), "Magnification");

    ui().FromSensor->setChecked(true);
    enter("100", "29", "0.35", "1", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    EXPECT_EQ(ui().ResultFNumber->text(), "");
    EXPECT_EQ(ui().ResultMagnification->text(), "");
    EXPECT_EQ(ui().Message->text(), "Measured from the sensor plane, no distance is shorter than "
                                    "four times the focal length: at least 0.4 m.");
    press(&planner(), Qt::CTRL | Qt::Key_D);
    planner().setDecimalSeparator(',');
    enter("100", "29", "0,5", "0,6", ui().UnitMetres);
    ui().StackFNumber->setCurrentIndex(ui().StackFNumber->findText("f/8"));
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    EXPECT_EQ(ui().ShotCount->text(), "19"); // 9 from the lens
    EXPECT_EQ(ui().FromSensor->text(),
              QStringLiteral("ab &Sensorebene (Entfernungsskala, \u29b5-Marke)"));
}

// Keyboard only: Enter in a field computes, Tab walks from the inputs to the buttons, and the
// main-menu button answers the space bar.
TEST_F(PlannerWindow, WorksWithTheKeyboardAlone) {
    planner().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&planner()));
    EXPECT_EQ(QApplication::focusWidget(), ui().FocalLength);
    QTest::keyClick(ui().FocalLength, Qt::Key_Return);
    EXPECT_EQ(ui().ResultFNumber->text(), "f/4.5");
    QTest::keyClick(ui().PlanStack, Qt::Key_Space);
    ASSERT_EQ(ui().ShotCount->text(), "1"); // at f/20 one shot from 2 m holds all

    // With shots in the list, Tab still leaves it for the buttons.
    QStringList walk;
    for (int i = 0; i < 30 && QApplication::focusWidget() != ui().Hauptmenue; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walk.append(QApplication::focusWidget()->objectName());
    }
    for (const char* control :
         {"Coc", "Near", "Far", "FarInfinity", "Berechnen", "ResultFNumber", "StackFNumber",
          "PlanStack", "Shots", "Kopieren", "SaveButton", "Hauptmenue"})
        EXPECT_TRUE(walk.contains(QString::fromLatin1(control))) << control;
    QTest::keyClick(ui().Hauptmenue, Qt::Key_Space);
    EXPECT_FALSE(planner().isVisible());
    EXPECT_TRUE(mainMenue().isVisible());
}

TEST_F(PlannerWindow, IsAWindowForAScreenReader) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&planner());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    // Its title follows the language, as its other texts do.
    EXPECT_EQ(accessible->text(QAccessible::Name), "Szenenplaner");
    press(&planner(), Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Scene Planner");
    // Its combo boxes are tied to their captions, which a screen reader announces with them.
    EXPECT_EQ(ui().labelStackFNumber->buddy(), ui().StackFNumber);
    EXPECT_EQ(ui().labelCoc->buddy(), ui().Coc);
}

// A unit switch converts what was typed (1.5 m is 4' 11.1", not 1.5 feet) and shows the same
// answer in the new unit; back in metres the typed texts and the answer are the first again.
TEST_F(PlannerWindow, AUnitSwitchConvertsTheTypedDistancesAndTheAnswer) {
    press(&planner(), Qt::CTRL | Qt::Key_E);
    planner().setDecimalSeparator('.');
    enter("24", "29", "1.5", "", ui().UnitMetres);
    ui().Far->setText("10"); // kept beside the infinity box, converted too
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    const QStringList metres = results();
    ASSERT_EQ(metres[0], "f/7.1");
    ASSERT_EQ(metres[1], "3 m"); // twice the near limit, the harmonic mean with infinity

    struct Step {
        QRadioButton* unit;
        const char* near;
        const char* far;
        const char* focus;
    };
    const Step steps[] = {
        {ui().UnitFeetInches, "4' 11.1\"", "32' 9.7\"", "9' 10.1\""},
        {ui().UnitFeet, "4.9213", "32.808", "9.8425 ft"},
        {ui().UnitMetres, "1.5", "10", "3 m"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.near);
        step.unit->click();
        EXPECT_TRUE(step.unit->isChecked());
        EXPECT_EQ(ui().Near->text(), QString::fromUtf8(step.near));
        EXPECT_EQ(ui().Far->text(), QString::fromUtf8(step.far));
        EXPECT_EQ(ui().ResultFNumber->text(), "f/7.1");
        EXPECT_EQ(ui().ResultFocus->text(), QString::fromUtf8(step.focus));
    }
    EXPECT_EQ(results(), metres);

    // A distance typed after the switch is read in the new unit; a text that is no distance
    // stays as typed and is named by the compute click.
    ui().UnitFeet->click();
    ui().Near->setText("5");
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    EXPECT_EQ(ui().ResultNear->text().right(3), " ft");
    ui().Near->setText("near");
    ui().UnitMetres->click();
    EXPECT_EQ(ui().Near->text(), "near");
    EXPECT_EQ(ui().Message->text(), "The near limit is no distance.");
}

// A stack the user planned at an f-number of its own stays at it, in the new unit.
TEST_F(PlannerWindow, AUnitSwitchKeepsTheStackAtItsFNumber) {
    planner().setDecimalSeparator(',');
    enter("100", "29", "0,5", "0,6", ui().UnitMetres);
    ui().StackFNumber->setCurrentIndex(ui().StackFNumber->findText("f/8"));
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    ASSERT_EQ(ui().ShotCount->text(), "9");
    ui().UnitFeetInches->click();
    EXPECT_EQ(ui().ShotCount->text(), "9");
    EXPECT_EQ(ui().StackFNumber->currentText(), "f/8");
    EXPECT_EQ(ui().Near->text(), "1' 7.7\"");
    EXPECT_EQ(ui().Shots->item(0, 2)->text(), "1' 7.7\"");
}

// Every caption with a mnemonic leads somewhere, and no letter leads twice, in either language.
TEST_F(PlannerWindow, ItsMnemonicsAreUniqueInBothLanguages) {
    for (const auto language : {Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_E}) {
        press(&planner(), language);
        QMap<QChar, QString> owners;
        QStringList texts;
        for (const QAbstractButton* button : planner().findChildren<QAbstractButton*>())
            texts.append(button->text());
        for (const QLabel* label : planner().findChildren<QLabel*>())
            if (label->buddy())
                texts.append(label->text());
        int marked = 0;
        for (const QString& text : texts) {
            const qsizetype at = text.indexOf(u'&');
            if (at < 0 || at + 1 >= text.size())
                continue;
            ++marked;
            const QChar letter = text.at(at + 1).toLower();
            EXPECT_FALSE(owners.contains(letter)) << letter.toLatin1() << ": " << text.toStdString()
                                                  << " and " << owners.value(letter).toStdString();
            owners.insert(letter, text);
        }
        EXPECT_EQ(marked, 15); // five fields, six choices, four buttons
    }
    // Alt and the letter reach the field: German Alt+B is the focal length.
    press(&planner(), Qt::CTRL | Qt::Key_D);
    ui().Hauptmenue->setFocus();
    QTest::keyClick(ui().Hauptmenue, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), ui().FocalLength);
}

// In the text fields the editing keys edit, although the menu gives Ctrl+X (end) and Ctrl+A
// (About) to every window; outside the fields the menu's shortcuts keep their meaning, and
// Escape goes back to the main menu.
TEST_F(PlannerWindow, EditingKeysEditTheFieldsAndEscapeGoesBackToTheMenu) {
    planner().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&planner()));
    ui().Near->setFocus();
    ui().Near->setText("2.5");
    QTest::keyClick(ui().Near, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ui().Near->selectedText(), "2.5");
    EXPECT_FALSE(program().aboutBox().isVisible());
    QTest::keyClick(ui().Near, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ui().Near->text(), "");
    EXPECT_FALSE(programEnded());
    QTest::keyClick(ui().Near, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui().Near->text(), "2.5");
    QTest::keyClick(ui().Near, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ui().Near, Qt::Key_C, Qt::ControlModifier);
    ui().Far->setFocus();
    QTest::keyClick(ui().Far, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(ui().Far, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui().Far->text(), "2.5");
    // The circle of confusion's editable list is a text field too.
    ui().Coc->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(programEnded());

    // On a button Ctrl+A is About again.
    ui().Berechnen->setFocus();
    QTest::keyClick(ui().Berechnen, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(program().aboutBox().isVisible());
    program().aboutBox().hide();

    planner().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&planner()));
    ui().Near->setFocus();
    QTest::keyClick(ui().Near, Qt::Key_Escape);
    EXPECT_FALSE(planner().isVisible());
    EXPECT_TRUE(mainMenue().isVisible());
    EXPECT_FALSE(programEnded());
}

// The picture beside the results draws the kept answer: a new click moves the zone, the
// language switch changes its words, a resize its width. Without an answer it is empty and no
// tab stop.
TEST_F(PlannerWindow, ThePictureFollowsTheClickTheLanguageAndTheSize) {
    kestrova::platform::PictureView& picture = *ui().ScenePicture;
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_EQ(picture.focusPolicy(), Qt::ClickFocus);
    // The form's Tab order keeps the picture's place: past the shot list to Copy while it is
    // empty, to the picture once it shows one.
    EXPECT_EQ(kestrova::test::nextTabStop(ui().Shots), ui().Kopieren);
    planner().setDecimalSeparator(',');
    // Where the drawing put the zone, and where the axis of the view's width puts the near
    // limit of the answer shown.
    const auto zone = [&] {
        for (const auto& shape : picture.drawing().shapes)
            if (shape.role == "zone")
                return shape.points[0].x;
        return -1.0;
    };
    const auto nearX = [&] {
        return kestrova::dof::scenePictureAxis(planner().result(), picture.width())
            .x(planner().result().solution->shot.nearLimit);
    };
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&picture);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);

    enter("24", "29", "1,5", "", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    ASSERT_TRUE(picture.hasPicture());
    EXPECT_EQ(picture.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(kestrova::test::nextTabStop(ui().Shots), &picture);
    EXPECT_EQ(kestrova::test::nextTabStop(&picture), ui().Kopieren);
    const double landscape = zone();
    EXPECT_NEAR(landscape, nearX(), 1e-9);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Sch\u00e4rfebereich"));
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("Scharf von 1,4536 m bis unendlich bei f/7,1, scharfgestellt auf "
                             "3 m; gew\u00fcnscht 1,5 m bis unendlich: abgedeckt. Hyperfokale "
                             "Distanz 2,8215 m. Zerstreuungskreis 29 \u00b5m, Beugung "
                             "9,6 \u00b5m."));

    // A new click: 2 to 10 m puts the near limit elsewhere on an axis of its own.
    enter("24", "29", "2", "10", ui().UnitMetres);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    EXPECT_NEAR(zone(), nearX(), 1e-9);
    EXPECT_GT(std::abs(zone() - landscape), 5);
    EXPECT_TRUE(accessible->text(QAccessible::Description)
                    .startsWith(u"Scharf von 1,905 m bis 13,321 m bei f/4,5"_qs))
        << accessible->text(QAccessible::Description).toStdString();

    // The language switch: the same answer in English words, without a new click.
    press(&planner(), Qt::CTRL | Qt::Key_E);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Sharp zone"_qs);
    EXPECT_TRUE(accessible->text(QAccessible::Description)
                    .startsWith(u"Sharp from 1,905 m to 13,321 m at f/4,5, focus "_qs))
        << accessible->text(QAccessible::Description).toStdString();
    EXPECT_EQ(QString::fromStdString(picture.drawing().title), u"Sharp zone"_qs);

    // A wider window gives the picture the width: the drawing and its zone follow.
    const int before = picture.width();
    planner().resize(planner().width() + 240, planner().height());
    QApplication::processEvents();
    ASSERT_GT(picture.width(), before + 100);
    EXPECT_EQ(picture.drawing().width, picture.width());
    EXPECT_NEAR(zone(), nearX(), 1e-9);

    // A refused input leaves no answer: the picture is empty again.
    ui().Near->setText(u"x"_qs);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    EXPECT_FALSE(picture.hasPicture());
    EXPECT_EQ(picture.focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString());
}

// The picture the window saves is kestrova-calc's for the same inputs, byte for byte, and
// Save reports on the message line.
TEST_F(PlannerWindow, SavesThePictureKestrovaCalcWrites) {
    kestrova::platform::PictureView& picture = *ui().ScenePicture;
    const auto calc = [](QStringList arguments) {
        QProcess process;
        process.start(QStringLiteral(KESTROVA_CALC), arguments << u"--format=svg"_qs);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    };
    const auto saved = [&](const QString& path) {
        EXPECT_TRUE(picture.savePictureTo(path, false));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };

    // The stack in English with '.'.
    press(&planner(), Qt::CTRL | Qt::Key_E);
    planner().setDecimalSeparator('.');
    enter("100", "29", "0.5", "0.6", ui().UnitMetres);
    ui().StackFNumber->setCurrentIndex(ui().StackFNumber->findText("f/8"));
    QTest::mouseClick(ui().PlanStack, Qt::LeftButton);
    ASSERT_EQ(ui().ShotCount->text(), "9");
    const QByteArray stack = saved(u"stack.svg"_qs);
    EXPECT_EQ(ui().Message->text(), u"Picture saved: stack.svg"_qs);
    EXPECT_EQ(stack,
              calc({u"stack"_qs, u"--focal-length=100"_qs, u"--coc=29"_qs, u"--f-number=8"_qs,
                    u"--near=0.5"_qs, u"--far=0.6"_qs, u"--language=en"_qs, u"--separator=."_qs}));
    EXPECT_TRUE(stack.contains("<title id=\"title\">Focus stack</title>"));

    // The zone in German with ',', in feet and inches from the sensor plane.
    press(&planner(), Qt::CTRL | Qt::Key_D);
    planner().setDecimalSeparator(',');
    ui().FromSensor->setChecked(true);
    enter("50", "29", "6'", "30'", ui().UnitFeetInches);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    ASSERT_TRUE(picture.hasPicture());
    EXPECT_EQ(saved(u"zone.svg"_qs),
              calc({u"solve"_qs, u"--focal-length=50"_qs, u"--coc=29"_qs, u"--near=6'"_qs,
                    u"--far=30'"_qs, u"--unit=ft-in"_qs, u"--from=sensor"_qs, u"--language=de"_qs,
                    u"--separator=,"_qs}));
}

TEST_F(PlannerWindow, ClosingItEndsTheProgram) {
    planner().close();
    EXPECT_TRUE(programEnded());
}

} // namespace
