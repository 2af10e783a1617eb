#include "app/KestrovaMainMenue.h"

#include "app/AboutBox.h"
#include "app/Program.h"
#include "bracketing/core/BracketingSeries.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "lang/core/OwnTexts.h"
#include "platform/core/Errors.h"
#include "platform/system/JpegDecoder.h"
#include "platform/ui/Application.h"

#include <QCloseEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QPixmap>
#include <QScopeGuard>
#include <QScreen>

#include <optional>
#include <span>
#include <string>

using kestrova::platform::connectHandler;

TKestrovaMainMenue::TKestrovaMainMenue(kestrova::app::Program& program) : m_program(program) {
    m_ui.setupUi(this);
    // The window sizes itself to the picture area and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The picture area shows the active title bar's colour where no picture could be loaded.
    QPalette background = centralWidget()->palette();
    background.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    centralWidget()->setPalette(background);
    centralWidget()->setAutoFillBackground(true);
    m_ui.Image1->setScaledContents(false);

    connectHandler(m_ui.Exit1, &QAction::triggered, this, &TKestrovaMainMenue::Exit1Click);
    connectHandler(m_ui.BracketingCalc, &QAction::triggered, this,
                   &TKestrovaMainMenue::BracketingCalcClick);
    connectHandler(m_ui.HyperfocalCalc, &QAction::triggered, this,
                   &TKestrovaMainMenue::HyperfocalCalc_01Click);
    connectHandler(m_ui.PanoramaPlanner, &QAction::triggered, this,
                   &TKestrovaMainMenue::PanoramaPlannerClick);
    connectHandler(m_ui.English, &QAction::triggered, this, &TKestrovaMainMenue::EnglishClick);
    connectHandler(m_ui.Deutsch, &QAction::triggered, this, &TKestrovaMainMenue::DeutschClick);
    connectHandler(m_ui.About, &QAction::triggered, this, &TKestrovaMainMenue::AboutClick);

    // A line edit claims Ctrl+X and Ctrl+A for itself; the menu must win in every window.
    qApp->installEventFilter(this);
}

void TKestrovaMainMenue::FormCreate() {
    m_program.LoadLanguageSetting();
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

void TKestrovaMainMenue::openCalculator(QWidget& calculator, const std::function<void()>& reset) {
    hide();
    m_program.retextWindows(m_program.language());
    const bool wasVisible = calculator.isVisible();
    {
        bool opened = false;
        // A calculator that could not be opened gives way to the main window again.
        const auto giveWay = qScopeGuard([&] {
            if (!opened && !wasVisible) {
                calculator.hide();
                show();
            }
        });
        calculator.show();
        reset();
        // Also when it was open already, behind another window or without the focus.
        calculator.raise();
        calculator.activateWindow();
        opened = true;
    }
    // Reported over the calculator, which is in front now; the handler has done its work.
    kestrova::platform::runHandler([this] { m_program.SaveLanguageSetting(); }, &calculator);
}

void TKestrovaMainMenue::BracketingCalcClick() {
    TBracketingCal& calculator = m_program.bracketingCal();
    openCalculator(calculator, [&calculator] { calculator.Init_first_values(); });
}

void TKestrovaMainMenue::HyperfocalCalc_01Click() {
    THyperfocalCalc_01& calculator = m_program.hyperfocalCalc();
    openCalculator(calculator, [&calculator] { calculator.Init_first_values(); });
}

namespace {

// The series the bracketing window holds, as its inputs show it: a shown series always fills
// the middle column. Its inputs may have been stepped since the click; the planner takes what
// the window shows now, as a new click would.
std::optional<TPanoramaPlanner::SeriesChoice> bracketingSeries(const TBracketingCal& window) {
    if (window.cellText(kestrova::bracketing::kMiddleColumn).isEmpty())
        return std::nullopt;
    const auto raster = kestrova::bracketing::evRasterFromItemIndex(window.EV_RasterItemIndex());
    const int index = window.SelectedShutterIndex();
    if (index < 0 || index >= kestrova::bracketing::shutterScaleSize(raster))
        return std::nullopt;
    return TPanoramaPlanner::SeriesChoice{raster, index,
                                          window.ui().UpDownArrowsBracketingEVsteps->Position(),
                                          window.ui().UpDownArrowsNoOfBracketing->Position()};
}

} // namespace

void TKestrovaMainMenue::PanoramaPlannerClick() {
    TPanoramaPlanner& planner = m_program.panoramaPlanner();
    const auto start = bracketingSeries(m_program.bracketingCal());
    openCalculator(planner, [&planner, start] { planner.Init_first_values(start); });
}

void TKestrovaMainMenue::EnglishClick() {
    m_program.ApplyLanguage(kestrova::lang::kEnglish);
}

void TKestrovaMainMenue::DeutschClick() {
    m_program.ApplyLanguage(kestrova::lang::kGerman);
}

void TKestrovaMainMenue::AboutClick() {
    m_program.ApplyLanguage(m_program.language().offset);
    m_program.aboutBox().showBeside(this);
}

QList<QAction*> TKestrovaMainMenue::shortcutActions() const {
    return {m_ui.Exit1,   m_ui.BracketingCalc, m_ui.HyperfocalCalc, m_ui.PanoramaPlanner,
            m_ui.English, m_ui.Deutsch,        m_ui.About};
}

void TKestrovaMainMenue::shareShortcutsWith(const QList<QWidget*>& windows) {
    // An application-wide shortcut only fires while a widget it belongs to is visible.
    for (QWidget* window : windows)
        window->addActions(shortcutActions());
}

bool TKestrovaMainMenue::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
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
    m_program.endProgram();
}
