#include "dof/ui/ScenePlanner.h"

#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/ScenePlan.h"
#include "lang/core/PlannerTexts.h"
#include "lang/ui/RetextWindows.h"
#include "platform/ui/Application.h"
#include "platform/ui/SpokenMessage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QRadioButton>

#include <cmath>
#include <utility>

using namespace kestrova::dof;
using kestrova::Real;
using kestrova::platform::connectHandler;

namespace {

// The captions of the shot list's columns: number, focus, near limit, far limit.
constexpr int kShotColumnTags[] = {424, 425, 426, 427, kestrova::lang::kPlanStepColumn};

// The first values: the lens and zone of the planner's worked example (24 mm, 2 to 10 m).
constexpr const char* kFirstFocalLength = "24";
constexpr const char* kFirstNear = "2";
constexpr const char* kFirstFar = "10";

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The separator of the user's number format, as the depth-of-field window takes it: one that
// is not a single ASCII character falls back to '.'.
char localeDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    if (point.size() == 1 && point.front().unicode() > u' ' && point.front().unicode() < 0x7f)
        return static_cast<char>(point.front().unicode());
    return '.';
}

} // namespace

struct ScenePlanner::Inputs {
    PlanLens lens;
    Real near;
    std::optional<Real> far;
};

ScenePlanner::ScenePlanner(kestrova::platform::CalculatorLinks links)
    : m_links(std::move(links)), m_decimalSeparator(localeDecimalSeparator()) {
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
    retextOwnControls();

    connect(m_ui.FarInfinity, &QCheckBox::toggled, m_ui.Far, &QWidget::setDisabled);
    connectHandler(m_ui.Berechnen, &QPushButton::clicked, this, &ScenePlanner::BerechnenClick);
    connectHandler(m_ui.PlanStack, &QPushButton::clicked, this, &ScenePlanner::StapelClick);
    connectHandler(m_ui.Kopieren, &QPushButton::clicked, this, &ScenePlanner::KopierenClick);
    connectHandler(m_ui.Hauptmenue, &QPushButton::clicked, this, &ScenePlanner::HauptmenueClick);
    // Enter in a field computes, as the default button of a dialogue would.
    for (QLineEdit* typed : {m_ui.FocalLength, m_ui.Near, m_ui.Far})
        connectHandler(typed, &QLineEdit::returnPressed, this, &ScenePlanner::BerechnenClick);
    connectHandler(m_ui.Coc->lineEdit(), &QLineEdit::returnPressed, this,
                   &ScenePlanner::BerechnenClick);
}

void ScenePlanner::Init_first_values() {
    m_ui.FocalLength->setText(QString::fromLatin1(kFirstFocalLength));
    m_ui.Coc->setCurrentIndex(0);
    m_ui.Near->setText(QString::fromLatin1(kFirstNear));
    m_ui.Far->setText(QString::fromLatin1(kFirstFar));
    m_ui.FarInfinity->setChecked(false);
    m_ui.UnitMetres->setChecked(true);
    m_ui.FromLens->setChecked(true);
    const auto limit = diffractionLimit(*cocFromText(utf8(m_ui.Coc->currentText()), '.'));
    m_ui.StackFNumber->setCurrentIndex(limit.value_or(kFNumberFirst) - kFNumberFirst);
    clearResults();
    m_ui.FocalLength->setFocus();
    m_ui.FocalLength->selectAll();
}

DistanceNotation ScenePlanner::notation() const {
    if (m_ui.UnitFeet->isChecked())
        return DistanceNotation::Feet;
    if (m_ui.UnitFeetInches->isChecked())
        return DistanceNotation::FeetAndInches;
    return DistanceNotation::Metres;
}

void ScenePlanner::clearResults() {
    for (QLineEdit* result :
         {m_ui.ResultFNumber, m_ui.ResultFocus, m_ui.ResultNear, m_ui.ResultFar, m_ui.ResultTotal,
          m_ui.ResultHyperfocal, m_ui.ResultDiffraction, m_ui.ResultMagnification,
          m_ui.ResultEffectiveFNumber, m_ui.ShotCount})
        result->clear();
    m_ui.Shots->setRowCount(0);
    m_ui.Message->clear();
}

void ScenePlanner::showProblem(PlanProblem problem) {
    m_ui.Message->setText(fromUtf8(planProblemText(problem, m_links.language())));
    kestrova::platform::announceMessage(m_ui.Message);
}

// A refusal of the plan itself: a distance too close names the shortest one in the unit.
void ScenePlanner::showProblem(PlanProblem problem, const PlanLens& lens) {
    m_ui.Message->setText(fromUtf8(
        planProblemMessage(problem, lens, notation(), m_decimalSeparator, m_links.language())));
    kestrova::platform::announceMessage(m_ui.Message);
}

