#include "app/AboutBox.h"

#include "platform/ui/ReadableColour.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int kClientWidth = 512;
constexpr int kClientHeight = 215;
constexpr int kRightMargin = 11;
constexpr int kGap = 8;
} // namespace

TAboutBox::TAboutBox() {
    m_ui.setupUi(this);
    setWindowFlag(Qt::Window);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Base));
    // The labels' text with it: WindowText belongs to Window, not to Base (light on light
    // under a dark theme whose Base is lighter than its Window).
    colours.setColor(QPalette::WindowText, palette().color(QPalette::Text));
    setPalette(colours);
    QPalette link = m_ui.Label1->palette();
    // The theme's link colour is meant for its Base, but may read too faintly on it (GNOME's
    // dark Adwaita: #308cc6 on #242424, 4.2:1).
    link.setColor(QPalette::WindowText,
                  kestrova::platform::readableOn(palette().color(QPalette::Link),
                                                 colours.color(QPalette::Window)));
    m_ui.Label1->setPalette(link);
    // Labels size themselves to their texts, the untranslated ones included.
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
    fitToLabels();
}

void TAboutBox::fitToLabels() {
    // Labels size themselves to their texts; where the system font is wider than the one the
    // layout was drawn with, the window grows rather than cut a line of the notes. The
    // version and the notice of rights stay aligned to the right edge, beside their rows.
    const auto right = [](const QLabel* label) { return label->x() + label->width(); };
    QLabel* const rightAligned[] = {m_ui.VersionText, m_ui.Label6};
    int width = kClientWidth;
    for (const QLabel* label : findChildren<QLabel*>())
        if (label != m_ui.VersionText && label != m_ui.Label6)
            width = std::max(width, right(label) + kRightMargin);
    width =
        std::max(width, right(m_ui.AboutText1) + kGap + m_ui.VersionText->width() + kRightMargin);
    width = std::max(width, right(m_ui.Label1) + kGap + m_ui.Label6->width() + kRightMargin);
    setFixedSize(width, kClientHeight);
    for (QLabel* label : rightAligned)
        label->move(width - kRightMargin - label->width(), label->y());
}

void TAboutBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        fitToLabels();
}

void TAboutBox::showBeside(const QWidget* owner) {
    if (!m_placed && owner) {
        QPoint at(owner->x() + (owner->width() - width()) / 2,
                  owner->y() + (owner->height() - height()) / 2);
        if (const QScreen* screen = owner->screen()) {
            const QRect desktop = screen->virtualGeometry();
            at.setX(std::max(at.x(), desktop.left()));
            at.setY(std::max(at.y(), desktop.top()));
        }
        move(at);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}
