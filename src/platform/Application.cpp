#include "platform/Application.h"

#include "platform/Errors.h"
#include "platform/MessageBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <exception>
#include <new>
#include <string_view>

namespace kestrova::platform {

namespace {
QList<QPointer<QWidget>>& formList() {
    static QList<QPointer<QWidget>> list;
    return list;
}
bool g_programEnded = false;

// The program's windows are plain widgets; a screen reader should meet them as windows (a
// frame with its caption), not as an anonymous filler.
QAccessibleInterface* accessibleFormFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || !formList().contains(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}
} // namespace

KestrovaApplication::KestrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("kestrova"));
    // The main window ends the program; closing another window only hides it.
    setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(accessibleFormFactory);
}

void runHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        showError(std::current_exception());
    }
}

void showError(const std::exception_ptr& error, QWidget* owner) {
    // Only the program's own errors carry a text meant for the user.
    const auto show = [owner](std::string_view message) {
        showErrorBox(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                     owner);
    };
    try {
        std::rethrow_exception(error);
    } catch (const kestrova::Error& own) {
        show(own.what());
    } catch (const std::bad_alloc&) {
        show(kestrova::kOutOfMemoryMessage);
    } catch (...) {
        show(kestrova::kUnexpectedErrorMessage);
    }
}

void registerForm(QWidget* form) {
    formList().append(form);
}

void unregisterForm(QWidget* form) {
    formList().removeAll(form);
}

QList<QWidget*> forms() {
    QList<QWidget*> result;
    for (const auto& form : formList())
        if (form)
            result.append(form);
    return result;
}

void endProgram() {
    g_programEnded = true;
    QCoreApplication::exit(0);
}

bool programEnded() {
    return g_programEnded;
}

void resetProgramEnded() {
    g_programEnded = false;
}

} // namespace kestrova::platform
