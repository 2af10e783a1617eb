#pragma once
// The camera positions on the sphere: an equirectangular map (yaw 0 to 360° across, pitch -90
// to 90° up) with the outline of every planned frame, drawn through the lens's projection so
// that frames near the poles widen as they do on the sphere, numbered in shooting order. A
// frame that holds a pole (the zenith and nadir shots) becomes the cap above or below its
// outline; frames share ground where their low-opacity fills add up. The picture's words state
// the rows, the least overlap and how far the frames reach, all figures the layout computed.

#include "bracketing/core/PanoramaLayout.h"
#include "lang/core/Language.h"
#include "platform/core/Drawing.h"

#include <string>
#include <vector>

namespace kestrova::bracketing {

// The picture's size when it is copied, saved or written by kestrova-calc layout --format=svg.
inline constexpr double kLayoutPictureExportWidth = 960;
inline constexpr double kLayoutPictureExportHeight = 520;

// A direction as the map shows it, in degrees: yaw 0 to 360, pitch -90 to 90.
struct SpherePoint {
    double yaw;
    double pitch;
};

// Where the map lies in the picture, and the map's two functions.
struct SphereMap {
    double left = 0;
    double top = 0;
    double width = 360;
    double height = 180;

    double x(double yaw) const { return left + yaw / 360 * width; }
    double y(double pitch) const { return top + (90 - pitch) / 180 * height; }
};

// The map for a picture of this size: twice as wide as high, as large as fits beside the
// labels of its axes, centred across.
SphereMap sphereMap(double width, double height);

// The outline of the frame the camera takes at `shot`, in yaw and pitch, as pieces within the
// map (yaw 0 to 360): one piece for most frames, two for a frame across yaw 0/360, and for a
// frame that holds a pole a cap band reaching to that pole. Each edge of the frame is sampled
// at `samplesPerEdge` points in the camera's image plane (the tangent plane of a rectilinear
// lens, the fisheye's own r(θ) else) and turned by the shot's pitch and yaw onto the sphere.
std::vector<std::vector<SpherePoint>> frameOutline(const PanoramaLayout& layout,
                                                   const LayoutShot& shot, int samplesPerEdge = 24);

// The picture's name and its description in words (for a screen reader, and the SVG's title
// and desc): positions, rows with their frames and pitch, zenith and nadir shots, the least
// overlap of neighbours in a row, and from where to where the frames reach. Angles with the
// separator given.
std::string layoutPictureTitle(lang::Language language);
std::string layoutPictureDescription(const PanoramaLayout& layout, lang::Language language,
                                     char decimalSeparator);

// The picture of a layout without a problem at this size: the map's grid and labels, every
// frame's outline (class "frame") filled faintly, its number (class "frame-number") at its
// centre where the numbers fit, in shooting order.
platform::Drawing layoutPicture(const PanoramaLayout& layout, lang::Language language,
                                char decimalSeparator, double width, double height);

} // namespace kestrova::bracketing
