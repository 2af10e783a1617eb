/*
 * Plans a bracketed panorama in two parts that feed each other. The exposure inputs go through
 * InputChange to showPlan, which asks planPanorama for m_plan and fills the Series grid, the times
 * and the advice. The layout inputs go through LayoutChange to showLayout, which builds m_layout
 * from layoutInputs, fills the Rows table and, while the layout is in use, writes its position
 * count into Positions; that re-plans through PositionsChange. The flags m_filling and
 * m_settingPositions keep these paths from re-entering each other. Copy, Save and the stitcher
 * project add the layout only when layoutInUse holds.
 */
#include "bracketing/ui/PanoramaPlanner.h"

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "bracketing/core/PanoramaLayoutReport.h"
#include "bracketing/core/PanoramaReport.h"
#include "bracketing/core/StitcherProject.h"
#include "bracketing/system/StitcherFiles.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/PanoramaLayoutTags.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/SaveTags.h"
#include "lang/core/ScenePlannerTags.h"
#include "lang/core/StitcherTags.h"
#include "lang/core/TextTable.h"
#include "lang/ui/RetextWindows.h"
#include "optics/core/SensorFormats.h"
#include "platform/ui/Application.h"
#include "platform/ui/OpenFiles.h"
#include "platform/ui/PlannerKeys.h"
#include "platform/ui/SaveTextFile.h"
#include "platform/ui/SpokenMessage.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/WindowTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace bracketing = kestrova::bracketing;
namespace texts = kestrova::lang;
using bracketing::EvRaster;
using kestrova::platform::connectHandler;
using kestrova::platform::fromUtf8;

namespace {

// A text of the layout part in the language, with its %1 replaced.
QString layoutWords(int tag, kestrova::lang::Language language,
                    std::initializer_list<std::string_view> arguments = {}) {
    // Used for texts that take an argument, such as a row number or the input that could not be
    // read.
    return fromUtf8(texts::tagged(tag, language, arguments));
}

// The choices of the layout's lists, in the order of their entries.
constexpr int kOrientationTags[] = {texts::kLayoutLandscape, texts::kLayoutPortrait};
// Index-aligned with kOrientationTags and with the Orientation list's entries; layoutInputs
// indexes it by the list's current index, so an entry added to only one of them shifts the
// mapping.
constexpr bracketing::Orientation kOrientations[] = {bracketing::Orientation::Landscape,
                                                     bracketing::Orientation::Portrait};
constexpr int kProjectionTags[] = {texts::kLayoutRectilinear, texts::kLayoutEquisolid,
                                   texts::kLayoutEquidistant};
// Index-aligned with kProjectionTags and the Projection list, read by current index in
// layoutInputs.
constexpr bracketing::Projection kProjections[] = {bracketing::Projection::Rectilinear,
                                                   bracketing::Projection::Equisolid,
                                                   bracketing::Projection::Equidistant};
constexpr int kRoundingTags[] = {texts::kLayoutRoundNone, texts::kLayoutRoundEven,
                                 texts::kLayoutRoundRotator};
// Index-aligned with kRoundingTags and the Rounding list; showLayout and layoutInputs both index
// it by the list's current index.
constexpr bracketing::RowRounding kRoundings[] = {
    bracketing::RowRounding::None, bracketing::RowRounding::Even, bracketing::RowRounding::Rotator};
// Captions of the Rows table's four columns; showLayout builds four cells per line and reads
// cells[column] up to columnCount, so the table must have exactly four columns.
constexpr int kRowsColumnTags[] = {texts::kLayoutPitch, texts::kLayoutFrames, texts::kLayoutYawStep,
                                   texts::kLayoutOverlap};

} // namespace

