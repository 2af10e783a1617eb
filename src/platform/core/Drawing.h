#pragma once
// A picture as plain data: lines, outlines, boxes and words in the picture's own coordinates
// (x to the right, y down, in pixels of the size it was laid out for), each drawn in an ink
// that names its meaning rather than a colour. The planners' pictures are pure functions from
// a plan to a Drawing; the window paints it with its palette's colours (platform/ui/
// DrawingPainter.h), and svgText writes the same shapes as an SVG document, the file both the
// window and kestrova-calc export. Hatching is made of lines here, so that every renderer
// draws it alike and nothing depends on colour alone.

#include <array>
#include <string>
#include <vector>

namespace kestrova::platform {

struct Point {
    double x;
    double y;
};

// The meaning of a colour; the window takes each from its palette, the exported file from
// exportInks().
enum class Ink {
    Text,   // words, numbers, axes and ticks
    Grid,   // guide lines that only help the eye
    Accent, // the answer itself: the sharp zone, the frames, the exposures
    Second, // what the answer is measured against: wanted limits, the curve, moves
};
inline constexpr int kInkCount = 4;

enum class Anchor { Start, Middle, End };

struct Shape {
    enum class Kind { Line, Polyline, Polygon, Box, Text };
    Kind kind = Kind::Line;
    // Line: two points; Polyline, Polygon: the corners; Box: top left and bottom right;
    // Text: the start, middle or end of the baseline.
    std::vector<Point> points;
    Ink stroke = Ink::Text;
    double strokeWidth = 1.0; // 0: no outline
    bool dashed = false;
    bool filled = false; // Polygon and Box only
    Ink fill = Ink::Accent;
    double fillOpacity = 1.0;
    std::string text; // Text only, UTF-8
    Anchor anchor = Anchor::Start;
    double fontSize = 12.0;
    bool bold = false;
    // What the shape shows ("zone", "band", "frame"), written as its SVG class so that a
    // reader of the file finds the plan's numbers; empty for decoration.
    std::string role;
};

struct Drawing {
    double width = 0;
    double height = 0;
    // The picture in words: the name a screen reader announces and the description that
    // states its data, also the SVG's <title> and <desc>.
    std::string title;
    std::string description;
    std::vector<Shape> shapes;

    void line(Point from, Point to, Ink ink, double width = 1.0, bool dashed = false,
              std::string role = {});
    void polyline(std::vector<Point> points, Ink ink, double width = 1.0, std::string role = {});
    // A closed outline; filled with `fill` at `opacity` when opacity > 0.
    void polygon(std::vector<Point> points, Ink ink, double width, Ink fill, double opacity,
                 std::string role = {});
    void box(Point topLeft, Point bottomRight, Ink ink, double width, Ink fill, double opacity,
             std::string role = {});
    void text(Point at, std::string words, Anchor anchor = Anchor::Start, double size = 12.0,
              Ink ink = Ink::Text, bool bold = false, std::string role = {});
    // Diagonal lines 45° up to the right, `spacing` apart across the box, each cut at its edges.
    void hatch(Point topLeft, Point bottomRight, Ink ink, double spacing = 6.0,
               std::string role = "hatch");
};

// The colours of the exported picture, "#rrggbb" per ink and the background: dark on white,
// as a picture printed or put into a document is seen.
struct InkColours {
    std::array<std::string, kInkCount> ink;
    std::string background;
};
const InkColours& exportInks();

// The drawing as a standalone SVG 1.1 document, the same bytes for the same drawing:
// coordinates with at most two decimals, '.' whatever the locale, texts escaped.
std::string svgText(const Drawing& drawing, const InkColours& colours = exportInks());

} // namespace kestrova::platform
