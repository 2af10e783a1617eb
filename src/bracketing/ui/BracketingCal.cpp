#include "bracketing/ui/BracketingCal.h"

#include "bracketing/core/BracketingSeries.h"
#include "lang/core/OwnTexts.h"
#include "platform/ui/Application.h"
#include "platform/ui/SpokenMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

#include <algorithm>
#include <string>
#include <utility>

namespace bracketing = kestrova::bracketing;
using bracketing::EvRaster;
using kestrova::platform::connectHandler;

namespace {

// DarkBlue draws a cell's text this many pixels right of and below the cell's corner.
constexpr int kCellTextOffset = 2;
// A line edit keeps this many pixels between its frame and its text.
constexpr int kLineEditTextMargin = 2;

QString fromShortString(std::string_view text) {
    // Single-byte characters, as the grid's string type takes them over.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What the shutter-speed edit shows for entry `index` of the raster's scale.
QString shownShutterSpeed(EvRaster raster, int index) {
    return fromShortString(bracketing::displayText(bracketing::shutterSpeedEntry(raster, index)));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Hands every cell of the grid to the window's DarkBlue. While the grid has the keyboard
// focus, the current cell then gets a dotted frame, also when the focus came with a click
// (the style draws its focus frame only after keyboard navigation).
class DarkBlueDelegate : public QStyledItemDelegate {
public:
    DarkBlueDelegate(TBracketingCal* window, QObject* parent)
        : QStyledItemDelegate(parent), m_window(window) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_window->DarkBlue(*painter, index.column(), index.row(), option.rect, option.state);
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    TBracketingCal* m_window;
};

// The narrowest the font of a field may become, in percent of its normal width.
constexpr int kNarrowestStretch = 70;

// The field's font, narrowed just enough that every one of `texts` fits into `room` pixels.
// Tahoma fits the longest texts ("  1/8000\"" into a cell of 48 pixels and the shutter edit);
// the wider sans serif that stands in for it where Tahoma is missing would cut off the inch
// sign.
void narrowToFit(QWidget* field, const QStringList& texts, int room) {
    QFont font = field->font();
    const auto fits = [&texts, room](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return std::all_of(texts.begin(), texts.end(), [&](const QString& text) {
            return metrics.horizontalAdvance(text) <= room;
        });
    };
    if (fits(font)) {
        return;
    }
    for (int stretch = 98; stretch >= kNarrowestStretch; stretch -= 2) {
        font.setStretch(stretch);
        if (fits(font)) {
            break;
        }
    }
    field->setFont(font);
}

// Where a read-only edit's text starts and how much of it shows before the field ends or its
// up-down, which stands over the field's right end, covers it.
int textRoom(const QLineEdit* edit, const QWidget* upDown) {
    const int inset = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) +
                      kLineEditTextMargin;
    const int end = std::min(edit->x() + edit->width() - inset, upDown->x());
    return end - (edit->x() + inset);
}

} // namespace

TBracketingCal::TBracketingCal(kestrova::platform::CalculatorLinks links)
    : m_links(std::move(links)) {
    m_ui.setupUi(this);
    setFixedSize(769, 266);

    // The grid: cl3DLight behind every cell, window text, cells that cannot be edited.
    QTableWidget* grid = m_ui.BracketingValues;
    QPalette gridColours = grid->palette();
    gridColours.setColor(QPalette::Base, gridColours.color(QPalette::Midlight));
    gridColours.setColor(QPalette::Text, gridColours.color(QPalette::WindowText));
    grid->setPalette(gridColours);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setItemDelegate(new DarkBlueDelegate(this, grid));
    for (int column = 0; column < bracketing::kSeriesColumns; ++column) {
        auto* cell = new QTableWidgetItem();
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(0, column, cell);
    }

    fitFieldFonts();

    // One panel over the bar's whole width, so the longest warning is readable in full.
    m_statusPanel = new QLabel(fromUtf8(kestrova::lang::kFirstStatusText), m_ui.StatusBar1);
    m_statusPanel->setObjectName(QStringLiteral("StatusBar1Panel0"));
    m_statusPanel->setTextFormat(Qt::PlainText);
    m_statusPanel->setMinimumWidth(200);
    kestrova::platform::makeSpokenMessageLabel(m_statusPanel);
    m_ui.StatusBar1->addWidget(m_statusPanel, 1);

    if (const QScreen* screen = this->screen()) {
        move(screen->virtualGeometry().center() - rect().center());
    }

    connectHandler(m_ui.EV_RasterItem0, &QRadioButton::toggled, this,
                   &TBracketingCal::EV_RasterItemToggled);
    connectHandler(m_ui.EV_RasterItem1, &QRadioButton::toggled, this,
                   &TBracketingCal::EV_RasterItemToggled);
    connectHandler(m_ui.UpDownArrowsShutterSpeedValue, &TUpDown::Click, this,
                   &TBracketingCal::UpDownArrowsShutterSpeedValueClick);
    connectHandler(m_ui.UpDownArrowsBracketingEVsteps, &TUpDown::Click, this,
                   &TBracketingCal::UpDownArrowsBracketingEVstepsClick);
    connectHandler(m_ui.UpDownArrowsNoOfBracketing, &TUpDown::Click, this,
                   &TBracketingCal::UpDownArrowsNoOfBracketingClick);
    connectHandler(m_ui.UpDownArrowsAperture, &TUpDown::Click, this,
                   &TBracketingCal::UpDownArrowsApertureValueClick);
    connectHandler(m_ui.Button1, &QPushButton::clicked, this, &TBracketingCal::Button1Click);
    connectHandler(m_ui.BackToMainMenu, &QPushButton::clicked, this,
                   &TBracketingCal::BackToMainMenuClick);
}

void TBracketingCal::fitFieldFonts() {
    QStringList shutterSpeeds;
    QStringList apertures;
    QStringList evSteps;
    for (EvRaster raster : {EvRaster::OneThird, EvRaster::OneHalf}) {
        for (int index = 0; index < bracketing::shutterScaleSize(raster); ++index) {
            shutterSpeeds << shownShutterSpeed(raster, index);
        }
        for (int index = 0; index < bracketing::apertureScaleSize(raster); ++index) {
            apertures << fromShortString(bracketing::apertureStep(raster, index).view());
        }
        for (int position = 1; position <= bracketing::kEvStepPositions; ++position) {
            evSteps << fromShortString(bracketing::evStepText(raster, position));
        }
    }
    QStringList counts;
    for (int position = 1; position <= bracketing::kPictureCountPositions; ++position) {
        counts << fromShortString(bracketing::pictureCountText(position));
    }

    // A section is one pixel wider than its cell of 48 pixels: the grid line takes its last
    // pixel (15 sections and the frame make the grid's 739 pixels).
    const QTableWidget* grid = m_ui.BracketingValues;
    const int cellWidth = grid->horizontalHeader()->defaultSectionSize() - 1;
    narrowToFit(m_ui.BracketingValues, shutterSpeeds, cellWidth - kCellTextOffset);
    narrowToFit(m_ui.ShutterSpeedValue, shutterSpeeds,
                textRoom(m_ui.ShutterSpeedValue, m_ui.UpDownArrowsShutterSpeedValue));
    narrowToFit(m_ui.ApertureValue, apertures,
                textRoom(m_ui.ApertureValue, m_ui.UpDownArrowsAperture));
    narrowToFit(m_ui.BracketingEVstepsValue, evSteps,
                textRoom(m_ui.BracketingEVstepsValue, m_ui.UpDownArrowsBracketingEVsteps));
    narrowToFit(m_ui.NoOfBracketingValue, counts,
                textRoom(m_ui.NoOfBracketingValue, m_ui.UpDownArrowsNoOfBracketing));
}

int TBracketingCal::EV_RasterItemIndex() const {
    return m_ui.EV_RasterItem1->isChecked() ? 1 : 0;
}

EvRaster TBracketingCal::currentRaster() const {
    return bracketing::evRasterFromItemIndex(EV_RasterItemIndex());
}

QString TBracketingCal::statusText() const {
    return m_statusPanel->text();
}

void TBracketingCal::setStatusText(const QString& text) {
    m_statusPanel->setText(text);
}

QString TBracketingCal::cellText(int column) const {
    return m_ui.BracketingValues->item(0, column)->text();
}

void TBracketingCal::setCell(int column, const QString& text) {
    m_ui.BracketingValues->item(0, column)->setText(text);
}

// The radio buttons report both the one switched off and the one switched on; only the
// change of the choice is the group's click.
void TBracketingCal::EV_RasterItemToggled(bool checked) {
    if (checked) {
        EV_RasterClick();
    }
}

void TBracketingCal::showFirstValues(EvRaster raster) {
    const bracketing::FirstValues first = bracketing::firstValues(raster);
    m_ui.BracketingEVstepsValue->setText(fromShortString(first.evStepText));
    m_ui.UpDownArrowsBracketingEVsteps->setPosition(first.evStepPosition);
    m_ui.ApertureValue->setText(fromShortString(first.apertureText));
    m_ui.UpDownArrowsAperture->setPosition(first.aperturePosition);
    m_ui.ShutterSpeedValue->setText(shownShutterSpeed(raster, first.selectedShutterIndex));
    m_ui.UpDownArrowsShutterSpeedValue->setPosition(first.shutterPosition);
    m_selectedShutterIndex = first.selectedShutterIndex;
}

// Opening the window while 1/2 EV is still chosen from an earlier visit gives the first
// values of that raster, so the shown speed, aperture and EV step match the scales that the
// up-downs and the computation use; the raster keeps the user's choice.
void TBracketingCal::Init_first_values() {
    showFirstValues(currentRaster());
    m_ui.NoOfBracketingValue->setText(fromShortString(bracketing::pictureCountText(1)));
    m_ui.UpDownArrowsNoOfBracketing->setPosition(1);
}

// The number of pictures, the grid and the status bar stay as they are.
void TBracketingCal::EV_RasterClick() {
    showFirstValues(currentRaster());
}

// The up-down itself is held at the end of the shorter 1/2 EV scale as the aperture's is held
// at 27 (see shutterIndexAtPosition).
void TBracketingCal::UpDownArrowsShutterSpeedValueClick() {
    const EvRaster raster = currentRaster();
    const int position =
        m_ui.UpDownArrowsShutterSpeedValue->holdAt(bracketing::shutterScaleSize(raster));
    m_selectedShutterIndex = bracketing::shutterIndexAtPosition(raster, position);
    m_ui.ShutterSpeedValue->setText(shownShutterSpeed(raster, m_selectedShutterIndex));
}

void TBracketingCal::UpDownArrowsApertureValueClick() {
    const EvRaster raster = currentRaster();
    const int position = m_ui.UpDownArrowsAperture->holdAt(bracketing::apertureScaleSize(raster));
    m_ui.ApertureValue->setText(
        fromShortString(bracketing::apertureStep(raster, position - 1).view()));
}

void TBracketingCal::UpDownArrowsBracketingEVstepsClick() {
    m_ui.BracketingEVstepsValue->setText(fromShortString(
        bracketing::evStepText(currentRaster(), m_ui.UpDownArrowsBracketingEVsteps->Position())));
}

void TBracketingCal::UpDownArrowsNoOfBracketingClick() {
    m_ui.NoOfBracketingValue->setText(
        fromShortString(bracketing::pictureCountText(m_ui.UpDownArrowsNoOfBracketing->Position())));
}

void TBracketingCal::Button1Click() {
    const EvRaster raster = currentRaster();
    delete_shutter_speeds();

    const std::string countText = m_ui.NoOfBracketingValue->text().toStdString();
    const bracketing::SeriesRow row = bracketing::computeSeries(
        {raster, m_selectedShutterIndex, m_ui.UpDownArrowsNoOfBracketing->Position(),
         m_ui.UpDownArrowsBracketingEVsteps->Position(), countText});
    if (!row.valid) {
        Message_zwei();
        delete_shutter_speeds();
        return;
    }
    // From the selected speed at the right end of the series to the longest at its left.
    for (int column = row.lastColumn; column >= row.firstColumn; --column) {
        setCell(column, fromShortString(row.cells[column].view()));
    }
    setStatusText(fromShortString(kestrova::lang::kBlankStatusText));
}

void TBracketingCal::BackToMainMenuClick() {
    hide();
    m_links.backToMenu();
}

void TBracketingCal::FormClose() {
    m_links.closeProgram();
}

void TBracketingCal::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    kestrova::platform::runHandler([this] { FormClose(); });
}

