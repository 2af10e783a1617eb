// A monkey at the keyboard and the mouse: random clicks, keystrokes and shortcuts across all
// four windows, with a fixed seed so that a failure can be replayed. Message boxes are
// answered at once. After every event:
// - exactly the windows are visible that the events so far allow: the main window alone or
//   with the About window; a calculator with the main window hidden; both calculators after
//   the bracketing shortcut in the depth-of-field window; the main window back beside a
//   calculator whose twin went back to the menu; nothing once the program has ended (the
//   program is then started again);
// - the bracketing grid is empty or holds one valid series: 2p + 1 cells centred on column 7,
//   successive entries of one shutter-speed scale at one step distance;
// - the status bar shows one of its four texts;
// - the settings file reads without error and holds the current language;
// - no message box reports a write error.

#include "WindowTest.h"

#include "app/AboutBox.h"
#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "bracketing/core/ExposureScales.h"
#include "bracketing/ui/BracketingCal.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "lang/core/OwnTexts.h"
#include "lang/system/LanguageSetting.h"
#include "platform/ui/Application.h"
#include "platform/ui/UpDown.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using kestrova::test::WindowTest;

namespace {

// Which windows the events so far leave visible.
struct Visible {
    bool main = true;
    bool dof = false;
    bool bracketing = false;
    bool about = false;
    bool operator==(const Visible&) const = default;
};

std::string describe(const Visible& v) {
    std::string text;
    for (const auto& [shown, name] :
         {std::pair{v.main, "main"}, std::pair{v.dof, "depth-of-field"},
          std::pair{v.bracketing, "bracketing"}, std::pair{v.about, "About"}})
        if (shown)
            text += std::string(text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// What a user types into whatever has the focus: digits and separators the filters take,
// characters they refuse, editing and navigation keys, and clipboard keys.
const Key kTypedKeys[] = {
    {Qt::Key_0, {}, "0"},
    {Qt::Key_1, {}, "1"},
    {Qt::Key_5, {}, "5"},
    {Qt::Key_9, {}, "9"},
    {Qt::Key_Comma, {}, ","},
    {Qt::Key_Period, {}, "."},
    {Qt::Key_Backspace, {}, "Backspace"},
    {Qt::Key_Delete, {}, "Delete"},
    {Qt::Key_A, {}, "a"},
    {Qt::Key_E, {}, "e"},
    {Qt::Key_Minus, {}, "-"},
    {Qt::Key_Space, {}, "Space"},
    {Qt::Key_Return, {}, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    {Qt::Key_Escape, {}, "Escape"},
    {Qt::Key_Tab, {}, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Left, {}, "Left"},
    {Qt::Key_Right, {}, "Right"},
    {Qt::Key_Up, {}, "Up"},
    {Qt::Key_Down, {}, "Down"},
    {Qt::Key_Home, {}, "Home"},
    {Qt::Key_End, {}, "End"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
};

enum class Menu { Exit, Bracketing, DepthOfField, English, Deutsch, About };

const std::pair<Qt::Key, Menu> kShortcuts[] = {
    {Qt::Key_B, Menu::Bracketing}, {Qt::Key_H, Menu::DepthOfField}, {Qt::Key_E, Menu::English},
    {Qt::Key_D, Menu::Deutsch},    {Qt::Key_A, Menu::About},
};

class Monkey : public WindowTest {
protected:
    // The program keeps the working directory it was started in: it starts in the RAM one.
    bool createWindowsInSetUp() const override { return false; }
    void SetUp() override {
        WindowTest::SetUp();
        // Every language choice and every opening writes the settings file, and the writer
        // syncs it to disk; on a RAM file system that costs nothing, so the events, not the
        // disk, decide the run time.
        if (m_ramDirectory.isValid())
            QDir::setCurrent(m_ramDirectory.path());
        startProgram();
        // The offscreen platform cannot raise a window and says so at every About opening.
        m_previousHandler = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (!message.startsWith(QLatin1String("This plugin does not support")))
                    s_previousHandler(type, context, message);
            });
        s_previousHandler = m_previousHandler;
        m_scaleEntries = {scaleEntries(kestrova::bracketing::EvRaster::OneThird),
                          scaleEntries(kestrova::bracketing::EvRaster::OneHalf)};
    }
    void TearDown() override {
        qInstallMessageHandler(m_previousHandler);
        WindowTest::TearDown();
    }

    void run(int events);

private:
    static std::vector<QString> scaleEntries(kestrova::bracketing::EvRaster raster) {
        std::vector<QString> entries;
        for (int i = 0; i < kestrova::bracketing::shutterScaleSize(raster); ++i) {
            const auto view = kestrova::bracketing::shutterSpeedEntry(raster, i).view();
            entries.push_back(
                QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size())));
        }
        return entries;
    }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    template <typename T, std::size_t N> const T& pick(const T (&from)[N]) {
        return from[below(static_cast<int>(N))];
    }

    QList<QWidget*> visibleWindows();
    QWidget* targetWindow();
    void oneEvent();
    void click(QWidget* window);
    void type(QWidget* window);
    void shortcut(QWidget* window);
    void chooseFromMenu();
    void closeWindow();
    void expectMenu(Menu item);
    void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers);
    void log(std::string action);
    void checkInvariants(int event);
    std::string recentActions() const;

