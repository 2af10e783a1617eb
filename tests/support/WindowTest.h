#pragma once
// Window tests: a fresh set of the program's windows per test, in a temporary working
// directory, with message boxes answered automatically and recorded.

#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kestrova::test {

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Answers every modal message box with its default button and records it. A test takes
// the boxes it expects with take(); a box nobody took fails the test in TearDown, so an
// unexpected box is a failure, never a hang.
class ModalWatcher {
public:
    ModalWatcher();
    ~ModalWatcher();
    QList<ShownBox> take();
    // Runs code that is expected to show exactly one box, and returns that box.
    std::optional<ShownBox> expectOne(const std::function<void()>& code);
    const QList<ShownBox>& pending() const { return m_boxes; }
    // Runs while a box is open, before it is answered (for checks of the state behind it).
    std::function<void()> m_whileOpen;

private:
    void poll();
    QTimer m_timer;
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

    // Creates the program's windows as start-up does. SetUp calls it unless
    // createWindowsInSetUp() says otherwise.
    void startProgram();
    virtual bool createWindowsInSetUp() const { return true; }

    ModalWatcher m_boxes;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    bool m_started = false;
};

} // namespace kestrova::test
