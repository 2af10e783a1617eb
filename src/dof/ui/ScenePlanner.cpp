#include "dof/ui/ScenePlanner.h"

#include "dof/core/DofLists.h"
#include "dof/core/ScenePicture.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/SaveTags.h"
#include "lang/core/ScenePlannerTags.h"
#include "lang/core/TextTable.h"
#include "lang/ui/RetextWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/PlannerKeys.h"
#include "platform/ui/SpokenMessage.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/WindowTexts.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QRadioButton>

#include <cmath>
#include <utility>
#include <vector>

using namespace kestrova::dof;
using kestrova::Real;
using kestrova::platform::connectHandler;
using kestrova::platform::fromUtf8;
using kestrova::platform::toUtf8;
using kestrova::units::Unit;

namespace {

// The captions of the shot list's columns: number, focus, near limit, far limit, focus step.
constexpr int kShotColumnTags[] = {
    kestrova::lang::kPlanShotNumberColumn, kestrova::lang::kPlanShotFocusColumn,
    kestrova::lang::kPlanShotNearColumn, kestrova::lang::kPlanShotFarColumn,
    kestrova::lang::kPlanStepColumn};

// The first values: the lens and zone of the planner's worked example (24 mm, 2 to 10 m).
constexpr const char* kFirstFocalLength = "24";
constexpr const char* kFirstNear = "2";
constexpr const char* kFirstFar = "10";

} // namespace

struct TScenePlanner::Inputs {
    PlanLens lens;
    Real near;
    std::optional<Real> far;
};

TScenePlanner::TScenePlanner(kestrova::platform::CalculatorLinks links)
    : m_chooseFile(kestrova::platform::askSaveFileName),
      m_confirmReplace(kestrova::platform::askReplace), m_links(std::move(links)),
      m_decimalSeparator(kestrova::platform::userDecimalSeparator()) {
    m_ui.setupUi(this);
    kestrova::platform::makeSpokenMessageLabel(m_ui.Message);
    for (int position = kSensorFormatFirst; position <= kSensorFormatLast; ++position)
        m_ui.Coc->addItem(fromUtf8(*sensorFormatText(position)));
    for (int position = kFNumberFirst; position <= kFNumberLast; ++position)
        m_ui.StackFNumber->addItem(fromUtf8(fNumberName(position)), position);
    m_ui.Shots->setColumnCount(static_cast<int>(std::size(kShotColumnTags)));
    m_ui.Shots->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Tab leaves the shot list for the buttons below it; the arrow keys walk its cells.
    m_ui.Shots->setTabKeyNavigation(false);
    // The result fields are read, not typed: in the tab order, so that a screen reader reaches
    // them with the keyboard, but read-only.
    for (QLineEdit* result :
         {m_ui.ResultFNumber, m_ui.ResultFocus, m_ui.ResultNear, m_ui.ResultFar, m_ui.ResultTotal,
          m_ui.ResultHyperfocal, m_ui.ResultDiffraction, m_ui.ResultMagnification,
          m_ui.ResultEffectiveFNumber, m_ui.ShotCount})
        result->setReadOnly(true);
    m_ui.ResultDiffraction->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    // Enter presses the focused button, as in the calculators.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);
    // The picture of the answer beside the results: its words in the window's language, the
    // outcome of its Save on the message line. Narrow enough at first that the window still
    // fits a 1920 × 1080 screen at 150 %; it takes what the window grows by.
    m_ui.ScenePicture->setPreferredSize({320, 260});
    m_ui.ScenePicture->language = [this] { return language(); };
    m_ui.ScenePicture->reportSave = [this](const QString& message, bool failed) {
        m_ui.Message->setText(message);
        if (failed)
            kestrova::platform::announceMessage(m_ui.Message);
    };
    retextOwnControls();

    connect(m_ui.FarInfinity, &QCheckBox::toggled, m_ui.Far, &QWidget::setDisabled);
    connectHandler(m_ui.Berechnen, &QPushButton::clicked, this, &TScenePlanner::BerechnenClick);
    connectHandler(m_ui.PlanStack, &QPushButton::clicked, this, &TScenePlanner::PlanStackClick);
    connectHandler(m_ui.Kopieren, &QPushButton::clicked, this, &TScenePlanner::KopierenClick);
    connectHandler(m_ui.SaveButton, &QPushButton::clicked, this, &TScenePlanner::SaveButtonClick);
    connectHandler(m_ui.Hauptmenue, &QPushButton::clicked, this, &TScenePlanner::HauptmenueClick);
    // Enter in a field computes, as the default button of a dialogue would.
    for (QLineEdit* typed : {m_ui.FocalLength, m_ui.Near, m_ui.Far})
        connectHandler(typed, &QLineEdit::returnPressed, this, &TScenePlanner::BerechnenClick);
    connectHandler(m_ui.Coc->lineEdit(), &QLineEdit::returnPressed, this,
                   &TScenePlanner::BerechnenClick);
    for (QRadioButton* choice : {m_ui.UnitMetres, m_ui.UnitFeet, m_ui.UnitFeetInches})
        connectHandler(choice, &QRadioButton::toggled, this, &TScenePlanner::UnitClick);
    kestrova::platform::takePlannerKeys(*this, [this] { HauptmenueClick(); });
}

