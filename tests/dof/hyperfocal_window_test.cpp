// The depth-of-field window on real widgets: layout, opening and the way back, the stepped
// lists, the key filters, the unit captions and the compute button.

#include "WindowTest.h"

#include "app/AboutBox.h"
#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "lang/ui/RetextWindows.h"
#include "platform/ui/Application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using kestrova::test::WindowTest;

namespace {

// Runs the depth-of-field window on real Qt widgets through WindowTest. The DofWindow fixture
// extends it by opening the window from the main menu in SetUp. Tests read the ui() widgets
// directly, drive them with synthetic key and mouse events or TUpDown steps, and collect message
// boxes through m_boxes. Several tests rely on the order of their steps. A language change resets
// the tagged unit captions, so a unit click has to come after it.
const QString kFullFrame = QStringLiteral("35mm (Full Frame 29µm)");

class DofWindow : public WindowTest {
protected:
    // Opens the window through the main menu's click handler, which also hides the main window, as
    // the first test checks.
    void SetUp() override {
        WindowTest::SetUp();
        mainMenue().HyperfocalCalc_01Click();
    }

    const Ui::HyperfocalCalc_01& ui() { return hyperfocalCalc().ui(); }

    // Focus and shortcut tests need the window active; the ASSERT stops the test if it never
    // becomes active.
    void activate() {
        hyperfocalCalc().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&hyperfocalCalc()));
    }

    // A keystroke as the platform delivers it: key, the text it types and the modifiers.
    static void type(QWidget* field, Qt::Key key, const QString& text,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The text is passed explicitly, so control characters such as '\x16' for Ctrl+V reach the
        // field as typed text.
        field->setFocus();
        QTest::sendKeyEvent(QTest::Click, field, key, text, modifiers);
    }

    // Same field order as the compute click writes them, so these lists compare directly with the
    // core test's expected texts.
    QStringList outputs() {
        return {ui().DistanceToObject->text(), ui().HyperFocalDistance->text(),
                ui().NearPoint->text(),        ui().FarPoint->text(),
                ui().Schaerfe_tot->text(),     ui().Proz_NearPoint->text(),
                ui().Proz_FarPoint->text()};
    }

    // Captions in the order Label3, Label6, Label4, Label5, Label9, matching the rows of the
    // caption test.
    QStringList unitLabels() {
        return {ui().Label3->text(), ui().Label6->text(), ui().Label4->text(), ui().Label5->text(),
                ui().Label9->text()};
    }
};

TEST_F(DofWindow, OpensWithItsFirstValuesInPlaceOfTheMainWindow) {
    EXPECT_TRUE(hyperfocalCalc().isVisible());
    EXPECT_FALSE(mainMenue().isVisible());
    EXPECT_EQ(hyperfocalCalc().windowTitle(), "Hyperfocal / Depth of Field Calculator");
    EXPECT_EQ(ui().EingabeFocalLength->text(), "100");
    EXPECT_EQ(ui().ApertureValue->text(), "10");
    EXPECT_EQ(ui().Eingabe_CoC->text(), kFullFrame);
    EXPECT_EQ(ui().DistanceToObject->text(), "30.00");
    // Position 21 is the list entry '10 ', yet the field shows '10' without the blank until the
    // list is stepped.
    EXPECT_EQ(ui().UpDown1->Position(), 21);
    // Position 1 is the full-frame entry shown in Eingabe_CoC.
    EXPECT_EQ(ui().UpDown2->Position(), 1);
    EXPECT_TRUE(ui().Units_Meter->isChecked());
    EXPECT_EQ(hyperfocalCalc().DistanceFieldUnit(), kestrova::units::Unit::Metres);
    // Only the distance has a text after opening; the six result fields are empty.
    EXPECT_EQ(outputs().mid(1), QStringList(6, QString()));
    // Tag 0: not re-texted, and the unit click has not run yet.
    EXPECT_EQ(ui().Label9->text(), "total in [m]");
    EXPECT_EQ(ui().Units->title(), "Einheit");
    EXPECT_EQ(ui().EingabeFocalLength->toolTip(), "Brennweite [mm]");
    EXPECT_EQ(ui().HyperFocalDistance->toolTip(),
              "Berechnete hyperfokale Distanz in [m], gemessen ab Objektiv.");
}

