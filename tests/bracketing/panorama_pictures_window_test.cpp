// The panorama planner's pictures in the window: the layout on the sphere and the session on a
// time line follow every input, the language and the window's size; they are empty where the
// plan or the layout has a problem; and what the window saves is kestrova-calc's picture, byte
// for byte.

#include "DrawingShapes.h"
#include "WindowTest.h"

#include "bracketing/core/LayoutPicture.h"
#include "bracketing/core/SessionPicture.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/WindowTexts.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QProcess>
#include <QTest>

#include <string>

using kestrova::test::WindowTest;
namespace bracketing = kestrova::bracketing;
using kestrova::platform::Drawing;
using kestrova::platform::FileChoice;
using kestrova::platform::PictureView;

namespace {

int countRole(const Drawing& drawing, const std::string& role) {
    return static_cast<int>(kestrova::test::withRole(drawing, role).size());
}

// The text as the SVG writes it between tags.
QString escaped(QString text) {
    return text.replace(u'&', u"&amp;"_qs)
        .replace(u'<', u"&lt;"_qs)
        .replace(u'>', u"&gt;"_qs)
        .replace(u'"', u"&quot;"_qs);
}

class PanoramaPictures : public WindowTest {
protected:
    TPanoramaPlanner& w() { return panoramaPlanner(); }
    const Ui::PanoramaPlanner& ui() { return panoramaPlanner().ui(); }
    PictureView& layoutPicture() { return *ui().LayoutPicture; }
    PictureView& sessionPicture() { return *ui().SessionPicture; }

    void open() { mainMenue().PanoramaPlannerClick(); }

    static void choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }

    // The night example: 1/30 s, 2 EV apart, 9 pictures at 36 positions.
    void chooseNightExample() {
        choose(ui().ShutterSpeed, u"1/30\""_qs);
        choose(ui().EvStep, u"2"_qs);
        choose(ui().Pictures, u"9"_qs);
        ui().Positions->setValue(36);
    }

    // The 24 mm landscape sphere: five rows, 33 frames.
    void chooseSphere() {
        ui().Orientation->setCurrentIndex(0);
        ui().PitchFrom->setValue(-90);
        ui().PitchTo->setValue(90);
    }

    static QString spokenName(QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name);
    }
    static QString spokenDescription(QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Description);
    }

    kestrova::lang::Language language() { return program().language(); }
};

TEST_F(PanoramaPictures, FollowANewInputTheLanguageAndTheWindowsSize) {
    open();
    chooseNightExample();
    const char separator = kestrova::platform::userDecimalSeparator();
    EXPECT_EQ(spokenName(sessionPicture()), u"Zeitplan der Aufnahmen"_qs);
    EXPECT_EQ(spokenDescription(sessionPicture()).toStdString(),
              bracketing::sessionPictureDescription(w().inputs(), w().plan(), std::nullopt,
                                                    language(), separator));
    EXPECT_TRUE(spokenDescription(sessionPicture()).startsWith(u"36 Kamerapositionen mit je 9"_qs));
    EXPECT_EQ(spokenName(layoutPicture()), u"Kamerapositionen auf der Kugel"_qs);
    EXPECT_TRUE(
        spokenDescription(layoutPicture()).startsWith(u"10 Kamerapositionen in einer Reihe"_qs))
        << spokenDescription(layoutPicture()).toStdString();

    // A click on the layout: the map and, through the layout's positions, the time line.
    chooseSphere();
    EXPECT_EQ(spokenDescription(layoutPicture()).toStdString(),
              bracketing::layoutPictureDescription(w().layout(), language(), separator));
    EXPECT_TRUE(
        spokenDescription(layoutPicture()).startsWith(u"33 Kamerapositionen in 5 Reihen"_qs));
    EXPECT_TRUE(spokenDescription(sessionPicture()).startsWith(u"33 Kamerapositionen mit je 9"_qs));
    EXPECT_EQ(countRole(layoutPicture().drawing(), "frame-number") > 0, true);
    EXPECT_EQ(countRole(layoutPicture().exportDrawing(), "frame-number"), 33);

    // A start time: the time line ends with the clock time.
    ui().StartAt->click();
    EXPECT_TRUE(ui().StartTime->isEnabled());
    ui().StartTime->setTime(QTime(20, 0));
    EXPECT_EQ(w().startMinutes(), 20 * 60);
    EXPECT_TRUE(spokenDescription(sessionPicture()).contains(u" Start 20:00, Ende "_qs))
        << spokenDescription(sessionPicture()).toStdString();
    ui().StartTime->setTime(QTime(6, 30));
    EXPECT_TRUE(spokenDescription(sessionPicture()).contains(u" Start 06:30, Ende "_qs));
    ui().StartAt->click();
    EXPECT_FALSE(ui().StartTime->isEnabled());
    EXPECT_FALSE(spokenDescription(sessionPicture()).contains(u"Start"_qs));

    // The language: the words switch.
    program().ApplyLanguage(kestrova::lang::kEnglish);
    EXPECT_EQ(spokenName(layoutPicture()), u"Camera positions on the sphere"_qs);
    EXPECT_TRUE(spokenDescription(layoutPicture()).startsWith(u"33 camera positions in 5 rows"_qs));
    EXPECT_EQ(spokenName(sessionPicture()), u"Time line of the session"_qs);
    EXPECT_TRUE(spokenDescription(sessionPicture())
                    .startsWith(u"33 camera positions of 9 exposures each"_qs));
    EXPECT_EQ(ui().StartAt->text(), u"S&tart at"_qs);
    EXPECT_EQ(ui().StartTime->accessibleName(), u"Start at"_qs);

    // The size: each picture is laid out for the size it has.
    for (PictureView* picture : {&layoutPicture(), &sessionPicture()}) {
        const int before = picture->width();
        w().resize(w().width() + 240, w().height() + 120);
        w().QWidget::layout()->activate();
        EXPECT_GT(picture->width(), before);
        const Drawing drawing = picture->drawing();
        EXPECT_EQ(drawing.width, picture->width());
        EXPECT_EQ(drawing.height, picture->height());
    }
}

