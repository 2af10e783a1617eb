#include "platform/ui/CalculatorLinks.h"

#include "platform/ui/Application.h"

#include <QCloseEvent>
#include <QWidget>

namespace kestrova::platform {

void backToMenu(QWidget& window, const CalculatorLinks& links) {
    window.hide();
    if (links.backToMenu)
        links.backToMenu();
}

void closeProgram(const CalculatorLinks& links) {
    if (links.closeProgram)
        links.closeProgram();
}

void acceptClose(QCloseEvent* event, const std::function<void()>& formClose) {
    event->accept(); // the window hides, and closing the main window ends the program
    runHandler(formClose);
}

} // namespace kestrova::platform