void TBracketingCal::delete_shutter_speeds() {
    for (int column = bracketing::kSeriesColumns - 1; column >= 0; --column) {
        setCell(column, QString());
    }
}

void TBracketingCal::Message_zwei() {
    m_links.beep(1000, 100);
    setStatusText(fromUtf8(kestrova::lang::overrunWarning(m_links.language())));
    kestrova::platform::announceMessage(m_statusPanel);
}

// Every cell alike, whatever its state: the grid's own colour behind it, the text in the
// window's text colour two pixels in from the cell's top-left corner. So the current cell is
// never shown in the selection colour.
void TBracketingCal::DarkBlue(QPainter& painter, int ACol, int ARow, const QRect& Rect,
                              QStyle::State /*State*/) {
    const QTableWidget* grid = m_ui.BracketingValues;
    painter.save();
    painter.setClipRect(Rect);
    painter.fillRect(Rect, grid->palette().color(QPalette::Base));
    painter.setPen(grid->palette().color(QPalette::Text));
    painter.setFont(grid->font());
    const QTableWidgetItem* cell = grid->item(ARow, ACol);
    if (cell != nullptr) {
        const QFontMetrics metrics(grid->font());
        painter.drawText(
            QPoint(Rect.left() + kCellTextOffset, Rect.top() + kCellTextOffset + metrics.ascent()),
            cell->text());
    }
    painter.restore();
}
