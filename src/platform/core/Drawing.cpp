/*
 * Builds a Drawing shape by shape and writes it as SVG text. Each adding method fills one Shape
 * and appends it to shapes, so the vector's order is the painting order. hatch expands into plain
 * lines through line. svgText writes a header, the title and description, a full-size background,
 * then each shape through appendShape, with numbers formatted by number and texts by
 * appendEscaped, so equal drawings give equal bytes.
 */
#include "platform/core/Drawing.h"

#include "platform/core/NumberWriters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kestrova::platform {

void Drawing::line(Point from, Point to, Ink ink, double width, bool dashed, std::string role) {
    Shape shape;
    shape.kind = Shape::Kind::Line;
    shape.points = {from, to};
    shape.stroke = ink;
    shape.strokeWidth = width;
    shape.dashed = dashed;
    shape.role = std::move(role);
    shapes.push_back(std::move(shape));
}

void Drawing::polyline(std::vector<Point> points, Ink ink, double width, std::string role) {
    Shape shape;
    shape.kind = Shape::Kind::Polyline;
    shape.points = std::move(points);
    shape.stroke = ink;
    shape.strokeWidth = width;
    shape.role = std::move(role);
    shapes.push_back(std::move(shape));
}

namespace {

// An outline that can be filled: a polygon or a box.
Shape closedShape(Shape::Kind kind, std::vector<Point> points, Ink ink, double width, Ink fill,
                  double opacity, std::string role) {
    Shape shape;
    shape.kind = kind;
    shape.points = std::move(points);
    shape.stroke = ink;
    shape.strokeWidth = width;
    // An opacity of 0 or below leaves the shape unfilled, which is written as fill="none"; the
    // fill ink and opacity are still kept.
    shape.filled = opacity > 0;
    shape.fill = fill;
    shape.fillOpacity = opacity;
    shape.role = std::move(role);
    return shape;
}

} // namespace

void Drawing::polygon(std::vector<Point> points, Ink ink, double width, Ink fill, double opacity,
                      std::string role) {
    shapes.push_back(closedShape(Shape::Kind::Polygon, std::move(points), ink, width, fill, opacity,
                                 std::move(role)));
}

void Drawing::box(Point topLeft, Point bottomRight, Ink ink, double width, Ink fill, double opacity,
                  std::string role) {
    shapes.push_back(closedShape(Shape::Kind::Box, {topLeft, bottomRight}, ink, width, fill,
                                 opacity, std::move(role)));
}

void Drawing::text(Point at, std::string words, Anchor anchor, double size, Ink ink, bool bold,
                   std::string role) {
    Shape shape;
    shape.kind = Shape::Kind::Text;
    shape.points = {at};
    shape.stroke = ink;
    shape.text = std::move(words);
    shape.anchor = anchor;
    shape.fontSize = size;
    shape.bold = bold;
    shape.role = std::move(role);
    shapes.push_back(std::move(shape));
}

void Drawing::hatch(Point topLeft, Point bottomRight, Ink ink, double spacing, std::string role) {
    // Lines x + y = c rising to the right; c runs over the box's range of x + y, each line cut
    // where it enters and leaves the box.
    const double left = topLeft.x;
    const double top = topLeft.y;
    const double right = bottomRight.x;
    const double bottom = bottomRight.y;
    // An empty, inverted or zero-width box, or a non-positive spacing, adds nothing; without the
    // spacing check the loop below would never end.
    if (spacing <= 0 || right <= left || bottom <= top)
        return;
    // Starting one spacing past the top-left corner and stopping before the bottom-right one skips
    // the lines that would touch the box in a single point: for the box (0,0) to (10,10) with
    // spacing 6, c takes 6, 12 and 18.
    for (double c = left + top + spacing; c < right + bottom; c += spacing) {
        // The line enters on the left edge, or on the bottom edge once c - bottom passes left, and
        // leaves on the top or right edge; y follows as c - x, so c = 12 above gives (2,10) to
        // (10,2).
        const Point lowLeft{std::max(left, c - bottom), 0};
        const Point highRight{std::min(right, c - top), 0};
        line({lowLeft.x, c - lowLeft.x}, {highRight.x, c - highRight.x}, ink, 1.0, false, role);
    }
}

// The four colours follow the order of the Ink enum, because colourOf indexes this array by the
// enum's value; the function-local static is built on the first call.
const InkColours& exportInks() {
    static const InkColours colours{{"#1a1a1a", "#b0b0b0", "#1f5fa8", "#b35900"}, "#ffffff"};
    return colours;
}

namespace {

std::string number(double value) {
    std::string text = fixedText(value, 2, '.', TrailingZeros::Dropped);
    // When fixedText yields "-0" it is written as "0", so a negative value that rounds to zero
    // writes the same bytes as zero.
    return text == "-0" ? "0" : text;
}

// Escapes the characters that are special in element text and in double-quoted attributes; a
// single quote stays as is, because every attribute here is written in double quotes.
void appendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            out.append("&quot;");
            break;
        default:
            out.push_back(c);
        }
    }
}

void appendAttribute(std::string& out, const char* name, const std::string& value) {
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    appendEscaped(out, value);
    out.push_back('"');
}