// Every list is filled and every first value is set before any handler is connected, so none of
// these changes plans early. The two show calls at the end give the first layout and plan.
TPanoramaPlanner::TPanoramaPlanner(kestrova::platform::CalculatorLinks links)
    : m_chooseFile(kestrova::platform::askSaveFileName),
      m_confirmReplace(kestrova::platform::askReplace),
      m_chooseImages(kestrova::platform::askOpenFileNames),
      m_chooseFolder(kestrova::platform::askFolder), m_links(std::move(links)) {
    m_ui.setupUi(this);
    kestrova::platform::makeSpokenMessageLabel(m_ui.StatusText);
    kestrova::platform::makeSpokenMessageLabel(m_ui.LayoutStatus);
    // Entry i holds picture-count position i+1; inputs() reads the position back as
    // currentIndex()+1.
    for (int position = 1; position <= bracketing::kPictureCountPositions; ++position)
        m_ui.Pictures->addItem(fromUtf8(bracketing::pictureCountText(position)).trimmed());
    // The Series cells are created once here; showPlan and cellText use item(row, column) without
    // a null check, so every cell has to exist from now on.
    for (int row = 0; row < m_ui.Series->rowCount(); ++row)
        for (int column = 0; column < m_ui.Series->columnCount(); ++column)
            m_ui.Series->setItem(row, column, new QTableWidgetItem);
    // aperturePosition is 1-based, so the -1 turns it into a list index.
    const bracketing::FirstValues first = bracketing::firstValues(EvRaster::OneThird);
    fillLists(EvRaster::OneThird, first.selectedShutterIndex, first.evStepPosition,
              first.aperturePosition - 1);
    m_ui.Series->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Exactly two rows fit: the exposures and the bulb marks beneath them, plus the frame at the
    // top and the bottom.
    m_ui.Series->setFixedHeight(m_ui.Series->rowHeight(0) * 2 + 2 * m_ui.Series->frameWidth());

    // The layout part's lists get their entries here and their texts in the language below;
    // a panoramic head's usual camera stands upright, full frame, a 24 mm lens.
    for (std::size_t i = 0; i <= kestrova::optics::sensorFormats().size(); ++i)
        m_ui.Sensor->addItem(QString());
    // The Sensor loop above uses <= and so adds one entry past the formats, the custom sensor, at
    // index formats.size(). Here Orientation gets two empty entries and Projection and Rounding
    // get three each, matching the lengths of their arrays.
    for (QComboBox* list : {m_ui.Orientation, m_ui.Projection, m_ui.Rounding})
        for (int i = 0; i < 3; ++i)
            if (list != m_ui.Orientation || i < 2)
                list->addItem(QString());
    // Index 1 is Portrait in kOrientations.
    m_ui.Orientation->setCurrentIndex(1);
    m_ui.Rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Each column is kept at least as wide as the widest angle text, such as -90,00°, plus 8
    // pixels.
    m_ui.Rows->horizontalHeader()->setMinimumSectionSize(
        m_ui.Rows->fontMetrics().horizontalAdvance(u"-90,00\u00b0"_qs) + 8);
    // The texts come after the entries because setItemText only changes indices that already
    // exist.
    retextLayoutControls();

    // Only Raster13's toggle is connected; EV_RasterClick works out for itself which raster is
    // checked.
    connectHandler(m_ui.Raster13, &QRadioButton::toggled, this, &TPanoramaPlanner::EV_RasterClick);
    for (QComboBox* list : {m_ui.ShutterSpeed, m_ui.EvStep, m_ui.Pictures, m_ui.Aperture})
        connectHandler(list, &QComboBox::currentIndexChanged, this, &TPanoramaPlanner::InputChange);
    // Positions has its own handler because a change made by hand has to uncheck UseLayout before
    // it plans.
    connectHandler(m_ui.Positions, &QSpinBox::valueChanged, this,
                   &TPanoramaPlanner::PositionsChange);
    connectHandler(m_ui.Iso, &QSpinBox::valueChanged, this, &TPanoramaPlanner::InputChange);
    for (QDoubleSpinBox* box : {m_ui.Interval, m_ui.Move})
        connectHandler(box, &QDoubleSpinBox::valueChanged, this, &TPanoramaPlanner::InputChange);
    // Each layout input goes to LayoutChange, which puts the layout in use and lays it out again.
    for (QComboBox* list : {m_ui.Sensor, m_ui.Orientation, m_ui.Projection, m_ui.Rounding})
        connectHandler(list, &QComboBox::currentIndexChanged, this,
                       &TPanoramaPlanner::LayoutChange);
    for (QDoubleSpinBox* box :
         {m_ui.FocalLength, m_ui.Overlap, m_ui.Yaw, m_ui.PitchFrom, m_ui.PitchTo})
        connectHandler(box, &QDoubleSpinBox::valueChanged, this, &TPanoramaPlanner::LayoutChange);
    for (QLineEdit* edit : {m_ui.CustomSensor, m_ui.RotatorCounts})
        connectHandler(edit, &QLineEdit::textEdited, this, &TPanoramaPlanner::LayoutChange);
    for (QCheckBox* box : {m_ui.Zenith, m_ui.Nadir})
        connectHandler(box, &QCheckBox::toggled, this, &TPanoramaPlanner::LayoutChange);
    connectHandler(m_ui.UseLayout, &QCheckBox::toggled, this, &TPanoramaPlanner::UseLayoutClick);
    connectHandler(m_ui.CopyButton, &QPushButton::clicked, this,
                   &TPanoramaPlanner::CopyButtonClick);
    connectHandler(m_ui.SaveButton, &QPushButton::clicked, this,
                   &TPanoramaPlanner::SaveButtonClick);
    connectHandler(m_ui.StitcherProject, &QPushButton::clicked, this,
                   &TPanoramaPlanner::StitcherProjectClick);
    connectHandler(m_ui.BackButton, &QPushButton::clicked, this,
                   &TPanoramaPlanner::BackButtonClick);
    // The planner keys go back to the menu the same way the Back button does.
    kestrova::platform::takePlannerKeys(*this, [this] { BackButtonClick(); });
    setWindowTitle(fromUtf8(texts::tagged(texts::kPanoramaWindowTitle, language())));
    // showLayout can write the layout's count into Positions, so the plan below already uses it.
    showLayout();
    showPlan();
}

