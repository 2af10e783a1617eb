#pragma once
// Window tests: a fresh program (its four windows) per test, in a temporary working directory,
// with message boxes answered automatically and recorded and beeps counted instead of sounded.

#include "app/AboutBox.h"
#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/HyperfocalCalc_01.h"

#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

// Readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kestrova::test {

// The widget Tab moves to from `from`, as QWidget::focusNextPrevChild finds it: the next in the
// focus chain that takes Tab focus and is shown and enabled.
inline QWidget* nextTabStop(QWidget* from) {
    for (QWidget* next = from->nextInFocusChain(); next && next != from;
         next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled())
            return next;
    return nullptr;
}

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Answers every message box with its default button as soon as it shows, from the box's own
// event loop, and records it. A test takes the boxes it expects with take(); a box nobody took
// fails the test in TearDown, so an unexpected box is a failure, never a hang.
class ModalWatcher : public QObject {
public:
    ModalWatcher();
    ~ModalWatcher() override;
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;
    QList<ShownBox> take();
    // Runs code that is expected to show exactly one box, and returns that box.
    std::optional<ShownBox> expectOne(const std::function<void()>& code);
    const QList<ShownBox>& pending() const { return m_boxes; }
    // Runs while a box is open, before it is answered (for checks of the state behind it).
    std::function<void()> m_whileOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QMessageBox* box);
    QList<ShownBox> m_boxes;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file in the working directory before the windows are created.
    static void writeSettings(const QByteArray& content);
    static QByteArray readSettings();
    static QString settingsPath();

    // Creates the program and its windows as start-up does. SetUp calls it unless
    // createWindowsInSetUp() says otherwise.
    void startProgram();
    virtual bool createWindowsInSetUp() const { return true; }
    // Ends this program and starts a fresh one, as a user who starts the program again.
    void restartProgram();

    app::Program& program() { return *m_program; }
    TKestrovaMainMenue& mainMenue() { return m_program->mainMenue(); }
    TBracketingCal& bracketingCal() { return m_program->bracketingCal(); }
    THyperfocalCalc_01& hyperfocalCalc() { return m_program->hyperfocalCalc(); }
    TAboutBox& aboutBox() { return m_program->aboutBox(); }
    TPanoramaPlanner& panoramaPlanner() { return m_program->panoramaPlanner(); }
    int languageOffset() const { return m_program->language().offset; }
    bool programEnded() const { return m_program->ended(); }

    ModalWatcher m_boxes;
    // Every beep of the program: frequency and duration.
    std::vector<std::pair<unsigned, unsigned>> m_beeps;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<app::Program> m_program;
};

} // namespace kestrova::test
