#pragma once
// A planner's first size. Qt gives a new window at most two thirds of the screen, which at
// 150 % (1280 × 720 logical pixels) squeezes the scene planner's shot list and cuts its
// wrapped formula line; the planners ask for the size their layout wants instead, within the
// screen's free area.

#include <QSize>

class QWidget;

namespace kestrova::platform {

// Resizes `window` to what its layout asks for and `extra` on top (room for pictures that ask
// for little where the screen is small), at most the free area of its screen.
void sizeToContents(QWidget& window, QSize extra = {});

} // namespace kestrova::platform
