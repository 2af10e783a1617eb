#include "dof/core/ScenePicture.h"

#include "lang/core/PictureTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/NumberWriters.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kestrova::dof {

namespace {

using platform::Anchor;
using platform::Drawing;
using platform::Ink;
using platform::Point;

// The picture's frame: margins, the slot for infinity and the rows, in pixels.
constexpr double kLeftMargin = 46; // the blur's numbers left of the plot
constexpr double kRightMargin = 12;
constexpr double kInfinitySlot = 34; // from the end of the logarithmic part to the right margin
constexpr double kBreakInset = 22;   // the axis break, from the right margin
constexpr double kInfinityInset = 8; // infinity itself, from the right margin
constexpr double kTitleBaseline = 17;
constexpr double kTitleSize = 13;
constexpr double kSmallSize = 10;
constexpr double kZoneTop = 28;
constexpr double kLegendLine = 14;
constexpr double kLegendSample = 18;
// A shallow zone still gets this much room on either side; a deep one half its near limit.
constexpr double kLeastMargin = 1.05;
constexpr double kMostMargin = 2;
// The blur plot reaches this many circles of confusion (or this much beyond the diffraction
// blur, where that is larger): enough to see the curve leave the line on both sides.
constexpr double kBlurRange = 2.5;
constexpr double kDiffractionHeadroom = 1.25;
constexpr double kZoneOpacity = 0.35;

// A text's width in pixels, estimated without a font: sans-serif digits and letters average
// about 0.6 of the size. Used only to keep labels apart.
double textWidth(std::string_view text, double size) {
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return static_cast<double>(characters) * size * 0.6;
}

// A distance of the plan as a double; none for infinity or a number no double holds.
std::optional<double> finite(std::optional<Real> distance) {
    if (!distance)
        return std::nullopt;
    const double value = static_cast<double>(*distance);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// One shot as the picture draws it, in the plan's distances.
struct PictureShot {
    double near;
    std::optional<double> far;
    double focus;
};

std::vector<PictureShot> pictureShots(const ScenePlanResult& result) {
    std::vector<PictureShot> shots;
    const auto add = [&shots](const Shot& shot) {
        shots.push_back({static_cast<double>(shot.nearLimit), finite(shot.farLimit),
                         static_cast<double>(shot.focus.shown)});
    };
    if (result.stack) {
        for (const Shot& shot : result.stack->shots)
            add(shot);
    } else if (result.solution) {
        add(result.solution->shot);
    }
    return shots;
}

Real hyperfocalOf(const ScenePlanResult& result) {
    return result.stack ? result.stack->hyperfocal : result.solution->hyperfocal;
}

int fNumberPositionOf(const ScenePlanResult& result) {
    return result.stack ? result.stack->fNumberPosition : result.solution->shownPosition;
}

double millimetresPerUnit(units::Unit unit) {
    return unit == units::Unit::Metres ? 1000.0 : 1.0 / static_cast<double>(kFeetPerMillimetre);
}

// The shortest distance the plan takes, in the plan's unit.
double shortestPlanDistance(const ScenePlanResult& result) {
    const double millimetres =
        static_cast<double>(shortestDistance(result.from, static_cast<Real>(result.focalLength)));
    return millimetres / millimetresPerUnit(result.unit);
}

std::string micrometresText(double millimetres, char separator) {
    return platform::fixedText(millimetres * 1000, 1, separator, platform::TrailingZeros::Dropped);
}

} // namespace

bool hasScenePicture(const ScenePlanResult& result) {
    return (result.stack && !result.stack->shots.empty()) || result.solution.has_value();
}

double DistanceAxis::x(double distance) const {
    // No distance of a plan is zero or less, but a thin lens shorter than N c puts a near limit
    // inside its focal length, which from the sensor plane comes out negative: the left end.
    if (!(distance > 0))
        return left;
    return left + (right - left) * std::log(distance / nearest) / std::log(farthest / nearest);
}

double DistanceAxis::x(Real distance) const {
    return x(static_cast<double>(distance));
}

double DistanceAxis::x(std::optional<Real> distance) const {
    const std::optional<double> value = finite(distance);
    return value ? x(*value) : infinityX;
}

double DistanceAxis::distance(double at) const {
    return nearest * std::exp((at - left) / (right - left) * std::log(farthest / nearest));
}

DistanceAxis distanceAxis(const ScenePlanResult& result, double left, double right) {
    DistanceAxis axis;
    axis.left = left;
    axis.right = right;
    axis.infinityX = right;
    if (!hasScenePicture(result))
        return axis;
    const std::vector<PictureShot> shots = pictureShots(result);
    double lo = static_cast<double>(result.near);
    double hi = 0;
    for (const PictureShot& shot : shots) {
        lo = std::min(lo, shot.near);
        hi = std::max(hi, shot.focus);
        if (shot.far)
            hi = std::max(hi, *shot.far);
    }
    const std::optional<double> wantedFar = finite(result.far);
    if (wantedFar)
        hi = std::max(hi, *wantedFar);
    const bool zoneToInfinity = !shots.back().far;
    if (zoneToInfinity)
        hi = std::max(hi, static_cast<double>(hyperfocalOf(result)));
    hi = std::max(hi, lo);
    const double margin = std::clamp(hi / lo, kLeastMargin, kMostMargin);
    axis.nearest = std::max(lo / margin, shortestPlanDistance(result));
    // A limit nearer than the shortest distance (a lens shorter than N c, whose near limit
    // lies inside its focal length) still leaves the axis a range of its own.
    axis.farthest = std::max(hi * margin, axis.nearest * kLeastMargin * kLeastMargin);
    axis.infinity = zoneToInfinity || !wantedFar;
    if (axis.infinity) {
        const double width = right - left;
        // A narrow picture gives infinity a smaller share.
        const double slot = std::min(kInfinitySlot, width * 0.2);
        axis.right = right - slot;
        axis.infinityX = right - slot * (kInfinityInset / kInfinitySlot);
    }
    return axis;
}

DistanceAxis scenePictureAxis(const ScenePlanResult& result, double width) {
    return distanceAxis(result, kLeftMargin, width - kRightMargin);
}

std::vector<ZoneBand> zoneBands(const ScenePlanResult& result, const DistanceAxis& axis) {
    std::vector<ZoneBand> bands;
    const std::vector<PictureShot> shots = pictureShots(result);
    const bool stack = result.stack.has_value();
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const PictureShot& shot = shots[i];
        const double from = axis.x(shot.near);
        const double to = shot.far ? axis.x(*shot.far) : axis.infinityX;
        bands.push_back({stack ? static_cast<int>(i) + 1 : 0, from, to - from,
                         stack ? static_cast<int>(i % 2) : 0, axis.x(shot.focus)});
    }
    return bands;
}