// The night example's session: three bulb exposures in every row drawn, hatched and labelled.
TEST_F(PanoramaPictures, TheNightSessionHatchesItsThreeBulbExposures) {
    open();
    chooseNightExample();
    for (const Drawing& drawing : {sessionPicture().drawing(), sessionPicture().exportDrawing()}) {
        const int rows = countRole(drawing, "move");
        ASSERT_GT(rows, 1);
        EXPECT_EQ(countRole(drawing, "exposure bulb"), 3 * rows);
        EXPECT_EQ(countRole(drawing, "exposure"), 6 * rows);
        EXPECT_GT(countRole(drawing, "hatch"), 3 * rows);
        EXPECT_GE(countRole(drawing, "bulb-label"), 1);
    }
    // The exported picture has all 36 rows.
    EXPECT_EQ(countRole(sessionPicture().exportDrawing(), "move"), 36);
}

TEST_F(PanoramaPictures, DrawEveryFrameOfThePlannersLayouts) {
    open();
    chooseSphere();
    EXPECT_EQ(w().layout().positions, 33);
    EXPECT_EQ(countRole(layoutPicture().exportDrawing(), "frame-number"), 33);
    // 50 mm upright over -30° to 30°: two rows of 18.
    ui().Orientation->setCurrentIndex(1);
    ui().FocalLength->setValue(50);
    ui().PitchFrom->setValue(-30);
    ui().PitchTo->setValue(30);
    EXPECT_EQ(w().layout().positions, 36);
    EXPECT_EQ(countRole(layoutPicture().exportDrawing(), "frame-number"), 36);
    EXPECT_GE(countRole(layoutPicture().exportDrawing(), "frame"), 36);
}

