/*
 * Drives the bracketing calculator window the way a user does and checks what it shows against the
 * core's tables and computeSeries. Up-downs are stepped one click at a time, the raster radio
 * buttons and the run button are clicked, and the grid, status text and recorded beeps are read
 * back. The BracketingWindow fixture is the only way the tests reach the window: w() and ui() for
 * the window and its widgets, open() for the main menu's entry, stepTo, chooseRaster and compute
 * to change and run it, and row() to read the grid. Expected texts come from the core's scale
 * functions (shutterSpeedEntry, apertureStep, evStepText, pictureCountText), so these tests check
 * the window's wiring, while the series arithmetic is checked in bracketing_series_test.
 */
#include "WindowTest.h"

#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "bracketing/ui/BracketingCal.h"
#include "lang/ui/RetextWindows.h"
#include "platform/ui/Application.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using kestrova::bracketing::EvRaster;
using kestrova::test::WindowTest;
using Button = TUpDown::Button;

namespace {

// The status after a valid run: "  Status:" and 50 blanks, 59 characters in all (checked at the
// end of WarningsAndValidRunsInTurn). It differs from the " Status: " a window shows before any
// run.
const QString kBlankStatus = QStringLiteral("  Status:") + QString(50, ' ');
// Compared character for character, trailing blanks included (94 characters), so any change to the
// program's warning text must be made here too.
const QString kGermanWarning = QStringLiteral("  Status: kürzere Verschlusszeit oder kleinere "
                                              "EV-Schrittweite oder weniger Bilder wählen!    ");
// The English warning as the program writes it, 80 characters, with no trailing blanks.
const QString kEnglishWarning = QStringLiteral(
    "  Status: Select shorter shutter speed or smaler EV-steps or less no. of images!");

// The edit text of a shutter speed: two blanks, the value and an inch sign, so shown("1/125") is `
// 1/125"`.
QString shown(const char* value) {
    return QStringLiteral("  ") + QString::fromLatin1(value) + '"';
}

// Exactly nine characters of the entry, the fixed width of a grid cell; the entry's view must hold
// at least nine, since the length is given rather than read from it.
QString entryText(EvRaster raster, int index) {
    return QString::fromLatin1(kestrova::bracketing::shutterSpeedEntry(raster, index).view().data(),
                               9);
}

// Re-exports WindowTest's protected accessors and adds the helpers, so that lambdas in the tests'
// action tables, which take a BracketingWindow&, can call them.
class BracketingWindow : public WindowTest {
protected:
public:
    // Public, so that the tables of actions in the tests can use them.
    TBracketingCal& w() { return bracketingCal(); }
    // Fetched again on each call through bracketingCal(), so the helpers always act on the
    // fixture's current window.
    const Ui::BracketingCal& ui() { return bracketingCal().ui(); }

    // The opening action of the main window's menu.
    void open() { mainMenue().BracketingCalcClick(); }

    // The 1/3 EV item is EV_RasterItem0 and the 1/2 EV item EV_RasterItem1; EV_RasterItemIndex
    // reports 0 and 1 for them.
    void chooseRaster(EvRaster raster) {
        QRadioButton* item =
            raster == EvRaster::OneThird ? ui().EV_RasterItem0 : ui().EV_RasterItem1;
        // The click lands six pixels in from the left edge, halfway down the button. A click on
        // the item already checked changes nothing (see the end of the raster-switching test).
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
        // A fatal assertion here ends only this helper, not the calling test, which goes on with
        // the raster unchanged.
        ASSERT_TRUE(item->isChecked());
    }

    // Steps an up-down as a user's click on one arrow does.
    static void stepTo(TUpDown* upDown, int position) {
        // Each step goes through step(), as one arrow click would, so every intermediate position
        // fires the window's handler. The target must lie within the up-down's range: a step past
        // an end leaves Position unchanged, so an unreachable target would keep the loop running
        // forever.
        while (upDown->Position() < position)
            upDown->step(Button::Next);
        while (upDown->Position() > position)
            upDown->step(Button::Previous);
    }

    // A real mouse click on the run button, so the run goes through the same signal a user
    // triggers.
    void compute() { QTest::mouseClick(ui().Button1, Qt::LeftButton); }

    // Reads every column's cellText, kSeriesColumns strings. Empty cells read as empty strings, so
    // an untouched or warned row equals QStringList(kSeriesColumns).
    QStringList row() {
        QStringList cells;
        for (int column = 0; column < kestrova::bracketing::kSeriesColumns; ++column)
            cells << w().cellText(column);
        return cells;
    }