void TScenePlanner::Init_first_values() {
    m_ui.FocalLength->setText(QString::fromLatin1(kFirstFocalLength));
    m_ui.Coc->setCurrentIndex(0);
    m_ui.Near->setText(QString::fromLatin1(kFirstNear));
    m_ui.Far->setText(QString::fromLatin1(kFirstFar));
    m_ui.FarInfinity->setChecked(false);
    // The first values are metres already: nothing to convert.
    m_typedUnit = Unit::Metres;
    m_converted.clear();
    m_ui.UnitMetres->setChecked(true);
    m_ui.FromLens->setChecked(true);
    const auto limit = diffractionLimit(*cocFromText(toUtf8(m_ui.Coc->currentText()), '.'));
    m_ui.StackFNumber->setCurrentIndex(limit.value_or(kFNumberFirst) - kFNumberFirst);
    m_result = {};
    showResult();
    m_ui.FocalLength->setFocus();
    m_ui.FocalLength->selectAll();
}

Unit TScenePlanner::unit() const {
    if (m_ui.UnitFeet->isChecked())
        return Unit::Feet;
    if (m_ui.UnitFeetInches->isChecked())
        return Unit::FeetAndInches;
    return Unit::Metres;
}

kestrova::lang::Language TScenePlanner::language() const {
    return m_links.language ? m_links.language() : kestrova::lang::Language{};
}

ReportStyle TScenePlanner::style() const {
    return {language(), m_decimalSeparator};
}

std::optional<TScenePlanner::Inputs> TScenePlanner::readInputs() {
    const auto refuse = [this](PlanProblem problem) {
        m_result.problem = problem;
        return std::nullopt;
    };
    // Millimetres, read as a plain number of the metre notation.
    const auto focalLength =
        kestrova::units::parseDistance(toUtf8(m_ui.FocalLength->text()), Unit::Metres);
    if (!focalLength)
        return refuse(PlanProblem::FocalLengthNoNumber);
    const auto coc = cocFromText(toUtf8(m_ui.Coc->currentText()), m_decimalSeparator);
    if (!coc)
        return refuse(PlanProblem::CocNoNumber);
    const auto near = typedDistance(*m_ui.Near, unit());
    if (!near)
        return refuse(PlanProblem::NearNoNumber);
    std::optional<Real> far;
    if (!m_ui.FarInfinity->isChecked()) {
        far = typedDistance(*m_ui.Far, unit());
        if (!far)
            return refuse(PlanProblem::FarNoNumber);
    }
    const DistanceFrom from =
        m_ui.FromSensor->isChecked() ? DistanceFrom::Sensor : DistanceFrom::Lens;
    return Inputs{{static_cast<double>(*focalLength), *coc, unit(), from}, *near, far};
}

