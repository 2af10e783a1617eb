/*
 * Supports window tests: each test runs in a temporary directory made current in SetUp, with an
 * app::Program whose beep callback records each frequency and duration in m_beeps. ModalWatcher,
 * an application-wide event filter, records every QMessageBox as it is shown and answers it from
 * the box's own event loop, so a modal box does not hold up a test. TearDown reports as a failure
 * any box the test did not take.
 */
#include "WindowTest.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace kestrova::test {

ModalWatcher::ModalWatcher() {
    // Installed on qApp, so it sees the Show event of every object, message boxes wherever they
    // are created.
    qApp->installEventFilter(this);
}

ModalWatcher::~ModalWatcher() {
    qApp->removeEventFilter(this);
}

bool ModalWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            m_boxes.append({box->windowTitle(), box->text(), box->icon()});
            // Answered from the box's own event loop, once it runs.
            QTimer::singleShot(0, box, [this, box] { answer(box); });
        }
    }
    // Returns false so the box still receives the event and shows as usual.
    return false;
}

void ModalWatcher::answer(QMessageBox* box) {
    // m_whileOpen lets a test act while the box is still open, before it is closed.
    if (m_whileOpen)
        m_whileOpen();
    // A box with an Ok button is accepted through it; any other is rejected, as when it is closed.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

QList<ShownBox> ModalWatcher::take() {
    // Hands over the boxes seen so far and empties the list, so each box is reported once.
    return std::exchange(m_boxes, {});
}

std::optional<ShownBox> ModalWatcher::expectOne(const std::function<void()>& code) {
    const qsizetype before = m_boxes.size();
    code();
    // Only exactly one new box passes; with none or several, the new boxes stay in the list and
    // TearDown reports them as well.
    if (m_boxes.size() != before + 1) {
        ADD_FAILURE() << "expected one message box, got " << (m_boxes.size() - before);
        return std::nullopt;
    }
    return m_boxes.takeLast();
}

void WindowTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // Saved before the switch, so TearDown can restore it; settingsPath() and other relative paths
    // then land in the test's temporary directory.
    m_previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // A fixture whose createWindowsInSetUp returns false calls startProgram itself, later.
    if (createWindowsInSetUp())
        startProgram();
}

void WindowTest::startProgram() {
    m_program = std::make_unique<app::Program>(app::Program::Options{
        .beep = [this](unsigned frequency,
                       unsigned durationMs) { m_beeps.emplace_back(frequency, durationMs); },
        .quit = {},
    });
    m_program->createWindows();
}

void WindowTest::restartProgram() {
    // The old program is destroyed before the new one is made, so two are never alive together.
    m_program.reset();
    startProgram();
}

void WindowTest::TearDown() {
    // The program goes first, so any box shown while it is destroyed is still checked below.
    m_program.reset();
    QDir::setCurrent(m_previousDir);
    for (const ShownBox& box : m_boxes.take())
        ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
}

QString WindowTest::settingsPath() {
    // Relative to the current directory, which SetUp set to the test's own.
    return QDir::current().filePath("INI_Sprache.ini");
}

void WindowTest::writeSettings(const QByteArray& content) {
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Replaces any existing settings file; the file is closed when it leaves scope.
    file.write(content);
}

QByteArray WindowTest::readSettings() {
    QFile file(settingsPath());
    // A missing or unreadable file reads as empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kestrova::test