    using WindowTest::m_beeps;
    using WindowTest::mainMenue;
    using WindowTest::program;
};

// Worked example: 1/3 EV, 1/125 s, 5 pictures, 1 EV.
QStringList firstExampleRow() {
    // In the 1/3 EV raster, 1 EV is three entries. Five pictures (p = 2) centred on column 7 fill
    // columns 5 to 9, with the selected 1/125 s (entry 36) at the right end. Going left the
    // entries are 33, 30, 27 and 24, that is 1/60 down to 1/8.
    QStringList cells(kestrova::bracketing::kSeriesColumns);
    const int entries[] = {24, 27, 30, 33, 36};
    for (int k = 0; k < 5; ++k)
        cells[5 + k] = entryText(EvRaster::OneThird, entries[k]);
    return cells;
}

// The beep the program was given sounds the warning, in place of the sound device.
TEST_F(BracketingWindow, TheProgramsBeepReplacesTheSound) {
    // Called directly, without a run. Each call records one beep as the pair {1000, 100}.
    w().Message_zwei();
    w().Message_zwei();
    EXPECT_EQ(m_beeps, (std::vector<std::pair<unsigned, unsigned>>{{1000, 100}, {1000, 100}}));
}

// Each widget is found by object name and checked for its parent's name, its geometry and its
// "Tag" property. A missing property reads as 0 through toInt, which is the 0 expected for
// untagged widgets.
TEST_F(BracketingWindow, LayoutAsDefined) {
    struct Component {
        const char* name;
        const char* parent;
        QRect geometry;
        int tag;
    };
    // Labels are left out of the sizes: they size themselves to their text.
    const Component components[] = {
        {"PanelBracketingCalculator", "BracketingCal", {-2, 0, 771, 209}, 0},
        {"ShutterSpeedValue", "PanelBracketingCalculator", {15, 36, 55, 21}, 245},
        {"UpDownArrowsShutterSpeedValue", "PanelBracketingCalculator", {65, 36, 17, 21}, 246},
        {"ApertureValue", "PanelBracketingCalculator", {15, 101, 33, 21}, 251},
        {"UpDownArrowsAperture", "PanelBracketingCalculator", {45, 101, 17, 21}, 252},
        {"BracketingEVstepsValue", "PanelBracketingCalculator", {349, 36, 53, 21}, 247},
        {"UpDownArrowsBracketingEVsteps", "PanelBracketingCalculator", {402, 36, 17, 21}, 248},
        {"EV_Raster", "PanelBracketingCalculator", {349, 73, 70, 53}, 0},
        {"NoOfBracketingValue", "PanelBracketingCalculator", {662, 36, 33, 21}, 249},
        {"UpDownArrowsNoOfBracketing", "PanelBracketingCalculator", {695, 36, 17, 21}, 250},
        {"BracketingValues", "PanelBracketingCalculator", {15, 160, 739, 24}, 253},
        {"Button1", "BracketingCal", {0, 209, 385, 30}, 145},
        {"BackToMainMenu", "BracketingCal", {384, 209, 385, 30}, 146},
        {"StatusBar1", "BracketingCal", {0, 238, 769, 28}, 0},
    };
    // Each widget is found under the window by object name, so renaming one in the form breaks the
    // lookup before any geometry is compared.
    for (const Component& c : components) {
        SCOPED_TRACE(c.name);
        auto* widget = w().findChild<QWidget*>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parent()->objectName(), c.parent);
        EXPECT_EQ(widget->geometry(), c.geometry);
        EXPECT_EQ(widget->property("Tag").toInt(), c.tag);
    }
    struct Label {
        const char* name;
        QPoint position;
        int tag;
    };
    // Only positions are checked for labels, since their sizes follow their text.
    const Label labels[] = {
        {"Text_Verschlusszeit", {15, 17}, 138},   {"Text_Blendenwert", {15, 82}, 141},
        {"Text_EV_Schrittweite", {349, 17}, 140}, {"Text_Anz_pic_pro_pos", {662, 17}, 139},
        {"Text_dunkel", {25, 144}, 142},          {"Text_Verschlusszeit_1_s", {333, 144}, 143},
        {"Text_hell", {710, 144}, 144},
    };
    for (const Label& l : labels) {
        auto* label = w().findChild<QLabel*>(l.name);
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->pos(), l.position) << l.name;
        EXPECT_EQ(label->property("Tag").toInt(), l.tag) << l.name;
    }
    // The height follows from the status bar: 238 + 28 = 266.
    EXPECT_EQ(w().size(), QSize(769, 266));
    EXPECT_EQ(w().windowTitle(), "Roundshot VR Drive:  Bracketing Calculator");
    EXPECT_EQ(ui().EV_Raster->title(), "EV Raster");
    EXPECT_EQ(ui().EV_RasterItem0->text(), "1/3 EV");
    EXPECT_EQ(ui().EV_RasterItem1->text(), "1/2 EV");
}

