// The warnings and problem messages reach a screen reader: when one appears, the label that
// shows it tells the accessibility bus that a notification was shown, named by the message.
// (tests/e2e/test_screen_reader.py hears Orca speak it.) On the offscreen platform no bridge
// is active and Qt drops accessibility events, so the events are taken from the announcement's
// sink, where they would go to the bus.

#include "WindowTest.h"

#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/ScenePlanner.h"
#include "platform/ui/SpokenMessage.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

using kestrova::test::WindowTest;

namespace {

struct Shown {
    QObject* object;
    QAccessible::Role role;
    QString name;
};

std::vector<Shown>* g_shown = nullptr;

void recordShown(QAccessibleEvent* event) {
    if (event->type() != QAccessible::ObjectShow || g_shown == nullptr)
        return;
    QAccessibleInterface* iface = event->accessibleInterface();
    ASSERT_NE(iface, nullptr);
    g_shown->push_back({event->object(), iface->role(), iface->text(QAccessible::Name)});
}

class SpokenMessages : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_shown = &m_shown;
        m_previous = kestrova::platform::setAnnouncementSink(recordShown);
    }
    void TearDown() override {
        kestrova::platform::setAnnouncementSink(m_previous);
        g_shown = nullptr;
        WindowTest::TearDown();
    }

    // The notifications among the objects shown while `code` ran.
    std::vector<Shown> notificationsDuring(const std::function<void()>& code) {
        m_shown.clear();
        code();
        std::vector<Shown> notifications;
        for (const Shown& shown : m_shown)
            if (shown.role == QAccessible::Notification)
                notifications.push_back(shown);
        return notifications;
    }

    std::vector<Shown> m_shown;
    kestrova::platform::AnnouncementSink m_previous = nullptr;
};

void choose(QComboBox* list, const QString& text) {
    list->setCurrentIndex(list->findText(text));
}

TEST_F(SpokenMessages, TheBracketingWarningIsShownToScreenReadersEachTimeAndNothingElse) {
    TBracketingCal& w = bracketingCal();
    auto* panel = w.findChild<QLabel*>(QStringLiteral("StatusBar1Panel0"));
    ASSERT_NE(panel, nullptr);
    w.Init_first_values();
    // A series that fits: the blank status is no message.
    EXPECT_TRUE(notificationsDuring([&] { w.Button1Click(); }).empty());
    for (const char* round : {"first warning", "the same warning again"}) {
        SCOPED_TRACE(round);
        const auto shown = notificationsDuring([&] { w.Message_zwei(); });
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].object, panel);
        EXPECT_EQ(shown[0].name, w.statusText());
        EXPECT_TRUE(shown[0].name.contains(u"kürzere Verschlusszeit"));
    }
    // As before for the eye and the ear: the text in the status bar, one beep per warning.
    EXPECT_EQ(panel->text(), w.statusText());
    EXPECT_EQ(m_beeps.size(), 2u);
}

TEST_F(SpokenMessages, APlannerProblemIsShownToScreenReadersInTheCurrentLanguage) {
    TScenePlanner& scene = program().scenePlanner();
    const Ui::ScenePlanner& sceneUi = scene.ui();
    scene.Init_first_values();
    TPanoramaPlanner& panorama = panoramaPlanner();
    const Ui::PanoramaPlanner& panoramaUi = panorama.ui();
    panorama.Init_first_values(std::nullopt);
    struct Case {
        const char* name;
        std::function<void()> action;
        QLabel* label;
        QString german;
    };
    const std::vector<Case> cases = {
        {"scene planner: the far limit before the near one",
         [&] {
             sceneUi.Near->setText(QStringLiteral("10"));
             sceneUi.FarInfinity->setChecked(false);
             sceneUi.Far->setText(QStringLiteral("2"));
             scene.BerechnenClick();
         },
         sceneUi.Message, QStringLiteral("Die ferne Grenze muss hinter der nahen liegen.")},
        {"panorama planner: a picture longer than a day",
         [&] {
             choose(panoramaUi.ShutterSpeed, QStringLiteral("30\""));
             choose(panoramaUi.EvStep, QStringLiteral("2"));
             choose(panoramaUi.Pictures, QStringLiteral("15"));
         },
         panoramaUi.StatusText, QStringLiteral("Das längste Bild bräuchte")},
        {"panorama planner's layout: a custom frame that is no width x height",
         [&] {
             panoramaUi.Sensor->setCurrentIndex(panoramaUi.Sensor->count() - 1);
             panoramaUi.CustomSensor->clear();
             QTest::keyClicks(panoramaUi.CustomSensor, QStringLiteral("36 mal 24"));
         },
         panoramaUi.LayoutStatus, QStringLiteral("'36 mal 24' ist kein Format")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = notificationsDuring(c.action);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().object, c.label);
        EXPECT_EQ(shown.back().name, c.label->text());
        EXPECT_TRUE(shown.back().name.startsWith(c.german)) << shown.back().name.toStdString();
    }
}

TEST_F(SpokenMessages, TheDiffractionFlagIsShownToScreenReadersWhenItAppears) {
    TScenePlanner& scene = program().scenePlanner();
    const Ui::ScenePlanner& ui = scene.ui();
    scene.Init_first_values();
    // Sharp from 2 m to 10 m at 24 mm: f/4, no flag, nothing said.
    EXPECT_TRUE(notificationsDuring([&] { scene.BerechnenClick(); }).empty());
    // At 100 mm: far past the limit of the 29 um circle; the message line stays empty.
    ui.FocalLength->setText(QStringLiteral("100"));
    const auto shown = notificationsDuring([&] { scene.BerechnenClick(); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].object, ui.Message);
    EXPECT_EQ(shown[0].name, ui.ResultDiffraction->text());
    EXPECT_TRUE(shown[0].name.startsWith(u"sichtbar bei f/")) << shown[0].name.toStdString();
    EXPECT_EQ(ui.Message->text(), QString());
    // A problem after it is spoken by its own text, not the flag's.
    ui.Far->setText(QStringLiteral("1"));
    const auto problem = notificationsDuring([&] { scene.BerechnenClick(); });
    ASSERT_FALSE(problem.empty());
    EXPECT_EQ(problem.back().name, ui.Message->text());
}

} // namespace