EvRaster TPanoramaPlanner::currentRaster() const {
    // Raster12 is not read here: when Raster13 is unchecked the raster counts as 1/2 EV.
    return m_ui.Raster13->isChecked() ? EvRaster::OneThird : EvRaster::OneHalf;
}

kestrova::lang::Language TPanoramaPlanner::language() const {
    // Without a language link, a value-initialised Language is used.
    return m_links.language ? m_links.language() : kestrova::lang::Language{};
}

// clear, addItem and setCurrentIndex each emit currentIndexChanged; m_filling makes InputChange
// ignore them. The caller plans once afterwards. evStepPosition is 1-based, so position 3 selects
// index 2.
void TPanoramaPlanner::fillLists(EvRaster raster, int shutterIndex, int evStepPosition,
                                 int apertureIndex) {
    // One plan for the whole change, not one per list.
    m_filling = true;
    m_ui.ShutterSpeed->clear();
    for (int i = 0; i < bracketing::shutterScaleSize(raster); ++i)
        m_ui.ShutterSpeed->addItem(fromUtf8(bracketing::exposureText(raster, i)));
    m_ui.EvStep->clear();
    for (int position = 1; position <= bracketing::kEvStepPositions; ++position)
        m_ui.EvStep->addItem(fromUtf8(bracketing::evStepText(raster, position)).trimmed());
    m_ui.Aperture->clear();
    for (int i = 0; i < bracketing::apertureScaleSize(raster); ++i)
        m_ui.Aperture->addItem(u"f/"_qs + fromUtf8(bracketing::apertureValueText(raster, i)));
    m_ui.ShutterSpeed->setCurrentIndex(shutterIndex);
    m_ui.EvStep->setCurrentIndex(evStepPosition - 1);
    m_ui.Aperture->setCurrentIndex(apertureIndex);
    m_filling = false;
}

// On a switch, the lists get the new raster's first values, because each raster has its own
// shutter and aperture scale sizes and an index from one scale does not fit the other.
void TPanoramaPlanner::EV_RasterClick() {
    // The radio buttons' toggles come in pairs; the checked one plans.
    const EvRaster raster = currentRaster();
    // When Raster13 is unchecked but Raster12 is not yet checked, no raster is chosen; nothing is
    // rebuilt for that state.
    if (raster == EvRaster::OneHalf && !m_ui.Raster12->isChecked())
        return;
    const bracketing::FirstValues first = bracketing::firstValues(raster);
    fillLists(raster, first.selectedShutterIndex, first.evStepPosition, first.aperturePosition - 1);
    showPlan();
}

void TPanoramaPlanner::InputChange() {
    // Suppressed while fillLists or Init_first_values rebuild the lists.
    if (!m_filling)
        showPlan();
}

void TPanoramaPlanner::PositionsChange() {
    // Positions set by hand take the plan from the layout.
    if (!m_settingPositions && m_ui.UseLayout->isChecked()) {
        const QSignalBlocker quiet(m_ui.UseLayout);
        m_ui.UseLayout->setChecked(false);
    }
    // The status switches to the "not in use" text with the new count.
    showLayoutStatus();
    InputChange();
}

void TPanoramaPlanner::LayoutChange() {
    // A change of the layout's inputs is meant for the plan: its positions count at once.
    {
        // Blocked so that UseLayoutClick does not run showLayout a second time; it is called once
        // below.
        const QSignalBlocker quiet(m_ui.UseLayout);
        m_ui.UseLayout->setChecked(true);
    }
    showLayout();
}

void TPanoramaPlanner::UseLayoutClick() {
    showLayout();
}

