#include "WindowTest.h"

#include "app/Windows.h"
#include "platform/Application.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

namespace kestrova::test {

ModalWatcher::ModalWatcher() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
    m_timer.start();
}

ModalWatcher::~ModalWatcher() {
    m_timer.stop();
}

void ModalWatcher::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    m_boxes.append({box->windowTitle(), box->text(), box->icon()});
    if (m_whileOpen)
        m_whileOpen();
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

QList<ShownBox> ModalWatcher::take() {
    return std::exchange(m_boxes, {});
}

std::optional<ShownBox> ModalWatcher::expectOne(const std::function<void()>& code) {
    const qsizetype before = m_boxes.size();
    code();
    if (m_boxes.size() != before + 1) {
        ADD_FAILURE() << "expected one message box, got " << (m_boxes.size() - before);
        return std::nullopt;
    }
    return m_boxes.takeLast();
}

void WindowTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    m_previousDir = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    if (createWindowsInSetUp())
        startProgram();
}

void WindowTest::startProgram() {
    createWindows();
    m_started = true;
}

void WindowTest::TearDown() {
    if (m_started)
        destroyWindows();
    // Ending the program asks the application to quit, and every later event loop (the
    // message box of the next test) would obey at once. exec() clears that request when it
    // returns.
    if (kestrova::platform::programEnded()) {
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
    QDir::setCurrent(m_previousDir);
    for (const ShownBox& box : m_boxes.take())
        ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
}

QString WindowTest::settingsPath() {
    return QDir::current().filePath("INI_Sprache.ini");
}

void WindowTest::writeSettings(const QByteArray& content) {
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray WindowTest::readSettings() {
    QFile file(settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kestrova::test
