#pragma once
// The application object: the list of windows in creation order, the one place where an
// error that ends an event handler is caught and shown, and the end of the program.
//
// Qt Gui and Qt Widgets are built without exception support, so an exception must never
// unwind through their frames. Every handler of ours is therefore entered through
// runHandler(): signals reach it through connectHandler(), event overrides call it directly.

#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

namespace kestrova::platform {

class KestrovaApplication : public QApplication {
public:
    KestrovaApplication(int& argc, char** argv);
};

// The caption of every message and error box.
inline constexpr const char* kApplicationTitle = "Kestrova";

// Runs one event handler. An error that ends it shows its message in the error box; the
// program goes on.
void runHandler(const std::function<void()>& handler);

// Connects a signal to a handler method of receiver, entered through runHandler(). The
// handler takes the leading arguments of the signal that it needs (none, or all of them).
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        runHandler([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    });
}

// The windows of the program, in the order in which they were created.
void registerForm(QWidget* form);
void unregisterForm(QWidget* form);
QList<QWidget*> forms();

// Ends the message loop: the program's windows are destroyed and the process exits.
void endProgram();
// Whether endProgram() has been called since the windows were created (for tests, which
// run without a message loop).
bool programEnded();
void resetProgramEnded();

} // namespace kestrova::platform