// Returns nullopt when the custom sensor text or the rotator counts cannot be read; showLayout
// then decides which message to show. An index past the last format means the custom sensor.
std::optional<bracketing::LayoutInputs> TPanoramaPlanner::layoutInputs() const {
    bracketing::LayoutInputs in;
    in.focalLengthMm = m_ui.FocalLength->value();
    const auto formats = kestrova::optics::sensorFormats();
    const auto sensorIndex = static_cast<std::size_t>(m_ui.Sensor->currentIndex());
    if (sensorIndex < formats.size()) {
        in.sensorWidthMm = formats[sensorIndex].widthMillimetres;
        in.sensorHeightMm = formats[sensorIndex].heightMillimetres;
    } else {
        const auto sensor = kestrova::optics::readSensor(m_ui.CustomSensor->text().toStdString());
        if (!sensor)
            return std::nullopt;
        in.sensorWidthMm = sensor->widthMillimetres;
        in.sensorHeightMm = sensor->heightMillimetres;
    }
    in.orientation = kOrientations[m_ui.Orientation->currentIndex()];
    in.projection = kProjections[m_ui.Projection->currentIndex()];
    in.overlapPercent = m_ui.Overlap->value();
    in.yawDegrees = m_ui.Yaw->value();
    in.pitchLow = m_ui.PitchFrom->value();
    in.pitchHigh = m_ui.PitchTo->value();
    in.zenith = m_ui.Zenith->isChecked();
    in.nadir = m_ui.Nadir->isChecked();
    in.rounding = kRoundings[m_ui.Rounding->currentIndex()];
    // Rotator counts are read only for rotator rounding; with any other rounding the text is
    // ignored, even when it cannot be read.
    if (in.rounding == bracketing::RowRounding::Rotator) {
        auto counts = bracketing::readRotatorCounts(m_ui.RotatorCounts->text().toStdString());
        if (!counts)
            return std::nullopt;
        in.rotatorCounts = std::move(*counts);
    }
    return in;
}

// All three must hold: the box is checked, the inputs could be read, and planLayout reported no
// problem.
bool TPanoramaPlanner::layoutInUse() const {
    return m_ui.UseLayout->isChecked() && m_layoutInputMessage.isEmpty() &&
           m_layout.problem == bracketing::LayoutProblem::None;
}