TEST_F(DofWindow, ComponentsStandWhereTheDefinitionPutsThem) {
    struct Placement {
        const char* name;
        QRect geometry;
        bool readOnly;
        bool light; // the 3-D light colour of the result fields
    };
    const Placement edits[] = {
        {"EingabeFocalLength", {15, 50, 56, 21}, false, false},
        {"HyperFocalDistance", {333, 117, 68, 21}, true, true},
        {"ApertureValue", {129, 50, 56, 21}, true, false},
        {"DistanceToObject", {15, 228, 72, 21}, false, false},
        {"FarPoint", {134, 199, 68, 21}, true, true},
        {"NearPoint", {134, 268, 68, 21}, true, true},
        {"Proz_NearPoint", {227, 268, 60, 21}, true, true},
        {"Proz_FarPoint", {227, 199, 60, 21}, true, true},
        {"Schaerfe_tot", {333, 228, 68, 21}, true, true},
    };
    // The result fields are told apart by their Base colour being the palette's Midlight.
    const QColor light = hyperfocalCalc().palette().color(QPalette::Midlight);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        const auto* edit = hyperfocalCalc().findChild<QLineEdit*>(e.name);
        ASSERT_TRUE(edit);
        // All nine edits are children of Panel1.
        EXPECT_EQ(edit->parentWidget(), ui().Panel1);
        EXPECT_EQ(edit->geometry(), e.geometry);
        EXPECT_EQ(edit->isReadOnly(), e.readOnly);
        EXPECT_EQ(edit->palette().color(QPalette::Base) == light, e.light);
    }
    // Labels size themselves to their texts; their corner stays.
    const std::pair<const char*, QPoint> labels[] = {
        {"text_Brennweite", {15, 32}}, {"text_CoC", {227, 32}}, {"text_Blende", {129, 32}},
        {"Label1", {333, 84}},         {"Label2", {15, 193}},   {"Label3", {333, 99}},
        {"Label4", {133, 180}},        {"Label5", {134, 248}},  {"Proz_NearToHFD", {227, 248}},
        {"Proz_HFDToFar", {227, 180}}, {"Label6", {15, 208}},   {"Label8", {333, 193}},
        {"Label9", {333, 208}},
    };
    for (const auto& [name, corner] : labels)
        EXPECT_EQ(hyperfocalCalc().findChild<QLabel*>(name)->pos(), corner) << name;
    EXPECT_EQ(ui().UpDown1->geometry(), QRect(184, 50, 17, 21));
    EXPECT_EQ(ui().Units->geometry(), QRect(15, 84, 86, 54));

    // The sensor-format field grows where the font needs it to show its longest entry, and
    // the window with it; the up-down control stays at its right edge.
    const int grown = ui().Eingabe_CoC->width() - 158;
    EXPECT_GE(grown, 0);
    EXPECT_EQ(ui().Eingabe_CoC->geometry(), QRect(227, 50, 158 + grown, 21));
    EXPECT_EQ(ui().UpDown2->geometry(), QRect(384 + grown, 50, 17, 21));
    EXPECT_EQ(hyperfocalCalc().size(), QSize(420 + grown, 346));
    EXPECT_EQ(ui().Panel1->geometry(), QRect(0, 0, 420 + grown, 321));
    // The buttons sit below the 321-pixel panel, Berechnen at the left edge and Hauptmenue ending
    // at the right edge of the grown width.
    EXPECT_EQ(ui().Berechnen->geometry().left(), 0);
    EXPECT_EQ(ui().Hauptmenue->geometry().right(), 420 + grown - 1);
    EXPECT_EQ(ui().Berechnen->geometry().top(), 321);
    EXPECT_TRUE(ui().Berechnen->font().bold());
    EXPECT_FALSE(ui().EingabeFocalLength->font().bold());
}