QString ScenePlanner::distance(std::optional<Real> value) const {
    return value ? fromUtf8(distanceText(*value, notation(), m_decimalSeparator))
                 : fromUtf8(infinityText(m_links.language()));
}

bool ScenePlanner::readInputs(Inputs& inputs) {
    const auto focalLength =
        parseDistance(utf8(m_ui.FocalLength->text()), DistanceNotation::Metres, m_decimalSeparator);
    if (!focalLength) {
        showProblem(PlanProblem::FocalLengthNoNumber);
        return false;
    }
    const auto coc = cocFromText(utf8(m_ui.Coc->currentText()), m_decimalSeparator);
    if (!coc) {
        showProblem(PlanProblem::CocNoNumber);
        return false;
    }
    const auto near = parseDistance(utf8(m_ui.Near->text()), notation(), m_decimalSeparator);
    if (!near) {
        showProblem(PlanProblem::NearNoNumber);
        return false;
    }
    std::optional<Real> far;
    if (!m_ui.FarInfinity->isChecked()) {
        const auto typed = parseDistance(utf8(m_ui.Far->text()), notation(), m_decimalSeparator);
        if (!typed) {
            showProblem(PlanProblem::FarNoNumber);
            return false;
        }
        far = *typed;
    }
    const DistanceFrom from =
        m_ui.FromSensor->isChecked() ? DistanceFrom::Sensor : DistanceFrom::Lens;
    inputs = {{*focalLength, *coc, unitOf(notation()), from}, *near, far};
    return true;
}

void ScenePlanner::BerechnenClick() {
    clearResults();
    Inputs inputs{};
    if (!readInputs(inputs))
        return;
    const auto result = solvePlan(inputs.lens, inputs.near, inputs.far);
    if (const auto* problem = std::get_if<PlanProblem>(&result)) {
        showProblem(*problem, inputs.lens);
        return;
    }
    const Solution& solution = std::get<Solution>(result);
    const Shot& shot = solution.shot;
    m_ui.ResultFNumber->setText(
        solution.fNumberPosition ? fromUtf8(fNumberName(*solution.fNumberPosition))
                                 : fromUtf8(noFNumberText(solution.exactFNumber, m_links.language(),
                                                          m_decimalSeparator)));
    m_ui.ResultFocus->setText(distance(shot.focus.shown));
    m_ui.ResultNear->setText(distance(shot.nearLimit));
    m_ui.ResultFar->setText(distance(shot.farLimit));
    m_ui.ResultTotal->setText(shot.farLimit ? distance(*shot.farLimit - shot.nearLimit)
                                            : distance(std::nullopt));
    m_ui.ResultHyperfocal->setText(distance(solution.hyperfocal));
    m_ui.ResultDiffraction->setText(
        fromUtf8(diffractionNote(solution.shownPosition, inputs.lens.cocMillimetres,
                                 m_links.language(), shot.magnification)));
    m_ui.ResultMagnification->setText(
        fromUtf8(magnificationText(shot.magnification, m_decimalSeparator)));
    m_ui.ResultEffectiveFNumber->setText(
        fromUtf8(effectiveFNumberText(solution.effectiveFNumber, m_decimalSeparator)));
    m_ui.ResultFNumber->setCursorPosition(0);
    m_ui.ResultDiffraction->setCursorPosition(0);
    if (!solution.fNumberPosition) {
        // No single picture: offer the stack at the largest f-number without diffraction.
        const int position = solution.diffractionLimitPosition.value_or(kFNumberFirst);
        m_ui.StackFNumber->setCurrentIndex(position - kFNumberFirst);
        showStack(inputs, position);
    }
}

void ScenePlanner::StapelClick() {
    m_ui.ShotCount->clear();
    m_ui.Shots->setRowCount(0);
    m_ui.Message->clear();
    Inputs inputs{};
    if (readInputs(inputs))
        showStack(inputs, m_ui.StackFNumber->currentData().toInt());
}

void ScenePlanner::showStack(const Inputs& inputs, int position) {
    const auto result = planStack(inputs.lens, position, inputs.near, inputs.far);
    if (const auto* problem = std::get_if<PlanProblem>(&result)) {
        showProblem(*problem, inputs.lens);
        return;
    }
    const auto& shots = std::get<Stack>(result).shots;
    m_ui.ShotCount->setText(QString::number(shots.size()));
    m_ui.Shots->setRowCount(static_cast<int>(shots.size()));
    for (int row = 0; row < static_cast<int>(shots.size()); ++row) {
        const Shot& shot = shots[static_cast<std::size_t>(row)];
        // The step to a hundredth of a millimetre; the first shot has none.
        const QString step =
            shot.stepMillimetres
                ? fromUtf8(generalText(static_cast<Real>(std::llround(
                                           static_cast<double>(*shot.stepMillimetres) * 100)) /
                                           100,
                                       m_decimalSeparator))
                : QStringLiteral("\u2013");
        const QString texts[] = {QString::number(row + 1), distance(shot.focus.shown),
                                 distance(shot.nearLimit), distance(shot.farLimit), step};
        for (int column = 0; column < static_cast<int>(std::size(texts)); ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_ui.Shots->setItem(row, column, cell);
        }
    }
}