// Before open() the edits hold the form's definition texts, not the first values that opening
// writes.
TEST_F(BracketingWindow, BeforeTheFirstOpeningTheDefinitionValuesStand) {
    EXPECT_EQ(w().EV_RasterItemIndex(), 0);
    EXPECT_EQ(ui().ApertureValue->text(), "0");
    EXPECT_EQ(ui().NoOfBracketingValue->text(), "1");
    EXPECT_EQ(ui().BracketingEVstepsValue->text(), "1");
    EXPECT_EQ(ui().ShutterSpeedValue->text(), "");
    EXPECT_EQ(w().SelectedShutterIndex(), 0);
    EXPECT_EQ(w().statusText(), " Status: ");

    // "1" is no count text: a run in that state warns rather than reading anything.
    compute();
    // The count edit holds "1", which is not pictureCountText of any position, so the run warns:
    // the grid stays empty, the German warning shows, and one beep sounds.
    EXPECT_EQ(row(), QStringList(kestrova::bracketing::kSeriesColumns));
    EXPECT_EQ(w().statusText(), kGermanWarning);
    EXPECT_EQ(m_beeps.size(), 1u);
}

TEST_F(BracketingWindow, OpeningSetsTheFirstValuesAndLeavesTheResult) {
    // Opening hides the main menu and writes each input's first value together with its up-down
    // position.
    open();
    ASSERT_TRUE(w().isVisible());
    EXPECT_FALSE(mainMenue().isVisible());
    EXPECT_EQ(ui().ApertureValue->text(), "  8");
    // Aperture position 19 shows "  8", three characters. A step to the same position shows the
    // scale's five characters (see the end of SteppingEveryUpDownToBothEnds).
    EXPECT_EQ(ui().UpDownArrowsAperture->Position(), 19);
    EXPECT_EQ(ui().ShutterSpeedValue->text(), shown("1/125"));
    // Shutter positions count from 1 and indices from 0: position 37 is index 36, 1/125 s in the
    // 1/3 EV scale.
    EXPECT_EQ(ui().UpDownArrowsShutterSpeedValue->Position(), 37);
    EXPECT_EQ(w().SelectedShutterIndex(), 36);
    EXPECT_EQ(ui().NoOfBracketingValue->text(), "  3");
    EXPECT_EQ(ui().UpDownArrowsNoOfBracketing->Position(), 1);
    EXPECT_EQ(ui().BracketingEVstepsValue->text(), "  1/3");
    EXPECT_EQ(ui().UpDownArrowsBracketingEVsteps->Position(), 1);
    // The labels over the grid's ends: dark on the left, bright on the right.
    EXPECT_EQ(ui().Text_dunkel->text(), "dunkel");
    EXPECT_EQ(ui().Text_hell->text(), "hell");
}

// Switching the raster rewrites the EV step, aperture and shutter inputs to that raster's first
// values, keeps the picture count, and leaves the grid and status from the last run alone.
TEST_F(BracketingWindow, SwitchingTheRasterSetsItsFirstValuesAndKeepsCountAndResult) {
    open();
    stepTo(ui().UpDownArrowsNoOfBracketing, 2);
    stepTo(ui().UpDownArrowsBracketingEVsteps, 3);
    compute();
    const QStringList result = row();
    ASSERT_EQ(result, firstExampleRow());
    // The inputs are moved off their first values after the run, so that each switch below has
    // something to reset.
    stepTo(ui().UpDownArrowsShutterSpeedValue, 3);
    stepTo(ui().UpDownArrowsAperture, 2);
    stepTo(ui().UpDownArrowsNoOfBracketing, 3);

    struct Expected {
        EvRaster raster;
        const char* evStep;
        int aperturePosition, shutterPosition, selected;
    };
    const Expected switches[] = {
        {EvRaster::OneHalf, "  1/2", 13, 25, 24},
        {EvRaster::OneThird, "  1/3", 19, 37, 36},
        {EvRaster::OneHalf, "  1/2", 13, 25, 24},
    };
    for (const Expected& e : switches) {
        SCOPED_TRACE(e.evStep);
        chooseRaster(e.raster);
        EXPECT_EQ(w().EV_RasterItemIndex(), e.raster == EvRaster::OneThird ? 0 : 1);
        EXPECT_EQ(ui().BracketingEVstepsValue->text(), e.evStep);
        EXPECT_EQ(ui().UpDownArrowsBracketingEVsteps->Position(), 1);
        EXPECT_EQ(ui().ApertureValue->text(), "  8");
        EXPECT_EQ(ui().UpDownArrowsAperture->Position(), e.aperturePosition);
        EXPECT_EQ(ui().ShutterSpeedValue->text(), shown("1/125"));
        EXPECT_EQ(ui().UpDownArrowsShutterSpeedValue->Position(), e.shutterPosition);
        EXPECT_EQ(w().SelectedShutterIndex(), e.selected);
        EXPECT_EQ(ui().NoOfBracketingValue->text(), "  7");
        EXPECT_EQ(ui().UpDownArrowsNoOfBracketing->Position(), 3);
        EXPECT_EQ(row(), result);
        EXPECT_EQ(w().statusText(), kBlankStatus);
    }
    // Clicking the raster already chosen is no change of the choice.
    stepTo(ui().UpDownArrowsAperture, 1);
    chooseRaster(EvRaster::OneHalf);
    EXPECT_EQ(ui().UpDownArrowsAperture->Position(), 1);
}