void TScenePlanner::BerechnenClick() {
    m_result = {};
    m_result.unit = unit();
    const std::optional<Inputs> inputs = readInputs();
    if (inputs) {
        m_result.takeInputs(inputs->lens, inputs->near, inputs->far);
        const auto solved = solvePlan(inputs->lens, inputs->near, inputs->far);
        if (const auto* problem = std::get_if<PlanProblem>(&solved)) {
            m_result.problem = *problem;
        } else {
            m_result.solution = std::get<Solution>(solved);
            if (!m_result.solution->fNumberPosition) {
                // No single picture: offer the stack at the largest f-number without
                // diffraction.
                const int position =
                    m_result.solution->diffractionLimitPosition.value_or(kFNumberFirst);
                m_ui.StackFNumber->setCurrentIndex(position - kFNumberFirst);
                planStack(*inputs, position);
            }
        }
    }
    showResult();
    // The flag is spoken when a computation brings it; the field shows it as it always does.
    // A refused stack beside it has the message line, and showResult has spoken that.
    if (m_result.solution && m_result.solution->diffraction && !m_result.problem)
        kestrova::platform::announceMessage(m_ui.Message, m_ui.ResultDiffraction->text());
}

void TScenePlanner::PlanStackClick() {
    m_result.stack.reset();
    m_result.problem.reset();
    const std::optional<Inputs> inputs = readInputs();
    if (inputs) {
        // The shown solution belongs to the unit, circle of confusion and distance reference it
        // was computed with; a stack in another one stands alone.
        if (inputs->lens.unit != m_result.unit ||
            inputs->lens.cocMillimetres != m_result.cocMillimetres ||
            inputs->lens.from != m_result.from)
            m_result.solution.reset();
        m_result.takeInputs(inputs->lens, inputs->near, inputs->far);
        planStack(*inputs, m_ui.StackFNumber->currentData().toInt());
    }
    showResult();
}

std::optional<Real> TScenePlanner::typedDistance(const QLineEdit& field, Unit typedIn) const {
    // A text the last unit click wrote stands for the exact length it converted, so that
    // switching back and forth neither moves the answer nor the texts (1.5 m, 4' 11.1", 1.5 m).
    for (const ConvertedDistance& converted : m_converted)
        if (converted.field == &field && converted.text == field.text())
            return kestrova::units::fromMetres(converted.metres, typedIn);
    return kestrova::units::parseDistance(toUtf8(field.text()), typedIn);
}

void TScenePlanner::UnitClick() {
    const Unit chosen = unit();
    if (chosen == m_typedUnit)
        return; // the other half of the radio buttons' pair of toggles
    // The typed distances keep their length: 1.5 m becomes 4' 11.1", not 1.5 feet. A text
    // that is no distance stays as typed, for the compute click to name.
    std::vector<ConvertedDistance> converted;
    for (QLineEdit* field : {m_ui.Near, m_ui.Far}) {
        const std::optional<Real> typed = typedDistance(*field, m_typedUnit);
        if (!typed)
            continue;
        const Real metres = kestrova::units::toMetres(*typed, m_typedUnit);
        const Real length = kestrova::units::fromMetres(metres, chosen);
        if (!std::isfinite(static_cast<double>(length)))
            continue;
        field->setText(
            fromUtf8(kestrova::units::typedDistanceText(length, chosen, m_decimalSeparator)));
        converted.push_back({field, field->text(), metres});
    }
    m_converted = std::move(converted);
    m_typedUnit = chosen;
    // A shown answer is computed again from the same lengths, so that it reads in the new
    // unit; a stack chosen at its own f-number keeps that f-number.
    const bool solved = m_result.solution.has_value() || m_result.problem.has_value();
    const bool stacked = m_result.stack.has_value();
    const int stackPosition = m_ui.StackFNumber->currentIndex();
    if (solved)
        BerechnenClick();
    if (stacked) {
        m_ui.StackFNumber->setCurrentIndex(stackPosition);
        PlanStackClick();
    }
}