// The custom-sensor and rotator-count edits are enabled only when their choice is selected.
void TPanoramaPlanner::showLayout() {
    const kestrova::lang::Language lang = language();
    const bool custom = static_cast<std::size_t>(m_ui.Sensor->currentIndex()) >=
                        kestrova::optics::sensorFormats().size();
    const bool rotator =
        kRoundings[m_ui.Rounding->currentIndex()] == bracketing::RowRounding::Rotator;
    m_ui.CustomSensor->setEnabled(custom);
    m_ui.RotatorCounts->setEnabled(rotator);

    m_layoutInputMessage.clear();
    // Both are reset first, so a layout from earlier inputs never outlives inputs that now fail.
    m_layout = {};
    if (const auto in = layoutInputs()) {
        m_layout = bracketing::planLayout(*in);
    } else if (custom && !kestrova::optics::readSensor(m_ui.CustomSensor->text().toStdString())) {
        m_layoutInputMessage =
            layoutWords(texts::kLayoutNoSensor, lang, {m_ui.CustomSensor->text().toStdString()});
    } else {
        m_layoutInputMessage = layoutWords(texts::kLayoutNoRotatorCounts, lang,
                                           {m_ui.RotatorCounts->text().toStdString()});
    }
    const bool valid =
        m_layoutInputMessage.isEmpty() && m_layout.problem == bracketing::LayoutProblem::None;

    // The rows in shooting order: the nadir shot, the rows from the lowest up, the zenith shot.
    const char separator = kestrova::platform::userDecimalSeparator();
    // Angles are shown with the user's decimal separator.
    const auto angle = [separator](double degrees) {
        return fromUtf8(bracketing::layoutAngleText(degrees, separator));
    };
    struct Line {
        QString name;
        QStringList cells;
    };
    QList<Line> lines;
    if (valid) {
        // The nadir and zenith lines are single frames at -90° and 90°, with no yaw step or
        // overlap.
        if (m_layout.nadir)
            lines.append({layoutWords(texts::kLayoutNadirRow, lang),
                          {angle(-90), u"1"_qs, QString(), QString()}});
        // Rows are numbered from 1, so a three-row layout is labelled with the row text for 1, 2
        // and 3.
        int number = 0;
        for (const bracketing::LayoutRow& row : m_layout.rows)
            lines.append({layoutWords(texts::kLayoutRowNumber, lang, {std::to_string(++number)}),
                          {angle(row.pitch), QString::number(row.frames), angle(row.yawStep),
                           fromUtf8(bracketing::layoutShareText(row.overlap, separator))}});
        if (m_layout.zenith)
            lines.append({layoutWords(texts::kLayoutZenithRow, lang),
                          {angle(90), u"1"_qs, QString(), QString()}});
    }
    // When the inputs are not valid there are no lines, so the table is emptied.
    m_ui.Rows->setRowCount(static_cast<int>(lines.size()));
    QStringList names;
    for (int r = 0; r < lines.size(); ++r) {
        names.append(lines[r].name);
        for (int column = 0; column < m_ui.Rows->columnCount(); ++column) {
            // Fresh items replace the old ones each time; the table owns them.
            auto* cell = new QTableWidgetItem(lines[r].cells[column]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_ui.Rows->setItem(r, column, cell);
        }
    }
    m_ui.Rows->setVerticalHeaderLabels(names);
    // The field of view reads as horizontal × vertical.
    m_ui.LayoutFov->setText(valid ? angle(m_layout.hFov) + u" \u00d7 "_qs + angle(m_layout.vFov)
                                  : QString());
    m_ui.LayoutPositions->setText(valid ? QString::number(m_layout.positions) : QString());

    // Positions is written only while the layout is in use and the count differs. The flag stops
    // PositionsChange from unchecking UseLayout, while its InputChange still re-plans.
    if (layoutInUse() && m_ui.Positions->value() != m_layout.positions) {
        m_settingPositions = true;
        m_ui.Positions->setValue(m_layout.positions); // plans again through PositionsChange
        m_settingPositions = false;
    }
    // Runs even when Positions was not written, which is when PositionsChange does not update the
    // status.
    showLayoutStatus();
}

// Called whenever m_layout or Positions changes; an unreadable-input message takes precedence over
// a layout problem.
void TPanoramaPlanner::showLayoutStatus() {
    enableStitcherProject();
    const kestrova::lang::Language lang = language();
    QString status = m_layoutInputMessage;
    if (status.isEmpty() && m_layout.problem != bracketing::LayoutProblem::None)
        status = fromUtf8(bracketing::layoutProblemMessage(m_layout, lang));
    if (!status.isEmpty()) {
        // Why no layout comes is spoken once when it appears, not again on every key.
        const bool changed = m_ui.LayoutStatus->text() != status;
        m_ui.LayoutStatus->setText(status);
        if (changed)
            kestrova::platform::announceMessage(m_ui.LayoutStatus);
        return;
    }
    // In use, the layout's count is shown; otherwise the count currently in Positions.
    status =
        layoutInUse()
            ? layoutWords(texts::kLayoutInUse, lang, {std::to_string(m_layout.positions)})
            : layoutWords(texts::kLayoutNotInUse, lang, {std::to_string(m_ui.Positions->value())});
    m_ui.LayoutStatus->setText(status);
}

void TPanoramaPlanner::retextLayoutControls() {
    const kestrova::lang::Language lang = language();
    const auto formats = kestrova::optics::sensorFormats();
    for (std::size_t i = 0; i < formats.size(); ++i)
        m_ui.Sensor->setItemText(static_cast<int>(i),
                                 texts::LoadTaggedText(formats[i].nameTag, lang));
    m_ui.Sensor->setItemText(static_cast<int>(formats.size()),
                             texts::LoadTaggedText(texts::kSensorCustom, lang));
    // Sets entry i to the i-th tag, so the tag arrays' order must be the lists' order.
    const auto retextList = [lang](QComboBox* list, const auto& tags) {
        int i = 0;
        for (const int tag : tags)
            list->setItemText(i++, texts::LoadTaggedText(tag, lang));
    };
    retextList(m_ui.Orientation, kOrientationTags);
    retextList(m_ui.Projection, kProjectionTags);
    retextList(m_ui.Rounding, kRoundingTags);
    // Check boxes are no buttons to the walk of the language switch.
    for (QCheckBox* box : {m_ui.Zenith, m_ui.Nadir, m_ui.UseLayout})
        box->setText(texts::LoadTaggedText(box->property("Tag").toInt(), lang));
    QStringList captions;
    for (const int tag : kRowsColumnTags)
        captions.append(texts::LoadTaggedText(tag, lang));
    m_ui.Rows->setHorizontalHeaderLabels(captions);
}

// Without a start, the 1/3 EV raster, position 1 and the first values are used. The aperture
// always takes the raster's first value.
void TPanoramaPlanner::Init_first_values(const std::optional<SeriesChoice>& start) {
    const EvRaster raster = start ? start->raster : EvRaster::OneThird;
    const bracketing::FirstValues first = bracketing::firstValues(raster);
    // m_filling stays set until fillLists clears it, so the Pictures change below does not plan.
    // The raster check can still run EV_RasterClick, but the fillLists call afterwards overwrites
    // its lists with the start's values.
    m_filling = true;
    (raster == EvRaster::OneThird ? m_ui.Raster13 : m_ui.Raster12)->setChecked(true);
    m_ui.Pictures->setCurrentIndex((start ? start->pictureCountPosition : 1) - 1);
    fillLists(raster, start ? start->selectedShutterIndex : first.selectedShutterIndex,
              start ? start->evStepPosition : first.evStepPosition, first.aperturePosition - 1);
    m_ui.StatusText->clear();
    showPlan();
    // The keyboard starts at the first input, as a reader reads the window.
    m_ui.Raster13->setFocus(Qt::OtherFocusReason);
}

// Mirrors fillLists: the 1-based positions are the list indices plus one.
bracketing::PanoramaInputs TPanoramaPlanner::inputs() const {
    bracketing::PanoramaInputs in;
    in.raster = currentRaster();
    in.selectedShutterIndex = m_ui.ShutterSpeed->currentIndex();
    in.evStepPosition = m_ui.EvStep->currentIndex() + 1;
    in.pictureCountPosition = m_ui.Pictures->currentIndex() + 1;
    in.positions = m_ui.Positions->value();
    in.intervalSeconds = m_ui.Interval->value();
    in.moveSeconds = m_ui.Move->value();
    in.apertureIndex = m_ui.Aperture->currentIndex();
    in.iso = m_ui.Iso->value();
    return in;
}

QString TPanoramaPlanner::cellText(int row, int column) const {
    return m_ui.Series->item(row, column)->text();
}

// The plan is recomputed from the current inputs every time; the stitcher button follows it at
// once.
void TPanoramaPlanner::showPlan() {
    const bracketing::PanoramaInputs in = inputs();
    m_plan = bracketing::planPanorama(in);
    enableStitcherProject();
    const kestrova::lang::Language lang = language();

    // Like the bracketing grid: centred on the middle column, the selected, shortest picture
    // at the right end, each one to its left longer.
    const int p = in.pictureCountPosition;
    const QString bulbMark = fromUtf8(texts::tagged(texts::kPanoramaBulb, lang));
    for (int column = 0; column < m_ui.Series->columnCount(); ++column) {
        QTableWidgetItem* cell = m_ui.Series->item(0, column);
        QTableWidgetItem* mark = m_ui.Series->item(1, column);
        // With p = 2, column kMiddleColumn+2 shows exposures[0], kMiddleColumn+1 shows
        // exposures[1], and so on leftwards; columns to the right of kMiddleColumn+2 give negative
        // j and stay empty.
        const int j = bracketing::kMiddleColumn + p - column;
        // Any plan problem leaves every cell empty, not just the out-of-range ones.
        const bool filled = m_plan.problem == bracketing::PlanProblem::None && j >= 0 &&
                            j < static_cast<int>(m_plan.exposures.size());
        const bool bulb = filled && m_plan.exposures[static_cast<std::size_t>(j)].bulb;
        cell->setText(filled ? fromUtf8(m_plan.exposures[static_cast<std::size_t>(j)].text)
                             : QString());
        // The word under the picture says bulb and the bold type repeats it for the eye, so
        // that no one needs to tell colours apart.
        mark->setText(bulb ? bulbMark : QString());
        // The font is set even when bulb is false, so bold left over from an earlier plan is
        // cleared.
        QFont font = cell->font();
        font.setBold(bulb);
        cell->setFont(font);
        mark->setFont(font);
        cell->setTextAlignment(Qt::AlignCenter);
        mark->setTextAlignment(Qt::AlignCenter);
    }

    // On a problem all outputs are emptied and the reason is announced.
    if (m_plan.problem != bracketing::PlanProblem::None) {
        m_ui.PerPosition->clear();
        m_ui.Total->clear();
        m_ui.Frames->clear();
        m_ui.Advice->clear();
        m_ui.StatusText->setText(fromUtf8(bracketing::problemMessage(m_plan, lang)));
        kestrova::platform::announceMessage(m_ui.StatusText);
        return;
    }
    const char separator = kestrova::platform::userDecimalSeparator();
    m_ui.PerPosition->setText(fromUtf8(bracketing::clockText(m_plan.perPositionSeconds)));
    // The field shows clock time; the tooltip gives the same duration in seconds, with the user's
    // separator.
    m_ui.PerPosition->setToolTip(
        fromUtf8(bracketing::peopleNumber(m_plan.perPositionSeconds, separator) + " s"));
    m_ui.Total->setText(fromUtf8(bracketing::clockText(m_plan.totalSeconds)));
    m_ui.Total->setToolTip(
        fromUtf8(bracketing::peopleNumber(m_plan.totalSeconds, separator) + " s"));
    m_ui.Frames->setText(QString::number(m_plan.frames));
    QStringList advice;
    for (const std::string& line : bracketing::adviceLines(in, m_plan, lang, separator))
        advice.append(fromUtf8(line));
    m_ui.Advice->setText(advice.join(u'\n'));
    m_ui.StatusText->clear();
}

void TPanoramaPlanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The language changed: the title, the layout part's lists and rows, the bulb marks and
    // the advice are texts the window picks itself.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(fromUtf8(texts::tagged(texts::kPanoramaWindowTitle, language())));
        kestrova::platform::runHandler(
            [this] {
                retextLayoutControls();
                showLayout();
                showPlan();
            },
            this);
    }
}