TEST_F(PanoramaPictures, AreEmptyWhileThereIsAProblem) {
    open();
    ASSERT_TRUE(layoutPicture().hasPicture());
    ASSERT_TRUE(sessionPicture().hasPicture());
    // Fifteen pictures at the largest EV step: the longest past a day, no plan.
    ui().Pictures->setCurrentIndex(ui().Pictures->count() - 1);
    ui().EvStep->setCurrentIndex(ui().EvStep->count() - 1);
    ASSERT_FALSE(ui().StatusText->text().isEmpty());
    EXPECT_FALSE(sessionPicture().hasPicture());
    // Tab passes the empty picture and keeps the form's order around it.
    EXPECT_EQ(kestrova::test::nextTabStop(ui().LayoutPositions), &layoutPicture());
    EXPECT_EQ(kestrova::test::nextTabStop(&layoutPicture()), ui().CopyButton);
    EXPECT_TRUE(spokenDescription(sessionPicture()).isEmpty());
    ui().Pictures->setCurrentIndex(0);
    EXPECT_TRUE(sessionPicture().hasPicture());
    EXPECT_EQ(kestrova::test::nextTabStop(&layoutPicture()), &sessionPicture());
    EXPECT_EQ(kestrova::test::nextTabStop(&sessionPicture()), ui().CopyButton);

    // A frame the layout cannot read.
    ui().Sensor->setCurrentIndex(ui().Sensor->count() - 1);
    QTest::keyClicks(ui().CustomSensor, u" mal 24"_qs);
    EXPECT_FALSE(layoutPicture().hasPicture());
    ui().Sensor->setCurrentIndex(0);
    EXPECT_TRUE(layoutPicture().hasPicture());
}

// What the window saves is kestrova-calc's picture for the same plan: the same bytes, and its
// title and description are the words a screen reader hears in the window.
TEST_F(PanoramaPictures, TheWindowSavesWhatKestrovaCalcWrites) {
    open();
    chooseNightExample();
    chooseSphere();
    ui().Positions->setValue(36); // typed: the layout is not in use, both pictures stay
    ui().StartAt->click();
    ui().StartTime->setTime(QTime(20, 0));
    const char separator = kestrova::platform::userDecimalSeparator();

    const struct {
        const char* name;
        PictureView* picture;
        QStringList arguments;
        std::string expected;
    } cases[] = {
        {"the layout",
         &layoutPicture(),
         {u"layout"_qs, u"--focal-length=24"_qs, u"--sensor=36x24"_qs,
          u"--orientation=landscape"_qs, u"--pitch=-90:90"_qs, u"--format=svg"_qs},
         kestrova::platform::svgText(bracketing::layoutPicture(
             w().layout(), language(), separator, bracketing::kLayoutPictureExportWidth,
             bracketing::kLayoutPictureExportHeight))},
        {"the session",
         &sessionPicture(),
         {u"panorama"_qs, u"--raster=1/3"_qs, u"--shutter=1/30"_qs, u"--ev-step=2"_qs,
          u"--pictures=9"_qs, u"--positions=36"_qs, u"--start=20:00"_qs, u"--format=svg"_qs},
         kestrova::platform::svgText(bracketing::sessionPicture(
             w().inputs(), w().plan(), 20 * 60, language(), separator,
             bracketing::kSessionPictureExportWidth, bracketing::sessionPictureExportHeight(36)))},
    };
    for (const auto& c : cases) {
        const QString path = QDir::current().filePath(QString::fromUtf8(c.name).mid(4));
        c.picture->chooseFile = [&](QWidget*, const QString&, const QString& filters) {
            return FileChoice{path, filters.section(u";;"_qs, 0, 0)};
        };
        ASSERT_TRUE(c.picture->savePicture()) << c.name;
        QFile saved(path + u".svg"_qs);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray bytes = saved.readAll();
        EXPECT_EQ(bytes.toStdString(), c.expected) << c.name;
        EXPECT_EQ(ui().StatusText->text(), u"Bild gespeichert: "_qs + path + u".svg"_qs);

        const QString svg = QString::fromUtf8(bytes);
        EXPECT_TRUE(svg.contains(u"<title id=\"title\">"_qs + escaped(spokenName(*c.picture)) +
                                 u"</title>"_qs))
            << c.name;
        EXPECT_TRUE(svg.contains(u"<desc id=\"desc\">"_qs + escaped(spokenDescription(*c.picture)) +
                                 u"</desc>"_qs))
            << c.name;

        // kestrova-calc with the same options, the window's language and decimal separator.
        QProcess calc;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"LC_ALL"_qs, separator == ',' ? u"de_DE.UTF-8"_qs : u"C.UTF-8"_qs);
        calc.setProcessEnvironment(environment);
        calc.start(QString::fromUtf8(KESTROVA_CALC),
                   c.arguments + QStringList{u"--language=de"_qs});
        ASSERT_TRUE(calc.waitForFinished(60000)) << c.name;
        EXPECT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
        EXPECT_EQ(calc.readAllStandardOutput(), bytes) << c.name;
    }
}

} // namespace
