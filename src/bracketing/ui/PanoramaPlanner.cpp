#include "bracketing/ui/PanoramaPlanner.h"

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/core/ExposureScales.h"
#include "bracketing/core/PanoramaReport.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlannerKeys.h"
#include "platform/ui/SaveTextFile.h"
#include "platform/ui/SpokenMessage.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/WindowTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidgetItem>

namespace bracketing = kestrova::bracketing;
namespace texts = kestrova::lang;
using bracketing::EvRaster;
using kestrova::platform::connectHandler;
using kestrova::platform::fromUtf8;

namespace {

QString defaultChooseFile(QWidget* parent, const QString& title, const QString& filters) {
    // The question before replacing a file is the window's own, in its language.
    return QFileDialog::getSaveFileName(parent, title, QString(), filters, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool defaultConfirmReplace(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, QString::fromUtf8(kestrova::lang::kApplicationTitle),
                                 question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

TPanoramaPlanner::TPanoramaPlanner(kestrova::platform::CalculatorLinks links)
    : m_chooseFile(defaultChooseFile), m_confirmReplace(defaultConfirmReplace),
      m_links(std::move(links)) {
    m_ui.setupUi(this);
    kestrova::platform::makeSpokenMessageLabel(m_ui.StatusText);
    for (int position = 1; position <= bracketing::kPictureCountPositions; ++position)
        m_ui.Pictures->addItem(fromUtf8(bracketing::pictureCountText(position)).trimmed());
    for (int row = 0; row < m_ui.Series->rowCount(); ++row)
        for (int column = 0; column < m_ui.Series->columnCount(); ++column)
            m_ui.Series->setItem(row, column, new QTableWidgetItem);
    const bracketing::FirstValues first = bracketing::firstValues(EvRaster::OneThird);
    fillLists(EvRaster::OneThird, first.selectedShutterIndex, first.evStepPosition,
              first.aperturePosition - 1);
    m_ui.Series->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui.Series->setFixedHeight(m_ui.Series->rowHeight(0) * 2 + 2 * m_ui.Series->frameWidth());

    connectHandler(m_ui.Raster13, &QRadioButton::toggled, this, &TPanoramaPlanner::EV_RasterClick);
    for (QComboBox* list : {m_ui.ShutterSpeed, m_ui.EvStep, m_ui.Pictures, m_ui.Aperture})
        connectHandler(list, &QComboBox::currentIndexChanged, this, &TPanoramaPlanner::InputChange);
    for (QSpinBox* box : {m_ui.Positions, m_ui.Iso})
        connectHandler(box, &QSpinBox::valueChanged, this, &TPanoramaPlanner::InputChange);
    for (QDoubleSpinBox* box : {m_ui.Interval, m_ui.Move})
        connectHandler(box, &QDoubleSpinBox::valueChanged, this, &TPanoramaPlanner::InputChange);
    connectHandler(m_ui.CopyButton, &QPushButton::clicked, this,
                   &TPanoramaPlanner::CopyButtonClick);
    connectHandler(m_ui.SaveButton, &QPushButton::clicked, this,
                   &TPanoramaPlanner::SaveButtonClick);
    connectHandler(m_ui.BackButton, &QPushButton::clicked, this,
                   &TPanoramaPlanner::BackButtonClick);
    kestrova::platform::takePlannerKeys(*this, [this] { BackButtonClick(); });
    setWindowTitle(fromUtf8(texts::tagged(texts::kPanoramaWindowTitle, language())));
    showPlan();
}

EvRaster TPanoramaPlanner::currentRaster() const {
    return m_ui.Raster13->isChecked() ? EvRaster::OneThird : EvRaster::OneHalf;
}

kestrova::lang::Language TPanoramaPlanner::language() const {
    return m_links.language ? m_links.language() : kestrova::lang::Language{};
}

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

void TPanoramaPlanner::EV_RasterClick() {
    // The radio buttons' toggles come in pairs; the checked one plans.
    const EvRaster raster = currentRaster();
    if (raster == EvRaster::OneHalf && !m_ui.Raster12->isChecked())
        return;
    const bracketing::FirstValues first = bracketing::firstValues(raster);
    fillLists(raster, first.selectedShutterIndex, first.evStepPosition, first.aperturePosition - 1);
    showPlan();
}

void TPanoramaPlanner::InputChange() {
    if (!m_filling)
        showPlan();
}

void TPanoramaPlanner::Init_first_values(const std::optional<SeriesChoice>& start) {
    const EvRaster raster = start ? start->raster : EvRaster::OneThird;
    const bracketing::FirstValues first = bracketing::firstValues(raster);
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

void TPanoramaPlanner::showPlan() {
    const bracketing::PanoramaInputs in = inputs();
    m_plan = bracketing::planPanorama(in);
    const kestrova::lang::Language lang = language();

    // Like the bracketing grid: centred on the middle column, the selected, shortest picture
    // at the right end, each one to its left longer.
    const int p = in.pictureCountPosition;
    const QString bulbMark = fromUtf8(texts::tagged(texts::kPanoramaBulb, lang));
    for (int column = 0; column < m_ui.Series->columnCount(); ++column) {
        QTableWidgetItem* cell = m_ui.Series->item(0, column);
        QTableWidgetItem* mark = m_ui.Series->item(1, column);
        const int j = bracketing::kMiddleColumn + p - column;
        const bool filled = m_plan.problem == bracketing::PlanProblem::None && j >= 0 &&
                            j < static_cast<int>(m_plan.exposures.size());
        const bool bulb = filled && m_plan.exposures[static_cast<std::size_t>(j)].bulb;
        cell->setText(filled ? fromUtf8(m_plan.exposures[static_cast<std::size_t>(j)].text)
                             : QString());
        // The word under the picture says bulb and the bold type repeats it for the eye, so
        // that no one needs to tell colours apart.
        mark->setText(bulb ? bulbMark : QString());
        QFont font = cell->font();
        font.setBold(bulb);
        cell->setFont(font);
        mark->setFont(font);
        cell->setTextAlignment(Qt::AlignCenter);
        mark->setTextAlignment(Qt::AlignCenter);
    }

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
    // The language changed: the title, the bulb marks and the advice are texts the window
    // picks itself.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(fromUtf8(texts::tagged(texts::kPanoramaWindowTitle, language())));
        kestrova::platform::runHandler([this] { showPlan(); }, this);
    }
}

void TPanoramaPlanner::CopyButtonClick() {
    if (m_plan.problem != bracketing::PlanProblem::None)
        return;
    QApplication::clipboard()->setText(fromUtf8(bracketing::planText(
        inputs(), m_plan, language(), kestrova::platform::userDecimalSeparator())));
    m_ui.StatusText->setText(fromUtf8(texts::tagged(texts::kPanoramaCopied, language())));
}

void TPanoramaPlanner::SaveButtonClick() {
    if (m_plan.problem != bracketing::PlanProblem::None)
        return;
    const kestrova::lang::Language lang = language();
    const QString filters = fromUtf8(texts::tagged(texts::kPanoramaCsvFilter, lang)) + u";;"_qs +
                            fromUtf8(texts::tagged(texts::kPanoramaJsonFilter, lang));
    const QString path =
        m_chooseFile(this, fromUtf8(texts::tagged(texts::kPanoramaSaveTitle, lang)), filters);
    if (!path.isEmpty())
        savePlanTo(path);
}

bool TPanoramaPlanner::savePlanTo(const QString& path) {
    const kestrova::lang::Language lang = language();
    const QFileInfo file(path);
    if (file.exists() &&
        !m_confirmReplace(this,
                          fromUtf8(texts::tagged(texts::kPanoramaReplaceQuestion, lang,
                                                 {QDir::toNativeSeparators(path).toStdString()}))))
        return false;
    const bool csv = file.suffix().compare(u"csv"_qs, Qt::CaseInsensitive) == 0;
    const std::string content =
        csv ? bracketing::planCsv(m_plan, lang, kestrova::platform::userDecimalSeparator())
            : bracketing::planJson(m_plan);
    const QString message = kestrova::platform::saveTextFile(path, content, lang);
    if (message.isEmpty()) {
        m_ui.StatusText->setText(fromUtf8(texts::tagged(
            texts::kPanoramaSaved, lang, {QDir::toNativeSeparators(path).toStdString()})));
        return true;
    }
    m_ui.StatusText->setText(message);
    showWarning(message);
    return false;
}

void TPanoramaPlanner::showWarning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kestrova::lang::kApplicationTitle),
                    text, QMessageBox::Ok, this);
    box.exec();
}

void TPanoramaPlanner::BackButtonClick() {
    kestrova::platform::backToMenu(*this, m_links);
}

void TPanoramaPlanner::FormClose() {
    kestrova::platform::closeProgram(m_links);
}

void TPanoramaPlanner::closeEvent(QCloseEvent* event) {
    kestrova::platform::acceptClose(event, [this] { FormClose(); });
}

void TPanoramaPlanner::showEvent(QShowEvent* event) {
    if (!m_sized) {
        m_sized = true;
        kestrova::platform::sizeToContents(*this);
    }
    QWidget::showEvent(event);
}
