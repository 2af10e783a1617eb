/*
 * Measures WCAG 2 contrast between two colours and finds the first of twenty equal steps, from the
 * given text colour towards black or white, that reaches a required ratio.
 */
#include "platform/ui/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace kestrova::platform {

namespace {

double luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter luminance over darker, each plus 0.05: white on black gives 1.05 / 0.05 = 21, and
    // equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& text, const QColor& background, double ratio) {
    // Black and white reach at least 4.58:1 on any background, so the walk ends there.
    const QColor end = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // Step 0 is the text colour itself, so a colour that already reads well comes back unchanged;
    // each step mixes in 5% more of end, and step 20 is end itself.
    for (int step = 0; step <= 20; ++step) {
        const QColor candidate = mixed(text, end, step / 20.0);
        if (contrastRatio(candidate, background) >= ratio)
            return candidate;
    }
    return end;
}

} // namespace kestrova::platform