    QTemporaryDir m_ramDirectory{QStringLiteral("/dev/shm/kestrova-monkey-XXXXXX")};
    QtMessageHandler m_previousHandler = nullptr;
    static inline QtMessageHandler s_previousHandler = nullptr;
    std::mt19937 m_random{20100105};
    Visible m_expected;
    bool m_expectEnded = false;
    int m_expectedLanguage = kestrova::lang::kGerman;
    int m_restarts = 0;
    std::vector<std::vector<QString>> m_scaleEntries;
    std::deque<std::string> m_recent;
    // A user steps an up-down many times in a row; the monkey does so too, or the inputs
    // would never wander far from their first values between two openings of a calculator.
    struct Repeat {
        QWidget* control = nullptr;
        QPoint at;
        int remaining = 0;
    } m_repeat;
    // How often the monkey met the states worth reaching; a run that never reaches one of
    // them checks less than it seems to.
    std::map<std::string, int> m_reached;
};

QList<QWidget*> Monkey::visibleWindows() {
    QList<QWidget*> windows;
    for (QWidget* window : program().forms())
        if (window->isVisible())
            windows.append(window);
    return windows;
}

// Mostly the active window, sometimes another visible one, as a user switches windows.
QWidget* Monkey::targetWindow() {
    const QList<QWidget*> windows = visibleWindows();
    QWidget* active = QApplication::activeWindow();
    if (active && windows.contains(active) && below(5) != 0)
        return active;
    return windows[below(static_cast<int>(windows.size()))];
}

void Monkey::log(std::string action) {
    m_recent.push_back(std::move(action));
    if (m_recent.size() > 40)
        m_recent.pop_front();
}

std::string Monkey::recentActions() const {
    std::ostringstream text;
    for (const std::string& action : m_recent)
        text << "\n  " << action;
    return text.str();
}

void Monkey::press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

void Monkey::expectMenu(Menu item) {
    switch (item) {
    case Menu::Exit:
        m_expectEnded = true;
        break;
    case Menu::Bracketing:
        m_expected.main = false;
        m_expected.bracketing = true;
        break;
    case Menu::DepthOfField:
        m_expected.main = false;
        m_expected.dof = true;
        break;
    case Menu::English:
        m_expectedLanguage = kestrova::lang::kEnglish;
        break;
    case Menu::Deutsch:
        m_expectedLanguage = kestrova::lang::kGerman;
        break;
    case Menu::About:
        m_expected.about = true;
        break;
    }
}

// A click somewhere on a control: mostly the up-down arrows and the buttons, which change the
// calculators' state, sometimes an edit or a cell of the grid.
void Monkey::click(QWidget* window) {
    QList<QWidget*> arrows;
    QList<QWidget*> buttons;
    QList<QWidget*> others;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (qobject_cast<TUpDown*>(child))
            arrows.append(child);
        else if (qobject_cast<QAbstractButton*>(child))
            buttons.append(child);
        else if (qobject_cast<QLineEdit*>(child) ||
                 child->objectName() == QLatin1String("qt_scrollarea_viewport"))
            others.append(child);
    }
    const int kind = below(10);
    const QList<QWidget*>& controls = !arrows.isEmpty() && kind < 5    ? arrows
                                      : !buttons.isEmpty() && kind < 8 ? buttons
                                                                       : others;
    if (controls.isEmpty())
        return;
    QWidget* control = controls[below(static_cast<int>(controls.size()))];
    const QPoint at(below(std::max(control->width(), 1)), below(std::max(control->height(), 1)));
    log("click " + control->objectName().toStdString() + " of " +
        window->objectName().toStdString() + " at " + std::to_string(at.x()) + "," +
        std::to_string(at.y()));
    if (control == bracketingCal().ui().BackToMainMenu ||
        control == hyperfocalCalc().ui().Hauptmenue) {
        (control == bracketingCal().ui().BackToMainMenu ? m_expected.bracketing : m_expected.dof) =
            false;
        m_expected.main = true;
    }
    if (qobject_cast<TUpDown*>(control) && below(3) == 0)
        m_repeat = {control, at, below(20)};
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

