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

#include <exception>
#include <functional>
#include <utility>

namespace kestrova::platform {

class KestrovaApplication : public QApplication {
public:
    KestrovaApplication(int& argc, char** argv);
};

// The caption of every message and error box.
inline constexpr const char* kApplicationTitle = "Kestrova";

// Runs one event handler. An error that ends it shows a message in the error box: the
// program's own errors (kestrova::Error) their own message, any other error one of the
// program's general texts, never the library's. The program goes on.
void runHandler(const std::function<void()>& handler);

// Shows the error box for an error that a handler caught to finish its work first, with the
// text runHandler() would show, over owner (by default the active window).
void showError(const std::exception_ptr& error, QWidget* owner = nullptr);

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