void TScenePlanner::planStack(const Inputs& inputs, int position) {
    const auto planned = kestrova::dof::planStack(inputs.lens, position, inputs.near, inputs.far);
    if (const auto* problem = std::get_if<PlanProblem>(&planned))
        m_result.problem = *problem;
    else
        m_result.stack = std::get<Stack>(planned);
}

void TScenePlanner::showResult() {
    const ReportStyle shown = style();
    QLineEdit* const fields[] = {
        m_ui.ResultFNumber,     m_ui.ResultFocus,         m_ui.ResultNear,
        m_ui.ResultFar,         m_ui.ResultTotal,         m_ui.ResultHyperfocal,
        m_ui.ResultDiffraction, m_ui.ResultMagnification, m_ui.ResultEffectiveFNumber};
    if (m_result.solution) {
        const SolutionTexts texts = solutionTexts(*m_result.solution, m_result, shown);
        for (std::size_t i = 0; i < texts.size(); ++i)
            fields[i]->setText(fromUtf8(texts[i]));
        m_ui.ResultFNumber->setCursorPosition(0);
        m_ui.ResultDiffraction->setCursorPosition(0);
    } else {
        for (QLineEdit* field : fields)
            field->clear();
    }

    m_ui.ShotCount->clear();
    m_ui.Shots->setRowCount(0);
    if (m_result.stack) {
        const std::vector<ShotTexts> rows = shotTexts(*m_result.stack, m_result.unit, shown);
        m_ui.ShotCount->setText(QString::number(rows.size()));
        m_ui.Shots->setRowCount(static_cast<int>(rows.size()));
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int column = 0; column < static_cast<int>(std::size(kShotColumnTags)); ++column) {
                auto* cell = new QTableWidgetItem(fromUtf8(
                    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                m_ui.Shots->setItem(row, column, cell);
            }
    }
    // The picture draws the kept answer in the language and separator of this showing.
    if (hasScenePicture(m_result))
        m_ui.ScenePicture->setPicture(
            [result = m_result, shown](double width, double height) {
                return scenePicture(result, shown, width, height);
            },
            {kScenePictureWidth, kScenePictureHeight});
    else
        m_ui.ScenePicture->setPicture({}, {kScenePictureWidth, kScenePictureHeight});
    m_ui.Message->setText(m_result.problem
                              ? fromUtf8(planProblemText(*m_result.problem, m_result, shown))
                              : QString());
    if (m_result.problem)
        kestrova::platform::announceMessage(m_ui.Message);
}

SceneInputTexts TScenePlanner::inputTexts() const {
    // The choices' captions without their mnemonic marks, as the text reads them.
    const auto caption = [](const QAbstractButton* choice) {
        return kestrova::lang::withoutMnemonic(toUtf8(choice->text()));
    };
    // Distances with their unit, as typed: "1.5 m", not "1.5".
    return {toUtf8(m_ui.FocalLength->text()), toUtf8(m_ui.Coc->currentText()),
            typedDistanceText(toUtf8(m_ui.Near->text()), unit(), m_decimalSeparator),
            m_ui.FarInfinity->isChecked()
                ? caption(m_ui.FarInfinity)
                : typedDistanceText(toUtf8(m_ui.Far->text()), unit(), m_decimalSeparator),
            caption(m_ui.FromSensor->isChecked() ? m_ui.FromSensor : m_ui.FromLens)};
}

QString TScenePlanner::resultsText() const {
    return fromUtf8(copyText(inputTexts(), m_result, style()));
}

void TScenePlanner::SaveButtonClick() {
    // Nothing computed, nothing to keep.
    if (!m_result.solution && !m_result.stack)
        return;
    const kestrova::lang::Language lang = language();
    const QString jsonFilter =
        fromUtf8(kestrova::lang::tagged(kestrova::lang::kSaveJsonFilter, lang));
    const QString filters = fromUtf8(kestrova::lang::tagged(kestrova::lang::kSaveCsvFilter, lang)) +
                            u";;"_qs + jsonFilter;
    const kestrova::platform::FileChoice choice = m_chooseFile(
        this, fromUtf8(kestrova::lang::tagged(kestrova::lang::kSaveDialogTitle, lang)), filters);
    if (choice.path.isEmpty())
        return;
    const kestrova::platform::SaveTarget target =
        kestrova::platform::saveTarget(choice, jsonFilter);
    savePlanTo(target.path, target.format);
}

bool TScenePlanner::savePlanTo(const QString& path, kestrova::platform::SaveFormat format) {
    const kestrova::lang::Language lang = language();
    const std::string shownPath = QDir::toNativeSeparators(path).toStdString();
    if (QFileInfo::exists(path) &&
        !m_confirmReplace(this, fromUtf8(kestrova::lang::tagged(
                                    kestrova::lang::kSaveReplaceQuestion, lang, {shownPath}))))
        return false;
    const std::string content = format == kestrova::platform::SaveFormat::Csv
                                    ? kestrova::dof::planCsv(inputTexts(), m_result, style())
                                    : kestrova::dof::planJson(m_result);
    const QString message = kestrova::platform::saveTextFile(path, content, lang);
    if (message.isEmpty()) {
        m_ui.Message->setText(
            fromUtf8(kestrova::lang::tagged(kestrova::lang::kSaveDone, lang, {shownPath})));
        return true;
    }
    m_ui.Message->setText(message);
    kestrova::platform::announceMessage(m_ui.Message);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kestrova::lang::kApplicationTitle),
                    message, QMessageBox::Ok, this);
    box.exec();
    return false;
}

