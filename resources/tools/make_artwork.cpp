// Draws the main window's background picture and the application icon at build time:
//
//   kestrova_artwork <outdir>
//
// writes <outdir>/background.jpg (a 518 x 339 baseline JPEG: a lake among mountains at dusk)
// and <outdir>/icon-<N>.png for the icon sizes desktops ask for (a lens whose aperture opens on
// the same mountains). Everything is computed here, nothing is read, and the output is the same
// byte for byte on every run, so the build stays reproducible.
//
// Only QImage and QPainter's raster engine are used: no text is drawn, so neither a font nor a
// QGuiApplication is needed.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 518;
constexpr int kHeight = 339;
constexpr double kHorizon = 222.0; // the lake's far shore
constexpr double kPi = 3.14159265358979323846;

// A fixed pseudo-random sequence (a 32-bit linear congruential generator), so that stars and
// ripples land in the same places on every run and with every standard library.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : m_state(seed) {}
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

QColor mix(const QColor& a, const QColor& b, double t) {
    const auto channel = [t](int x, int y) {
        return static_cast<int>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

// ---------------------------------------------------------------------------------------------
// The background picture.

// One range of mountains: pointed peaks (exp(-|x - c| / w) has a sharp top and soft flanks) on
// a gently waving base line, plus a little ridge detail.
struct Peak {
    double x;
    double height;
    double width;
};

struct Range {
    double base; // y of the foot line
    std::vector<Peak> peaks;
    double detail; // amplitude of the small ridge waves
    double phase;
    QColor top;  // colour along the ridge
    QColor foot; // colour at the foot, lightened by the haze over the lake
};

double ridgeY(const Range& range, double x) {
    double lift = 0.0;
    for (const Peak& peak : range.peaks) {
        lift = std::max(lift, peak.height * std::exp(-std::abs(x - peak.x) / peak.width));
    }
    lift += range.detail * (std::sin(x * 0.071 + range.phase) * 0.6 +
                            std::sin(x * 0.163 + range.phase * 2.3) * 0.4);
    return range.base - lift;
}

QPainterPath rangePath(const Range& range) {
    QPainterPath path(QPointF(-2.0, kHorizon + 1.0));
    for (double x = -2.0; x <= kWidth + 2.0; x += 1.0) {
        path.lineTo(x, ridgeY(range, x));
    }
    path.lineTo(kWidth + 2.0, kHorizon + 1.0);
    path.closeSubpath();
    return path;
}

const QPointF kSun(338.0, 176.0); // low in a gap of the far range, its foot already behind it

void drawSky(QPainter& painter) {
    QLinearGradient sky(0.0, 0.0, 0.0, kHorizon);
    sky.setColorAt(0.00, QColor(16, 22, 58));
    sky.setColorAt(0.30, QColor(46, 48, 104));
    sky.setColorAt(0.55, QColor(122, 78, 134));
    sky.setColorAt(0.75, QColor(214, 116, 120));
    sky.setColorAt(0.90, QColor(246, 166, 110));
    sky.setColorAt(1.00, QColor(255, 206, 136));
    painter.fillRect(QRectF(0.0, 0.0, kWidth, kHorizon + 1.0), sky);

    // The glow around the low sun, wide and faint.
    QRadialGradient glow(kSun, 230.0);
    glow.setColorAt(0.00, QColor(255, 236, 180, 200));
    glow.setColorAt(0.15, QColor(255, 200, 140, 120));
    glow.setColorAt(0.45, QColor(250, 150, 120, 40));
    glow.setColorAt(1.00, QColor(250, 150, 120, 0));
    painter.fillRect(QRectF(0.0, 0.0, kWidth, kHorizon + 1.0), glow);

    // A few faint stars where the sky is already dark.
    Sequence random(518339);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 38; ++i) {
        const double x = random.next() * kWidth;
        const double y = random.next() * random.next() * 95.0;
        const double size = 0.5 + random.next() * 0.7;
        const int alpha = static_cast<int>(40 + (1.0 - y / 95.0) * 150 * random.next());
        painter.setBrush(QColor(255, 248, 230, alpha));
        painter.drawEllipse(QPointF(x, y), size, size);
    }

    painter.setBrush(QColor(255, 244, 214));
    painter.drawEllipse(kSun, 19.0, 19.0);
}

void drawMountains(QPainter& painter) {
    const std::array<Range, 4> ranges = {{
        {kHorizon - 6.0,
         {{40, 70, 60}, {150, 96, 48}, {262, 66, 55}, {420, 104, 52}, {505, 78, 40}},
         3.0,
         0.4,
         QColor(146, 106, 158),
         QColor(236, 160, 140)},
        {kHorizon - 4.0,
         {{-10, 60, 70}, {96, 74, 44}, {200, 52, 38}, {470, 70, 50}},
         2.5,
         1.7,
         QColor(104, 76, 134),
         QColor(190, 120, 138)},
        {kHorizon - 2.0,
         {{20, 36, 70}, {140, 30, 48}, {520, 46, 64}},
         2.0,
         2.9,
         QColor(66, 50, 100),
         QColor(120, 84, 124)},
        {kHorizon + 1.0,
         {{-30, 22, 80}, {300, 9, 90}, {560, 26, 60}},
         1.2,
         4.1,
         QColor(38, 30, 66),
         QColor(56, 42, 82)},
    }};
    painter.setPen(Qt::NoPen);
    for (const Range& range : ranges) {
        double highest = range.base;
        for (double x = 0.0; x <= kWidth; x += 1.0) {
            highest = std::min(highest, ridgeY(range, x));
        }
        QLinearGradient shade(0.0, highest, 0.0, kHorizon);
        shade.setColorAt(0.0, range.top);
        shade.setColorAt(0.55, mix(range.top, range.foot, 0.35));
        shade.setColorAt(1.0, range.foot);
        painter.setBrush(shade);
        painter.drawPath(rangePath(range));
    }
}

// The lake mirrors what stands above the shore line, darker and bluer further down, with the
// rows shifted sideways by small waves.
void drawReflection(QImage& image) {
    const QImage above = image.copy();
    const QColor deepWater(14, 16, 40);
    const int firstRow = static_cast<int>(kHorizon) + 1;
    for (int y = firstRow; y < kHeight; ++y) {
        const double depth = (y - kHorizon) / (kHeight - kHorizon);
        const int sourceY = std::clamp(static_cast<int>(2.0 * kHorizon) - y, 0, kHeight - 1);
        const double wave =
            std::sin(y * 0.85) * (0.4 + depth * 3.0) + std::sin(y * 0.23 + 1.3) * depth * 2.0;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(above.constScanLine(sourceY));
        for (int x = 0; x < kWidth; ++x) {
            const double sx = std::clamp(x + wave, 0.0, kWidth - 1.001);
            const int x0 = static_cast<int>(sx);
            const double f = sx - x0;
            const QColor a(source[x0]);
            const QColor b(source[std::min(x0 + 1, kWidth - 1)]);
            QColor mirrored = mix(a, b, f);
            mirrored = QColor(static_cast<int>(mirrored.red() * 0.78),
                              static_cast<int>(mirrored.green() * 0.80),
                              static_cast<int>(std::min(255.0, mirrored.blue() * 0.92 + 8.0)));
            row[x] = mix(mirrored, deepWater, 0.18 + depth * 0.62).rgb();
        }
    }
}

void drawWaterLight(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    // The sun's path on the water: short streaks, wider and fainter towards the viewer.
    Sequence random(1005);
    for (double y = kHorizon + 3.0; y < kHeight - 30.0; y += 2.6 + (y - kHorizon) * 0.05) {
        const double depth = (y - kHorizon) / (kHeight - kHorizon);
        const double half = (12.0 + 30.0 * depth) * (0.5 + random.next() * 0.5);
        const double shift = (random.next() - 0.5) * 14.0 * depth;
        const int alpha = static_cast<int>(150.0 * (1.0 - depth) * (0.6 + 0.4 * random.next()));
        painter.setBrush(QColor(255, 214, 150, alpha));
        painter.drawRoundedRect(QRectF(kSun.x() + shift - half, y, 2.0 * half, 1.2), 0.6, 0.6);
    }
    // Faint ripple lines over the whole lake.
    for (int i = 0; i < 46; ++i) {
        const double y = kHorizon + 4.0 + random.next() * (kHeight - kHorizon - 10.0);
        const double length = 12.0 + random.next() * 60.0;
        const double x = random.next() * kWidth;
        painter.setBrush(QColor(200, 190, 230, static_cast<int>(14 + random.next() * 22)));
        painter.drawRect(QRectF(x, y, length, 1.0));
    }
}

// A spruce: a trunk and tiers of branches that widen towards the ground.
void addSpruce(QPainterPath& path, double x, double groundY, double height) {
    const double width = height * 0.34;
    const int tiers = 7;
    QPolygonF outline;
    outline << QPointF(x, groundY - height);
    for (int i = 1; i <= tiers; ++i) {
        const double t = static_cast<double>(i) / tiers;
        const double y = groundY - height + t * height * 0.9;
        const double spread = width * 0.5 * t;
        outline << QPointF(x + spread, y) << QPointF(x + spread * 0.45, y - height * 0.02);
    }
    outline << QPointF(x + width * 0.06, groundY) << QPointF(x - width * 0.06, groundY);
    for (int i = tiers; i >= 1; --i) {
        const double t = static_cast<double>(i) / tiers;
        const double y = groundY - height + t * height * 0.9;
        const double spread = width * 0.5 * t;
        outline << QPointF(x - spread * 0.45, y - height * 0.02) << QPointF(x - spread, y);
    }
    path.addPolygon(outline);
    path.closeSubpath();
}

void drawShore(QPainter& painter) {
    const QColor land(12, 10, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(land);

    QPainterPath left(QPointF(0.0, 272.0));
    left.cubicTo(60.0, 280.0, 130.0, 310.0, 196.0, kHeight + 1.0);
    left.lineTo(0.0, kHeight + 1.0);
    left.closeSubpath();
    QPainterPath right(QPointF(kWidth, 286.0));
    right.cubicTo(470.0, 300.0, 430.0, 322.0, 402.0, kHeight + 1.0);
    right.lineTo(kWidth, kHeight + 1.0);
    right.closeSubpath();

    QPainterPath trees;
    const std::array<std::array<double, 3>, 9> spruces = {{{14, 282, 96},
                                                           {38, 284, 70},
                                                           {60, 290, 54},
                                                           {84, 298, 40},
                                                           {104, 306, 28},
                                                           {500, 292, 84},
                                                           {478, 296, 62},
                                                           {458, 304, 44},
                                                           {442, 312, 30}}};
    for (const auto& spruce : spruces) {
        addSpruce(trees, spruce[0], spruce[1], spruce[2]);
    }
    painter.drawPath(left.united(right).united(trees));
}

QImage drawBackground() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawSky(painter);
        drawMountains(painter);
    }
    drawReflection(image);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawWaterLight(painter);
        drawShore(painter);
    }
    return image;
}

