#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "app/TerminalOptions.h"
#include "platform/ui/Application.h"

#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

// The main window first: the other windows are built once it is on the screen, so the user
// sees it without waiting for windows that are still hidden. No user input is taken before
// they all exist, so no shortcut can reach a window that is not there yet.
//
// The two-second limit is a timer of this frame, polled: it dies with the frame, so nothing is
// left to fire into it once the window was exposed sooner. Its timeout also wakes the wait.
void waitUntilShown(QApplication& application, const QWidget& window) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(2000);
    const auto shown = [&] { return window.windowHandle() && window.windowHandle()->isExposed(); };
    while (!shown() && limit.isActive() && window.isVisible())
        application.processEvents(QEventLoop::ExcludeUserInputEvents |
                                  QEventLoop::WaitForMoreEvents);
    application.processEvents(QEventLoop::ExcludeUserInputEvents); // its first paint
    QGuiApplication::sync();
}

} // namespace

int main(int argc, char** argv) {
    if (const auto status = answerTerminalOptions(argc, argv))
        return *status;
    // Under Qt's GTK platform theme GTK starts its own accessibility bridge in this process: an
    // empty second entry on the bus, whose calls never answer (no GTK main loop runs here),
    // and with it a screen reader's calls to the program's windows stalled for many seconds.
    // Qt's own bridge serves every window.
    if (qEnvironmentVariableIsEmpty("NO_AT_BRIDGE"))
        qputenv("NO_AT_BRIDGE", "1");
    std::optional<WindowSystemStart> windowSystemStart(std::in_place);
    kestrova::platform::KestrovaApplication application(argc, argv);
    windowSystemStart.reset();
    // The app id of every window under Wayland: the compositor matches it with the desktop
    // file, for the dock's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kestrova"));

    // The sizes a window manager shows; the installed icon theme has the larger ones.
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    application.setWindowIcon(icon);

    kestrova::app::Program program({.beep = {}, .quit = [] { QCoreApplication::exit(0); }});
    program.createMainWindow();
    waitUntilShown(application, program.mainMenue());
    if (program.ended()) // closed before it was ever painted
        return 0;
    program.createOtherWindows();
    return application.exec();
}