void Monkey::type(QWidget* window) {
    const Key& key = pick(kTypedKeys);
    QWidget* focus = window->focusWidget();
    log(std::string("type ") + key.name + " into " +
        (focus ? focus->objectName().toStdString() : "nothing") + " of " +
        window->objectName().toStdString());
    // A focused button is pressed by Space and Enter like by a click.
    const bool pressesButton =
        key.key == Qt::Key_Space || key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
    if (pressesButton && focus &&
        (focus == bracketingCal().ui().BackToMainMenu ||
         focus == hyperfocalCalc().ui().Hauptmenue)) {
        (focus == bracketingCal().ui().BackToMainMenu ? m_expected.bracketing : m_expected.dof) =
            false;
        m_expected.main = true;
    }
    press(window, key.key, key.modifiers);
}

void Monkey::shortcut(QWidget* window) {
    // Ctrl+X ends the program; rarely, so that most events meet a program that has run a
    // while and the calculators' inputs wander far.
    const auto [key, item] = below(200) == 0 ? std::pair{Qt::Key_X, Menu::Exit} : pick(kShortcuts);
    log("Ctrl+" + QKeySequence(key).toString().toStdString() + " in " +
        window->objectName().toStdString());
    expectMenu(item);
    press(window, key, Qt::ControlModifier);
}

void Monkey::chooseFromMenu() {
    const auto& ui = mainMenue().ui();
    const std::pair<QAction*, Menu> items[] = {
        {ui.BracketingCalc, Menu::Bracketing},
        {ui.HyperfocalCalc, Menu::DepthOfField},
        {ui.English, Menu::English},
        {ui.Deutsch, Menu::Deutsch},
        {ui.About, Menu::About},
    };
    const auto [action, item] = below(100) == 0 ? std::pair{ui.Exit1, Menu::Exit} : pick(items);
    log("menu " + action->objectName().toStdString());
    expectMenu(item);
    action->trigger();
}

// The close box. Closing a calculator closes the main window, which ends the program; the
// About window only hides.
void Monkey::closeWindow() {
    const QList<QWidget*> windows = visibleWindows();
    QWidget* window = windows[below(static_cast<int>(windows.size()))];
    log("close " + window->objectName().toStdString());
    if (window == &aboutBox())
        m_expected.about = false;
    else
        m_expectEnded = true;
    window->close();
}

void Monkey::oneEvent() {
    if (m_expectEnded) {
        m_repeat.remaining = 0;
        restartProgram();
        m_expected = {};
        m_expectEnded = false;
        m_expectedLanguage = languageOffset(); // the stored language comes back
        ++m_restarts;
        log("start again");
        return;
    }
    if (m_repeat.remaining > 0 && m_repeat.control->isVisible()) {
        --m_repeat.remaining;
        log("click " + m_repeat.control->objectName().toStdString() + " again");
        QTest::mouseClick(m_repeat.control, Qt::LeftButton, {}, m_repeat.at);
        return;
    }
    m_repeat.remaining = 0;
    QWidget* window = targetWindow();
    const int kind = below(100);
    if (kind < 50)
        click(window);
    else if (kind < 90)
        type(window);
    else if (kind < 96)
        shortcut(window);
    else if (kind < 98 && mainMenue().isVisible())
        chooseFromMenu();
    else if (kind >= 98 && below(10) == 0)
        closeWindow();
}