TEST_F(DofWindow, TabVisitsTheInputsThenTheButtons) {
    activate();
    ui().EingabeFocalLength->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Eight tabs from the focal length field visit the other eight controls once each; of the two
    // unit buttons only Units_Meter appears in the chain.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited,
              (QStringList{"EingabeFocalLength", "ApertureValue", "Eingabe_CoC", "DistanceToObject",
                           "UpDown1", "UpDown2", "Units_Meter", "Berechnen", "Hauptmenue"}));
}

TEST_F(DofWindow, NoTextIsCutOrCoversAnotherControl) {
    const auto check = [this](const char* situation) {
        SCOPED_TRACE(situation);
        // Direct children only: each label is checked for overlap against the panel's own
        // controls.
        const QList<QWidget*> onPanel =
            ui().Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const QLabel* label : ui().Panel1->findChildren<QLabel*>()) {
            const std::string name = label->objectName().toStdString();
            // A width at least as wide as the size hint means the label text is not cut.
            EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            EXPECT_TRUE(ui().Panel1->rect().contains(label->geometry())) << name;
            for (const QWidget* other : onPanel)
                if (other != label) {
                    EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                        << name << " covers " << other->objectName().toStdString();
                }
        }
        for (const QPushButton* button : {ui().Berechnen, ui().Hauptmenue})
            EXPECT_LE(button->sizeHint().width(), button->width());
        for (const QRadioButton* radio : {ui().Units_Meter, ui().Units_Feet})
            EXPECT_LE(radio->sizeHint().width(), radio->width());
        // The group title needs its text width plus 16 pixels inside the group box.
        EXPECT_LE(ui().Units->fontMetrics().horizontalAdvance(ui().Units->title()) + 16,
                  ui().Units->width());
    };
    // German and English in metres, then English in feet. After switching back to German, feet is
    // clicked again, because the language change resets the captions to metres.
    check("German");
    mainMenue().EnglishClick();
    check("English");
    QTest::mouseClick(ui().Units_Feet, Qt::LeftButton);
    check("English, feet");
    mainMenue().DeutschClick();
    QTest::mouseClick(ui().Units_Feet, Qt::LeftButton);
    check("German, feet");

    // A line edit that cannot show its whole text scrolls: at its end the text has moved left.
    const auto wholeTextShown = [](QLineEdit* field) {
        const auto cursorLeft = [field] {
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        };
        field->home(false);
        const int start = cursorLeft();
        field->end(false);
        // The cursor's travel from home to end equals the text's advance only when nothing
        // scrolled; a scrolled field shows a shorter travel.
        return cursorLeft() - start == field->fontMetrics().horizontalAdvance(field->text());
    };
    // From position 1, 55 steps reach position 56, the last entry, so every sensor format is
    // measured; the 56th step stays on that entry.
    for (int step = 0; step < 56; ++step) {
        ui().UpDown2->step(TUpDown::Button::Next);
        EXPECT_TRUE(wholeTextShown(ui().Eingabe_CoC)) << ui().Eingabe_CoC->text().toStdString();
    }
}

