/*
 * Turns the bracketing inputs into a PanoramaPlan and reads the window's texts back into scale
 * indexes. planPanorama checks the inputs in a fixed order, then walks the series from the
 * selected shutter index downward s entries at a time. exposureSeconds carries that walk past
 * index 0 by doubling the value one whole EV back. The pictures, intervals and moves are summed
 * into the per-position and session times, and stopsToFit with the aperture and ISO advice follows
 * from the series' last index. The find functions trim the user's text and search the raster's
 * scales linearly.
 */
#include "bracketing/core/PanoramaPlan.h"

#include "platform/core/NumberWriters.h"
#include "platform/core/TrimmedText.h"

#include "bracketing/core/BracketingSeries.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace kestrova::bracketing {
namespace {

// Scale entries per EV.
constexpr int entriesPerEv(EvRaster raster) {
    // Thirds put three entries in one EV and halves two; any raster other than OneThird counts as
    // halves.
    return raster == EvRaster::OneThird ? 3 : 2;
}

// A plain decimal number, read the same under every locale; empty for anything else.
std::optional<double> decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // chars_format::fixed takes no exponent, and the end check rejects trailing characters, so
    // "5.6x" and an exponent form both give empty.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The value of a scale entry as it reads: "1/125" is 1 ÷ 125, "0.8" is 0.8.
double valueOf(std::string_view value) {
    // An unreadable numerator counts as 0 and an unreadable denominator as 1, so "1/125" gives
    // 0.008 and "x" gives 0.
    const std::size_t slash = value.find('/');
    if (slash == std::string_view::npos)
        return decimal(value).value_or(0);
    return decimal(value.substr(0, slash)).value_or(0) /
           decimal(value.substr(slash + 1)).value_or(1);
}

// The entry's value text: no blanks, no inch sign.
std::string_view scaleValue(EvRaster raster, int index) {
    const auto& entry = shutterScale(raster)[static_cast<std::size_t>(index)];
    std::string_view text = trimmedText(entry.view());
    // After trimming, the last character is dropped: the inch sign that exposureText adds back and
    // findShutterIndex strips from typed text.
    text.remove_suffix(1);
    return text;
}

// Shared by the interval and move checks; 0 and kLongestPause itself are both accepted.
bool withinPause(double seconds) {
    return seconds >= 0 && seconds <= kLongestPause; // false for NaN too
}

} // namespace

double exposureSeconds(EvRaster raster, int index) {
    // Only the upper bound is asserted; every negative index goes through the doubling below.
    assert(index < shutterScaleSize(raster));
    // Negative indexes recurse one EV at a time back to the scale: in thirds index -3 gives twice
    // index 0's value and -6 four times it; in halves -2 gives twice index 0's value.
    if (index >= 0)
        return valueOf(scaleValue(raster, index));
    // Past 30 s: twice the value one EV earlier, so 40, 50, 60, 80 ... in thirds and
    // 40, 60, 80, 120 ... in halves. The values are whole seconds and exact in a double.
    return 2 * exposureSeconds(raster, index + entriesPerEv(raster));
}

std::string exposureText(EvRaster raster, int index) {
    // On the scale the entry's own text is kept, so fractions stay fractions; beyond it the
    // doubled seconds are written by shortestText.
    if (index >= 0)
        return std::string(scaleValue(raster, index)) + '"';
    return platform::shortestText(exposureSeconds(raster, index)) + '"';
}

int stopsToFit(EvRaster raster, int longestIndex) {
    if (longestIndex >= 0)
        return 0;
    const int k = entriesPerEv(raster);
    // Ceiling division of the entries below 0 by the entries per EV: in thirds index -4 needs (4 +
    // 2) / 3 = 2 EV, in halves index -1 needs (1 + 1) / 2 = 1 EV.
    return (-longestIndex + k - 1) / k;
}