void appendPoints(std::string& out, const std::vector<Point>& points) {
    out.append(" points=\"");
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            out.push_back(' ');
        out.append(number(points[i].x));
        out.push_back(',');
        out.append(number(points[i].y));
    }
    out.push_back('"');
}

const std::string& colourOf(Ink ink, const InkColours& colours) {
    return colours.ink[static_cast<std::size_t>(ink)];
}

void appendStroke(std::string& out, const Shape& shape, const InkColours& colours) {
    // A width of 0 or less writes no outline; width 1 is left out as SVG's default, and dashes are
    // a fixed 4 on, 3 off.
    if (shape.strokeWidth <= 0) {
        out.append(" stroke=\"none\"");
        return;
    }
    appendAttribute(out, "stroke", colourOf(shape.stroke, colours));
    if (shape.strokeWidth != 1.0)
        appendAttribute(out, "stroke-width", number(shape.strokeWidth));
    if (shape.dashed)
        out.append(" stroke-dasharray=\"4,3\"");
}

void appendFill(std::string& out, const Shape& shape, const InkColours& colours) {
    if (!shape.filled) {
        out.append(" fill=\"none\"");
        return;
    }
    appendAttribute(out, "fill", colourOf(shape.fill, colours));
    // Opacity 1 is SVG's default and is not written.
    if (shape.fillOpacity < 1.0)
        appendAttribute(out, "fill-opacity", number(shape.fillOpacity));
}

void appendShape(std::string& out, const Shape& shape, const InkColours& colours) {
    // Writes the start tag and the class taken from role; each case then adds its attributes, and
    // the line after the switch closes the element with "/>", except for text, which needs
    // content.
    const auto open = [&](const char* element) {
        out.push_back('<');
        out.append(element);
        if (!shape.role.empty())
            appendAttribute(out, "class", shape.role);
    };
    switch (shape.kind) {
    case Shape::Kind::Line:
        open("line");
        appendAttribute(out, "x1", number(shape.points[0].x));
        appendAttribute(out, "y1", number(shape.points[0].y));
        appendAttribute(out, "x2", number(shape.points[1].x));
        appendAttribute(out, "y2", number(shape.points[1].y));
        appendStroke(out, shape, colours);
        break;
    case Shape::Kind::Polyline:
        open("polyline");
        appendPoints(out, shape.points);
        // A polyline is never filled, so fill="none" overrides SVG's default black fill.
        out.append(" fill=\"none\"");
        appendStroke(out, shape, colours);
        break;
    case Shape::Kind::Polygon:
        open("polygon");
        appendPoints(out, shape.points);
        appendFill(out, shape, colours);
        appendStroke(out, shape, colours);
        break;
    case Shape::Kind::Box: {
        const Point a = shape.points[0];
        const Point b = shape.points[1];
        open("rect");
        // Taking the smaller corner and the absolute extent keeps width and height non-negative
        // even when the two corners come in the other order.
        appendAttribute(out, "x", number(std::min(a.x, b.x)));
        appendAttribute(out, "y", number(std::min(a.y, b.y)));
        appendAttribute(out, "width", number(std::abs(b.x - a.x)));
        appendAttribute(out, "height", number(std::abs(b.y - a.y)));
        appendFill(out, shape, colours);
        appendStroke(out, shape, colours);
        break;
    }
    case Shape::Kind::Text:
        open("text");
        appendAttribute(out, "x", number(shape.points[0].x));
        appendAttribute(out, "y", number(shape.points[0].y));
        appendAttribute(out, "font-size", number(shape.fontSize));
        if (shape.anchor == Anchor::Middle)
            out.append(" text-anchor=\"middle\"");
        else if (shape.anchor == Anchor::End)
            out.append(" text-anchor=\"end\"");
        if (shape.bold)
            out.append(" font-weight=\"bold\"");
        // Text is coloured with its stroke ink, written as fill, and has no outline.
        appendAttribute(out, "fill", colourOf(shape.stroke, colours));
        out.push_back('>');
        appendEscaped(out, shape.text);
        out.append("</text>\n");
        return;
    }
    out.append("/>\n");
}

} // namespace

std::string svgText(const Drawing& drawing, const InkColours& colours) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string width = number(drawing.width);
    const std::string height = number(drawing.height);
    out.append("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"");
    appendAttribute(out, "width", width);
    appendAttribute(out, "height", height);
    // The viewBox matches the width and height, so one user unit is one pixel of the laid-out
    // size.
    out.append(" viewBox=\"0 0 ").append(width).append(" ").append(height).append("\"");
    out.append(" role=\"img\" aria-labelledby=\"title desc\" font-family=\"sans-serif\">\n");
    out.append("<title id=\"title\">");
    appendEscaped(out, drawing.title);
    out.append("</title>\n<desc id=\"desc\">");
    appendEscaped(out, drawing.description);
    // The background is a full-size rectangle written before any shape, so every shape paints over
    // it, each later one over the earlier ones.
    out.append("</desc>\n<rect width=\"100%\" height=\"100%\"");
    appendAttribute(out, "fill", colours.background);
    out.append("/>\n");
    for (const Shape& shape : drawing.shapes)
        appendShape(out, shape, colours);
    out.append("</svg>\n");
    return out;
}

} // namespace kestrova::platform
