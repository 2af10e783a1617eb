#include "bracketing/core/LayoutPicture.h"

#include "bracketing/core/PanoramaLayoutReport.h"
#include "lang/core/PictureTags.h"
#include "lang/core/TextTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrova::bracketing {
namespace {

using platform::Anchor;
using platform::Drawing;
using platform::Ink;
using platform::Point;

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180 / kPi;
// A sample this close to a pole has no yaw worth the name (cos(pitch) below it: within about
// 6e-6° of the pole); the outline passes through the pole there.
constexpr double kAtPole = 1e-7;
// The pole must lie this far inside the image rectangle to count as held: an edge that only
// touches it (the 24 mm sphere's top row reaches 90° exactly) holds none.
constexpr double kInside = 1e-9;

// The map's margins: the pitch labels at the left, kLabelGap away from the map's edge (where
// half a number of a frame at yaw 0 stands), the yaw labels below.
constexpr double kLeftMargin = 44;
constexpr double kLabelGap = 12;
constexpr double kRightMargin = 16;
constexpr double kTopMargin = 8;
constexpr double kBottomMargin = 18;
constexpr double kLabelSize = 10;

struct Vector {
    double x; // forward at yaw 0 on the horizon
    double y; // to the right: yaw 90°
    double z; // up
};

// The distance from the image's centre, in focal lengths, at θ from the axis, and back.
double radiusOf(Projection projection, double theta) {
    switch (projection) {
    case Projection::Rectilinear:
        return std::tan(theta);
    case Projection::Equisolid:
        return 2 * std::sin(theta / 2);
    case Projection::Equidistant:
        break;
    }
    return theta;
}

double angleOf(Projection projection, double radius) {
    switch (projection) {
    case Projection::Rectilinear:
        return std::atan(radius);
    case Projection::Equisolid:
        // Beyond the image circle (a full-frame fisheye's corners) lies straight behind.
        return 2 * std::asin(std::min(1.0, radius / 2));
    case Projection::Equidistant:
        break;
    }
    return std::min(radius, kPi);
}

// The camera's axes in the world for a shot: forward, right and up.
struct Camera {
    Vector forward;
    Vector right;
    Vector up;
};

Camera cameraAt(const LayoutShot& shot) {
    const double yaw = shot.yaw / kDegrees;
    const double pitch = shot.pitch / kDegrees;
    const double cy = std::cos(yaw);
    const double sy = std::sin(yaw);
    const double cp = std::cos(pitch);
    const double sp = std::sin(pitch);
    return {{cp * cy, cp * sy, sp}, {-sy, cy, 0}, {-sp * cy, -sp * sy, cp}};
}

// The direction of the image point (u, v), in focal lengths from the centre (u to the right, v
// up), in the world.
Vector worldDirection(const Camera& camera, Projection projection, double u, double v) {
    const double radius = std::hypot(u, v);
    double forward = 1;
    double right = 0;
    double up = 0;
    if (radius > 0) {
        const double theta = angleOf(projection, radius);
        forward = std::cos(theta);
        right = std::sin(theta) * u / radius;
        up = std::sin(theta) * v / radius;
    }
    const auto along = [&](double Vector::*axis) {
        return forward * camera.forward.*axis + right * camera.right.*axis + up * camera.up.*axis;
    };
    return {along(&Vector::x), along(&Vector::y), along(&Vector::z)};
}

struct Rectangle {
    double left;
    double right;
    double bottom;
    double top;
};

// Whether the pole (+1 the zenith, -1 the nadir) lies inside the image rectangle.
bool holdsPole(const Camera& camera, Projection projection, const Rectangle& image, int pole) {
    const double forward = pole * camera.forward.z;
    const double right = pole * camera.right.z;
    const double up = pole * camera.up.z;
    const double theta = std::acos(std::clamp(forward, -1.0, 1.0));
    if (projection == Projection::Rectilinear && theta >= kPi / 2)
        return false;
    const double radius = radiusOf(projection, theta);
    const double lateral = std::hypot(right, up);
    const double u = lateral > 0 ? radius * right / lateral : 0;
    const double v = lateral > 0 ? radius * up / lateral : 0;
    return u > image.left + kInside && u < image.right - kInside && v > image.bottom + kInside &&
           v < image.top - kInside;
}

double wrapped(double degrees) {
    // Into (-180, 180].
    double d = std::fmod(degrees, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

using Piece = std::vector<SpherePoint>;

// Sutherland and Hodgman's clip of a closed outline to one side of a vertical line.
Piece clipped(const Piece& outline, double line, bool keepRight) {
    Piece out;
    const auto inside = [&](const SpherePoint& p) {
        return keepRight ? p.yaw >= line : p.yaw <= line;
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SpherePoint& a = outline[i];
        const SpherePoint& b = outline[(i + 1) % outline.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (line - a.yaw) / (b.yaw - a.yaw);
            out.push_back({line, a.pitch + t * (b.pitch - a.pitch)});
        }
    }
    return out;
}

double area(const Piece& piece) {
    double twice = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const SpherePoint& a = piece[i];
        const SpherePoint& b = piece[(i + 1) % piece.size()];
        twice += a.yaw * b.pitch - b.yaw * a.pitch;
    }
    return std::abs(twice) / 2;
}

// The outline continued in yaw without jumps (it may run below 0 or past 360), cut into the
// map's strip: every copy shifted by whole turns, clipped to 0 to 360.
void addToMap(const Piece& unwrapped, std::vector<Piece>& pieces) {
    double low = unwrapped.front().yaw;
    double high = low;
    for (const SpherePoint& p : unwrapped) {
        low = std::min(low, p.yaw);
        high = std::max(high, p.yaw);
    }
    for (int turn = static_cast<int>(std::floor(-high / 360));
         turn <= static_cast<int>(std::ceil((360 - low) / 360)); ++turn) {
        Piece shifted = unwrapped;
        for (SpherePoint& p : shifted)
            p.yaw += 360.0 * turn;
        Piece piece = clipped(clipped(shifted, 0, true), 360, false);
        if (piece.size() >= 3 && area(piece) > 1e-9)
            pieces.push_back(std::move(piece));
    }
}

struct Outline {
    std::vector<Piece> pieces;
    int pole = 0;                 // the pole the frame holds: +1, -1 or none
    double farthestFromPole = 90; // of a frame that holds one: its outline's lowest |pitch|
};

void outlineOf(const Camera& camera, Projection projection, const Rectangle& image,
               int samplesPerEdge, int depth, Outline& outline) {
    const bool north = holdsPole(camera, projection, image, 1);
    const bool south = holdsPole(camera, projection, image, -1);
    if (north && south) {
        // A fisheye frame more than 180° high holds both poles: its upper and lower halves
        // hold one each.
        if (depth > 0) {
            const double middle = (image.bottom + image.top) / 2;
            outlineOf(camera, projection, {image.left, image.right, middle, image.top},
                      samplesPerEdge, depth - 1, outline);
            outlineOf(camera, projection, {image.left, image.right, image.bottom, middle},
                      samplesPerEdge, depth - 1, outline);
        }
        return;
    }
    const int pole = north ? 1 : south ? -1 : 0;

    // The edge counter-clockwise in the image: bottom, right, top, left.
    struct Sample {
        SpherePoint point;
        bool afterPole; // a sample at the pole lies between this one and the one before
        int poleSign;
    };
    std::vector<Sample> kept;
    const Point corners[] = {{image.left, image.bottom},
                             {image.right, image.bottom},
                             {image.right, image.top},
                             {image.left, image.top}};
    bool skipped = false;
    int skippedSign = 0;
    for (int edge = 0; edge < 4; ++edge) {
        const Point from = corners[edge];
        const Point to = corners[(edge + 1) % 4];
        for (int i = 0; i < samplesPerEdge; ++i) {
            const double t = static_cast<double>(i) / samplesPerEdge;
            const Vector d = worldDirection(camera, projection, from.x + t * (to.x - from.x),
                                            from.y + t * (to.y - from.y));
            const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const double horizontal = std::hypot(d.x, d.y) / length;
            if (horizontal < kAtPole) {
                skipped = true;
                skippedSign = d.z > 0 ? 1 : -1;
                continue;
            }
            kept.push_back({{std::atan2(d.y, d.x) * kDegrees,
                             std::asin(std::clamp(d.z / length, -1.0, 1.0)) * kDegrees},
                            skipped,
                            skippedSign});
            skipped = false;
        }
    }
    if (kept.size() < 3)
        return;
    // A pole met at the very end lies between the last sample and the first.
    if (skipped) {
        kept.front().afterPole = true;
        kept.front().poleSign = skippedSign;
    }

    // The steps in yaw from sample to sample, each the short way round; where a step of about
    // half a turn crosses a pole the way round is open, and the pole decides it: an outline
    // around a pole turns once in all, any other not at all.
    const std::size_t n = kept.size();
    std::vector<double> steps(n);
    double turned = 0;
    for (std::size_t i = 0; i < n; ++i) {
        steps[i] = wrapped(kept[(i + 1) % n].point.yaw - kept[i].point.yaw);
        turned += steps[i];
    }
    const bool turns = std::abs(turned) > 180;
    if (turns != (pole != 0)) {
        std::size_t widest = 0;
        for (std::size_t i = 1; i < n; ++i)
            if (std::abs(steps[i]) > std::abs(steps[widest]))
                widest = i;
        const double sign = steps[widest] > 0 ? 1 : -1;
        steps[widest] -= 360 * sign;
        turned -= 360 * sign;
    }

    Piece unwrapped;
    double yaw = kept.front().point.yaw;
    for (std::size_t i = 0; i < n; ++i) {
        if (kept[i].afterPole && i > 0) {
            unwrapped.push_back({yaw - steps[i - 1], 90.0 * kept[i].poleSign});
            unwrapped.push_back({yaw, 90.0 * kept[i].poleSign});
        }
        unwrapped.push_back({yaw, kept[i].point.pitch});
        yaw += steps[i];
    }
    // yaw is now the first sample's, a whole turn on for an outline around a pole.
    if (kept.front().afterPole) {
        unwrapped.push_back({yaw - steps[n - 1], 90.0 * kept.front().poleSign});
        unwrapped.push_back({yaw, 90.0 * kept.front().poleSign});
    }
    if (std::abs(turned) > 180) {
        // The cap: on along the outline to the first sample a turn further, up to the pole,
        // and back along the pole.
        unwrapped.push_back({yaw, kept.front().point.pitch});
        unwrapped.push_back({yaw, 90.0 * pole});
        unwrapped.push_back({kept.front().point.yaw, 90.0 * pole});
        outline.pole = pole;
        for (const Sample& sample : kept)
            outline.farthestFromPole =
                std::min(outline.farthestFromPole, std::abs(sample.point.pitch));
    }
    addToMap(unwrapped, outline.pieces);
}

Outline outlineOf(const PanoramaLayout& layout, const LayoutShot& shot, int samplesPerEdge) {
    const double halfWidth = radiusOf(layout.projection, layout.hFov / 2 / kDegrees);
    const double halfHeight = radiusOf(layout.projection, layout.vFov / 2 / kDegrees);
    Outline outline;
    outlineOf(cameraAt(shot), layout.projection, {-halfWidth, halfWidth, -halfHeight, halfHeight},
              std::max(1, samplesPerEdge), 2, outline);
    return outline;
}

std::string words(int tag, lang::Language language,
                  std::initializer_list<std::string_view> arguments = {}) {
    return lang::tagged(tag, language, arguments);
}

// A whole angle as the map's labels write it, with a true minus sign.
std::string degreesLabel(int degrees) {
    return (degrees < 0 ? "\u2212" : "") + std::to_string(std::abs(degrees)) + "\u00b0";
}

} // namespace

SphereMap sphereMap(double width, double height) {
    const double availableWidth = std::max(0.0, width - kLeftMargin - kRightMargin);
    const double availableHeight = std::max(0.0, height - kTopMargin - kBottomMargin);
    SphereMap map;
    map.height = std::min(availableHeight, availableWidth / 2);
    map.width = 2 * map.height;
    map.left = kLeftMargin + (availableWidth - map.width) / 2;
    map.top = kTopMargin;
    return map;
}

std::vector<std::vector<SpherePoint>> frameOutline(const PanoramaLayout& layout,
                                                   const LayoutShot& shot, int samplesPerEdge) {
    return outlineOf(layout, shot, samplesPerEdge).pieces;
}

std::string layoutPictureTitle(lang::Language language) {
    return words(lang::kLayoutPictureTitle, language);
}

std::string layoutPictureDescription(const PanoramaLayout& layout, lang::Language language,
                                     char decimalSeparator) {
    if (layout.problem != LayoutProblem::None || layout.rows.empty())
        return {};
    const auto angle = [decimalSeparator](double degrees) {
        return layoutAngleText(degrees, decimalSeparator);
    };
    std::string text = layout.positions == 1 ? words(lang::kLayoutPictureOnePosition, language)
                                             : words(lang::kLayoutPicturePositions, language,
                                                     {std::to_string(layout.positions)});
    std::string rows;
    for (const LayoutRow& row : layout.rows) {
        if (!rows.empty())
            rows += ", ";
        rows += words(lang::kLayoutPictureRow, language,
                      {std::to_string(row.frames), angle(row.pitch)});
    }
    text += layout.rows.size() == 1 ? words(lang::kLayoutPictureInOneRow, language, {rows})
                                    : words(lang::kLayoutPictureInRows, language,
                                            {std::to_string(layout.rows.size()), rows});
    if (layout.zenith && layout.nadir)
        text += words(lang::kLayoutPictureZenithAndNadir, language);
    else if (layout.zenith)
        text += words(lang::kLayoutPictureZenith, language);
    else if (layout.nadir)
        text += words(lang::kLayoutPictureNadir, language);
    text += '.';

    // The least overlap a row's neighbours really have; a row of one frame has no neighbour.
    double least = 2;
    for (const LayoutRow& row : layout.rows)
        if (row.frames > 1)
            least = std::min(least, row.overlap);
    if (least <= 1)
        text += ' ' + words(lang::kLayoutPictureOverlap, language,
                            {layoutShareText(least, decimalSeparator)});

    // From the lowest frame's lower edge to the highest one's upper edge, or the pole its shot
    // covers.
    const double low =
        layout.nadir ? -90 : std::max(-90.0, layout.rows.front().pitch - layout.vFov / 2);
    const double high =
        layout.zenith ? 90 : std::min(90.0, layout.rows.back().pitch + layout.vFov / 2);
    text += ' ';
    text += layout.yawDegrees >= 360
                ? words(lang::kLayoutPictureReachAround, language, {angle(low), angle(high)})
                : words(lang::kLayoutPictureReachSweep, language,
                        {angle(low), angle(high), angle(layout.yawDegrees)});
    return text;
}

Drawing layoutPicture(const PanoramaLayout& layout, lang::Language language, char decimalSeparator,
                      double width, double height) {
    Drawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.title = layoutPictureTitle(language);
    drawing.description = layoutPictureDescription(layout, language, decimalSeparator);
    const SphereMap map = sphereMap(width, height);
    if (map.height < 20)
        return drawing;

    // The grid: every 30° of pitch, every 45° of yaw (90° on a narrow map), labelled.
    const double bottom = map.y(-90);
    const double right = map.x(360);
    const int pitchLabelStep = map.height >= 150 ? 30 : 90;
    for (int pitch = -90; pitch <= 90; pitch += 30) {
        if (pitch != -90 && pitch != 90)
            drawing.line({map.left, map.y(pitch)}, {right, map.y(pitch)}, Ink::Grid,
                         pitch == 0 ? 1.0 : 0.5, pitch != 0);
        if (pitch % pitchLabelStep == 0)
            drawing.text({map.left - kLabelGap, map.y(pitch) + 0.35 * kLabelSize},
                         degreesLabel(pitch), Anchor::End, kLabelSize);
    }
    const int yawStep = map.width >= 360 ? 45 : 90;
    const int yawLabelStep = map.width >= 600 ? 45 : 90;
    for (int yaw = 0; yaw <= 360; yaw += yawStep) {
        if (yaw != 0 && yaw != 360)
            drawing.line({map.x(yaw), map.top}, {map.x(yaw), bottom}, Ink::Grid, 0.5, true);
        if (yaw % yawLabelStep == 0)
            drawing.text({map.x(yaw), bottom + kLabelSize + 3}, degreesLabel(yaw), Anchor::Middle,
                         kLabelSize);
    }

    // The frames in shooting order, each filled faintly: where frames share ground the fills
    // add up. Fewer samples per edge when there are many frames.
    const int samples =
        layout.shots.size() <= 100 ? 24 : std::max(4, static_cast<int>(2400 / layout.shots.size()));
    std::vector<Outline> outlines;
    outlines.reserve(layout.shots.size());
    for (const LayoutShot& shot : layout.shots) {
        outlines.push_back(outlineOf(layout, shot, samples));
        for (const Piece& piece : outlines.back().pieces) {
            std::vector<Point> corners;
            corners.reserve(piece.size());
            for (const SpherePoint& p : piece)
                corners.push_back({map.x(p.yaw), map.y(p.pitch)});
            drawing.polygon(std::move(corners), Ink::Accent, 1.2, Ink::Accent, 0.12, "frame");
        }
    }
    drawing.box({map.left, map.top}, {right, bottom}, Ink::Text, 1, Ink::Text, 0);

    // The numbers at the frames' centres, in a size that fits between a row's neighbours and
    // between the rows; a row too tight for any keeps its outlines alone.
    std::vector<double> rowSpacing(layout.rows.size(), map.height);
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        if (r > 0)
            rowSpacing[r] =
                std::min(rowSpacing[r],
                         (layout.rows[r].pitch - layout.rows[r - 1].pitch) / 180 * map.height);
        if (r + 1 < layout.rows.size())
            rowSpacing[r] =
                std::min(rowSpacing[r],
                         (layout.rows[r + 1].pitch - layout.rows[r].pitch) / 180 * map.height);
    }
    const double largest = std::clamp(map.height / 14, 8.0, 14.0);
    // A bold digit is about 0.65 of the size wide; neighbours keep 5 px between their numbers.
    const auto numberSize = [&](std::size_t digits, double across, double down) {
        const double size =
            std::min({largest, 0.9 * down, (across - 5) / (0.65 * static_cast<double>(digits))});
        return size >= 7 ? size : 0.0;
    };
    std::size_t shot = 0;
    const auto placeNumber = [&](double size) {
        const Outline& outline = outlines[shot];
        const LayoutShot& at = layout.shots[shot];
        ++shot;
        if (size <= 0 || outline.pieces.empty())
            return;
        double yaw = std::fmod(at.yaw, 360.0);
        if (yaw < 0)
            yaw += 360;
        const double pitch =
            outline.pole != 0 ? outline.pole * (90 + outline.farthestFromPole) / 2 : at.pitch;
        // A frame at yaw 0 has its number on the map's left edge, half in the margin that the
        // pitch labels leave free.
        drawing.text({map.x(yaw), map.y(pitch) + 0.35 * size}, std::to_string(shot), Anchor::Middle,
                     size, Ink::Text, true, "frame-number");
    };
    const std::size_t digits = std::to_string(layout.shots.size()).size();
    const double capHeight = map.height / 8;
    if (layout.nadir)
        placeNumber(numberSize(digits, map.width, capHeight));
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        const LayoutRow& row = layout.rows[r];
        const double across = row.frames > 1 ? row.yawStep / 360 * map.width : map.width;
        const double size = numberSize(digits, across, rowSpacing[r]);
        for (int i = 0; i < row.frames && shot < layout.shots.size(); ++i)
            placeNumber(size);
    }
    if (layout.zenith && shot < layout.shots.size())
        placeNumber(numberSize(digits, map.width, capHeight));
    return drawing;
}

} // namespace kestrova::bracketing
