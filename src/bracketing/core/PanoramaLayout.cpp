#include "bracketing/core/PanoramaLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace kestrova::bracketing {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;
// A quotient that a rounding error puts a hair above a whole number is that number (360° in
// steps of exactly 36° are ten frames, not eleven), and a frame edge a hair short of a pole
// reaches it.
constexpr double kHair = 1e-9;

// The frames a row needs before the rounding, as a double: a long lens can ask for more than
// an int holds.
double framesNeeded(double sweep, double hEff, double newShare, bool reachesPole) {
    // A frame that reaches the pole and spans the whole circle there sees the row in one shot.
    if (reachesPole && hEff >= 360 - kHair)
        return 1;
    if (sweep >= 360)
        return std::ceil(360 / (hEff * newShare) - kHair);
    if (sweep <= hEff + kHair)
        return 1;
    return std::ceil((sweep - hEff) / (hEff * newShare) - kHair) + 1;
}

} // namespace

std::optional<double> angleOfView(Projection projection, double sideMm, double focalLengthMm) {
    if (!(sideMm > 0) || !(focalLengthMm > 0) || !std::isfinite(sideMm) ||
        !std::isfinite(focalLengthMm))
        return std::nullopt;
    double radians = 0;
    switch (projection) {
    case Projection::Rectilinear:
        radians = 2 * std::atan(sideMm / (2 * focalLengthMm));
        break;
    case Projection::Equisolid: {
        // r = 2f·sin(θ/2) reaches at most 2f, at θ = 180° from the axis.
        const double sine = sideMm / (4 * focalLengthMm);
        if (sine > 1)
            return std::nullopt;
        radians = 4 * std::asin(sine);
        break;
    }
    case Projection::Equidistant:
        radians = sideMm / focalLengthMm;
        break;
    }
    const double degrees = radians * kDegrees;
    if (!(degrees > 0) || degrees > 360)
        return std::nullopt;
    return degrees;
}

