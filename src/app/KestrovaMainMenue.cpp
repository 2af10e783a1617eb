#include "app/KestrovaMainMenue.h"

#include "lang/core/OwnTexts.h"
#include "platform/core/Errors.h"
#include "platform/system/JpegDecoder.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlannerKeys.h"

#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QPixmap>
#include <QScreen>

#include <span>
#include <string>
#include <utility>

using kestrova::platform::connectHandler;

TKestrovaMainMenue::TKestrovaMainMenue(kestrova::app::MainMenuLinks links)
    : m_links(std::move(links)) {
    m_ui.setupUi(this);
    // The window sizes itself to the picture area and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The picture area shows the active title bar's colour where no picture could be loaded.
    QPalette background = centralWidget()->palette();
    background.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    // Whatever text comes to lie on it is drawn in the highlight's own text colour.
    background.setColor(QPalette::WindowText,
                        palette().color(QPalette::Active, QPalette::HighlightedText));
    centralWidget()->setPalette(background);
    centralWidget()->setAutoFillBackground(true);
    m_ui.Image1->setScaledContents(false);

    connectHandler(m_ui.Exit1, &QAction::triggered, this, &TKestrovaMainMenue::Exit1Click);
    connectHandler(m_ui.BracketingCalc, &QAction::triggered, this,
                   &TKestrovaMainMenue::BracketingCalcClick);
    connectHandler(m_ui.HyperfocalCalc, &QAction::triggered, this,
                   &TKestrovaMainMenue::HyperfocalCalc_01Click);
    connectHandler(m_ui.ScenePlanner, &QAction::triggered, this,
                   &TKestrovaMainMenue::ScenePlannerClick);
    connectHandler(m_ui.PanoramaPlanner, &QAction::triggered, this,
                   &TKestrovaMainMenue::PanoramaPlannerClick);
    connectHandler(m_ui.English, &QAction::triggered, this, &TKestrovaMainMenue::EnglishClick);
    connectHandler(m_ui.Deutsch, &QAction::triggered, this, &TKestrovaMainMenue::DeutschClick);
    connectHandler(m_ui.About, &QAction::triggered, this, &TKestrovaMainMenue::AboutClick);

    // A line edit claims Ctrl+X and Ctrl+A for itself; the menu must win in every window but
    // the planners' text fields (platform/ui/PlannerKeys.h).
    qApp->installEventFilter(this);
}

void TKestrovaMainMenue::FormCreate() {
    m_links.loadLanguageSetting();
    loadBackgroundPicture();
}

void TKestrovaMainMenue::loadBackgroundPicture() {
    QFile file(QStringLiteral(":/background.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        throw kestrova::PictureError(std::string(kestrova::lang::kMissingPictureText));
    const QByteArray jpeg = file.readAll();
    const kestrova::platform::RgbImage decoded = kestrova::platform::decodeJpeg(
        std::span(reinterpret_cast<const unsigned char*>(jpeg.constData()),
                  static_cast<std::size_t>(jpeg.size())));
    const QImage picture(decoded.pixels.data(), decoded.width, decoded.height, decoded.width * 3,
                         QImage::Format_RGB888);
    // Stretched over the whole control without keeping the aspect ratio; scaled once here
    // instead of at every paint.
    m_ui.Image1->setPixmap(QPixmap::fromImage(
        picture.scaled(m_ui.Image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TKestrovaMainMenue::showCentred() {
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - rect().center());
    }
    show();
}

void TKestrovaMainMenue::Exit1Click() {
    close();
}

void TKestrovaMainMenue::BracketingCalcClick() {
    m_links.openCalculator(kestrova::app::Calculator::Bracketing);
}

void TKestrovaMainMenue::HyperfocalCalc_01Click() {
    m_links.openCalculator(kestrova::app::Calculator::DepthOfField);
}

void TKestrovaMainMenue::ScenePlannerClick() {
    m_links.openCalculator(kestrova::app::Calculator::ScenePlanner);
}

void TKestrovaMainMenue::PanoramaPlannerClick() {
    m_links.openCalculator(kestrova::app::Calculator::PanoramaPlanner);
}

void TKestrovaMainMenue::EnglishClick() {
    m_links.chooseLanguage({kestrova::lang::kEnglish});
}

void TKestrovaMainMenue::DeutschClick() {
    m_links.chooseLanguage({kestrova::lang::kGerman});
}

void TKestrovaMainMenue::AboutClick() {
    m_links.about();
}

QList<QAction*> TKestrovaMainMenue::shortcutActions() const {
    return {m_ui.Exit1,           m_ui.BracketingCalc, m_ui.HyperfocalCalc, m_ui.ScenePlanner,
            m_ui.PanoramaPlanner, m_ui.English,        m_ui.Deutsch,        m_ui.About};
}

void TKestrovaMainMenue::shareShortcutsWith(const QList<QWidget*>& windows) {
    // An application-wide shortcut only fires while a widget it belongs to is visible.
    for (QWidget* window : windows)
        window->addActions(shortcutActions());
}

bool TKestrovaMainMenue::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // In a planner's text field an editing key edits: accepted here, it goes to the field
        // as a key press and no menu shortcut fires.
        if (kestrova::platform::focusedFieldTakesEditingKey(*key)) {
            key->accept();
            return true;
        }
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : shortcutActions()) {
            if (action->isEnabled() && action->shortcut() == pressed) {
                // Left unaccepted, the key goes to the shortcut, not to the focused control.
                key->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TKestrovaMainMenue::closeEvent(QCloseEvent* event) {
    event->accept();
    m_links.end();
}