QString ScenePlanner::resultsText() const {
    QStringList lines;
    const auto line = [&lines](const QLabel* label, const QString& value) {
        lines.append(label->text() + QStringLiteral(": ") + value);
    };
    line(m_ui.labelFocalLength, m_ui.FocalLength->text());
    line(m_ui.labelCoc, m_ui.Coc->currentText());
    line(m_ui.labelNear, m_ui.Near->text());
    line(m_ui.labelFar,
         m_ui.FarInfinity->isChecked() ? m_ui.FarInfinity->text() : m_ui.Far->text());
    line(m_ui.labelFrom,
         m_ui.FromSensor->isChecked() ? m_ui.FromSensor->text() : m_ui.FromLens->text());
    lines.append(QString());
    line(m_ui.labelFNumber, m_ui.ResultFNumber->text());
    line(m_ui.labelFocus, m_ui.ResultFocus->text());
    line(m_ui.labelNearLimit, m_ui.ResultNear->text());
    line(m_ui.labelFarLimit, m_ui.ResultFar->text());
    line(m_ui.labelTotal, m_ui.ResultTotal->text());
    line(m_ui.labelHyperfocal, m_ui.ResultHyperfocal->text());
    line(m_ui.labelDiffraction, m_ui.ResultDiffraction->text());
    line(m_ui.labelMagnification, m_ui.ResultMagnification->text());
    line(m_ui.labelEffectiveFNumber, m_ui.ResultEffectiveFNumber->text());
    lines.append(m_ui.FormulaLine->text());
    if (m_ui.Shots->rowCount() > 0) {
        lines.append(QString());
        line(m_ui.labelStackFNumber, m_ui.StackFNumber->currentText());
        line(m_ui.labelShots, m_ui.ShotCount->text());
        QStringList header;
        for (int column = 0; column < m_ui.Shots->columnCount(); ++column)
            header.append(m_ui.Shots->horizontalHeaderItem(column)->text());
        lines.append(header.join(u'\t'));
        for (int row = 0; row < m_ui.Shots->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < m_ui.Shots->columnCount(); ++column)
                cells.append(m_ui.Shots->item(row, column)->text());
            lines.append(cells.join(u'\t'));
        }
    }
    if (!m_ui.Message->text().isEmpty()) {
        lines.append(QString());
        lines.append(m_ui.Message->text());
    }
    // A mail program takes CR LF as well as LF; LF is what every clipboard on Linux carries.
    return lines.join(u'\n') + u'\n';
}

void ScenePlanner::KopierenClick() {
    QGuiApplication::clipboard()->setText(resultsText());
}

void ScenePlanner::HauptmenueClick() {
    hide();
    m_links.backToMenu();
}

void ScenePlanner::FormClose() {
    m_links.closeProgram();
}

void ScenePlanner::closeEvent(QCloseEvent* event) {
    event->accept(); // the window hides, and closing the main window ends the program
    kestrova::platform::runHandler([this] { FormClose(); });
}

// The walk of the language switch texts labels, buttons and group titles; the choices, the
// check box and the list's column captions follow here from their tags, and the results are
// written again in the new language.
void ScenePlanner::retextOwnControls() {
    const kestrova::lang::Language language =
        m_links.language ? m_links.language() : kestrova::lang::Language{};
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_ui.FarInfinity),
                                    static_cast<QAbstractButton*>(m_ui.UnitMetres),
                                    static_cast<QAbstractButton*>(m_ui.UnitFeet),
                                    static_cast<QAbstractButton*>(m_ui.UnitFeetInches),
                                    static_cast<QAbstractButton*>(m_ui.FromLens),
                                    static_cast<QAbstractButton*>(m_ui.FromSensor)})
        button->setText(kestrova::lang::LoadTaggedText(button->property("Tag").toInt(), language));
    QStringList captions;
    for (const int tag : kShotColumnTags)
        captions.append(kestrova::lang::LoadTaggedText(tag, language));
    m_ui.Shots->setHorizontalHeaderLabels(captions);
}

void ScenePlanner::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retextOwnControls();
        if (!m_ui.ResultFNumber->text().isEmpty() || !m_ui.Message->text().isEmpty()) {
            const bool stackShown = m_ui.Shots->rowCount() > 0;
            const int chosen = m_ui.StackFNumber->currentIndex();
            kestrova::platform::runHandler([this, stackShown, chosen] {
                BerechnenClick();
                if (stackShown) {
                    m_ui.StackFNumber->setCurrentIndex(chosen);
                    StapelClick();
                }
            });
        }
    }
    QWidget::changeEvent(event);
}
