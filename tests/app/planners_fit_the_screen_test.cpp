// Both planners fit a 1920 × 1080 screen at 150 %, with room for a panel and the title bar:
// run once with QT_SCALE_FACTOR=1.5 (1280 × 720 logical pixels) and once with QT_FONT_DPI=144
// (fonts half as large again). The size measured is the one each window asks for with its
// longest texts and a full answer shown (German and English, a stack of many shots), not the
// size the small offscreen screen would give it.

#include "WindowTest.h"

#include "dof/ui/ScenePlanner.h"

#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using kestrova::test::WindowTest;

namespace {

// A panel of 48 device pixels and a title bar of as many at 150 %.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kPanelAndTitleBar = 96;

class PlannersFitTheScreen : public WindowTest {
protected:
    // The condition the run is for must really hold, or the test would pass at 100 %.
    void SetUp() override {
        WindowTest::SetUp();
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        const bool scaled = screen->devicePixelRatio() >= 1.5;
        const bool largeFonts = screen->logicalDotsPerInchY() >= 144;
        ASSERT_TRUE(scaled || largeFonts)
            << "run with QT_SCALE_FACTOR=1.5 or QT_FONT_DPI=144; dpr " << screen->devicePixelRatio()
            << ", dpi " << screen->logicalDotsPerInchY();
    }

    // What the window asks for, in device pixels.
    static QSize wantedDeviceSize(QWidget& window) {
        window.show();
        window.adjustSize();
        const QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint());
        return wanted * window.devicePixelRatio();
    }

    void expectFits(QWidget& window, const char* what) {
        const QSize device = wantedDeviceSize(window);
        EXPECT_LE(device.width(), kScreenWidth) << what;
        EXPECT_LE(device.height(), kScreenHeight - kPanelAndTitleBar) << what;
        std::cout << what << ": " << device.width() << " x " << device.height()
                  << " device pixels\n";
    }
};

TEST_F(PlannersFitTheScreen, TheScenePlannerWithAFullAnswer) {
    for (const int language : {kestrova::lang::kGerman, kestrova::lang::kEnglish}) {
        program().ApplyLanguage(language);
        program().openCalculator(kestrova::app::Calculator::ScenePlanner);
        TScenePlanner& planner = program().scenePlanner();
        const auto& ui = planner.ui();
        // No f-number suffices: the results, the note and a stack of many shots, all shown.
        ui.UnitMetres->setChecked(true);
        ui.FocalLength->setText("100");
        ui.Near->setText("0.5");
        ui.Far->setText("1");
        QTest::mouseClick(ui.Berechnen, Qt::LeftButton);
        ASSERT_GT(ui.Shots->rowCount(), 10);
        expectFits(planner, language == kestrova::lang::kGerman ? "scene planner, German"
                                                                : "scene planner, English");
    }
}

TEST_F(PlannersFitTheScreen, ThePanoramaPlannerWithItsAdvice) {
    for (const int language : {kestrova::lang::kGerman, kestrova::lang::kEnglish}) {
        program().ApplyLanguage(language);
        program().openCalculator(kestrova::app::Calculator::PanoramaPlanner);
        TPanoramaPlanner& planner = program().panoramaPlanner();
        // The darkest pictures run past 30 s: the advice has all its lines.
        planner.ui().ShutterSpeed->setCurrentIndex(0);
        planner.ui().Pictures->setCurrentIndex(planner.ui().Pictures->count() - 1);
        ASSERT_GT(planner.ui().Advice->text().count(u'\n'), 0);
        expectFits(planner, language == kestrova::lang::kGerman ? "panorama planner, German"
                                                                : "panorama planner, English");
    }
}

} // namespace