std::optional<double> BlurCurve::objectMillimetres(double distance) const {
    const double d = distance * millimetresPerUnit;
    if (!fromSensor)
        return d > 0 ? std::optional<double>(d) : std::nullopt;
    // From the sensor plane D = S * S / (S - f), S = (D + sqrt(D * (D - 4 f))) / 2 (ThinLens.h).
    const double square = d * (d - 4 * focalLength);
    if (square < -1e-9 * d * d)
        return std::nullopt;
    return (d + std::sqrt(std::max(square, 0.0))) / 2;
}

double BlurCurve::blurAt(double s, double x) const {
    return focalLength * focalLength * std::abs(x - s) / (fNumber * x * (s - focalLength));
}

std::optional<double> BlurCurve::blurMillimetres(double distance) const {
    const std::optional<double> x = objectMillimetres(distance);
    if (!x || focus.empty())
        return std::nullopt;
    double least = blurAt(focus.front(), *x);
    for (const double s : focus)
        least = std::min(least, blurAt(s, *x));
    return least;
}

double BlurCurve::blurAtInfinity() const {
    double least = 0;
    for (std::size_t i = 0; i < focus.size(); ++i) {
        const double b = focalLength * focalLength / (fNumber * (focus[i] - focalLength));
        least = i == 0 ? b : std::min(least, b);
    }
    return least;
}