// Every up-down from its first position to its last and one step beyond, then back to the
// first and one step beyond, in both rasters: the texts of the lists in order, no change
// past either end.
TEST_F(BracketingWindow, SteppingEveryUpDownToBothEnds) {
    // Member pointers into Ui::BracketingCal let one loop walk all four up-downs. last gives an
    // up-down's last position and text the edit text expected at position p.
    struct UpDownCase {
        const char* name;
        TUpDown* Ui::BracketingCal::*upDown;
        QLineEdit* Ui::BracketingCal::*edit;
        // Last position the up-down can stand at, and the text at position p.
        std::function<int(EvRaster)> last;
        std::function<QString(EvRaster, int)> text;
    };
    const UpDownCase cases[] = {
        {"shutter speed", &Ui::BracketingCal::UpDownArrowsShutterSpeedValue,
         &Ui::BracketingCal::ShutterSpeedValue, kestrova::bracketing::shutterScaleSize,
         [](EvRaster r, int p) {
             // The shutter edit shows the entry without its padding, behind two blanks, which
             // equals shown(value) for that speed.
             return entryText(r, p - 1).trimmed().prepend(QStringLiteral("  "));
         }},
        {"aperture", &Ui::BracketingCal::UpDownArrowsAperture, &Ui::BracketingCal::ApertureValue,
         kestrova::bracketing::apertureScaleSize,
         [](EvRaster r, int p) {
             // Aperture position p shows scale step p − 1, all five characters of it.
             return QString::fromLatin1(kestrova::bracketing::apertureStep(r, p - 1).view().data(),
                                        5);
         }},
        {"EV step", &Ui::BracketingCal::UpDownArrowsBracketingEVsteps,
         &Ui::BracketingCal::BracketingEVstepsValue, [](EvRaster) { return 6; },
         [](EvRaster r, int p) {
             // The EV step text is indexed by the position itself, 1 to 6, not by position − 1.
             return QString::fromLatin1(
                 kestrova::bracketing::evStepText(r, p).data(),
                 static_cast<qsizetype>(kestrova::bracketing::evStepText(r, p).size()));
         }},
        {"number of pictures", &Ui::BracketingCal::UpDownArrowsNoOfBracketing,
         &Ui::BracketingCal::NoOfBracketingValue, [](EvRaster) { return 7; },
         [](EvRaster, int p) { return QStringLiteral("  %1").arg(2 * p + 1); }},
    };
    open();
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        chooseRaster(raster);
        for (const UpDownCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (raster == EvRaster::OneThird ? " 1/3" : " 1/2"));
            TUpDown* upDown = ui().*c.upDown;
            QLineEdit* edit = ui().*c.edit;
            const bool isShutter = upDown == ui().UpDownArrowsShutterSpeedValue;
            // A step below position 1 leaves the up-down there.
            stepTo(upDown, 1);
            upDown->step(Button::Previous);
            EXPECT_EQ(upDown->Position(), 1);

            // One step up and back rewrites the edit from the list, because the text opening
            // leaves at position 1 may differ from the list's text.
            upDown->step(Button::Next);
            upDown->step(Button::Previous);
            ASSERT_EQ(edit->text(), c.text(raster, 1));
            for (int p = 2; p <= c.last(raster); ++p) {
                upDown->step(Button::Next);
                ASSERT_EQ(upDown->Position(), p);
                ASSERT_EQ(edit->text(), c.text(raster, p)) << "position " << p;
                // The selected index follows the shutter position, one lower.
                if (isShutter) {
                    ASSERT_EQ(w().SelectedShutterIndex(), p - 1);
                }
            }
            // At the end of the list: held there, the text stays.
            upDown->step(Button::Next);
            EXPECT_EQ(upDown->Position(), c.last(raster));
            EXPECT_EQ(edit->text(), c.text(raster, c.last(raster)));
            if (isShutter) {
                EXPECT_EQ(w().SelectedShutterIndex(), c.last(raster) - 1);
            }
        }
    }
    // The aperture text of a step to f/8 is the scale's five characters, unlike the first
    // value's three.
    chooseRaster(EvRaster::OneThird);
    // Position 20 and back to 19, f/8 in the 1/3 EV scale, so the text comes from a step rather
    // than from opening.
    stepTo(ui().UpDownArrowsAperture, 20);
    ui().UpDownArrowsAperture->step(Button::Previous);
    EXPECT_EQ(ui().ApertureValue->text(), "  8  ");
}