bool writeJpeg(const QImage& image, const std::filesystem::path& path, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct compressor{};
    jpeg_error_mgr errors{};
    // The standard error handler prints libjpeg's message and ends the program, which is what a
    // build step should do.
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    jpeg_stdio_dest(&compressor, file);
    compressor.image_width = static_cast<JDIMENSION>(rgb.width());
    compressor.image_height = static_cast<JDIMENSION>(rgb.height());
    compressor.input_components = 3;
    compressor.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(compressor.next_scanline)));
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && flushed;
}

// ---------------------------------------------------------------------------------------------
// The icon, drawn in a 256-unit square and scaled. Small sizes leave out what would only blur.

void drawIconScene(QPainter& painter, const QPointF& centre, double radius, bool small) {
    QLinearGradient sky(0.0, centre.y() - radius, 0.0, centre.y() + radius * 0.35);
    sky.setColorAt(0.0, QColor(36, 40, 104));
    sky.setColorAt(0.55, QColor(196, 96, 128));
    sky.setColorAt(1.0, QColor(255, 188, 112));
    painter.setBrush(sky);
    painter.drawEllipse(centre, radius, radius);

    painter.setBrush(QColor(255, 240, 200));
    const double sunRadius = radius * (small ? 0.2 : 0.16);
    painter.drawEllipse(QPointF(centre.x() + radius * 0.3, centre.y() - radius * 0.1), sunRadius,
                        sunRadius);

    // Two peaks: a tall one with a snow cap and a darker one in front.
    const double base = centre.y() + radius * 0.3;
    QPainterPath back;
    back.moveTo(centre.x() - radius * 1.1, base);
    back.lineTo(centre.x() - radius * 0.2, centre.y() - radius * 0.45);
    back.lineTo(centre.x() + radius * 0.25, base - radius * 0.25);
    back.lineTo(centre.x() + radius * 0.55, base - radius * 0.45);
    back.lineTo(centre.x() + radius * 1.1, base);
    back.closeSubpath();
    painter.setBrush(QColor(84, 62, 124));
    painter.drawPath(back);

    if (!small) {
        QPainterPath snow;
        const QPointF top(centre.x() - radius * 0.2, centre.y() - radius * 0.45);
        snow.moveTo(top);
        snow.lineTo(top.x() + radius * 0.2, top.y() + radius * 0.21);
        snow.lineTo(top.x() + radius * 0.08, top.y() + radius * 0.16);
        snow.lineTo(top.x() - radius * 0.02, top.y() + radius * 0.24);
        snow.lineTo(top.x() - radius * 0.12, top.y() + radius * 0.15);
        snow.lineTo(top.x() - radius * 0.23, top.y() + radius * 0.22);
        snow.closeSubpath();
        painter.setBrush(QColor(246, 226, 236));
        painter.drawPath(snow);
    }

    QPainterPath front;
    front.moveTo(centre.x() - radius * 1.1, centre.y() + radius);
    front.lineTo(centre.x() - radius * 1.1, base + radius * 0.05);
    front.lineTo(centre.x() - radius * 0.55, base - radius * 0.12);
    front.lineTo(centre.x() + radius * 0.05, base + radius * 0.08);
    front.lineTo(centre.x() + radius * 0.7, base - radius * 0.18);
    front.lineTo(centre.x() + radius * 1.1, base);
    front.lineTo(centre.x() + radius * 1.1, centre.y() + radius);
    front.closeSubpath();
    painter.setBrush(QColor(34, 28, 62));
    painter.drawPath(front);
}