BlurCurve blurCurve(const ScenePlanResult& result) {
    BlurCurve curve;
    if (!hasScenePicture(result))
        return curve;
    curve.focalLength = result.focalLength;
    curve.fNumber = static_cast<double>(fNumberValue(fNumberPositionOf(result)));
    curve.millimetresPerUnit = millimetresPerUnit(result.unit);
    curve.fromSensor = result.from == DistanceFrom::Sensor;
    for (const PictureShot& shot : pictureShots(result))
        if (const auto s = curve.objectMillimetres(shot.focus))
            curve.focus.push_back(*s);
    return curve;
}

double diffractionBlurMillimetres(const ScenePlanResult& result) {
    if (!hasScenePicture(result))
        return 0;
    return static_cast<double>(airyDiskMillimetres(
        result.stack ? result.stack->effectiveFNumber : result.solution->effectiveFNumber));
}

std::string scenePictureTitle(const ScenePlanResult& result, const ReportStyle& style) {
    if (!hasScenePicture(result))
        return {};
    return lang::tagged(result.stack ? lang::kPictureStackTitle : lang::kPictureZoneTitle,
                        style.language);
}

std::string scenePictureDescription(const ScenePlanResult& result, const ReportStyle& style) {
    if (!hasScenePicture(result))
        return {};
    const auto distance = [&](std::optional<Real> value) {
        return planDistanceText(value, result.unit, style);
    };
    const std::string fNumber = fNumberName(fNumberPositionOf(result), style.decimalSeparator);
    const std::string wantedNear = distance(result.near);
    const std::string wantedFar = distance(result.far);
    std::string text;
    if (result.stack) {
        const Stack& stack = *result.stack;
        const Shot& first = stack.shots.front();
        const Shot& last = stack.shots.back();
        const std::string count = std::to_string(stack.shots.size());
        if (stack.shots.size() == 1) {
            text = lang::tagged(lang::kPictureOneShot, style.language,
                                {fNumber, distance(first.nearLimit), distance(last.farLimit)});
        } else {
            text =
                lang::tagged(lang::kPictureShots, style.language,
                             {count, fNumber, distance(first.nearLimit), distance(last.farLimit)});
            text +=
                result.overlap > 0
                    ? lang::tagged(lang::kPictureOverlapping, style.language,
                                   {platform::fixedText(static_cast<double>(result.overlap) * 100,
                                                        1, style.decimalSeparator,
                                                        platform::TrailingZeros::Dropped)})
                    : lang::tagged(lang::kPictureTouching, style.language);
        }
        const bool covered = first.nearLimit <= result.near &&
                             (!last.farLimit || (result.far && *last.farLimit >= *result.far));
        text += lang::tagged(covered ? lang::kPictureCovered : lang::kPictureNotCovered,
                             style.language, {wantedNear, wantedFar});
    } else {
        const Solution& solution = *result.solution;
        text = lang::tagged(lang::kPictureSharpFrom, style.language,
                            {distance(solution.shot.nearLimit), distance(solution.shot.farLimit),
                             fNumber, distance(solution.shot.focus.shown)});
        text += lang::tagged(solution.covered ? lang::kPictureCovered : lang::kPictureNotCovered,
                             style.language, {wantedNear, wantedFar});
    }
    text +=
        lang::tagged(lang::kPictureHyperfocal, style.language, {distance(hyperfocalOf(result))});
    text += lang::tagged(
        lang::kPictureBlurFigures, style.language,
        {micrometresText(static_cast<double>(result.cocMillimetres), style.decimalSeparator),
         micrometresText(diffractionBlurMillimetres(result), style.decimalSeparator)});
    if (result.from == DistanceFrom::Sensor)
        text += lang::tagged(lang::kPictureFromSensor, style.language);
    return text;
}

namespace {

// The labelled distances under the axis: round numbers of the unit, each label clear of its
// neighbours, about one per 100 pixels. Over a wide range the 1, 2, 5 (or denser) of each
// decade; over a narrow one, where the logarithmic axis is nearly even, evenly spaced round
// steps as well.
struct Tick {
    double distance;
    std::string label;
};

bool labelsFit(const std::vector<Tick>& ticks, const DistanceAxis& axis) {
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double gap = axis.x(ticks[i].distance) - axis.x(ticks[i - 1].distance);
        const double needed =
            (textWidth(ticks[i].label, kSmallSize) + textWidth(ticks[i - 1].label, kSmallSize)) /
                2 +
            6;
        if (gap < needed)
            return false;
    }
    return true;
}

