#include "WindowTest.h"

#include "Isolation.h"

#include "app/KestrovaMainMenue.h"
#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/PanoramaLayoutReport.h"
#include "bracketing/core/PanoramaReport.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "cli/Subcommands.h"
#include "platform/core/JsonReader.h"
#include "platform/ui/WindowTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using kestrova::bracketing::EvRaster;
using kestrova::test::WindowTest;
namespace fs = std::filesystem;
namespace bracketing = kestrova::bracketing;

namespace {

constexpr uid_t kNobody = 65534;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// kestrova-calc in this process, in the window's environment: its standard output, and a
// failure where it ends with a message.
std::string calc(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> words(arguments.begin(), arguments.end());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(kestrova::cli::runCommandLine(words, in, out, err), 0) << err.str();
    return out.str();
}

// What a screen reader announces for a control.
QString spokenName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The image lines of a Hugin project: each image's name, size and yaw ("=0" where it takes its
// stack's).
struct PtoImage {
    std::string name;
    std::string size;
    std::string yaw;
};
std::vector<PtoImage> ptoImages(const std::string& pto) {
    std::vector<PtoImage> images;
    std::istringstream lines(pto);
    const std::regex fields("^i (w[0-9]+ h[0-9]+) .* y(=?[-0-9.e]+) .* n\"([^\"]*)\"$");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, fields))
            images.push_back({match[3], match[1], match[2]});
    }
    return images;
}

QStringList filesIn(const fs::path& dir) {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(dir))
        names << QString::fromStdString(entry.path().filename().string());
    names.sort();
    return names;
}

class PanoramaPlannerWindow : public WindowTest {
protected:
    TPanoramaPlanner& w() { return panoramaPlanner(); }
    const Ui::PanoramaPlanner& ui() { return panoramaPlanner().ui(); }

    void open() { mainMenue().PanoramaPlannerClick(); }

    // Chooses an entry of a list as a user does, by its text.
    static void choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }

    // The worked example: 1/15 s, EV step 2, 7 pictures, 24 positions.
    void chooseWorkedExample() {
        choose(ui().ShutterSpeed, u"1/15\""_qs);
        choose(ui().EvStep, u"2"_qs);
        choose(ui().Pictures, u"7"_qs);
        ui().Positions->setValue(24);
    }

    // The 24 mm landscape row at 25 % overlap (7 positions) with 3 pictures 2 EV apart at
    // 1/125 s and f/8: 21 frames. Turning the camera puts the layout in use.
    void chooseLandscapeRow() {
        choose(ui().Pictures, u"3"_qs);
        choose(ui().EvStep, u"2"_qs);
        ui().Orientation->setCurrentIndex(0);
        ui().FocalLength->setValue(24);
        ASSERT_TRUE(w().layoutInUse());
        ASSERT_EQ(ui().Positions->value(), 7);
    }

    // `count` tiny photographs IMG_1.jpg ... in `folder`, numbered as a camera numbers them.
    static QStringList makePhotographs(const QString& folder, int count) {
        EXPECT_TRUE(QDir().mkpath(folder));
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QStringList paths;
        for (int i = 1; i <= count; ++i) {
            paths << QDir(folder).absoluteFilePath(u"IMG_%1.jpg"_qs.arg(i));
            EXPECT_TRUE(image.save(paths.back(), "JPEG")) << paths.back().toStdString();
        }
        return paths;
    }

    // The answers of "Project for the stitcher"'s dialogs, and what the window asked.
    struct ProjectDialogs {
        QStringList images;
        QString folder;
        bool replace = false;
        QString imagesTitle;
        QString filters;
        QStringList folderStarts;
        QStringList questions;
    };
    void answerProjectDialogs(ProjectDialogs& dialogs) {
        w().m_chooseImages = [&dialogs](QWidget*, const QString& title, const QString& filters) {
            dialogs.imagesTitle = title;
            dialogs.filters = filters;
            return dialogs.images;
        };
        w().m_chooseFolder = [&dialogs](QWidget*, const QString&, const QString& start) {
            dialogs.folderStarts << start;
            return dialogs.folder;
        };
        w().m_confirmReplace = [&dialogs](QWidget*, const QString& question) {
            dialogs.questions << question;
            return dialogs.replace;
        };
    }

    QStringList row(int r) {
        QStringList cells;
        for (int column = 0; column < bracketing::kSeriesColumns; ++column)
            cells << w().cellText(r, column);
        return cells;
    }
};

TEST_F(PanoramaPlannerWindow, CtrlMOpensItFromEveryWindowLikeTheCalculators) {
    mainMenue().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainMenue()));
    QTest::keyClick(&mainMenue(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(w().isVisible());
    EXPECT_FALSE(mainMenue().isVisible());
    // The item stands below the calculators, in the language of the menu.
    const QList<QAction*> items = mainMenue().ui().Program1->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[3], mainMenue().ui().PanoramaPlanner);
    EXPECT_EQ(items[3]->text(), u"&Panorama-Planer"_qs);
    EXPECT_EQ(items[3]->shortcut(), QKeySequence(u"Ctrl+M"_qs));

    // From the bracketing window, also while the main window is hidden.
    mainMenue().BracketingCalcClick();
    ASSERT_TRUE(bracketingCal().isVisible());
    w().hide();
    bracketingCal().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bracketingCal()));
    QTest::keyClick(bracketingCal().focusWidget() ? bracketingCal().focusWidget()
                                                  : static_cast<QWidget*>(&bracketingCal()),
                    Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(w().isVisible());
}