// Six blades around a hexagonal opening: each blade lies between one edge of the hexagon, the
// continuation of that edge and of the edge before it out to the rim, and the rim itself.
void drawAperture(QPainter& painter, const QPointF& centre, double radius, double opening) {
    constexpr int kBlades = 6;
    std::array<QPointF, kBlades> corner;
    std::array<QPointF, kBlades> rimPoint;
    const double turn = 0.35; // the hexagon's rotation, in radians
    for (int i = 0; i < kBlades; ++i) {
        const double angle = turn + 2.0 * kPi * i / kBlades;
        corner[i] = centre + QPointF(std::cos(angle), std::sin(angle)) * opening;
    }
    // Where edge i (corner i to corner i+1), carried on past corner i+1, meets the rim.
    const auto rimAngle = [&](int i) {
        const QPointF p = corner[(i + 1) % kBlades] - centre;
        QPointF d = corner[(i + 1) % kBlades] - corner[i];
        d /= std::hypot(d.x(), d.y());
        const double b = p.x() * d.x() + p.y() * d.y();
        const double c = p.x() * p.x() + p.y() * p.y() - radius * radius;
        const double t = -b + std::sqrt(b * b - c);
        const QPointF hit = p + d * t;
        return std::atan2(hit.y(), hit.x());
    };
    std::array<double, kBlades> angles{};
    for (int i = 0; i < kBlades; ++i) {
        angles[i] = rimAngle(i);
        rimPoint[i] = centre + QPointF(std::cos(angles[i]), std::sin(angles[i])) * radius;
    }

    const QPointF light(-0.6, -0.8); // from the upper left
    for (int i = 0; i < kBlades; ++i) {
        const int previous = (i + kBlades - 1) % kBlades;
        QPolygonF blade;
        blade << corner[i] << corner[(i + 1) % kBlades] << rimPoint[i];
        double from = angles[i];
        double to = angles[previous];
        double sweep = std::remainder(to - from, 2.0 * kPi);
        for (int s = 1; s < 24; ++s) {
            const double a = from + sweep * s / 24.0;
            blade << centre + QPointF(std::cos(a), std::sin(a)) * radius;
        }
        blade << rimPoint[previous];

        const QPointF mid = (corner[i] + corner[(i + 1) % kBlades]) / 2.0 - centre;
        const double facing =
            (mid.x() * light.x() + mid.y() * light.y()) / std::hypot(mid.x(), mid.y());
        const QColor shade = mix(QColor(30, 32, 44), QColor(92, 96, 116), 0.5 + 0.5 * facing);
        painter.setBrush(shade);
        painter.setPen(QPen(QColor(12, 12, 20, 200), radius * 0.018));
        painter.drawPolygon(blade);
    }
    painter.setPen(Qt::NoPen);
}

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);
    painter.setPen(Qt::NoPen);

    const bool small = size <= 24;
    const QPointF centre(128.0, 128.0);
    const double outer = small ? 126.0 : 122.0;
    const double ring = small ? 26.0 : 20.0; // thicker at small sizes so the ring stays visible

    // The lens barrel: a dark ring with a metallic sheen.
    QLinearGradient barrel(0.0, centre.y() - outer, 0.0, centre.y() + outer);
    barrel.setColorAt(0.0, QColor(104, 108, 124));
    barrel.setColorAt(0.5, QColor(44, 46, 58));
    barrel.setColorAt(1.0, QColor(20, 20, 28));
    painter.setBrush(barrel);
    painter.drawEllipse(centre, outer, outer);

    const double glass = outer - ring;
    painter.save();
    QPainterPath clip;
    clip.addEllipse(centre, glass, glass);
    painter.setClipPath(clip);
    if (small) {
        drawIconScene(painter, centre, glass, small);
    } else {
        // Wider open at the middle sizes, so that the view through it still reads.
        const double opening = glass * (size <= 48 ? 0.76 : 0.64);
        drawIconScene(painter, centre, opening * 1.06, small);
        drawAperture(painter, centre, glass + 1.0, opening);
    }
    painter.restore();

    if (size >= 48) {
        // A soft reflection on the glass, upper left.
        QRadialGradient sheen(centre + QPointF(-glass * 0.45, -glass * 0.5), glass * 0.5);
        sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
        sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
        painter.setBrush(sheen);
        painter.drawEllipse(centre, glass, glass);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(8, 8, 14), small ? 8.0 : 4.0));
    painter.drawEllipse(centre, glass, glass);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argc > 0 ? argv[0] : "artwork");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];

    const auto background = outDir / "background.jpg";
    if (!writeJpeg(drawBackground(), background, 90)) {
        std::fprintf(stderr, "cannot write %s\n", background.c_str());
        return 1;
    }
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const auto icon = outDir / ("icon-" + std::to_string(size) + ".png");
        if (!drawIcon(size).save(QString::fromStdString(icon.string()), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", icon.c_str());
            return 1;
        }
    }
    return 0;
}