PanoramaLayout planLayout(const LayoutInputs& in) {
    PanoramaLayout layout;
    layout.projection = in.projection;
    layout.yawDegrees = in.yawDegrees;
    const double longSide = std::max(in.sensorWidthMm, in.sensorHeightMm);
    const double shortSide = std::min(in.sensorWidthMm, in.sensorHeightMm);
    const bool landscape = in.orientation == Orientation::Landscape;
    const auto h = angleOfView(in.projection, landscape ? longSide : shortSide, in.focalLengthMm);
    const auto v = angleOfView(in.projection, landscape ? shortSide : longSide, in.focalLengthMm);
    if (!h || !v) {
        layout.problem = LayoutProblem::NoAngle;
        return layout;
    }
    layout.hFov = *h;
    layout.vFov = *v;
    if (!(in.overlapPercent >= 0) || !(in.overlapPercent <= kMostOverlapPercent)) {
        layout.problem = LayoutProblem::OverlapOutOfRange;
        return layout;
    }
    if (!(in.yawDegrees > 0) || !(in.yawDegrees <= 360)) {
        layout.problem = LayoutProblem::YawOutOfRange;
        return layout;
    }
    if (!(in.pitchLow >= -90) || !(in.pitchHigh <= 90) || !(in.pitchLow <= in.pitchHigh)) {
        layout.problem = LayoutProblem::PitchOutOfRange;
        return layout;
    }
    const double newShare = 1 - in.overlapPercent / 100;

    // The shot straight up covers a cap of c around the pole, c half the frame's narrower
    // angle; the rows need only reach into it by the overlap.
    const double cap = std::min(layout.hFov, layout.vFov) / 2;
    const double low = in.nadir ? std::max(in.pitchLow, -90 + newShare * cap) : in.pitchLow;
    const double high = in.zenith ? std::min(in.pitchHigh, 90 - newShare * cap) : in.pitchHigh;
    std::vector<double> pitches;
    if (high - low <= layout.vFov + kHair) {
        pitches.push_back((low + high) / 2);
    } else {
        const double rows =
            std::ceil((high - low - layout.vFov) / (layout.vFov * newShare) - kHair) + 1;
        if (rows > kMostLayoutPositions) {
            layout.problem = LayoutProblem::TooManyPositions;
            layout.needed = rows;
            return layout;
        }
        const double first = low + layout.vFov / 2;
        const double last = high - layout.vFov / 2;
        for (int i = 0; i < rows; ++i) {
            const double pitch = first + (last - first) * i / (rows - 1);
            // The middle row of a field symmetric about the horizon is on it, not 1e-14 off.
            pitches.push_back(std::abs(pitch) < kHair ? 0 : pitch);
        }
    }

    double positions = (in.nadir ? 1 : 0) + (in.zenith ? 1 : 0);
    for (const double pitch : pitches) {
        const double bottom = pitch - layout.vFov / 2;
        const double top = pitch + layout.vFov / 2;
        // The frame's edge nearest the horizon is where the row is narrowest on the sphere, so
        // the frames must overlap there.
        const double latitude =
            bottom <= 0 && top >= 0 ? 0 : std::min(std::abs(bottom), std::abs(top));
        const bool reachesPole = top >= 90 - kHair || bottom <= -90 + kHair;
        const double hEff = layout.hFov / std::cos(latitude / kDegrees);
        double frames = framesNeeded(in.yawDegrees, hEff, newShare, reachesPole);
        if (frames > 1 && in.rounding == RowRounding::Even && std::fmod(frames, 2) != 0)
            frames += 1;
        if (frames > 1 && in.rounding == RowRounding::Rotator) {
            std::optional<int> offered;
            for (const int count : in.rotatorCounts)
                if (count >= frames && (!offered || count < *offered))
                    offered = count;
            if (!offered) {
                layout.problem = LayoutProblem::NoRotatorCount;
                layout.needed = frames;
                layout.rows.clear();
                return layout;
            }
            frames = *offered;
        }
        positions += frames;
        if (positions > kMostLayoutPositions) {
            layout.problem = LayoutProblem::TooManyPositions;
            layout.needed = positions;
            layout.rows.clear();
            return layout;
        }
        LayoutRow row{};
        row.pitch = pitch;
        row.frames = static_cast<int>(frames);
        row.effectiveHfov = hEff;
        row.largestStep = hEff * newShare;
        if (in.yawDegrees >= 360) {
            row.yawStep = 360 / frames;
            row.overlap = 1 - row.yawStep / hEff;
        } else if (row.frames > 1) {
            // The outer frames' edges on the sweep's ends, the others evenly between.
            row.yawStep = (in.yawDegrees - hEff) / (frames - 1);
            row.overlap = 1 - row.yawStep / hEff;
        }
        layout.rows.push_back(row);
    }

    layout.zenith = in.zenith;
    layout.nadir = in.nadir;
    layout.positions = static_cast<int>(positions);
    if (in.nadir)
        layout.shots.push_back({0, -90});
    bool forward = true;
    for (const LayoutRow& row : layout.rows) {
        // A full circle starts at yaw 0; a sweep's first frame has its outer edge at 0.
        const double first = in.yawDegrees >= 360 ? 0
                             : row.frames > 1     ? row.effectiveHfov / 2
                                                  : in.yawDegrees / 2;
        for (int i = 0; i < row.frames; ++i) {
            const int k = forward ? i : row.frames - 1 - i;
            layout.shots.push_back({first + k * row.yawStep, row.pitch});
        }
        forward = !forward;
    }
    if (in.zenith)
        layout.shots.push_back({0, 90});
    return layout;
}

std::optional<std::vector<int>> readRotatorCounts(std::string_view text) {
    std::vector<int> counts;
    for (;;) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        int count = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), count);
        if (item.empty() || error != std::errc() || end != item.data() + item.size() || count < 1)
            return std::nullopt;
        counts.push_back(count);
        if (comma == std::string_view::npos)
            return counts;
        text.remove_prefix(comma + 1);
    }
}

} // namespace kestrova::bracketing