void Monkey::checkInvariants(int event) {
    const auto where = [&] { return "after event " + std::to_string(event) + recentActions(); };

    for (const kestrova::test::ShownBox& box : m_boxes.take()) {
        const QString& text = box.text;
        ASSERT_FALSE(text.contains("kann nicht geschrieben werden")) << where();
        ++m_reached[text.startsWith("Invalid") ? "a refused key" : "an error box"];
    }

    ASSERT_EQ(programEnded(), m_expectEnded) << where();
    if (m_expectEnded)
        return; // the program has gone; nothing of it is on the screen any more

    const Visible actual{mainMenue().isVisible(), hyperfocalCalc().isVisible(),
                         bracketingCal().isVisible(), aboutBox().isVisible()};
    ASSERT_EQ(describe(actual), describe(m_expected)) << where();
    if (actual.dof && actual.bracketing)
        ++m_reached["both calculators"];
    if (actual.main && (actual.dof || actual.bracketing))
        ++m_reached["the main window beside a calculator"];
    if (actual.about && !actual.main)
        ++m_reached["the About window beside a calculator"];
    if (languageOffset() == kestrova::lang::kEnglish)
        ++m_reached["English"];

    ASSERT_EQ(languageOffset(), m_expectedLanguage) << where();
    ASSERT_EQ(kestrova::lang::readStoredOffset(kestrova::lang::iniFilePath()), languageOffset())
        << where();

    const QString status = bracketingCal().statusText();
    const QString allowedStatus[] = {
        QStringLiteral(" Status: "),
        QString::fromUtf8(kestrova::lang::kBlankStatusText.data(),
                          static_cast<qsizetype>(kestrova::lang::kBlankStatusText.size())),
        QString::fromUtf8(kestrova::lang::kOverrunWarningGerman.data(),
                          static_cast<qsizetype>(kestrova::lang::kOverrunWarningGerman.size())),
        QString::fromUtf8(kestrova::lang::kOverrunWarningEnglish.data(),
                          static_cast<qsizetype>(kestrova::lang::kOverrunWarningEnglish.size())),
    };
    ASSERT_NE(std::find(std::begin(allowedStatus), std::end(allowedStatus), status),
              std::end(allowedStatus))
        << "status \"" << status.toStdString() << "\" " << where();
    if (status == allowedStatus[2] || status == allowedStatus[3])
        ++m_reached["an overrun warning"];

    // The grid: empty, or 2p + 1 cells centred on column 7 that are successive entries of one
    // scale at one step distance.
    int first = -1;
    int last = -1;
    for (int column = 0; column < 15; ++column) {
        if (!bracketingCal().cellText(column).isEmpty()) {
            if (first < 0)
                first = column;
            last = column;
        }
    }
    if (first < 0)
        return;
    ASSERT_EQ(first + last, 14) << "series not centred on column 7 " << where();
    ASSERT_GE(last - first, 2) << where();
    bool valid = false;
    for (const std::vector<QString>& scale : m_scaleEntries) {
        const auto index = [&](int column) {
            const auto at = std::find(scale.begin(), scale.end(), bracketingCal().cellText(column));
            return at == scale.end() ? -1 : static_cast<int>(at - scale.begin());
        };
        const int firstIndex = index(first);
        const int step = index(first + 1) - firstIndex;
        if (firstIndex < 0 || step < 1 || step > kestrova::bracketing::kEvStepPositions)
            continue;
        bool evenlySpaced = true;
        for (int column = first; column <= last; ++column)
            evenlySpaced = evenlySpaced && index(column) == firstIndex + (column - first) * step;
        valid = valid || evenlySpaced;
    }
    ASSERT_TRUE(valid) << "grid holds no valid series " << where();
    ++m_reached["a series in the grid"];
}

void Monkey::run(int events) {
    for (int event = 1; event <= events; ++event) {
        oneEvent();
        checkInvariants(event);
        if (HasFatalFailure())
            return;
    }
    std::printf("%d events, %d starts of the program, %d beeps\n", events, m_restarts + 1,
                static_cast<int>(m_beeps.size()));
    for (const char* state :
         {"both calculators", "the main window beside a calculator",
          "the About window beside a calculator", "English", "a series in the grid",
          "an overrun warning", "a refused key", "an error box"}) {
        std::printf("  %6d events ended with %s\n", m_reached[state], state);
        EXPECT_GT(m_reached[state], 0) << "the monkey never reached " << state;
    }
}

TEST_F(Monkey, HundredThousandEvents) {
    run(100'000);
}

} // namespace