void TPanoramaPlanner::CopyButtonClick() {
    // A failed plan copies nothing. When the layout is in use it follows the plan after a newline.
    if (m_plan.problem != bracketing::PlanProblem::None)
        return;
    const char separator = kestrova::platform::userDecimalSeparator();
    std::string text = bracketing::planText(inputs(), m_plan, language(), separator);
    if (layoutInUse())
        text += '\n' + bracketing::layoutText(m_layout, language(), separator);
    QApplication::clipboard()->setText(fromUtf8(text));
    m_ui.StatusText->setText(fromUtf8(texts::tagged(texts::kPanoramaCopied, language())));
}

void TPanoramaPlanner::SaveButtonClick() {
    if (m_plan.problem != bracketing::PlanProblem::None)
        return;
    const kestrova::lang::Language lang = language();
    const QString jsonFilter = fromUtf8(texts::tagged(texts::kSaveJsonFilter, lang));
    const QString filters =
        fromUtf8(texts::tagged(texts::kSaveCsvFilter, lang)) + u";;"_qs + jsonFilter;
    const kestrova::platform::FileChoice choice =
        m_chooseFile(this, fromUtf8(texts::tagged(texts::kSaveDialogTitle, lang)), filters);
    if (choice.path.isEmpty())
        return;
    const kestrova::platform::SaveTarget target =
        kestrova::platform::saveTarget(choice, jsonFilter);
    savePlanTo(target.path, target.format);
}

