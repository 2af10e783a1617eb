/*
 * Turns a Drawing into QPainter calls. paletteInks and exportPaintInks each build a PaintInks, one
 * colour per Ink plus a background. paintDrawing fills the background, then paints the shapes in
 * their order, so later shapes lie over earlier ones, and takes each shape's colours from those
 * inks. drawingImage renders with the export inks into an image whose device pixel ratio is the
 * scale.
 */
#include "platform/ui/DrawingPainter.h"

#include "platform/ui/ReadableColour.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>

#include <cmath>

namespace kestrova::platform {

namespace {

// WCAG 2.1's contrast for lines and areas that carry meaning.
constexpr double kGraphicContrast = 3.0;
// Guide lines and hatching only help the eye and stay behind the data, but must still be
// seen: a theme's Mid can sit almost on its Base (GNOME's dark Adwaita).
constexpr double kGuideContrast = 1.5;

// Ink values index the array directly, so every Ink a shape names must be below kInkCount.
QColor inkColour(const PaintInks& inks, Ink ink) {
    return inks.ink[static_cast<std::size_t>(ink)];
}

QPolygonF polygonOf(const std::vector<Point>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& point : points)
        polygon << QPointF(point.x, point.y);
    return polygon;
}

// A stroke width of zero or less gives no outline at all.
QPen penOf(const Shape& shape, const PaintInks& inks) {
    if (shape.strokeWidth <= 0)
        return Qt::NoPen;
    QPen pen(inkColour(inks, shape.stroke), shape.strokeWidth);
    pen.setCapStyle(Qt::FlatCap);
    // Qt measures dashes in pen widths, so dividing by the width keeps 4 drawn and 3 blank units
    // at any width: width 2 gives {2, 1.5}.
    if (shape.dashed)
        pen.setDashPattern({4.0 / shape.strokeWidth, 3.0 / shape.strokeWidth});
    return pen;
}

QBrush brushOf(const Shape& shape, const PaintInks& inks) {
    if (!shape.filled)
        return Qt::NoBrush;
    QColor colour = inkColour(inks, shape.fill);
    // fillOpacity scales the ink's own alpha: an opaque ink with fillOpacity 0.25 fills at alpha
    // 0.25.
    colour.setAlphaF(static_cast<float>(colour.alphaF() * shape.fillOpacity));
    return colour;
}

void paintText(QPainter& painter, const Shape& shape, const PaintInks& inks) {
    QFont font = painter.font();
    // The size is rounded to whole pixels and kept at least 1: a size of 0.4 rounds to 0 and
    // becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(shape.fontSize))));
    font.setBold(shape.bold);
    painter.setFont(font);
    painter.setPen(inkColour(inks, shape.stroke));
    const QString words = QString::fromStdString(shape.text);
    const double advance = QFontMetricsF(font).horizontalAdvance(words);
    // The measured advance moves x so that Middle centres the words on the point and End puts
    // their right edge there; y is the baseline.
    double x = shape.points[0].x;
    if (shape.anchor == Anchor::Middle)
        x -= advance / 2;
    else if (shape.anchor == Anchor::End)
        x -= advance;
    painter.drawText(QPointF(x, shape.points[0].y), words);
}

} // namespace

// Each ink is moved against Base only as far as its contrast needs; words use kTextContrast from
// ReadableColour.h.
PaintInks paletteInks(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    PaintInks inks;
    inks.background = base;
    inks.ink[static_cast<std::size_t>(Ink::Text)] =
        readableOn(palette.color(QPalette::Text), base, kTextContrast);
    inks.ink[static_cast<std::size_t>(Ink::Grid)] =
        readableOn(palette.color(QPalette::Mid), base, kGuideContrast);
    inks.ink[static_cast<std::size_t>(Ink::Accent)] =
        readableOn(palette.color(QPalette::Highlight), base, kGraphicContrast);
    inks.ink[static_cast<std::size_t>(Ink::Second)] =
        readableOn(palette.color(QPalette::Link), base, kGraphicContrast);
    return inks;
}

// The exported colours are strings, parsed by QColor index for index with the ink array.
PaintInks exportPaintInks() {
    const InkColours& colours = exportInks();
    PaintInks inks;
    for (std::size_t i = 0; i < inks.ink.size(); ++i)
        inks.ink[i] = QColor(QString::fromStdString(colours.ink[i]));
    inks.background = QColor(QString::fromStdString(colours.background));
    return inks;
}

void paintDrawing(QPainter& painter, const Drawing& drawing, const PaintInks& inks) {
    // save and restore leave the caller's pen, brush, font and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), inks.background);
    for (const Shape& shape : drawing.shapes) {
        switch (shape.kind) {
        case Shape::Kind::Line:
            painter.setPen(penOf(shape, inks));
            painter.drawLine(QPointF(shape.points[0].x, shape.points[0].y),
                             QPointF(shape.points[1].x, shape.points[1].y));
            break;
        case Shape::Kind::Polyline:
            painter.setPen(penOf(shape, inks));
            // Clears any brush a polygon or box before it left, so the polyline stays unfilled.
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(polygonOf(shape.points));
            break;
        case Shape::Kind::Polygon:
            painter.setPen(penOf(shape, inks));
            painter.setBrush(brushOf(shape, inks));
            painter.drawPolygon(polygonOf(shape.points));
            break;
        case Shape::Kind::Box:
            painter.setPen(penOf(shape, inks));
            painter.setBrush(brushOf(shape, inks));
            // normalized lets the two corners come in any order.
            painter.drawRect(QRectF(QPointF(shape.points[0].x, shape.points[0].y),
                                    QPointF(shape.points[1].x, shape.points[1].y))
                                 .normalized());
            break;
        case Shape::Kind::Text:
            paintText(painter, shape, inks);
            break;
        }
    }
    painter.restore();
}

QImage drawingImage(const Drawing& drawing, double scale) {
    // Device pixels are rounded up: a width of 100.3 at scale 2 gives 201; the device pixel ratio
    // then lets paintDrawing work in drawing units.
    QImage image(QSize(static_cast<int>(std::ceil(drawing.width * scale)),
                       static_cast<int>(std::ceil(drawing.height * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(exportPaintInks().background);
    QPainter painter(&image);
    paintDrawing(painter, drawing, exportPaintInks());
    return image;
}

} // namespace kestrova::platform
