// Where the program fixes a colour itself (a window's background, the result fields, the
// grid), the text drawn on it must stay readable whatever the desktop's theme: WCAG's 4.5:1
// for text. The same test runs on the light default palette and, through Qt's GTK platform
// theme, under GNOME's dark Adwaita (KESTROVA_EXPECT_DARK=1 makes sure the dark theme was
// really applied, so a missing theme plugin cannot pass as light).

#include "WindowTest.h"

#include "dof/ui/ScenePlanner.h"
#include "platform/ui/DrawingPainter.h"
#include "platform/ui/PictureView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>
#include <functional>

namespace {

using kestrova::test::WindowTest;

// WCAG 2's relative luminance of an sRGB colour.
double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kTextContrast = 4.5;

struct TextOnFixedColour {
    const char* name;
    QString widget;
    std::function<QWidget&(WindowTest&)> window;
    QPalette::ColorRole background; // of the window's palette, the colour the program fixed
    QPalette::ColorRole text;       // of the widget's palette, the colour its text is drawn in
};

class ThemeContrast : public WindowTest, public ::testing::WithParamInterface<TextOnFixedColour> {
public:
    // The windows as the test reaches them (WindowTest's accessors are protected).
    static QWidget& about(WindowTest& test) { return static_cast<ThemeContrast&>(test).aboutBox(); }
    static QWidget& dof(WindowTest& test) {
        return static_cast<ThemeContrast&>(test).hyperfocalCalc();
    }
    static QWidget& bracketing(WindowTest& test) {
        return static_cast<ThemeContrast&>(test).bracketingCal();
    }
    static QWidget& mainWindow(WindowTest& test) {
        return *static_cast<ThemeContrast&>(test).mainMenue().centralWidget();
    }
};

TEST_P(ThemeContrast, TextIsReadable) {
    const TextOnFixedColour& area = GetParam();
    QWidget& window = area.window(*this);
    if (qEnvironmentVariable("KESTROVA_EXPECT_DARK") == QLatin1String("1")) {
        ASSERT_LT(window.palette().color(QPalette::Window).lightness(), 128)
            << "the dark theme was not applied";
    }
    QWidget* widget = area.widget.isEmpty() ? &window : window.findChild<QWidget*>(area.widget);
    ASSERT_NE(widget, nullptr) << area.widget.toStdString();
    // The fixed background is the one behind the widget: its own where it sets one, else the
    // window's it sits on.
    const QPalette& behind =
        area.background == QPalette::Window ? window.palette() : widget->palette();
    const QColor background = behind.color(area.background);
    const QColor text = widget->palette().color(area.text);
    EXPECT_GE(contrast(background, text), kTextContrast)
        << "background " << background.name().toStdString() << ", text "
        << text.name().toStdString();
}

// Every place the program fixes a colour under a text, with the colour the text is drawn in
// there. The main window's fixed background carries no text: the picture covers it.
INSTANTIATE_TEST_SUITE_P(
    FixedColours, ThemeContrast,
    ::testing::Values(TextOnFixedColour{"AboutTitle", "AboutText1", &ThemeContrast::about,
                                        QPalette::Window, QPalette::WindowText},
                      TextOnFixedColour{"AboutNotes", "Label2", &ThemeContrast::about,
                                        QPalette::Window, QPalette::WindowText},
                      TextOnFixedColour{"AboutDownloadLink", "Label1", &ThemeContrast::about,
                                        QPalette::Window, QPalette::WindowText},
                      TextOnFixedColour{"DofHyperfocalResult", "HyperFocalDistance",
                                        &ThemeContrast::dof, QPalette::Base, QPalette::Text},
                      TextOnFixedColour{"DofFarPointResult", "FarPoint", &ThemeContrast::dof,
                                        QPalette::Base, QPalette::Text},
                      TextOnFixedColour{"BracketingGrid", "BracketingValues",
                                        &ThemeContrast::bracketing, QPalette::Base,
                                        QPalette::Text}),
    [](const auto& row) { return std::string(row.param.name); });

// The planners' pictures paint in their own palette's colours on its Base: the words in 4.5:1,
// the answer (Accent: the zone and the bands, the frames, the exposures) and what it is measured
// against (Second: the wanted limits and the curve, the intervals and the move) in WCAG's 3:1
// for graphics, the guide lines and hatching at least 1.5:1, in the light and the dark theme
// alike.
class PictureContrast : public WindowTest {
protected:
    static void expectInksRead(const QWidget& picture) {
        if (qEnvironmentVariable("KESTROVA_EXPECT_DARK") == QLatin1String("1")) {
            ASSERT_LT(picture.palette().color(QPalette::Base).lightness(), 128)
                << "the dark theme was not applied";
        }
        const kestrova::platform::PaintInks inks =
            kestrova::platform::paletteInks(picture.palette());
        const auto ink = [&inks](kestrova::platform::Ink which) {
            return inks.ink[static_cast<std::size_t>(which)];
        };
        EXPECT_EQ(inks.background, picture.palette().color(QPalette::Base));
        struct Case {
            const char* name;
            kestrova::platform::Ink ink;
            double least;
        };
        for (const Case& c : {Case{"text", kestrova::platform::Ink::Text, kTextContrast},
                              Case{"accent", kestrova::platform::Ink::Accent, 3.0},
                              Case{"second", kestrova::platform::Ink::Second, 3.0},
                              // Guide lines and hatching: seen, not read.
                              Case{"grid", kestrova::platform::Ink::Grid, 1.5}})
            EXPECT_GE(contrast(ink(c.ink), inks.background), c.least)
                << picture.objectName().toStdString() << ", " << c.name << ": "
                << ink(c.ink).name().toStdString() << " on "
                << inks.background.name().toStdString();
    }
};

TEST_F(PictureContrast, TheScenePicturesInksReadOnItsBackground) {
    expectInksRead(*program().scenePlanner().ui().ScenePicture);
}

TEST_F(PictureContrast, ThePanoramaPicturesInksReadOnTheirBackground) {
    const auto& ui = program().panoramaPlanner().ui();
    expectInksRead(*ui.LayoutPicture);
    expectInksRead(*ui.SessionPicture);
}

} // namespace
