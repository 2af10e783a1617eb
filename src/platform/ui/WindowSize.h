#pragma once
// A planner's first size. Qt gives a new window at most two thirds of the screen, which at
// 150 % (1280 × 720 logical pixels) squeezes the scene planner's shot list and cuts its
// wrapped formula line; the planners ask for the size their layout wants instead, within the
// screen's free area.

class QWidget;

namespace kestrova::platform {

// Resizes `window` to what its layout asks for, at most the free area of its screen.
void sizeToContents(QWidget& window);

} // namespace kestrova::platform