TEST_F(DofWindow, ListsFollowTheArrowsAndStopAtTheEnds) {
    // Counts every Click the f-number up-down raises from here on.
    QSignalSpy apertureClicks(ui().UpDown1, &TUpDown::Click);
    // After opening the f-number reads "10"; stepping onto the same position gives the list's
    // "10 " with its blank.
    ui().UpDown1->step(TUpDown::Button::Previous);
    EXPECT_EQ(ui().ApertureValue->text(), "9  ");
    ui().UpDown1->step(TUpDown::Button::Next);
    EXPECT_EQ(ui().ApertureValue->text(), "10 ");
    // From 21, twenty steps back reach position 1; the other five find the start of the list and
    // raise no Click.
    for (int i = 0; i < 25; ++i)
        ui().UpDown1->step(TUpDown::Button::Previous);
    EXPECT_EQ(ui().ApertureValue->text(), "1.0");
    EXPECT_EQ(apertureClicks.count(), 2 + 20); // no click beyond the first stop
    // The arrow keys step it while it has the focus.
    activate();
    ui().UpDown1->setFocus();
    // Forty-five Up keys from position 1 reach 40 after 39 presses; the remaining six raise no
    // Click.
    for (int i = 0; i < 45; ++i)
        QTest::keyClick(ui().UpDown1, Qt::Key_Up);
    EXPECT_EQ(ui().UpDown1->Position(), 40);
    EXPECT_EQ(ui().ApertureValue->text(), "90 ");
    EXPECT_EQ(apertureClicks.count(), 22 + 39);

    // Position 0 of the sensor formats has no entry: the field keeps its text.
    ui().Eingabe_CoC->setText("kept");
    ui().UpDown2->step(TUpDown::Button::Previous);
    EXPECT_EQ(ui().UpDown2->Position(), 0);
    EXPECT_EQ(ui().Eingabe_CoC->text(), "kept");
    ui().UpDown2->step(TUpDown::Button::Next);
    EXPECT_EQ(ui().Eingabe_CoC->text(), kFullFrame);
    const std::pair<int, QString> stops[] = {{5, "4"},
                                             {40, "39"},
                                             {41, "D-Mittelformat (48x36cm 40µm)"},
                                             {42, "41"},
                                             {48, "Mittelformat (4.5x6cm 47µm)"},
                                             {54, "Mittelformat (6x6cm 53µm)"},
                                             {56, "55"}};
    for (const auto& [position, text] : stops) {
        while (ui().UpDown2->Position() < position)
            ui().UpDown2->step(TUpDown::Button::Next);
        EXPECT_EQ(ui().Eingabe_CoC->text(), text) << position;
    }
    // Created at position 56, so it counts only the step past the end, which must raise none.
    QSignalSpy formatClicks(ui().UpDown2, &TUpDown::Click);
    ui().UpDown2->step(TUpDown::Button::Next);
    EXPECT_EQ(formatClicks.count(), 0);
    EXPECT_EQ(ui().Eingabe_CoC->text(), "55");

    // Setting a position from the program raises no click.
    ui().UpDown1->setPosition(5);
    // The field keeps the text of position 40, so setPosition does not write the list text.
    EXPECT_EQ(ui().ApertureValue->text(), "90 ");
}