// Leaving the window with 1/2 EV chosen and opening it again: the raster stays, and the
// inputs get that raster's first values, so the shown speed is the one the index names.
TEST_F(BracketingWindow, ReopeningWithHalfEvKeepsTheRasterWithItsFirstValues) {
    // Every input is moved to its last position before leaving, so reopening visibly resets them.
    open();
    chooseRaster(EvRaster::OneHalf);
    stepTo(ui().UpDownArrowsShutterSpeedValue, 37);
    stepTo(ui().UpDownArrowsAperture, 27);
    stepTo(ui().UpDownArrowsBracketingEVsteps, 6);
    stepTo(ui().UpDownArrowsNoOfBracketing, 7);
    QTest::mouseClick(ui().BackToMainMenu, Qt::LeftButton);
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(mainMenue().isVisible());

    open();
    EXPECT_EQ(w().EV_RasterItemIndex(), 1);
    EXPECT_EQ(ui().BracketingEVstepsValue->text(), "  1/2");
    EXPECT_EQ(ui().UpDownArrowsBracketingEVsteps->Position(), 1);
    EXPECT_EQ(ui().ApertureValue->text(), "  8");
    EXPECT_EQ(ui().UpDownArrowsAperture->Position(), 13);
    EXPECT_EQ(ui().ShutterSpeedValue->text(), shown("1/125"));
    EXPECT_EQ(ui().UpDownArrowsShutterSpeedValue->Position(), 25);
    EXPECT_EQ(w().SelectedShutterIndex(), 24);
    EXPECT_EQ(ui().NoOfBracketingValue->text(), "  3");
    EXPECT_EQ(ui().UpDownArrowsNoOfBracketing->Position(), 1);

    // The run reads the 1/2 EV scale from 1/125 s: 1/60, 1/90 and 1/125 in half steps.
    compute();
    QStringList expected(kestrova::bracketing::kSeriesColumns);
    expected[6] = entryText(EvRaster::OneHalf, 22);
    expected[7] = entryText(EvRaster::OneHalf, 23);
    expected[8] = entryText(EvRaster::OneHalf, 24);
    EXPECT_EQ(row(), expected);
}

// Every raster, shutter position, number of pictures and EV step, set with the up-downs and
// run with the button: the row is the core's series for the shown inputs (the series itself is
// checked in bracketing_series_test), the status text in the current language and the beeps.
TEST_F(BracketingWindow, EveryCombinationThroughTheWindow) {
    open();
    // Language 0 gives the German texts and 1000 the English, as the expected warnings show.
    for (int language : {0, 1000}) {
        program().ApplyLanguage(language);
        const QString warning = language == 0 ? kGermanWarning : kEnglishWarning;
        for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
            chooseRaster(raster);
            for (int selected = 0; selected < kestrova::bracketing::shutterScaleSize(raster);
                 ++selected) {
                // Shutter position is index + 1.
                stepTo(ui().UpDownArrowsShutterSpeedValue, selected + 1);
                ASSERT_EQ(w().SelectedShutterIndex(), selected);
                for (int p = 1; p <= 7; ++p) {
                    stepTo(ui().UpDownArrowsNoOfBracketing, p);
                    for (int s = 1; s <= 6; ++s) {
                        stepTo(ui().UpDownArrowsBracketingEVsteps, s);
                        const std::size_t beepsBefore = m_beeps.size();
                        // click() emits the button's signal without mouse events, which keeps the
                        // sweep over every combination short.
                        ui().Button1->click();

                        // The series the core computes for what the window shows.
                        const kestrova::bracketing::SeriesRow series =
                            kestrova::bracketing::computeSeries(
                                {raster, selected, p, s,
                                 kestrova::bracketing::pictureCountText(p)});
                        const bool fits = series.valid;
                        QStringList expected(kestrova::bracketing::kSeriesColumns);
                        // When the core's series warns, firstColumn is past lastColumn, so this
                        // loop writes nothing and the expected row stays empty.
                        for (int c = series.firstColumn; c <= series.lastColumn; ++c)
                            expected[c] = QString::fromLatin1(series.cells[c].view().data(), 9);
                        ASSERT_EQ(row(), expected)
                            << "index " << selected << " p " << p << " s " << s;
                        // A warning beeps exactly once per run, and a fitting run not at all.
                        ASSERT_EQ(w().statusText(), fits ? kBlankStatus : warning);
                        ASSERT_EQ(m_beeps.size(), beepsBefore + (fits ? 0 : 1));
                    }
                }
            }
        }
    }
    // Some combinations never fit (see CombinationsThatNeverFit), so at least one beep was
    // recorded and front() is defined.
    EXPECT_EQ(m_beeps.front(), (std::pair<unsigned, unsigned>{1000, 100}));
}