void TScenePlanner::KopierenClick() {
    QGuiApplication::clipboard()->setText(resultsText());
}

void TScenePlanner::HauptmenueClick() {
    kestrova::platform::backToMenu(*this, m_links);
}

void TScenePlanner::FormClose() {
    kestrova::platform::closeProgram(m_links);
}

void TScenePlanner::closeEvent(QCloseEvent* event) {
    kestrova::platform::acceptClose(event, [this] { FormClose(); });
}

// The walk of the language switch texts labels, buttons and group titles; the title, the
// choices, the check box and the list's column captions follow here from their tags.
void TScenePlanner::retextOwnControls() {
    const kestrova::lang::Language shown = language();
    setWindowTitle(kestrova::lang::LoadTaggedText(kestrova::lang::kPlanWindowTitle, shown));
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_ui.FarInfinity),
                                    static_cast<QAbstractButton*>(m_ui.UnitMetres),
                                    static_cast<QAbstractButton*>(m_ui.UnitFeet),
                                    static_cast<QAbstractButton*>(m_ui.UnitFeetInches),
                                    static_cast<QAbstractButton*>(m_ui.FromLens),
                                    static_cast<QAbstractButton*>(m_ui.FromSensor)})
        button->setText(kestrova::lang::LoadTaggedText(button->property("Tag").toInt(), shown));
    QStringList captions;
    for (const int tag : kShotColumnTags)
        captions.append(kestrova::lang::LoadTaggedText(tag, shown));
    m_ui.Shots->setHorizontalHeaderLabels(captions);
}

// A language switch writes the kept answer again in the new language: no new click, so that
// inputs typed since stay as typed and the answer stays the one computed.
void TScenePlanner::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retextOwnControls();
        kestrova::platform::runHandler([this] { showResult(); });
    }
    QWidget::changeEvent(event);
}

void TScenePlanner::showEvent(QShowEvent* event) {
    if (!m_sized) {
        m_sized = true;
        kestrova::platform::sizeToContents(*this);
    }
    QWidget::showEvent(event);
}