TEST_F(DofWindow, KeyFiltersAdmitNumbersOnly) {
    // The clipboard holds 'abc', so a Ctrl+V that got through would change the field.
    QGuiApplication::clipboard()->setText("abc");
    struct KeyCase {
        const char* name;
        QLineEdit* field;
        QString before;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        QString after;
        QString message; // empty: no box
    };
    QLineEdit* focal = ui().EingabeFocalLength;
    QLineEdit* distance = ui().DistanceToObject;
    // Each row gives the field, its text before, the keystroke and the text after. The last two
    // rows sit at the field's length limit: six characters for the focal length, ten for the
    // distance.
    const KeyCase cases[] = {
        {"digit", focal, "10", Qt::Key_7, "7", {}, "107", ""},
        {"letter", focal, "10", Qt::Key_A, "a", {}, "10", "Invalid key: a"},
        {"point", focal, "10", Qt::Key_Period, ".", {}, "10.", ""},
        {"comma", distance, "30", Qt::Key_Comma, ",", {}, "30,", ""},
        {"second separator",
         distance,
         "30.0",
         Qt::Key_Comma,
         ",",
         {},
         "30.0",
         "Invalide Key: twice ,"},
        {"Enter", distance, "30.00", Qt::Key_Return, "\r", {}, "30.00", "Invalid key: \r"},
        {"Escape", distance, "30.00", Qt::Key_Escape, "\x1b", {}, "30.00", "Invalid key: \x1b"},
        {"Ctrl+V pastes nothing", distance, "30", Qt::Key_V, "\x16", Qt::ControlModifier, "30",
         "Invalid key: \x16"},
        {"Backspace", focal, "100", Qt::Key_Backspace, "\b", {}, "10", ""},
        {"Delete types nothing and passes",
         distance,
         "30.00",
         Qt::Key_Delete,
         "\x7f",
         {},
         "30.00",
         ""},
        {"Home passes", focal, "100", Qt::Key_Home, "", {}, "100", ""},
        {"focal length stops at six characters", focal, "123.45", Qt::Key_6, "6", {}, "123.45", ""},
        {"distance stops at ten characters",
         distance,
         "1234567.89",
         Qt::Key_1,
         "1",
         {},
         "1234567.89",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.field->setText(c.before); // the cursor stands at the end
        // Drops boxes from earlier rows, so each row sees only its own.
        m_boxes.take();
        type(c.field, c.key, c.text, c.modifiers);
        EXPECT_EQ(c.field->text(), c.after);
        const QList<kestrova::test::ShownBox> boxes = m_boxes.take();
        // An empty message means the key must pass or be dropped without any box.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].title, "Kestrova");
        }
    }
}