std::vector<Tick> axisTicks(const DistanceAxis& axis, units::Unit unit, char separator) {
    const auto within = [&](double distance) {
        return distance >= axis.nearest * (1 - 1e-12) && distance <= axis.farthest * (1 + 1e-12);
    };
    std::vector<std::vector<double>> candidates;
    const int firstDecade = static_cast<int>(std::floor(std::log10(axis.nearest)));
    const int lastDecade = static_cast<int>(std::ceil(std::log10(axis.farthest)));
    static const std::vector<std::vector<int>> kLogSteps = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 5}, {1, 2, 5}, {1, 3}, {1}};
    for (const std::vector<int>& steps : kLogSteps) {
        std::vector<double>& distances = candidates.emplace_back();
        for (int decade = firstDecade; decade <= lastDecade; ++decade)
            for (const int step : steps)
                if (const double distance = step * std::pow(10.0, decade); within(distance))
                    distances.push_back(distance);
    }
    if (axis.farthest / axis.nearest < 3) {
        const int top = static_cast<int>(std::ceil(std::log10(axis.farthest - axis.nearest)));
        for (int decade = top - 3; decade <= top; ++decade)
            for (const double step : {1.0, 2.0, 5.0}) {
                const double size = step * std::pow(10.0, decade);
                std::vector<double>& distances = candidates.emplace_back();
                for (double k = std::ceil(axis.nearest / size);
                     within(k * size) && distances.size() <= 20; ++k)
                    distances.push_back(k * size);
            }
    }
    const double wanted = std::max(3.0, (axis.right - axis.left) / 100);
    std::vector<Tick> best;
    for (const std::vector<double>& distances : candidates) {
        if (distances.size() < 2 || distances.size() > 20)
            continue;
        std::vector<Tick> ticks;
        for (const double distance : distances)
            ticks.push_back({distance, units::distanceText(distance, unit, separator)});
        // The first of those nearest to the wanted count: the decades' steps before even ones.
        if (labelsFit(ticks, axis) &&
            (best.empty() || std::abs(static_cast<double>(ticks.size()) - wanted) <
                                 std::abs(static_cast<double>(best.size()) - wanted)))
            best = std::move(ticks);
    }
    if (best.empty())
        for (const double distance : {axis.nearest, axis.farthest})
            best.push_back({distance, units::distanceText(distance, unit, separator)});
    return best;
}

enum class Sample { Zone, Band, Wanted, Focus, None, Curve, Coc, Diffraction };

struct LegendItem {
    Sample sample;
    std::string text;
};

double legendItemWidth(const LegendItem& item) {
    return (item.sample == Sample::None ? 0 : kLegendSample + 4) +
           textWidth(item.text, kSmallSize) + 14;
}

// The items flowed into lines of the width; returns the lines' items.
std::vector<std::vector<LegendItem>> legendLines(const std::vector<LegendItem>& items,
                                                 double width) {
    std::vector<std::vector<LegendItem>> lines(1);
    double used = 0;
    for (const LegendItem& item : items) {
        const double itemWidth = legendItemWidth(item);
        if (!lines.back().empty() && used + itemWidth > width) {
            lines.emplace_back();
            used = 0;
        }
        lines.back().push_back(item);
        used += itemWidth;
    }
    return lines;
}

void drawSample(Drawing& d, Sample sample, double x, double baseline) {
    const double top = baseline - 9;
    const double middle = baseline - 4;
    switch (sample) {
    case Sample::Zone:
    case Sample::Band:
        d.box({x, top}, {x + kLegendSample, baseline - 1}, Ink::Accent, 1.5, Ink::Accent,
              kZoneOpacity, "legend");
        break;
    case Sample::Wanted:
        d.line({x, middle}, {x + kLegendSample, middle}, Ink::Second, 1.5, true, "legend");
        break;
    case Sample::Focus:
        d.polygon({{x + 4, top}, {x + 14, top}, {x + 9, baseline - 1}}, Ink::Text, 0, Ink::Text, 1,
                  "legend");
        break;
    case Sample::Curve:
        d.line({x, middle}, {x + kLegendSample, middle}, Ink::Second, 2, false, "legend");
        break;
    case Sample::Coc:
        d.line({x, middle}, {x + kLegendSample, middle}, Ink::Text, 1.5, false, "legend");
        break;
    case Sample::Diffraction:
        d.hatch({x, top}, {x + kLegendSample, baseline - 1}, Ink::Grid, 4, "legend");
        d.line({x, top}, {x + kLegendSample, top}, Ink::Text, 1, false, "legend");
        break;
    case Sample::None:
        break;
    }
}

