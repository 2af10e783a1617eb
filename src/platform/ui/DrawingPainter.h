#pragma once
// A Drawing (platform/core/Drawing.h) painted with QPainter: on a widget in the colours of its
// palette, or into an image in the exported picture's colours.

#include "platform/core/Drawing.h"

#include <QColor>
#include <QImage>

#include <array>

class QPainter;
class QPalette;

namespace kestrova::platform {

struct PaintInks {
    std::array<QColor, kInkCount> ink;
    QColor background;
};

// The palette's colours on its Base: words and the two data inks moved just far enough to read
// (4.5:1 for words, 3:1 for lines and areas, WCAG's figures), the grid's just far enough to be
// seen (1.5:1).
PaintInks paletteInks(const QPalette& palette);

// The exported picture's colours (exportInks()).
PaintInks exportPaintInks();

// Paints the drawing into the painter's current coordinates, background first.
void paintDrawing(QPainter& painter, const Drawing& drawing, const PaintInks& inks);

// The drawing as an image in the exported colours, `scale` device pixels per unit.
QImage drawingImage(const Drawing& drawing, double scale = 2.0);

} // namespace kestrova::platform
