#pragma once
// A text colour that stays readable on a background the program fixed itself, whatever the
// desktop's theme: the theme's own colour where it reads well enough, else that colour moved
// towards black or white just far enough. WCAG's 4.5:1 for text.

#include <QColor>

namespace kestrova::platform {

inline constexpr double kTextContrast = 4.5;

// WCAG 2's contrast ratio of two colours, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `text` where it reaches `ratio` on `background`; else `text` mixed with black (on a light
// background) or white (on a dark one) in small steps until it does.
QColor readableOn(const QColor& text, const QColor& background, double ratio = kTextContrast);

} // namespace kestrova::platform
