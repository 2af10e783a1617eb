#include "platform/ui/WindowSize.h"

#include <QScreen>
#include <QWidget>

namespace kestrova::platform {

void sizeToContents(QWidget& window, QSize extra) {
    QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint()) + extra;
    if (const QScreen* screen = window.screen()) {
        // The frame and title bar come on top of the window's own size.
        const QSize frame = window.frameGeometry().size() - window.geometry().size();
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    window.resize(wanted);
}

} // namespace kestrova::platform