// Neither inputs nor hiding, reopening or a change of language touch the grid or the status:
// both keep what the last run left, a series or a warning.
TEST_F(BracketingWindow, ResultStaysUntilTheNextRun) {
    // Every way the window changes without a run: inputs, raster, hiding, reopening and language
    // switches. The grid and status must survive each of them unchanged.
    const std::pair<const char*, std::function<void(BracketingWindow&)>> actions[] = {
        {"menu chosen again while shown", [](BracketingWindow& t) { t.open(); }},
        {"raster to 1/2 EV", [](BracketingWindow& t) { t.chooseRaster(EvRaster::OneHalf); }},
        {"raster to 1/3 EV", [](BracketingWindow& t) { t.chooseRaster(EvRaster::OneThird); }},
        {"shutter speed",
         [](BracketingWindow& t) { t.ui().UpDownArrowsShutterSpeedValue->step(Button::Next); }},
        {"aperture",
         [](BracketingWindow& t) { t.ui().UpDownArrowsAperture->step(Button::Previous); }},
        {"EV step",
         [](BracketingWindow& t) { t.ui().UpDownArrowsBracketingEVsteps->step(Button::Next); }},
        {"number of pictures",
         [](BracketingWindow& t) { t.ui().UpDownArrowsNoOfBracketing->step(Button::Next); }},
        {"back to the main menu", [](BracketingWindow& t) { t.w().BackToMainMenuClick(); }},
        {"opened again", [](BracketingWindow& t) { t.open(); }},
        {"English", [](BracketingWindow& t) { t.mainMenue().EnglishClick(); }},
        {"hidden, English, opened",
         [](BracketingWindow& t) {
             t.w().BackToMainMenuClick();
             t.mainMenue().EnglishClick();
             t.open();
         }},
        {"German", [](BracketingWindow& t) { t.mainMenue().DeutschClick(); }},
    };
    struct Run {
        const char* name;
        int p, s;
        QStringList row;
        QString status;
    };
    // p = 2, s = 3 is the worked example. p = 7, s = 6 (15 pictures at 2 EV) needs 14 × 6 = 84
    // steps, past any scale, so it always warns.
    const Run runs[] = {
        {"series of 5 pictures", 2, 3, firstExampleRow(), kBlankStatus},
        {"German warning", 7, 6, QStringList(kestrova::bracketing::kSeriesColumns), kGermanWarning},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        // Reset to German for each run, since the actions switch languages along the way.
        program().ApplyLanguage(0);
        open();
        stepTo(ui().UpDownArrowsNoOfBracketing, run.p);
        stepTo(ui().UpDownArrowsBracketingEVsteps, run.s);
        compute();
        ASSERT_EQ(row(), run.row);
        ASSERT_EQ(w().statusText(), run.status);
        const std::size_t beeps = m_beeps.size();
        for (const auto& [name, action] : actions) {
            action(*this);
            EXPECT_EQ(row(), run.row) << "after " << name;
            EXPECT_EQ(w().statusText(), run.status) << "after " << name;
        }
        // None of the actions sounds a beep.
        EXPECT_EQ(m_beeps.size(), beeps) << "nothing but a run beeps";
    }
}

