#pragma once
// The application object and the one place where an error that ends an event handler is caught
// and shown.
//
// Qt Gui and Qt Widgets are built without exception support, so an exception must never
// unwind through their frames. Code of ours that can throw is therefore entered through
// runHandler(): signals reach their handlers through connectHandler(); an event override or
// filter whose code can throw calls runHandler() itself.

#include "lang/core/OwnTexts.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace kestrova::platform {

class KestrovaApplication : public QApplication {
public:
    KestrovaApplication(int& argc, char** argv);
};

// The caption of every message and error box.
using lang::kApplicationTitle;

// Runs one event handler. An error that ends it shows a message in the error box over
// errorOwner (by default the active window): the program's own errors (kestrova::Error) their
// own message, any other error one of the program's general texts, never the library's. The
// program goes on.
void runHandler(const std::function<void()>& handler, QWidget* errorOwner = nullptr);

// Connects a signal to a handler method of receiver, entered through runHandler(). The
// handler takes the leading arguments of the signal that it needs (none, or all of them).
template <typename Sender, typename Signal, typename Receiver, typename... Args>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)(Args...)) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        runHandler([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    });
}

// Marks a widget as one of the program's windows, so that a screen reader meets it as a window
// (a frame with its caption), not as an anonymous filler.
void markAsWindow(QWidget* form);

} // namespace kestrova::platform