PanoramaPlan planPanorama(const PanoramaInputs& in) {
    assert(in.selectedShutterIndex >= 0 && in.selectedShutterIndex < shutterScaleSize(in.raster));
    assert(in.evStepPosition >= 1 && in.evStepPosition <= kEvStepPositions);
    assert(in.pictureCountPosition >= 1 && in.pictureCountPosition <= kPictureCountPositions);

    // fNumber and iso are filled in before any check, so a refused plan still carries them.
    PanoramaPlan plan;
    if (in.apertureIndex) {
        // The scale's text ("5.6") under every locale: from_chars reads '.' alone.
        const std::string_view text = apertureValueText(in.raster, *in.apertureIndex);
        double fNumber = 0;
        std::from_chars(text.data(), text.data() + text.size(), fNumber);
        plan.fNumber = fNumber;
    }
    plan.iso = in.iso;
    // The first failing check sets problem and returns, leaving exposures empty and every time at
    // 0.
    if (in.positions < 1 || in.positions > kMostPositions) {
        plan.problem = PlanProblem::PositionsOutOfRange;
        return plan;
    }
    if (!withinPause(in.intervalSeconds)) {
        plan.problem = PlanProblem::IntervalOutOfRange;
        return plan;
    }
    if (!withinPause(in.moveSeconds)) {
        plan.problem = PlanProblem::MoveOutOfRange;
        return plan;
    }
    if (in.iso && (*in.iso < kLowestIso || *in.iso > kHighestIso)) {
        plan.problem = PlanProblem::IsoOutOfRange;
        return plan;
    }

    const int p = in.pictureCountPosition;
    const int s = in.evStepPosition;
    // The bracketing window's own index arithmetic: its series runs from the selected entry
    // s entries at a time to LongestShutterIndex; the plan reads on where that is below 0.
    const int longest = longestShutterIndex(in.selectedShutterIndex, p, s);
    const double longestSeconds = exposureSeconds(in.raster, longest);
    // Checked before the loop, so no series with a picture over a day is built; longestSeconds
    // lets the message name the length.
    if (longestSeconds > kLongestPlannedExposure) {
        plan.problem = PlanProblem::PictureLongerThanADay;
        plan.longestSeconds = longestSeconds;
        return plan;
    }

    double exposureSum = 0;
    // 2p + 1 pictures, the index falling by s each time: with p = 1 and s = 3 the indexes are
    // selected, selected - 3 and selected - 6.
    for (int j = 0; j <= 2 * p; ++j) {
        const int index = in.selectedShutterIndex - j * s;
        const PlannedExposure exposure{exposureText(in.raster, index),
                                       exposureSeconds(in.raster, index), index < 0};
        // Indexes only fall, so once a picture is bulb every later one is too, and bulbFrom marks
        // the first.
        if (exposure.bulb && !plan.bulbFrom)
            plan.bulbFrom = j;
        exposureSum += exposure.seconds;
        plan.exposures.push_back(exposure);
    }
    const int pictures = 2 * p + 1;
    // One interval per picture, one move per position: pictures of 0.5, 1 and 2 s with a 1 s
    // interval give 6.5 s, and with a 2 s move 8.5 s per position.
    plan.perPositionSeconds = exposureSum + pictures * in.intervalSeconds;
    plan.totalSeconds = in.positions * (plan.perPositionSeconds + in.moveSeconds);
    plan.frames = static_cast<long long>(in.positions) * pictures;

    plan.stopsToFit = stopsToFit(in.raster, longest);
    if (in.apertureIndex) {
        // Opening subtracts stopsToFit whole EV from the aperture index; a result below 0 leaves
        // apertureIndexToFit empty.
        const int opened = *in.apertureIndex - plan.stopsToFit * entriesPerEv(in.raster);
        if (opened >= 0)
            plan.apertureIndexToFit = opened;
    }
    if (in.iso)
        plan.isoToFit = static_cast<long long>(*in.iso) << plan.stopsToFit;
    return plan;
}

std::string clockText(double seconds) {
    // A sum of scale values that should be whole (7 × 1 s) may come out a hair above it.
    const auto whole = static_cast<long long>(std::ceil(seconds - 1e-6));
    // Hours are not wrapped at 24; minutes and seconds take two digits each: 3725 s gives
    // "1:02:05".
    const long long hours = whole / 3600;
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int rest = static_cast<int>(whole % 60);
    std::string text = std::to_string(hours) + ':';
    text += static_cast<char>('0' + minutes / 10);
    text += static_cast<char>('0' + minutes % 10);
    text += ':';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::optional<int> findShutterIndex(EvRaster raster, std::string_view text) {
    // The inch sign is optional, and the comparison is exact text against the entry without it, so
    // "1/125" matches but "0.008" does not.
    text = trimmedText(text);
    if (text.ends_with('"'))
        text.remove_suffix(1);
    for (int i = 0; i < shutterScaleSize(raster); ++i)
        if (scaleValue(raster, i) == text)
            return i;
    return std::nullopt;
}

std::optional<int> findEvStepPosition(EvRaster raster, std::string_view text) {
    text = trimmedText(text);
    for (int position = 1; position <= kEvStepPositions; ++position)
        if (trimmedText(evStepText(raster, position)) == text)
            return position;
    return std::nullopt;
}

std::string_view apertureValueText(EvRaster raster, int index) {
    // Each raster's table is built once, on the first call, and kept; index must lie within the
    // chosen raster's table.
    static const auto third = [] {
        std::array<ApertureText, kApertureSteps13> steps{};
        for (int i = 0; i < kApertureSteps13; ++i)
            steps[static_cast<std::size_t>(i)] = apertureStep(EvRaster::OneThird, i);
        return steps;
    }();
    static const auto half = [] {
        std::array<ApertureText, kApertureSteps12> steps{};
        for (int i = 0; i < kApertureSteps12; ++i)
            steps[static_cast<std::size_t>(i)] = apertureStep(EvRaster::OneHalf, i);
        return steps;
    }();
    const auto& step = raster == EvRaster::OneThird ? third[static_cast<std::size_t>(index)]
                                                    : half[static_cast<std::size_t>(index)];
    return trimmedText(step.view());
}

std::optional<int> findApertureIndex(EvRaster raster, std::string_view text) {
    text = trimmedText(text);
    if (text.starts_with("f/"))
        text.remove_prefix(2);
    // By value: "1" is the 1/3 EV scale's "1.0".
    const auto wanted = decimal(text);
    if (!wanted)
        return std::nullopt;
    for (int i = 0; i < apertureScaleSize(raster); ++i)
        if (decimal(apertureValueText(raster, i)) == wanted)
            return i;
    return std::nullopt;
}

std::optional<int> findPictureCountPosition(std::string_view text) {
    text = trimmedText(text);
    for (int position = 1; position <= kPictureCountPositions; ++position)
        if (trimmedText(pictureCountText(position)) == text)
            return position;
    return std::nullopt;
}

} // namespace kestrova::bracketing