TEST_F(BracketingWindow, WarningsAndValidRunsInTurn) {
    open();
    struct Step {
        const char* name;
        int language, p, s;
        QString status;
        std::size_t beeps;
        bool rowFilled;
    };
    // 1/125 s in the 1/3 EV raster: 5 pictures at 1 EV fit, 15 pictures at 2 EV do not.
    const Step steps[] = {
        {"warning in German", 0, 7, 6, kGermanWarning, 1, false},
        {"second warning: a second beep, the same text", 0, 7, 6, kGermanWarning, 2, false},
        {"valid run restores the blank status", 0, 2, 3, kBlankStatus, 2, true},
        {"same run again: nothing accumulates", 0, 2, 3, kBlankStatus, 2, true},
        {"warning after a valid run empties the row", 1000, 7, 6, kEnglishWarning, 3, false},
        {"valid run in English", 1000, 2, 3, kBlankStatus, 3, true},
    };
    // The language, count and EV step are set before every run. The beep counts in steps are
    // running totals across all the runs.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        program().ApplyLanguage(step.language);
        stepTo(ui().UpDownArrowsNoOfBracketing, step.p);
        stepTo(ui().UpDownArrowsBracketingEVsteps, step.s);
        compute();
        EXPECT_EQ(w().statusText(), step.status);
        EXPECT_EQ(m_beeps.size(), step.beeps);
        EXPECT_EQ(row(), step.rowFilled ? firstExampleRow()
                                        : QStringList(kestrova::bracketing::kSeriesColumns));
    }
    // Lengths of the fixed texts, so that padding lost from them is reported by size, not only by
    // content.
    EXPECT_EQ(kBlankStatus.size(), 59);
    EXPECT_EQ(kGermanWarning.size(), 94);
    EXPECT_EQ(kEnglishWarning.size(), 80);
    for (const auto& beep : m_beeps)
        EXPECT_EQ(beep, (std::pair<unsigned, unsigned>{1000, 100}));
}

// The series follows the selected index, not whatever the shutter edit shows.
TEST_F(BracketingWindow, SeriesFollowsTheSelectedIndexNotTheShownText) {
    open();
    // The edit's text is overwritten without stepping, leaving the selected index at 36, and the
    // run follows the index.
    ui().ShutterSpeedValue->setText(shown("30"));
    stepTo(ui().UpDownArrowsNoOfBracketing, 2);
    stepTo(ui().UpDownArrowsBracketingEVsteps, 3);
    compute();
    EXPECT_EQ(row(), firstExampleRow());
}

// The status bar's panel is as wide as the bar, so the whole warning is readable.
TEST_F(BracketingWindow, WarningIsReadableInFull) {
    open();
    for (int language : {0, 1000}) {
        program().ApplyLanguage(language);
        stepTo(ui().UpDownArrowsNoOfBracketing, 7);
        stepTo(ui().UpDownArrowsBracketingEVsteps, 6);
        compute();
        QApplication::processEvents();
        // The status bar's panel, the first QLabel found inside the bar.
        auto* panel = ui().StatusBar1->findChild<QLabel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->text(), w().statusText());
        // The panel's contents are at least as wide as the warning's drawn width, and its right
        // edge stays inside the window.
        EXPECT_GE(panel->contentsRect().width(),
                  panel->fontMetrics().horizontalAdvance(panel->text()))
            << "language " << language;
        EXPECT_LE(panel->mapTo(&w(), QPoint(panel->width(), 0)).x(), w().width());
    }
}