// Returns false when the user declines to replace an existing file or the write fails. An empty
// message from saveTextFile means success.
bool TPanoramaPlanner::savePlanTo(const QString& path, kestrova::platform::SaveFormat format) {
    const kestrova::lang::Language lang = language();
    if (QFileInfo::exists(path) &&
        !m_confirmReplace(this,
                          fromUtf8(texts::tagged(texts::kSaveReplaceQuestion, lang,
                                                 {QDir::toNativeSeparators(path).toStdString()}))))
        return false;
    // The layout in use and the shot list go with the plan: the same JSON and CSV as
    // kestrova-calc panorama with the layout options.
    const char separator = kestrova::platform::userDecimalSeparator();
    std::string content;
    if (format == kestrova::platform::SaveFormat::Csv) {
        // The layout variants are written only while layoutInUse holds.
        content = layoutInUse()
                      ? bracketing::planCsvWithLayout(inputs(), m_plan, lang, m_layout, separator)
                      : bracketing::planCsv(inputs(), m_plan, lang, separator);
    } else {
        content = layoutInUse() ? bracketing::planJsonWithLayout(inputs(), m_plan, lang, m_layout)
                                : bracketing::planJson(inputs(), m_plan, lang);
    }
    const QString message = kestrova::platform::saveTextFile(path, content, lang);
    if (message.isEmpty()) {
        m_ui.StatusText->setText(fromUtf8(
            texts::tagged(texts::kSaveDone, lang, {QDir::toNativeSeparators(path).toStdString()})));
        return true;
    }
    showFailure(message);
    return false;
}

// Called from both showPlan and showLayoutStatus, so the button follows whichever of m_plan and
// m_layout changed last.
void TPanoramaPlanner::enableStitcherProject() {
    m_ui.StitcherProject->setEnabled(layoutInUse() &&
                                     m_plan.problem == bracketing::PlanProblem::None);
}