TEST_F(PanoramaPlannerWindow, WorkedExampleInBothLanguages) {
    open();
    chooseWorkedExample();
    const QString bulb = u"Bulb"_qs;
    EXPECT_EQ(row(0), (QStringList{"", "", "", "", u"240\""_qs, u"60\""_qs, u"15\""_qs, u"4\""_qs,
                                   u"1\""_qs, u"1/4\""_qs, u"1/15\""_qs, "", "", "", ""}));
    EXPECT_EQ(row(1),
              (QStringList{"", "", "", "", bulb, bulb, "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(ui().Series->item(0, 4)->font().bold());
    EXPECT_FALSE(ui().Series->item(0, 6)->font().bold());
    EXPECT_EQ(ui().PerPosition->text(), u"0:05:28"_qs);
    EXPECT_EQ(ui().Total->text(), u"2:11:44"_qs);
    EXPECT_EQ(ui().Frames->text(), u"168"_qs);
    EXPECT_EQ(ui().Advice->text(), u"Die Serie um 3 EV verkürzen:\n"
                                   u"Blende um 3 Blendenstufen öffnen, f/8 → f/2.8\n"
                                   u"oder ISO erhöhen, 100 → 800"_qs);
    EXPECT_EQ(ui().ShutterSpeed->accessibleName(), u"Verschlusszeit (hellster Bereich)"_qs);
    EXPECT_EQ(ui().Positions->accessibleName(), u"Kamerapositionen"_qs);
    EXPECT_EQ(ui().CopyButton->text(), u"&Kopieren"_qs);
    EXPECT_EQ(w().windowTitle(), u"Panorama-Planer"_qs);

    program().ApplyLanguage(kestrova::lang::kEnglish);
    EXPECT_EQ(ui().Advice->text(), u"Shorten the series by 3 EV:\n"
                                   u"open the aperture by 3 stops, f/8 → f/2.8\n"
                                   u"or raise the ISO, 100 → 800"_qs);
    EXPECT_EQ(ui().ShutterSpeed->accessibleName(), u"Shutter speed (brightest part)"_qs);
    EXPECT_EQ(ui().Interval->accessibleName(), u"Interval between two pictures [s]"_qs);
    EXPECT_EQ(ui().SaveButton->text(), u"&Save…"_qs);
    EXPECT_EQ(ui().EV_Raster->title(), u"EV raster"_qs);
    EXPECT_EQ(ui().Series->accessibleName(), u"Exposures per position (B: bulb)"_qs);
    // The title follows the language, as the planner's other texts do.
    EXPECT_EQ(w().windowTitle(), u"Panorama Planner"_qs);
}

// The planner and the bracketing window are given the same inputs; where the bracketing window
// shows a series, the planner starts from it and shows the same pictures.
TEST_F(PanoramaPlannerWindow, StartsFromTheBracketingWindowsSeries) {
    struct Case {
        const char* name;
        EvRaster raster;
        int shutterPosition, evStepPosition, picturePosition;
        bool holdsSeries;
    } const cases[] = {
        {"1/3 EV, 1/125 s, five pictures an EV apart", EvRaster::OneThird, 37, 3, 2, true},
        {"1/2 EV, 1/500 s, seven pictures 1.5 EV apart", EvRaster::OneHalf, 29, 3, 3, true},
        {"a warning is no series: the first values", EvRaster::OneThird, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainMenue().BracketingCalcClick();
        const auto& b = bracketingCal().ui();
        (c.raster == EvRaster::OneThird ? b.EV_RasterItem0 : b.EV_RasterItem1)->click();
        for (auto [upDown, position] :
             {std::pair{b.UpDownArrowsShutterSpeedValue, c.shutterPosition},
              std::pair{b.UpDownArrowsBracketingEVsteps, c.evStepPosition},
              std::pair{b.UpDownArrowsNoOfBracketing, c.picturePosition}}) {
            while (upDown->Position() < position)
                upDown->step(TUpDown::Button::Next);
            while (upDown->Position() > position)
                upDown->step(TUpDown::Button::Previous);
        }
        b.Button1->click();
        m_beeps.clear();
        open();
        if (!c.holdsSeries) {
            EXPECT_TRUE(ui().Raster13->isChecked());
            EXPECT_EQ(ui().ShutterSpeed->currentText(), u"1/125\""_qs);
            EXPECT_EQ(ui().Pictures->currentText(), u"3"_qs);
            continue;
        }
        EXPECT_EQ(ui().Raster12->isChecked(), c.raster == EvRaster::OneHalf);
        for (int column = 0; column < bracketing::kSeriesColumns; ++column)
            EXPECT_EQ(w().cellText(0, column), bracketingCal().cellText(column).trimmed())
                << column;
        EXPECT_EQ(row(1), QStringList(bracketing::kSeriesColumns, QString()));
        EXPECT_EQ(ui().Advice->text(), u"Die ganze Serie liegt auf der Verschlusszeitenskala."_qs);
        w().BackButtonClick();
    }
}

TEST_F(PanoramaPlannerWindow, APictureLongerThanADayIsNoPlan) {
    open();
    choose(ui().ShutterSpeed, u"30\""_qs);
    choose(ui().EvStep, u"2"_qs);
    choose(ui().Pictures, u"15"_qs);
    EXPECT_EQ(row(0), QStringList(bracketing::kSeriesColumns, QString()));
    EXPECT_EQ(ui().Total->text(), QString());
    EXPECT_EQ(ui().StatusText->text(),
              u"Das längste Bild bräuchte 8053063680 s, mehr als einen Tag: kürzere "
              u"Verschlusszeit, kleinere EV-Schrittweite oder weniger Bilder wählen."_qs);
    // Copy and Save have nothing to keep.
    QApplication::clipboard()->setText(u"vorher"_qs);
    w().CopyButtonClick();
    EXPECT_EQ(QApplication::clipboard()->text(), u"vorher"_qs);
    choose(ui().Pictures, u"3"_qs);
    EXPECT_EQ(ui().StatusText->text(), QString());
    EXPECT_EQ(ui().Frames->text(), u"72"_qs);
}

TEST_F(PanoramaPlannerWindow, SwitchingTheRasterStartsItsScalesAtTheFirstValues) {
    open();
    chooseWorkedExample();
    ui().Raster12->click();
    EXPECT_EQ(ui().ShutterSpeed->count(), 37);
    EXPECT_EQ(ui().ShutterSpeed->currentText(), u"1/125\""_qs);
    EXPECT_EQ(ui().EvStep->currentText(), u"1/2"_qs);
    EXPECT_EQ(ui().Aperture->currentText(), u"f/8"_qs);
    EXPECT_EQ(ui().Pictures->currentText(), u"7"_qs) << "kept, as in the bracketing window";
    EXPECT_EQ(w().inputs().raster, EvRaster::OneHalf);
    EXPECT_EQ(w().cellText(0, 10), u"1/125\""_qs);
    EXPECT_EQ(w().cellText(0, 4), u"1/15\""_qs);
}

TEST_F(PanoramaPlannerWindow, TheKeyboardReachesEveryInputAndButtonInReadingOrder) {
    open();
    // The layout part after the session's results, row by row as it reads; the custom frame
    // and the rotator's counts only while their choice is made.
    ui().Sensor->setCurrentIndex(ui().Sensor->count() - 1);
    ui().Rounding->setCurrentIndex(2);
    // The custom frame (36x24) puts the layout in use, which "Project for the stitcher" needs.
    ASSERT_TRUE(ui().StitcherProject->isEnabled());
    const QList<QWidget*> expected = {ui().Raster13,      ui().Raster12,     ui().Pictures,
                                      ui().Positions,     ui().ShutterSpeed, ui().EvStep,
                                      ui().Interval,      ui().Aperture,     ui().Iso,
                                      ui().Move,          ui().PerPosition,  ui().Total,
                                      ui().Frames,        ui().Advice,       ui().FocalLength,
                                      ui().Sensor,        ui().Orientation,  ui().CustomSensor,
                                      ui().Projection,    ui().Overlap,      ui().Yaw,
                                      ui().PitchFrom,     ui().PitchTo,      ui().Zenith,
                                      ui().Nadir,         ui().Rounding,     ui().UseLayout,
                                      ui().RotatorCounts, ui().LayoutFov,    ui().LayoutPositions,
                                      ui().CopyButton,    ui().SaveButton,   ui().StitcherProject,
                                      ui().BackButton};
    QList<QWidget*> chain;
    QWidget* widget = ui().Raster13;
    do {
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&w()) &&
            widget->isEnabled() && expected.contains(widget))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != ui().Raster13 && chain.size() < 80);
    EXPECT_EQ(chain, expected);

    // Opening puts the keyboard on the first input. The series row is no tab stop, as the
    // bracketing grid is not: a current cell in it would be announced as focused while the
    // keyboard is elsewhere; its pictures are read through the table and in the copied plan.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    EXPECT_EQ(w().focusWidget(), ui().Raster13);
    EXPECT_EQ(ui().Series->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(ui().Rows->focusPolicy(), Qt::NoFocus);
}

TEST_F(PanoramaPlannerWindow, CopyPutsThePlanOnTheClipboardInTheWindowsLanguage) {
    open();
    chooseWorkedExample();
    program().ApplyLanguage(kestrova::lang::kEnglish);
    ui().CopyButton->click();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(u"Panorama plan\nEV raster: 1/3 EV\n"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Whole panorama: 2:11:44"_qs)) << text.toStdString();
    EXPECT_EQ(ui().StatusText->text(), u"Plan copied to the clipboard."_qs);
}

// The filter chosen in the file dialog decides the format; a name without an extension gets
// the filter's, a name with one keeps it.
TEST_F(PanoramaPlannerWindow, SavesAsTheChosenFilterSaysWithAndWithoutAnExtension) {
    open();
    chooseWorkedExample();
    const kestrova::lang::Language german{};
    const std::string csv = bracketing::planCsv(w().inputs(), w().plan(), german,
                                                kestrova::platform::userDecimalSeparator());
    const std::string json = bracketing::planJson(w().inputs(), w().plan(), german);
    const QString csvFilter = u"CSV-Datei (*.csv)"_qs;
    const QString jsonFilter = u"JSON-Datei (*.json)"_qs;
    struct Case {
        QString typed;
        QString filter;
        QString saved;
        const std::string* content;
    };
    const Case cases[] = {
        {u"nachtpano"_qs, csvFilter, u"nachtpano.csv"_qs, &csv},
        {u"nachtpano"_qs, jsonFilter, u"nachtpano.json"_qs, &json},
        {u"plan.csv"_qs, csvFilter, u"plan.csv"_qs, &csv},
        {u"plan.json"_qs, jsonFilter, u"plan.json"_qs, &json},
        {u"notiz.txt"_qs, jsonFilter, u"notiz.txt"_qs, &json},
        // A dialog that names no filter: the first, CSV.
        {u"ohne"_qs, QString(), u"ohne.csv"_qs, &csv},
    };
    QString dialogTitle;
    for (const Case& c : cases) {
        w().m_chooseFile = [&](QWidget*, const QString& title, const QString& filters) {
            dialogTitle = title;
            EXPECT_EQ(filters, csvFilter + u";;"_qs + jsonFilter);
            return kestrova::platform::FileChoice{c.typed, c.filter};
        };
        ui().SaveButton->click();
        EXPECT_EQ(readBytes(c.saved.toStdString()), *c.content) << c.typed.toStdString();
        EXPECT_EQ(ui().StatusText->text(), u"Plan gespeichert: "_qs + c.saved);
    }
    EXPECT_EQ(dialogTitle, u"Plan speichern"_qs);
    EXPECT_EQ(filesIn("."),
              (QStringList{u"INI_Sprache.ini"_qs, u"nachtpano.csv"_qs, u"nachtpano.json"_qs,
                           u"notiz.txt"_qs, u"ohne.csv"_qs, u"plan.csv"_qs, u"plan.json"_qs}));
}

// The layout part: 50 mm upright on full frame over -30° to 30° is two rows of 18 frames,
// 36 camera positions (the figures of kestrova-calc layout), and the session follows at once.
TEST_F(PanoramaPlannerWindow, TheLayoutsPositionsCarryIntoTheSession) {
    open();
    chooseWorkedExample();
    const QString sep = QLocale().decimalPoint();
    const auto deg = [&](const char* text) { return QString::fromUtf8(text).replace(u'.', sep); };
    EXPECT_FALSE(ui().UseLayout->isChecked())
        << "the typed positions count until the layout changes";
    EXPECT_EQ(ui().LayoutStatus->text(),
              u"Nicht in Verwendung: die Kamerapositionen sind von Hand gesetzt (24)."_qs);
    EXPECT_EQ(ui().Positions->value(), 24);

    ui().FocalLength->setValue(50);
    ui().PitchFrom->setValue(-30);
    ui().PitchTo->setValue(30);
    ASSERT_EQ(ui().Rows->rowCount(), 2);
    const auto rowsCells = [&] {
        QList<QStringList> rows;
        for (int r = 0; r < ui().Rows->rowCount(); ++r) {
            QStringList cells{ui().Rows->verticalHeaderItem(r)->text()};
            for (int c = 0; c < ui().Rows->columnCount(); ++c)
                cells << ui().Rows->item(r, c)->text();
            rows << cells;
        }
        return rows;
    };
    EXPECT_EQ(rowsCells(),
              (QList<QStringList>{
                  {u"Reihe 1"_qs, deg("-10.20°"), u"18"_qs, deg("20.00°"), deg("25.9 %")},
                  {u"Reihe 2"_qs, deg("10.20°"), u"18"_qs, deg("20.00°"), deg("25.9 %")}}));
    EXPECT_EQ(ui().Rows->horizontalHeaderItem(1)->text(), u"Bilder"_qs);
    EXPECT_EQ(ui().LayoutPositions->text(), u"36"_qs);
    EXPECT_EQ(ui().LayoutFov->text(), deg("26.99° × 39.60°"));
    EXPECT_TRUE(ui().UseLayout->isChecked());
    EXPECT_EQ(ui().Positions->value(), 36);
    // 36 positions of 7 pictures, and the whole session as the plan with 36 typed positions.
    EXPECT_EQ(ui().Frames->text(), u"252"_qs);
    auto typed = w().inputs();
    EXPECT_EQ(typed.positions, 36);
    EXPECT_EQ(ui().Total->text(),
              QString::fromStdString(bracketing::clockText(planPanorama(typed).totalSeconds)));
    EXPECT_NE(ui().Total->text(), u"2:11:44"_qs);
    EXPECT_EQ(ui().LayoutStatus->text(),
              u"In Verwendung: der Plan rechnet mit den 36 Kamerapositionen des Layouts."_qs);

    // Zenith and nadir shots stand in the table in shooting order, one frame each.
    ui().Zenith->click();
    ui().Nadir->click();
    ASSERT_EQ(ui().Rows->rowCount(), 4);
    EXPECT_EQ(rowsCells().front(),
              (QStringList{u"Nadir"_qs, deg("-90.00°"), u"1"_qs, QString(), QString()}));
    EXPECT_EQ(rowsCells().back(),
              (QStringList{u"Zenit"_qs, deg("90.00°"), u"1"_qs, QString(), QString()}));
    EXPECT_EQ(ui().Positions->value(), w().layout().positions);
    EXPECT_EQ(ui().Frames->text(), QString::number(7 * w().layout().positions));

    // The names a screen reader gives the layout's controls, in both languages.
    EXPECT_EQ(ui().FocalLength->accessibleName(), u"Brennweite [mm]"_qs);
    EXPECT_EQ(ui().Rows->accessibleName(), u"Reihen"_qs);
    EXPECT_EQ(ui().LayoutPositions->accessibleName(), u"Positionen im Layout"_qs);
    program().ApplyLanguage(kestrova::lang::kEnglish);
    EXPECT_EQ(ui().FocalLength->accessibleName(), u"Focal length [mm]"_qs);
    EXPECT_EQ(ui().PitchTo->accessibleName(), u"to [°]"_qs);
    EXPECT_EQ(ui().Layout->title(), u"Camera positions from the lens"_qs);
    EXPECT_EQ(ui().Orientation->currentText(), u"Portrait"_qs);
    EXPECT_EQ(ui().Zenith->text(), u"Zenith shot"_qs);
    EXPECT_EQ(rowsCells().back().front(), u"Zenith"_qs);
    EXPECT_EQ(ui().Rows->horizontalHeaderItem(2)->text(), u"Yaw step"_qs);
    EXPECT_EQ(ui().LayoutStatus->text(),
              u"In use: the plan counts the layout's 38 camera positions."_qs);
}

// The user can still type the positions: the layout then says it is not in use, and ticking
// it again brings its positions back.
TEST_F(PanoramaPlannerWindow, PositionsSetByHandPutTheLayoutOutOfUse) {
    open();
    chooseWorkedExample();
    ui().FocalLength->setValue(24); // unchanged: no layout yet
    ui().Overlap->setValue(30);     // 24 mm upright at 30 %: ten frames
    ASSERT_EQ(ui().Positions->value(), 10);
    ui().Positions->setValue(40);
    EXPECT_FALSE(ui().UseLayout->isChecked());
    EXPECT_EQ(ui().LayoutStatus->text(),
              u"Nicht in Verwendung: die Kamerapositionen sind von Hand gesetzt (40)."_qs);
    EXPECT_EQ(ui().Frames->text(), u"280"_qs);
    EXPECT_EQ(ui().LayoutPositions->text(), u"10"_qs) << "the layout stays on view";
    program().ApplyLanguage(kestrova::lang::kEnglish);
    EXPECT_EQ(ui().LayoutStatus->text(),
              u"Not in use: the camera positions are set by hand (40)."_qs);
    QApplication::clipboard()->clear();
    ui().CopyButton->click();
    EXPECT_FALSE(QApplication::clipboard()->text().contains(u"Camera positions from the lens"_qs))
        << "a layout not in use is no part of the plan";

    ui().UseLayout->click();
    EXPECT_EQ(ui().Positions->value(), 10);
    EXPECT_EQ(ui().Frames->text(), u"70"_qs);
    EXPECT_EQ(ui().LayoutStatus->text(),
              u"In use: the plan counts the layout's 10 camera positions."_qs);
}

// Inputs no layout comes from: the message in both languages, an empty table, and the plan
// keeps the positions of the last layout.
TEST_F(PanoramaPlannerWindow, ALayoutInputWithoutALayoutSaysWhyInBothLanguages) {
    struct Case {
        const char* name;
        std::function<void(const Ui::PanoramaPlanner&)> enter;
        QString german, english;
    };
    const Case cases[] = {
        {"a custom frame that is no W x H",
         [](const Ui::PanoramaPlanner& u) {
             u.Sensor->setCurrentIndex(u.Sensor->count() - 1);
             u.CustomSensor->clear();
             QTest::keyClicks(u.CustomSensor, u"36 mal 24"_qs);
         },
         u"'36 mal 24' ist kein Format Breite × Höhe in mm (etwa 36x24)."_qs,
         u"'36 mal 24' is no frame width × height in mm (such as 36x24)."_qs},
        {"an 8 mm equisolid fisheye cannot map a 36 mm side",
         [](const Ui::PanoramaPlanner& u) {
             u.Projection->setCurrentIndex(1);
             u.Orientation->setCurrentIndex(0);
             u.FocalLength->setValue(8);
         },
         u"Brennweite und Sensor ergeben in dieser Projektion keinen Bildwinkel."_qs,
         u"The focal length and the sensor give no angle of view in this projection."_qs},
        {"a pitch range upside down",
         [](const Ui::PanoramaPlanner& u) {
             u.PitchFrom->setValue(30);
             u.PitchTo->setValue(-30);
         },
         u"Der Neigungsbereich muss zwischen −90 und 90° liegen, sein unteres Ende nicht über "
         u"dem oberen."_qs,
         u"The pitch range must lie within −90 to 90°, its low end not above its high end."_qs},
        {"rotator counts that are no list",
         [](const Ui::PanoramaPlanner& u) {
             u.Rounding->setCurrentIndex(2);
             u.RotatorCounts->clear();
             QTest::keyClicks(u.RotatorCounts, u"6, acht"_qs);
         },
         u"'6, acht' ist keine Liste von Bildzahlen (etwa 6, 8, 10, 12)."_qs,
         u"'6, acht' is no list of frame counts (such as 6, 8, 10, 12)."_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        // The window stays between the cases: the layout starts from its first inputs.
        ui().Sensor->setCurrentIndex(0);
        ui().Orientation->setCurrentIndex(1);
        ui().Projection->setCurrentIndex(0);
        ui().Rounding->setCurrentIndex(0);
        ui().FocalLength->setValue(24);
        ui().PitchFrom->setValue(0);
        ui().PitchTo->setValue(0);
        ui().Positions->setValue(24);
        c.enter(ui());
        EXPECT_EQ(ui().LayoutStatus->text(), c.german);
        EXPECT_EQ(ui().Rows->rowCount(), 0);
        EXPECT_EQ(ui().LayoutPositions->text(), QString());
        // The plan keeps the positions of the last layout that could be made.
        EXPECT_EQ(ui().Frames->text(), QString::number(3 * ui().Positions->value()));
        EXPECT_EQ(ui().StatusText->text(), QString());
        program().ApplyLanguage(kestrova::lang::kEnglish);
        EXPECT_EQ(ui().LayoutStatus->text(), c.english);
        program().ApplyLanguage(kestrova::lang::kGerman);
        w().BackButtonClick();
        m_beeps.clear();
    }
}

// Copy and Save carry the layout in use and every shot's yaw and pitch; the saved JSON is
// kestrova-calc panorama's document with the layout options.
TEST_F(PanoramaPlannerWindow, CopyAndSaveIncludeTheLayoutAndEveryShot) {
    open();
    chooseWorkedExample();
    ui().FocalLength->setValue(50);
    ui().PitchFrom->setValue(-30);
    ui().PitchTo->setValue(30);
    program().ApplyLanguage(kestrova::lang::kEnglish);
    ui().CopyButton->click();
    const QString text = QApplication::clipboard()->text();
    const QString sep = QLocale().decimalPoint();
    EXPECT_TRUE(text.startsWith(u"Panorama plan\n"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\nCamera positions from the lens\n"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Camera positions: 36\nShots in this order:\n"_qs))
        << text.toStdString();
    // The first shot, the last of the first row and the first of the second, which turns back.
    for (const QString& shot : {u"  1   0.00°    -10.20°"_qs, u"  18  340.00°  -10.20°"_qs,
                                u"  19  340.00°  10.20°"_qs, u"  36  0.00°    10.20°"_qs})
        EXPECT_TRUE(text.contains(QString(shot).replace(u'.', sep))) << shot.toStdString();
    EXPECT_EQ(ui().StatusText->text(), u"Plan copied to the clipboard."_qs);

    // The saved files are kestrova-calc panorama's with the same inputs, byte for byte.
    const std::vector<std::string> command = {
        "panorama",       "--raster=1/3",      "--shutter=1/15", "--ev-step=2",
        "--pictures=7",   "--focal-length=50", "--sensor=36x24", "--orientation=portrait",
        "--pitch=-30:30", "--language=en"};
    const auto calcWith = [&command](const char* format) {
        std::vector<std::string> arguments = command;
        arguments.emplace_back(format);
        return calc(arguments);
    };
    w().m_confirmReplace = [](QWidget*, const QString&) { return true; };
    ASSERT_TRUE(w().savePlanTo(u"plan.json"_qs, kestrova::platform::SaveFormat::Json));
    const std::string json = readBytes("plan.json");
    EXPECT_EQ(json, calcWith("--format=json"));
    EXPECT_NE(json.find("\"layout\": {"), std::string::npos);
    EXPECT_NE(json.find("{\"yaw\": 340, \"pitch\": 10.2"), std::string::npos) << json;
    // The shot list: 36 positions × 7 pictures, the second row's first frame turned back.
    const auto document = kestrova::platform::readJson(json);
    ASSERT_TRUE(document);
    const kestrova::platform::JsonValue* shots = document->member("shots");
    ASSERT_TRUE(shots);
    ASSERT_EQ(shots->items.size(), 252u);
    const kestrova::platform::JsonValue& shot = shots->items[18 * 7];
    EXPECT_EQ(shot.member("frame")->number(), 127);
    EXPECT_EQ(shot.member("position")->number(), 19);
    EXPECT_NEAR(*shot.member("yaw")->number(), 340, 1e-9);
    EXPECT_NEAR(*shot.member("pitch")->number(), 10.2, 0.01);
    EXPECT_EQ(shot.member("exposure")->string(), "1/15\"");
    EXPECT_EQ(shot.member("ev_below_brightest")->number(), 12);

    ASSERT_TRUE(w().savePlanTo(u"plan.csv"_qs, kestrova::platform::SaveFormat::Csv));
    const std::string csv = readBytes("plan.csv");
    EXPECT_EQ(csv, calcWith("--format=csv"));
    EXPECT_NE(csv.find("\r\n\r\n#,Yaw,Pitch\r\n1,0.0000,-10.2"), std::string::npos) << csv;
    // The shot list in a block of its own after the layout's shots, one row per frame.
    const std::string list = "\r\n\r\nFrame,Position,Yaw,Pitch,Exposure,Exposure [s],"
                             "EV below the brightest,Bulb\r\n";
    ASSERT_NE(csv.find(list), std::string::npos) << csv;
    const std::string rows = csv.substr(csv.find(list) + list.size());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 252);
    EXPECT_TRUE(rows.starts_with("1,1,0,")) << rows.substr(0, 80);
    EXPECT_NE(rows.find("\r\n127,19,340,10.2"), std::string::npos);
}

TEST_F(PanoramaPlannerWindow, AsksBeforeReplacing) {
    open();
    chooseWorkedExample();
    QStringList questions;
    bool replace = false;
    w().m_confirmReplace = [&](QWidget*, const QString& question) {
        questions << question;
        return replace;
    };
    QString chosen = u"plan"_qs;
    w().m_chooseFile = [&](QWidget*, const QString&, const QString&) {
        return kestrova::platform::FileChoice{chosen, u"JSON-Datei (*.json)"_qs};
    };
    ui().SaveButton->click();
    EXPECT_TRUE(questions.isEmpty());
    const std::string saved = readBytes("plan.json");

    // The file is there (the extension added): a "no" keeps it as it was.
    ui().Positions->setValue(12);
    ui().SaveButton->click();
    EXPECT_EQ(questions, QStringList{u"plan.json gibt es schon. Ersetzen?"_qs});
    EXPECT_EQ(readBytes("plan.json"), saved);
    replace = true;
    ui().SaveButton->click();
    EXPECT_EQ(readBytes("plan.json"),
              bracketing::planJson(w().inputs(), w().plan(), kestrova::lang::Language{}));
    EXPECT_NE(readBytes("plan.json"), saved);
    EXPECT_EQ(filesIn("."), (QStringList{u"INI_Sprache.ini"_qs, u"plan.json"_qs}))
        << "no temporary file left behind";

    // A dialog closed without a name saves nothing.
    chosen = QString();
    ui().SaveButton->click();
    EXPECT_EQ(filesIn(".").size(), 2);
}

// "Project for the stitcher" needs the layout's positions and a plan: without them the button
// is off and its handler does nothing. Its caption and spoken name follow the language.
TEST_F(PanoramaPlannerWindow, ProjectForTheStitcherNeedsTheLayoutInUseAndAPlan) {
    open();
    ProjectDialogs dialogs;
    answerProjectDialogs(dialogs);
    EXPECT_FALSE(ui().StitcherProject->isEnabled()) << "no layout in use at first";
    w().StitcherProjectClick();
    EXPECT_EQ(dialogs.imagesTitle, QString()) << "no dialog without the layout";
    EXPECT_EQ(ui().StitcherProject->text(), u"&Projekt für den Stitcher …"_qs);
    EXPECT_EQ(spokenName(ui().StitcherProject), u"Projekt für den Stitcher …"_qs);

    chooseLandscapeRow();
    EXPECT_TRUE(ui().StitcherProject->isEnabled());
    ui().Positions->setValue(8);
    EXPECT_FALSE(ui().StitcherProject->isEnabled()) << "positions set by hand";
    ui().UseLayout->click();
    EXPECT_TRUE(ui().StitcherProject->isEnabled());
    ui().Rounding->setCurrentIndex(2);
    ui().RotatorCounts->clear();
    QTest::keyClicks(ui().RotatorCounts, u"acht"_qs);
    EXPECT_FALSE(ui().StitcherProject->isEnabled()) << "a layout input that gives no layout";
    ui().Rounding->setCurrentIndex(0);
    EXPECT_TRUE(ui().StitcherProject->isEnabled());
    choose(ui().ShutterSpeed, u"30\""_qs);
    choose(ui().Pictures, u"15"_qs);
    EXPECT_FALSE(ui().StitcherProject->isEnabled()) << "a picture longer than a day";
    choose(ui().Pictures, u"3"_qs);
    EXPECT_TRUE(ui().StitcherProject->isEnabled());

    program().ApplyLanguage(kestrova::lang::kEnglish);
    EXPECT_EQ(ui().StitcherProject->text(), u"&Project for the stitcher…"_qs);
    EXPECT_EQ(spokenName(ui().StitcherProject), u"Project for the stitcher…"_qs);
}

// The photographs of the 24 mm row, chosen in any order, go to the plan's frames in the order
// their names number them; the three files are kestrova-calc project's for the saved plan.
TEST_F(PanoramaPlannerWindow, ProjectForTheStitcherWritesTheRowsThreeFiles) {
    open();
    chooseLandscapeRow();
    const QString folder = QDir::current().absoluteFilePath(u"shots"_qs);
    const QStringList photographs = makePhotographs(folder, 21);
    ProjectDialogs dialogs;
    answerProjectDialogs(dialogs);
    // The dialog's order is no camera's: IMG_10 before IMG_9, and backwards.
    dialogs.images = photographs;
    std::sort(dialogs.images.begin(), dialogs.images.end(), std::greater<>());
    dialogs.folder = folder;
    ui().StitcherProject->click();

    EXPECT_EQ(dialogs.imagesTitle, u"Fotos für das Stitcher-Projekt wählen"_qs);
    EXPECT_EQ(dialogs.filters, u"Bilder (*.jpg *.jpeg *.tif *.tiff *.png *.JPG *.JPEG *.TIF "
                               u"*.TIFF *.PNG);;Alle Dateien (*)"_qs);
    EXPECT_EQ(dialogs.folderStarts, QStringList{folder}) << "the photographs' folder first";
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_EQ(ui().StatusText->text(), u"Projekt für den Stitcher geschrieben in "_qs + folder +
                                           u": panorama.pto, panorama-fused.pto, merge.sh"_qs);
    const fs::path dir = folder.toStdString();
    const std::string pto = readBytes(dir / "panorama.pto");
    const std::vector<PtoImage> images = ptoImages(pto);
    ASSERT_EQ(images.size(), 21u) << pto;
    const char* yaws[] = {"0",
                          "51.42857142857143",
                          "102.85714285714286",
                          "154.28571428571428",
                          "205.71428571428572",
                          "257.14285714285717",
                          "308.57142857142856"};
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        // Appended piece by piece: GCC 12 at -O3 takes "x" + std::to_string() for an overlap.
        EXPECT_EQ(images[i].name, std::string("IMG_").append(std::to_string(i + 1)).append(".jpg"));
        EXPECT_EQ(images[i].size, "w6 h4");
        EXPECT_EQ(images[i].yaw, i % 3 == 0 ? std::string(yaws[i / 3])
                                            : std::string("=").append(std::to_string(i - i % 3)));
    }
    EXPECT_NE(pto.find(" v73.73979529168804 "), std::string::npos) << pto;
    EXPECT_EQ(ptoImages(readBytes(dir / "panorama-fused.pto")).size(), 7u);
    const std::string script = readBytes(dir / "merge.sh");
    EXPECT_NE(script.find("'IMG_19.jpg' 'IMG_20.jpg' 'IMG_21.jpg'; then"), std::string::npos);
    EXPECT_NE(fs::status(dir / "merge.sh").permissions() & fs::perms::owner_exec, fs::perms::none);

    // kestrova-calc project on the plan as Save writes it, with the same photographs in the
    // camera's order, writes the same three files.
    ASSERT_TRUE(w().savePlanTo(u"plan.json"_qs, kestrova::platform::SaveFormat::Json));
    std::vector<std::string> command = {
        "project",   "--plan=plan.json", "--output=" + (dir / "panorama.pto").string(),
        "--replace", "--language=de",    "--"};
    for (const QString& photograph : photographs)
        command.push_back(photograph.toStdString());
    const std::string fused = readBytes(dir / "panorama-fused.pto");
    calc(command);
    EXPECT_EQ(readBytes(dir / "panorama.pto"), pto);
    EXPECT_EQ(readBytes(dir / "panorama-fused.pto"), fused);
    EXPECT_EQ(readBytes(dir / "merge.sh"), script);

    // Files already there: the window asks, and a "no" leaves them as they are.
    writeBytes(dir / "panorama.pto", "mine\n");
    ui().StitcherProject->click();
    EXPECT_EQ(dialogs.questions, QStringList{u"Im Ordner "_qs + folder +
                                             u" gibt es schon panorama.pto, panorama-fused.pto, "
                                             u"merge.sh. Ersetzen?"_qs});
    EXPECT_EQ(readBytes(dir / "panorama.pto"), "mine\n");
    dialogs.replace = true;
    ui().StitcherProject->click();
    EXPECT_EQ(readBytes(dir / "panorama.pto"), pto);
    EXPECT_EQ(filesIn(dir).size(), 21 + 3) << "no temporary file left behind";
}

// A number of photographs that is not the plan's: the message says how many it expects, and
// neither the folder is asked for nor anything written. A dialog closed without a choice does
// nothing.
TEST_F(PanoramaPlannerWindow, ProjectForTheStitcherRefusesAnotherNumberOfPhotographs) {
    open();
    chooseLandscapeRow();
    const QString folder = QDir::current().absoluteFilePath(u"shots"_qs);
    const QStringList photographs = makePhotographs(folder, 22);
    ProjectDialogs dialogs;
    answerProjectDialogs(dialogs);
    dialogs.folder = folder;
    const struct {
        int count;
        int language;
        QString message;
    } cases[] = {
        {20, kestrova::lang::kGerman,
         u"20 Bilder angegeben, der Plan erwartet 21 (7 Positionen × 3 Belichtungen); nichts "
         u"geschrieben."_qs},
        {22, kestrova::lang::kEnglish,
         u"22 images given, the plan expects 21 (7 positions × 3 exposures); nothing written."_qs},
    };
    for (const auto& c : cases) {
        program().ApplyLanguage(c.language);
        dialogs.images = photographs.mid(0, c.count);
        const auto box = m_boxes.expectOne([&] { ui().StitcherProject->click(); });
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(ui().StatusText->text(), c.message);
    }
    dialogs.images.clear();
    ui().StitcherProject->click();
    EXPECT_TRUE(dialogs.folderStarts.isEmpty());
    EXPECT_EQ(filesIn(folder.toStdString()).size(), 22) << "nothing written";

    // The folder's dialog closed without one: nothing written either.
    dialogs.images = photographs.mid(0, 21);
    dialogs.folder.clear();
    ui().StitcherProject->click();
    EXPECT_EQ(dialogs.folderStarts.size(), 1);
    EXPECT_EQ(filesIn(folder.toStdString()).size(), 22);
}

// A folder whose name holds blanks and both quotes: the project beside the photographs names
// them by their own names and is written; a project elsewhere would have to name that folder,
// which a double quote ends in a .pto, and says so without writing.
TEST_F(PanoramaPlannerWindow, ProjectForTheStitcherInAFolderWithBlanksAndQuotes) {
    open();
    chooseLandscapeRow();
    const QString folder = QDir::current().absoluteFilePath(u"my \"pano\" 'shots'"_qs);
    const QStringList photographs = makePhotographs(folder, 21);
    ProjectDialogs dialogs;
    answerProjectDialogs(dialogs);
    dialogs.images = photographs;
    dialogs.folder = folder;
    ui().StitcherProject->click();
    const fs::path dir = folder.toStdString();
    EXPECT_EQ(ui().StatusText->text(), u"Projekt für den Stitcher geschrieben in "_qs + folder +
                                           u": panorama.pto, panorama-fused.pto, merge.sh"_qs);
    const std::vector<PtoImage> images = ptoImages(readBytes(dir / "panorama.pto"));
    ASSERT_EQ(images.size(), 21u);
    EXPECT_EQ(images[0].name, "IMG_1.jpg");
    EXPECT_NE(readBytes(dir / "merge.sh").find("cd -- \"$(dirname -- \"$0\")\""),
              std::string::npos);

    const QString elsewhere = QDir::current().absoluteFilePath(u"out"_qs);
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    dialogs.folder = elsewhere;
    const auto box = m_boxes.expectOne([&] { ui().StitcherProject->click(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, u"Der Name ../my \"pano\" 'shots'/IMG_1.jpg enthält ein doppeltes "
                         u"Anführungszeichen oder ein Steuerzeichen, das ein Hugin-Projekt nicht "
                         u"fassen kann; bitte umbenennen. Nichts geschrieben."_qs);
    EXPECT_TRUE(filesIn(elsewhere.toStdString()).isEmpty());
}

TEST_F(PanoramaPlannerWindow, AReadOnlyFolderKeepsTheOldFileAndSaysWhy) {
    // Root writes anywhere: the save runs as an unprivileged user.
    open();
    ASSERT_EQ(::chmod(".", 0755), 0);
    fs::create_directory("locked");
    writeBytes("locked/plan.json", "the old plan\n");
    // The user's own file of one name, writable: only the folder stands in the way of its
    // replacement (another user's file would be written in place).
    ASSERT_EQ(::chown("locked/plan.json", kNobody, kNobody), 0);
    ASSERT_EQ(::chmod("locked/plan.json", 0666), 0);
    ASSERT_EQ(::chmod("locked", 0555), 0);
    w().m_confirmReplace = [](QWidget*, const QString&) { return true; };
    const QString path = QDir::current().absoluteFilePath(u"locked/plan.json"_qs);
    std::optional<kestrova::test::ShownBox> box;
    {
        const kestrova::test::ScopedEffectiveUser nobody(kNobody);
        if (::geteuid() == 0 && !nobody.switched())
            GTEST_SKIP() << "cannot switch to an unprivileged user";
        program().retextWindows({kestrova::lang::kEnglish});
        box = m_boxes.expectOne(
            [&] { EXPECT_FALSE(w().savePlanTo(path, kestrova::platform::SaveFormat::Json)); });
    }
    ASSERT_TRUE(box);
    const QString message = u"The plan was not saved: no file can be created in the folder "_qs +
                            QFileInfo(path).absolutePath() +
                            u" (read-only or gone). An existing file stays unchanged."_qs;
    EXPECT_EQ(box->text, message);
    EXPECT_EQ(box->icon, QMessageBox::Warning);
    EXPECT_EQ(ui().StatusText->text(), message);
    EXPECT_EQ(readBytes("locked/plan.json"), "the old plan\n");
    EXPECT_EQ(filesIn("locked"), QStringList{u"plan.json"_qs});
    ::chmod("locked", 0755);
}

class PanoramaPlannerOnAFullDisk : public PanoramaPlannerWindow {
protected:
    void TearDown() override {
        m_small.reset();
        PanoramaPlannerWindow::TearDown();
    }
    std::optional<kestrova::test::ScopedSmallFileSystem> m_small;
};

TEST_F(PanoramaPlannerOnAFullDisk, KeepsTheOldFileAndSaysWhyInGerman) {
    open();
    chooseWorkedExample();
    const fs::path mountPoint = fs::current_path() / "small";
    fs::create_directory(mountPoint);
    m_small.emplace(mountPoint, "64k");
    if (!m_small->mounted())
        GTEST_SKIP() << "cannot mount a small file system here: " << m_small->errorText();
    writeBytes(mountPoint / "plan.csv", "the old plan\n");
    kestrova::test::fillFileSystem(mountPoint);
    ASSERT_EQ(fs::space(mountPoint).available, 0u);
    w().m_confirmReplace = [](QWidget*, const QString&) { return true; };
    const QString path = QString::fromStdString((mountPoint / "plan.csv").string());
    const auto box = m_boxes.expectOne(
        [&] { EXPECT_FALSE(w().savePlanTo(path, kestrova::platform::SaveFormat::Json)); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, u"Der Plan wurde nicht gespeichert: der Datenträger von "_qs + path +
                             u" ist voll. Eine vorhandene Datei bleibt unverändert."_qs);
    EXPECT_EQ(readBytes(mountPoint / "plan.csv"), "the old plan\n");
    EXPECT_EQ(filesIn(mountPoint), (QStringList{u"filler"_qs, u"plan.csv"_qs}));
}

// Under a file-size limit of 0 (ulimit -f 0), which the ctest
// bracketing.panorama_save_under_ulimit_f_0 sets in a shell before it starts this test on a plan
// file it made: the settings file cannot be written at start-up and says so, and saving the plan
// ends in the size-limit message instead of SIGXFSZ; the shell then compares the old file.
class PanoramaPlannerUnderAFileSizeLimit : public PanoramaPlannerWindow {
protected:
    bool createWindowsInSetUp() const override { return false; }
};

TEST_F(PanoramaPlannerUnderAFileSizeLimit, SaysSoAndKeepsTheOldFile) {
    const QString path = qEnvironmentVariable("KESTROVA_OLD_PLAN");
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    if (path.isEmpty() || limit.rlim_cur != 0)
        GTEST_SKIP() << "run by the ctest bracketing.panorama_save_under_ulimit_f_0";
    // The settings file at start-up and at the opening of the planner.
    for (const auto& step :
         {std::function<void()>([&] { startProgram(); }), std::function<void()>([&] { open(); })}) {
        const auto settingsBox = m_boxes.expectOne(step);
        ASSERT_TRUE(settingsBox);
        EXPECT_TRUE(settingsBox->text.contains(u"INI_Sprache.ini"_qs));
    }
    chooseWorkedExample();
    w().m_confirmReplace = [](QWidget*, const QString&) { return true; };
    const auto box = m_boxes.expectOne(
        [&] { EXPECT_FALSE(w().savePlanTo(path, kestrova::platform::SaveFormat::Json)); });
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, u"Der Plan wurde nicht gespeichert: "_qs + path +
                             u" würde größer, als die Dateigrößen-Grenze (ulimit -f) erlaubt. "
                             u"Eine vorhandene Datei bleibt unverändert."_qs);
}

} // namespace