// The distances where the curve must have a point of its own: the foci (where it touches
// zero), the limits (where it meets the circle of confusion) and where it leaves the plot at
// the top, so that the drawn curve is exact there rather than between two samples.
std::vector<double> exactDistances(const BlurCurve& curve, double top,
                                   const std::vector<PictureShot>& shots) {
    std::vector<double> distances;
    const double f = curve.focalLength;
    const auto planDistance = [&curve, f](double object) {
        const double measured = curve.fromSensor ? object * object / (object - f) : object;
        return measured / curve.millimetresPerUnit;
    };
    for (const PictureShot& shot : shots) {
        distances.push_back(shot.focus);
        distances.push_back(shot.near);
        if (shot.far)
            distances.push_back(*shot.far);
    }
    for (const double s : curve.focus) {
        // b = top at x = f f S / (top N (S - f) + f f) before the focus, and at
        // x = f f S / (f f - top N (S - f)) beyond it while that is positive.
        const double spread = top * curve.fNumber * (s - f);
        distances.push_back(planDistance(f * f * s / (spread + f * f)));
        if (f * f > spread)
            distances.push_back(planDistance(f * f * s / (f * f - spread)));
    }
    return distances;
}

} // namespace

platform::Drawing scenePicture(const ScenePlanResult& result, const ReportStyle& style,
                               double width, double height) {
    Drawing d;
    d.width = width;
    d.height = height;
    if (!hasScenePicture(result))
        return d;
    d.title = scenePictureTitle(result, style);
    d.description = scenePictureDescription(result, style);
    const lang::Language language = style.language;
    const char separator = style.decimalSeparator;
    const bool stack = result.stack.has_value();
    const std::vector<PictureShot> shots = pictureShots(result);
    const DistanceAxis axis = scenePictureAxis(result, width);
    const double plotRight = axis.infinity ? width - kRightMargin : axis.right;
    const double hyperfocal = static_cast<double>(hyperfocalOf(result));
    const double coc = static_cast<double>(result.cocMillimetres);
    const double diffraction = diffractionBlurMillimetres(result);

    // The legend first: its lines decide how much height the plot keeps.
    std::vector<LegendItem> items;
    if (stack)
        items.push_back({Sample::Band, lang::tagged(lang::kPictureLegendShots, language)});
    else
        items.push_back({Sample::Zone, lang::tagged(lang::kPictureLegendZone, language)});
    items.push_back({Sample::Wanted, lang::tagged(lang::kPictureLegendWanted, language)});
    items.push_back({Sample::Focus, lang::tagged(lang::kPictureLegendFocus, language)});
    items.push_back(
        {Sample::None, lang::tagged(lang::kPictureLegendHyperfocal, language,
                                    {planDistanceText(hyperfocalOf(result), result.unit, style)})});
    items.push_back(
        {Sample::Curve,
         lang::tagged(stack ? lang::kPictureLegendStackBlur : lang::kPictureLegendBlur, language)});
    items.push_back({Sample::Coc, lang::tagged(lang::kPictureLegendCoc, language,
                                               {micrometresText(coc, separator)})});
    items.push_back({Sample::Diffraction, lang::tagged(lang::kPictureLegendDiffraction, language,
                                                       {micrometresText(diffraction, separator)})});
    const auto lines = legendLines(items, width - 16);

    // Rows from the top: the title, the zone (or the stack's two rows of bands and their
    // numbers), the hyperfocal mark, the blur plot, the axis's labels, the legend.
    const double barTop = kZoneTop + (stack ? 12 : 10);
    // A tall picture (the window's column) gives the bands more height; the plot keeps the rest.
    const double rowHeight = std::clamp(height * 0.05, stack ? 14.0 : 18.0, 28.0);
    const double rowsBottom = barTop + (stack ? 2 * rowHeight + 2 : rowHeight);
    const double hyperfocalTop = rowsBottom + (stack ? 14 : 3);
    const double plotTop = hyperfocalTop + 24;
    const double legendTop = height - 4 - static_cast<double>(lines.size()) * kLegendLine;
    const double plotBottom = std::max(plotTop + 20, legendTop - 22);

    d.text({8, kTitleBaseline}, d.title, Anchor::Start, kTitleSize, Ink::Text, true, "title");

    // Guide lines at the labelled distances, through the zone and the plot.
    const std::vector<Tick> ticks = axisTicks(axis, result.unit, separator);
    for (const Tick& tick : ticks)
        d.line({axis.x(tick.distance), kZoneTop}, {axis.x(tick.distance), plotBottom}, Ink::Grid);

    // The wanted limits, dashed, from the zone down through the plot.
    for (const double x : {axis.x(result.near), axis.x(result.far)})
        d.line({x, kZoneTop}, {x, plotBottom}, Ink::Second, 1.5, true, "wanted");

    // The zone, or one band per shot in two rows by turns, each with its focus.
    const std::vector<ZoneBand> bands = zoneBands(result, axis);
    for (const ZoneBand& band : bands) {
        const double top = barTop + band.row * (rowHeight + 2);
        const double bottom = top + rowHeight;
        d.box({band.x, top}, {band.x + band.width, bottom}, Ink::Accent, 1.5, Ink::Accent,
              kZoneOpacity, stack ? "band" : "zone");
        if (stack) {
            d.line({band.focusX, top + 3}, {band.focusX, bottom - 3}, Ink::Text, 1.5, false,
                   "focus");
            // The number above the upper row's band, below the lower row's; the next band of
            // the same row is two bands on, so a number may be wider than its own band.
            const std::string number = std::to_string(band.number);
            if (textWidth(number, kSmallSize) <= 1.8 * band.width)
                d.text({band.x + band.width / 2, band.row == 0 ? top - 3 : bottom + 11}, number,
                       Anchor::Middle, kSmallSize, Ink::Text, false, "band-number");
        } else {
            d.polygon(
                {{band.focusX - 5, top - 9}, {band.focusX + 5, top - 9}, {band.focusX, top - 1}},
                Ink::Text, 0, Ink::Text, 1, "focus");
        }
    }

    // The hyperfocal distance: a mark where the axis reaches it, else an arrow at its end.
    if (hyperfocal >= axis.nearest && hyperfocal <= axis.farthest) {
        const double x = axis.x(hyperfocal);
        d.line({x, hyperfocalTop}, {x, hyperfocalTop + 6}, Ink::Text, 1.5, false, "hyperfocal");
        d.text({x, hyperfocalTop + 17}, "H", Anchor::Middle, kSmallSize, Ink::Text, true);
    } else if (hyperfocal > axis.farthest) {
        d.text({axis.right, hyperfocalTop + 12}, "H \u2192", Anchor::End, kSmallSize, Ink::Text,
               true, "hyperfocal");
    } else {
        d.text({axis.left, hyperfocalTop + 12}, "\u2190 H", Anchor::Start, kSmallSize, Ink::Text,
               true, "hyperfocal");
    }

    // The blur plot: 0 at the axis, up to a few circles of confusion.
    const double top = std::max(kBlurRange * coc, kDiffractionHeadroom * diffraction);
    const auto y = [&](double blur) { return plotBottom - (plotBottom - plotTop) * blur / top; };
    if (diffraction <= top) {
        d.hatch({axis.left, y(diffraction)}, {plotRight, plotBottom}, Ink::Grid, 6, "diffraction");
        d.line({axis.left, y(diffraction)}, {plotRight, y(diffraction)}, Ink::Text, 1, false,
               "diffraction");
    }
    d.line({axis.left, y(coc)}, {plotRight, y(coc)}, Ink::Text, 1.5, false, "coc");

    // The curve: a point at every pixel and at the exact distances, cut where it leaves the
    // plot at the top.
    const BlurCurve curve = blurCurve(result);
    std::vector<double> distances = exactDistances(curve, top, shots);
    for (double x = axis.left; x < axis.right; x += 1)
        distances.push_back(axis.distance(x));
    distances.push_back(axis.farthest);
    std::erase_if(distances, [&](double distance) {
        return !(distance >= axis.nearest && distance <= axis.farthest);
    });
    std::ranges::sort(distances);
    std::vector<Point> run;
    const auto endRun = [&] {
        if (run.size() >= 2)
            d.polyline(run, Ink::Second, 2, "blur");
        run.clear();
    };
    for (const double distance : distances) {
        const std::optional<double> blur = curve.blurMillimetres(distance);
        if (!blur || !std::isfinite(*blur) || *blur > top * (1 + 1e-9)) {
            endRun();
            continue;
        }
        const Point point{axis.x(distance), y(std::min(*blur, top))};
        if (run.empty() || point.x - run.back().x > 1e-6 || std::abs(point.y - run.back().y) > 1e-6)
            run.push_back(point);
    }
    endRun();
    // Across the break to infinity, where the blur tends to f * f / (N * (S - f)).
    if (axis.infinity) {
        const auto atEnd = curve.blurMillimetres(axis.farthest);
        const double atInfinity = curve.blurAtInfinity();
        if (atEnd && *atEnd >= 0 && *atEnd <= top && atInfinity >= 0 && atInfinity <= top)
            d.line({axis.right, y(*atEnd)}, {axis.infinityX, y(atInfinity)}, Ink::Second, 2, true,
                   "blur");
    }

    // The axes: the blur's on the left with 0, the circle of confusion and twice it; the
    // distance's at the bottom, broken before infinity.
    d.line({axis.left, plotTop}, {axis.left, plotBottom}, Ink::Text);
    d.text({axis.left - 4, plotTop + 4}, "\u00b5m", Anchor::End, kSmallSize);
    for (const double blur : {0.0, coc, 2 * coc})
        if (blur <= top && y(blur) >= plotTop + 14)
            d.text({axis.left - 4, y(blur) + 4}, micrometresText(blur, separator), Anchor::End,
                   kSmallSize);
    if (axis.infinity) {
        // The break sits in the slot between the logarithmic part's end and infinity.
        const double slot = plotRight - axis.right;
        const double breakX = plotRight - slot * kBreakInset / kInfinitySlot;
        d.line({axis.left, plotBottom}, {breakX - 3, plotBottom}, Ink::Text);
        d.line({breakX + 3, plotBottom}, {plotRight, plotBottom}, Ink::Text);
        for (const double x : {breakX - 3, breakX + 3})
            d.line({x - 3, plotBottom + 5}, {x + 3, plotBottom - 5}, Ink::Text);
        d.line({axis.infinityX, plotBottom}, {axis.infinityX, plotBottom + 4}, Ink::Text);
        d.text({axis.infinityX, plotBottom + 15}, "\u221e", Anchor::Middle, kSmallSize + 2);
    } else {
        d.line({axis.left, plotBottom}, {plotRight, plotBottom}, Ink::Text);
    }
    for (const Tick& tick : ticks) {
        const double x = axis.x(tick.distance);
        d.line({x, plotBottom}, {x, plotBottom + 4}, Ink::Text);
        // A label that would leave the picture at its edge, or run into infinity's, is left to
        // the guide line.
        const double half = textWidth(tick.label, kSmallSize) / 2;
        const double rightmost = axis.infinity ? axis.infinityX - 8 : width - 2;
        if (x - half >= 2 && x + half <= rightmost)
            d.text({x, plotBottom + 15}, tick.label, Anchor::Middle, kSmallSize);
    }

    // The legend in words, each with a sample of what it names.
    double baseline = legendTop + 10;
    for (const auto& line : lines) {
        double x = 8;
        for (const LegendItem& item : line) {
            if (item.sample != Sample::None) {
                drawSample(d, item.sample, x, baseline);
                x += kLegendSample + 4;
            }
            d.text({x, baseline}, item.text, Anchor::Start, kSmallSize, Ink::Text, false, "legend");
            x += textWidth(item.text, kSmallSize) + 14;
        }
        baseline += kLegendLine;
    }
    return d;
}

} // namespace kestrova::dof