// Every cell in the grid's own colour, the current and the clicked cell included, and the
// text two pixels in from the cell's corner.
TEST_F(BracketingWindow, GridCellsShareOneBackgroundAndTextSitsTwoPixelsIn) {
    open();
    QTableWidget* grid = ui().BracketingValues;
    // The grid is out of the tab chain, opens no editor, and none of its items is editable.
    EXPECT_FALSE(grid->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < kestrova::bracketing::kSeriesColumns; ++column)
        EXPECT_FALSE(grid->item(0, column)->flags() & Qt::ItemIsEditable);

    stepTo(ui().UpDownArrowsNoOfBracketing, 7);
    stepTo(ui().UpDownArrowsBracketingEVsteps, 1);
    compute();
    // A click, a double-click, F2 and a typed letter on column 9 are each ways a default table
    // could start editing, and here none opens a QLineEdit.
    const QRect clicked = grid->visualRect(grid->model()->index(0, 9));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, clicked.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, clicked.center());
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(grid->currentColumn(), 9);
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit*>(), nullptr) << "no editor opened";

    // The cell background is Base, which equals Midlight and differs from Highlight, so current
    // and selected cells are drawn like every other cell.
    const QColor background = grid->palette().color(QPalette::Base);
    EXPECT_EQ(background, grid->palette().color(QPalette::Midlight));
    EXPECT_NE(background, grid->palette().color(QPalette::Highlight));
    const QImage shot = grid->viewport()->grab().toImage();
    for (int column = 0; column < kestrova::bracketing::kSeriesColumns; ++column) {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        // Inside the focus frame and away from the text: the cell's last column of pixels
        // before the grid line is background in every cell.
        const int x = cell.right() - 2;
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            ASSERT_EQ(shot.pixel(x, y), background.rgb()) << "column " << column << " y " << y;
    }

    // DarkBlue on its own: the text's top-left corner at (left + 2, top + 2).
    const QRect rect(10, 5, 48, 19);
    QImage drawn(80, 40, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        w().DarkBlue(painter, 14, 0, rect, QStyle::State_Selected | QStyle::State_HasFocus);
    }
    QImage expected(80, 40, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.fillRect(rect, background);
        painter.setFont(grid->font());
        painter.setPen(grid->palette().color(QPalette::WindowText));
        painter.setClipRect(rect);
        painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, w().cellText(14));
    }
    // Compared pixel for pixel, so any change to DarkBlue's font, pen, clipping or offset shows up
    // here.
    EXPECT_EQ(drawn, expected);
}

// Whatever sans serif stands in for Tahoma, the longest texts fit their fields: no inch sign
// cut off in a cell, no text running under an edit's up-down.
TEST_F(BracketingWindow, LongestTextsFitTheirFields) {
    open();
    QTableWidget* grid = ui().BracketingValues;
    const QFontMetrics gridMetrics(grid->font());
    // The widest speeds must fit a cell, with two pixels of inset and one pixel left for the grid
    // line when the grid is shown.
    for (const char* longest : {"1/8000", "1/1000", "1/6400", "1/2500"}) {
        EXPECT_LE(2 + gridMetrics.horizontalAdvance(shown(longest)),
                  grid->columnWidth(0) - (grid->showGrid() ? 1 : 0))
            << longest;
    }

    const std::tuple<QLineEdit*, TUpDown*, QStringList> fields[] = {
        {ui().ShutterSpeedValue,
         ui().UpDownArrowsShutterSpeedValue,
         {shown("1/8000"), shown("1/1000")}},
        {ui().ApertureValue, ui().UpDownArrowsAperture, {"  1.0  ", "  9.5  ", "  90   "}},
        {ui().BracketingEVstepsValue, ui().UpDownArrowsBracketingEVsteps, {"  1 1/3", "  1 2/3"}},
        {ui().NoOfBracketingValue, ui().UpDownArrowsNoOfBracketing, {"  15"}},
    };
    for (const auto& [edit, upDown, texts] : fields) {
        for (const QString& text : texts) {
            edit->setText(text);
            // The cursor goes after the last non-blank character, so trailing padding may run
            // under the up-down but visible text may not.
            qsizetype inkEnd = text.size();
            while (inkEnd > 0 && text[inkEnd - 1] == ' ')
                --inkEnd;
            // The cursor after the last visible character. A text too wide for the field
            // scrolls and puts the cursor at the field's end, under the up-down.
            edit->setCursorPosition(static_cast<int>(inkEnd));
            // The cursor rectangle is in the edit's coordinates, so the edit's x is added before
            // comparing with the up-down's x in their shared parent.
            const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_LE(edit->x() + cursor.left(), upDown->x())
                << edit->objectName().toStdString() << " '" << text.toStdString() << "'";
        }
    }
}

TEST_F(BracketingWindow, TabOrderSkipsTheGrid) {
    open();
    // Tab is only handled in an active window, so the test waits for the window to become active
    // before pressing it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    ui().ShutterSpeedValue->setFocus();
    // Eleven tabs from the shutter edit come back to it. Neither the grid nor EV_RasterItem1
    // appears in the chain.
    const QStringList expected = {"NoOfBracketingValue",
                                  "BracketingEVstepsValue",
                                  "ApertureValue",
                                  "UpDownArrowsNoOfBracketing",
                                  "UpDownArrowsBracketingEVsteps",
                                  "UpDownArrowsShutterSpeedValue",
                                  "UpDownArrowsAperture",
                                  "EV_RasterItem0",
                                  "Button1",
                                  "BackToMainMenu",
                                  "ShutterSpeedValue"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(BracketingWindow, ClosingTheWindowEndsTheProgram) {
    open();
    // Closing the bracketing window, rather than going back to the menu, ends the whole program.
    w().close();
    EXPECT_TRUE(programEnded());
}

} // namespace
