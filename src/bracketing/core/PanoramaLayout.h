#pragma once
// Where a panoramic head points the camera: the rows, the frames of each row, the zenith and
// nadir shots and every shot's yaw and pitch, from the lens, the sensor and the overlap. It
// answers the panorama plan's "camera positions" (PanoramaPlan), which a head user cannot
// know without it.
//
// Angles in degrees. Yaw turns about the vertical axis (0 the first frame, growing to the
// right), pitch tilts the camera (0 the horizon, 90 straight up, -90 straight down).

#include <optional>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

// How the lens maps an angle θ from its axis onto the sensor, r being the distance from the
// centre: rectilinear r = f·tan θ, the fisheyes equisolid r = 2f·sin(θ/2) and equidistant
// r = f·θ. Most fisheyes are equisolid.
enum class Projection { Rectilinear, Equisolid, Equidistant };

// Landscape: the sensor's long side lies along the row; portrait: its short side does.
enum class Orientation { Landscape, Portrait };

// How the frames of a row are rounded up: not at all, to an even count (half the row on each
// side of the head's start), or to the next count a rotator's click stops offer. A row of one
// frame stays one frame; a partial sweep spreads its rounded count evenly over the sweep.
enum class RowRounding { None, Even, Rotator };

inline constexpr double kMostOverlapPercent = 75;
inline constexpr int kMostLayoutPositions = 10000;

struct LayoutInputs {
    double focalLengthMm = 24;
    double sensorWidthMm = 36; // the sensor's sides; which is longer does not matter
    double sensorHeightMm = 24;
    Orientation orientation = Orientation::Landscape;
    Projection projection = Projection::Rectilinear;
    double overlapPercent = 25; // of a frame, shared with each neighbour: 0 to 75
    // The sweep along a row, from the first frame's outer edge to the last one's; 360 and more
    // is the full circle, which closes on itself.
    double yawDegrees = 360;
    double pitchLow = 0; // the field from pitchLow to pitchHigh, -90 to 90
    double pitchHigh = 0;
    bool zenith = false; // one shot straight up covers the cap above the rows
    bool nadir = false;  // and one straight down the cap below
    RowRounding rounding = RowRounding::None;
    std::vector<int> rotatorCounts; // for RowRounding::Rotator: the counts the rotator offers
};

enum class LayoutProblem {
    None,
    NoAngle,           // the focal length or a sensor side gives no angle of view
    OverlapOutOfRange, // below 0 or above kMostOverlapPercent
    YawOutOfRange,     // not above 0
    PitchOutOfRange,   // outside -90 to 90, or low above high
    NoRotatorCount,    // the rotator offers no count as large as a row needs
    TooManyPositions,  // more than kMostLayoutPositions
};

struct LayoutRow {
    double pitch;         // of the row's centre line
    int frames;           // after the rounding
    double yawStep;       // between neighbouring frames
    double overlap;       // the share of a frame its neighbour really covers: 1 − step/H_eff
    double effectiveHfov; // H_eff: the angle along the row at the latitude nearest the horizon
    double largestStep;   // H_eff·(1 − overlap asked): the widest step the overlap allows
};

struct LayoutShot {
    double yaw;
    double pitch;
};

struct PanoramaLayout {
    LayoutProblem problem = LayoutProblem::None;
    // For NoRotatorCount: the frames a row needs; for TooManyPositions: the positions.
    double needed = 0;

    Projection projection = Projection::Rectilinear; // the lens's, as given
    double yawDegrees = 360;                         // the sweep along a row, as given
    double hFov = 0;                                 // of one frame along the row
    double vFov = 0;                                 // and across it
    std::vector<LayoutRow> rows;                     // from the lowest pitch up
    bool zenith = false;
    bool nadir = false;
    int positions = 0;
    // In shooting order: the nadir, the rows from the lowest up, each row the other way round
    // from the one before (the head never swings back across a whole row), the zenith.
    std::vector<LayoutShot> shots;
};

// The angle of view in degrees that a sensor side of sideMm gives through the lens; empty when
// it gives none (a length not above 0, a fisheye side beyond what its formula maps, an angle
// above a full turn).
std::optional<double> angleOfView(Projection projection, double sideMm, double focalLengthMm);

PanoramaLayout planLayout(const LayoutInputs& inputs);

// The counts a rotator offers as a user types them: whole numbers above 0 separated by commas,
// blanks around each allowed ("6, 8, 10, 12"); none for anything else or for no count at all.
std::optional<std::vector<int>> readRotatorCounts(std::string_view text);

} // namespace kestrova::bracketing