// The key filter never sees a paste (context menu, Shift+Insert); the field's length limit
// does, and keeps what fits of the pasted text, as a native edit field does.
TEST_F(DofWindow, APasteLongerThanTheRoomLeftIsCutToFit) {
    enum class Route { ContextMenu, ShiftInsert };
    struct PasteCase {
        const char* name;
        QLineEdit* field;
        QString before;
        int selectionStart; // the cursor when nothing is selected
        int selectionLength;
        QString pasted;
        Route route;
        QString after;
        int cursor;
    };
    QLineEdit* focal = ui().EingabeFocalLength;
    QLineEdit* distance = ui().DistanceToObject;
    const auto menu = Route::ContextMenu;
    // For example '12' with '34567890' pasted at the end has room for four more characters, giving
    // '123456' with the cursor at 6.
    const PasteCase cases[] = {
        {"focal length cut to six characters", focal, "12", 2, 0, "34567890", menu, "123456", 6},
        {"a short paste stays whole", focal, "1", 1, 0, "2.5", menu, "12.5", 4},
        {"a full field takes nothing", focal, "123456", 6, 0, "7", menu, "123456", 6},
        {"a paste in place of a selection keeps the text around it", focal, "123456", 2, 2,
         "abcdefgh", menu, "12ab56", 4},
        {"distance cut to ten characters in place of the whole text", distance, "30.00", 0, 5,
         "123456789012345", menu, "1234567890", 10},
        {"the text after the cursor stays", distance, "1234567", 3, 0, "abcdef", menu, "123abc4567",
         6},
        {"Shift+Insert pastes alike", distance, "30.00", 0, 5, "98.4251968503937",
         Route::ShiftInsert, "98.4251968", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.field->setText(c.before);
        c.field->setSelection(c.selectionStart, c.selectionLength);
        QGuiApplication::clipboard()->setText(c.pasted);
        if (c.route == Route::ContextMenu)
            c.field->paste();
        else
            type(c.field, Qt::Key_Insert, "", Qt::ShiftModifier);
        // The cursor ends right after the inserted part, as in the selection row where 'ab'
        // replaces '34' and the cursor stands at 4.
        EXPECT_EQ(c.field->text(), c.after);
        EXPECT_EQ(c.field->cursorPosition(), c.cursor);
        EXPECT_TRUE(m_boxes.take().isEmpty());
    }
}

TEST_F(DofWindow, MenuShortcutsWinInATypedField) {
    activate();
    ui().EingabeFocalLength->setText("50");
    // Steps the format, so the reset also shows in Eingabe_CoC.
    ui().UpDown2->step(TUpDown::Button::Next);
    // Ctrl+H in the focal length field reopens the window, which puts back the opening inputs.
    type(ui().EingabeFocalLength, Qt::Key_H, "\x08", Qt::ControlModifier);
    EXPECT_EQ(ui().EingabeFocalLength->text(), "100"); // opened again: inputs reset
    EXPECT_EQ(ui().Eingabe_CoC->text(), kFullFrame);

    // Ctrl+A in the distance field opens the about box instead of selecting the text.
    type(ui().DistanceToObject, Qt::Key_A, "\x01", Qt::ControlModifier);
    EXPECT_TRUE(aboutBox().isVisible());

    activate();
    // Selects the text that a cut would remove; Ctrl+X ends the program instead, and the text
    // stays.
    ui().DistanceToObject->selectAll();
    type(ui().DistanceToObject, Qt::Key_X, "\x18", Qt::ControlModifier);
    EXPECT_TRUE(programEnded());
    EXPECT_EQ(ui().DistanceToObject->text(), "30.00"); // not cut
}

TEST_F(DofWindow, UnitCaptionsFollowLanguageAndUnit) {
    const struct {
        int offset;
        QRadioButton* unit;
        QStringList captions; // Label3, Label6, Label4, Label5, Label9
    } cases[] = {
        {0,
         ui().Units_Meter,
         {"Distanz [m]", "Schärfeebene [m]", "Fernpunkt [m]", "Nahpunkt [m]", "Total [m]"}},
        {0,
         ui().Units_Feet,
         {"Distanz [ft]", "Schärfeebene [ft]", "Fernpunkt [ft]", "Nahpunkt [ft]", "Total [ft]"}},
        {1000,
         ui().Units_Meter,
         {"Distance [m]", "Focus Plain [m]", "Far Point [m]", "Near Point [m]", "Total [m]"}},
        {1000,
         ui().Units_Feet,
         {"Distance [ft]", "Focus Plain [ft]", "Far Point [ft]", "Near Point [ft]", "Total [ft]"}},
        // Any offset other than 0 reads as English.
        {500,
         ui().Units_Feet,
         {"Distance [ft]", "Focus Plain [ft]", "Far Point [ft]", "Near Point [ft]", "Total [ft]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.front().toStdString());
        // The retext comes before the unit click because retexting resets the tagged captions to
        // metres; the click then writes the chosen unit.
        program().retextWindows({c.offset});
        QTest::mouseClick(c.unit, Qt::LeftButton);
        EXPECT_EQ(unitLabels(), c.captions);
    }
}

TEST_F(DofWindow, ReopeningResetsInputsButKeepsResultsUnitAndTheLabel9Caption) {
    // A feet result is computed first, so the test can see that reopening keeps it.
    QTest::mouseClick(ui().Units_Feet, Qt::LeftButton);
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    const QStringList feetResults = outputs();
    EXPECT_EQ(feetResults[0], "98.425");
    ui().EingabeFocalLength->setText("35");
    // Changes two inputs, so the test can see what going back and reopening each do to them.
    ui().UpDown1->step(TUpDown::Button::Next);

    QTest::mouseClick(ui().Hauptmenue, Qt::LeftButton);
    EXPECT_FALSE(hyperfocalCalc().isVisible());
    EXPECT_TRUE(mainMenue().isVisible());
    EXPECT_EQ(ui().EingabeFocalLength->text(), "35"); // nothing reset on the way back

    mainMenue().HyperfocalCalc_01Click();
    EXPECT_EQ(ui().EingabeFocalLength->text(), "100");
    EXPECT_EQ(ui().ApertureValue->text(), "10");
    EXPECT_EQ(ui().DistanceToObject->text(), "30.00");
    EXPECT_EQ(hyperfocalCalc().DistanceFieldUnit(), kestrova::units::Unit::Metres);
    // The result fields keep the feet click's texts while the distance returns to its metre
    // opening value.
    EXPECT_EQ(outputs().mid(1), feetResults.mid(1));
    EXPECT_TRUE(ui().Units_Feet->isChecked());
    // The language resets the four tagged unit labels to metres; Label9 has no Tag.
    EXPECT_EQ(unitLabels(), (QStringList{"Distanz [m]", "Schärfeebene [m]", "Fernpunkt [m]",
                                         "Nahpunkt [m]", "Total [ft]"}));
    // Only a fresh unit click brings the four tagged labels back to feet.
    QTest::mouseClick(ui().Units_Meter, Qt::LeftButton);
    QTest::mouseClick(ui().Units_Feet, Qt::LeftButton);
    EXPECT_EQ(unitLabels(), (QStringList{"Distanz [ft]", "Schärfeebene [ft]", "Fernpunkt [ft]",
                                         "Nahpunkt [ft]", "Total [ft]"}));
}

TEST_F(DofWindow, ComputeButtonWritesTheResultFields) {
    const struct {
        const char* name;
        char separator;
        QString distance;
        QStringList expected;
    } cases[] = {
        {"worked example",
         '.',
         "30.00",
         {"30.00", "34.582", "16.089", "231.43", "215.34", "6.45", "93.5"}},
        {"worked example, comma locale",
         ',',
         "30,00",
         {"30.00", "34,582", "16,089", "231,43", "215,34", "6,45", "93,5"}},
        {"far limit at infinity shows whole",
         '.',
         "34.58",
         {"34.58", "34.582", "17.315", " infinity", " infinity", "0.0", "100.0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The separator is set before Init_first_values, so the window reads and writes with it
        // from the opening values on.
        hyperfocalCalc().setDecimalSeparator(c.separator);
        hyperfocalCalc().Init_first_values();
        ui().DistanceToObject->setText(c.distance);
        QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
        // In the comma row the input '30,00' comes back as '30.00', because the metre distance is
        // written with '.' whatever the separator.
        EXPECT_EQ(outputs(), c.expected);
    }
}

TEST_F(DofWindow, AnErrorShowsTheErrorBoxAndKeepsTheFieldsNotYetWritten) {
    // A first successful click gives every result field a text, so the failing clicks have
    // something to keep.
    QTest::mouseClick(ui().Berechnen, Qt::LeftButton);
    const QStringList before = outputs();

    ui().EingabeFocalLength->setText("");
    // expectOne runs the click and returns the box it showed, or nothing, which the ASSERT
    // catches.
    const auto conversion = m_boxes.expectOne([this] { ui().Berechnen->click(); });
    ASSERT_TRUE(conversion);
    // The box adds a full stop to the text that the core test expects for the same error.
    EXPECT_EQ(conversion->text, "'' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(conversion->icon, QMessageBox::Critical);
    EXPECT_EQ(conversion->title, "Kestrova");
    EXPECT_EQ(outputs(), before);

    // 0 / 0 at the near limit: the distance and the hyperfocal distance are already written.
    ui().EingabeFocalLength->setText("0");
    ui().DistanceToObject->setText("0");
    const auto invalid = m_boxes.expectOne([this] { ui().Berechnen->click(); });
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->text, "Ungültige Gleitkommaoperation.");
    // The first two fields take the new texts, and the other five keep those of the first click.
    EXPECT_EQ(outputs(), (QStringList{" 0.00", "0"} + before.mid(2)));
}

TEST_F(DofWindow, ClosingTheWindowEndsTheProgram) {
    // Closing this window ends the program, while the Hauptmenue button returns to the main menu.
    hyperfocalCalc().close();
    EXPECT_TRUE(programEnded());
    EXPECT_FALSE(mainMenue().isVisible());
}

} // namespace