void TPanoramaPlanner::StitcherProjectClick() {
    // The same conditions as the button's enabled state are checked again before any dialog opens.
    if (!layoutInUse() || m_plan.problem != bracketing::PlanProblem::None)
        return;
    const kestrova::lang::Language lang = language();
    const auto words = [lang](int tag, std::initializer_list<std::string_view> arguments = {}) {
        return fromUtf8(texts::tagged(tag, lang, arguments));
    };
    QStringList images = m_chooseImages(this, words(texts::kProjectImagesTitle),
                                        words(texts::kProjectImagesFilter) + u";;"_qs +
                                            words(texts::kProjectAllFilesFilter));
    if (images.isEmpty())
        return;
    // The camera numbers its files as it takes the frames: their names' order is the plan's.
    kestrova::platform::sortAsNumbered(images);
    // The plan as Save writes it, read back as kestrova-calc project reads a saved plan: the
    // window takes the same way from the plan to the project.
    const bracketing::ProjectPlanReading reading = bracketing::readProjectPlan(
        bracketing::planJsonWithLayout(inputs(), m_plan, lang, m_layout),
        windowTitle().toStdString(), lang);
    // An empty plan means the reading refused, and the refusal text explains why.
    if (!reading.plan) {
        showFailure(fromUtf8(reading.refusal));
        return;
    }
    const auto count = static_cast<std::size_t>(images.size());
    // A non-empty string means the number of chosen images does not fit the plan.
    if (const std::string refusal = bracketing::imageCountRefusal(*reading.plan, count, lang);
        !refusal.empty()) {
        showFailure(fromUtf8(refusal));
        return;
    }
    // The folder dialog opens in the first image's folder.
    const QString folder = m_chooseFolder(this, words(texts::kProjectFolderTitle),
                                          QFileInfo(images.front()).absolutePath());
    if (folder.isEmpty())
        return;

    // Paths are passed in the local file-name encoding that QFile::encodeName gives.
    std::vector<std::string> paths;
    for (const QString& image : images)
        paths.push_back(QFile::encodeName(image).toStdString());
    // The project always gets kDefaultProjectName inside the chosen folder.
    const QString project = QDir(folder).filePath(fromUtf8(bracketing::kDefaultProjectName));
    const bracketing::PreparedProject prepared = bracketing::prepareProject(
        *reading.plan, paths, QFile::encodeName(project).toStdString(), lang);
    if (!prepared.refusal.empty()) {
        showFailure(fromUtf8(prepared.refusal));
        return;
    }
    // Shows file names without folders, joined by commas.
    const auto names = [](const std::vector<std::string>& files) {
        QStringList list;
        for (const std::string& file : files)
            list << QFileInfo(QFile::decodeName(file.c_str())).fileName();
        return list.join(u", "_qs).toStdString();
    };
    const std::string shownFolder = QDir::toNativeSeparators(folder).toStdString();
    // Every file that already exists is listed in a single question; declining writes nothing.
    if (const std::vector<std::string> existing = bracketing::existingFiles(prepared);
        !existing.empty() && !m_confirmReplace(this, words(texts::kProjectReplaceQuestion,
                                                           {shownFolder, names(existing)})))
        return;
    const bracketing::WrittenProject written = bracketing::writeProject(prepared, lang);
    if (!written.failure.empty()) {
        showFailure(fromUtf8(written.failure));
        return;
    }
    m_ui.StatusText->setText(
        words(texts::kProjectWrittenTo, {shownFolder, names(written.written)}));
}

// The text stays in the status bar after the warning box is closed.
void TPanoramaPlanner::showFailure(const QString& text) {
    m_ui.StatusText->setText(text);
    showWarning(text);
}

void TPanoramaPlanner::showWarning(const QString& text) {
    // exec blocks until the box is dismissed.
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(texts::kApplicationTitle), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TPanoramaPlanner::BackButtonClick() {
    kestrova::platform::backToMenu(*this, m_links);
}

void TPanoramaPlanner::FormClose() {
    kestrova::platform::closeProgram(m_links);
}

void TPanoramaPlanner::closeEvent(QCloseEvent* event) {
    // acceptClose is given FormClose to run for the close.
    kestrova::platform::acceptClose(event, [this] { FormClose(); });
}

void TPanoramaPlanner::showEvent(QShowEvent* event) {
    // Sizing happens only on the first show, so later shows keep the size the window has.
    if (!m_sized) {
        m_sized = true;
        kestrova::platform::sizeToContents(*this);
    }
    QWidget::showEvent(event);
}
