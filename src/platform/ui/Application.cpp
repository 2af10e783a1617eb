#include "platform/ui/Application.h"

#include "lang/core/ErrorMessages.h"
#include "platform/core/Errors.h"
#include "platform/ui/AccessibleChoice.h"
#include "platform/ui/MessageBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <exception>
#include <new>
#include <string_view>

namespace kestrova::platform {

namespace {
constexpr const char* kWindowProperty = "kestrovaWindow";

// The program's windows are plain widgets; a screen reader should meet them as windows (a
// frame with its caption), not as an anonymous filler.
QAccessibleInterface* accessibleFormFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || !widget->property(kWindowProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}
} // namespace

KestrovaApplication::KestrovaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("kestrova"));
    // The main window ends the program; closing another window only hides it.
    setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(accessibleFormFactory);
    makeChoicesSpeakTheirValue();
}

namespace {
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
        show(kestrova::lang::kOutOfMemoryMessage);
    } catch (...) {
        show(kestrova::lang::kUnexpectedErrorMessage);
    }
}
} // namespace

void runHandler(const std::function<void()>& handler, QWidget* errorOwner) {
    try {
        handler();
    } catch (...) {
        showError(std::current_exception(), errorOwner);
    }
}

void markAsWindow(QWidget* form) {
    form->setProperty(kWindowProperty, true);
}

} // namespace kestrova::platform
