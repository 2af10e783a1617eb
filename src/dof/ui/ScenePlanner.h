#pragma once
// The scene planner window: the photographer gives the lens and the zone that must be sharp,
// and reads the f-number and focus that hold it, or the shots of a focus stack. Its handlers
// read the controls, call dof/core/ScenePlan (the thin lens), keep the answer
// as a value and write it through dof/core/ScenePlanReport, which kestrova-calc's solve and
// stack share; the picture beside the results draws it (dof/core/ScenePicture, the same picture
// kestrova-calc's --format=svg writes); a language switch writes and draws the kept answer
// again, without a new click.

#include "dof/core/ScenePlan.h"
#include "dof/core/ScenePlanReport.h"
#include "platform/ui/CalculatorLinks.h"
#include "platform/ui/SaveTextFile.h"
#include "ui_ScenePlanner.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TScenePlanner : public QWidget {
public:
    explicit TScenePlanner(kestrova::platform::CalculatorLinks links);

    // The first values at every opening: 24 mm, the full frame, sharp from 2 to 10 m, the
    // stack at the full frame's largest f-number without diffraction; no results.
    void Init_first_values();

    // Handlers, named after the form's components and their events.
    // Berechnen: f-number, focus and limits; a stack too when no f-number suffices.
    void BerechnenClick();
    // PlanStack: the stack at the chosen f-number.
    void PlanStackClick();
    // Kopieren: the inputs and the shown answer as plain text in the window's language onto
    // the clipboard.
    void KopierenClick();
    // SaveButton: the inputs, results and stack as CSV or JSON, as the file dialog's filter
    // chose (platform/ui/SaveTextFile.h), through the Save path every plan takes.
    void SaveButtonClick();
    // UnitMetres, UnitFeet, UnitFeetInches: the typed distances converted into the chosen
    // unit, and a shown answer computed again in it.
    void UnitClick();
    // Hauptmenue, and Escape: back to the main menu.
    void HauptmenueClick();
    void FormClose();

    // The decimal separator of the user's locale, read at creation; tests set both kinds.
    void setDecimalSeparator(char separator) { m_decimalSeparator = separator; }

    // What Copy puts on the clipboard: the inputs, the results and the shots as shown.
    QString resultsText() const;
    // Writes the shown answer to a file in the format given; asks before replacing a file; a
    // failure is shown in the window's language and leaves a file that was there as it was.
    // True when the file was written.
    bool savePlanTo(const QString& path, kestrova::platform::SaveFormat format);

    // What the desktop's file dialog and the question before replacing a file are; tests put
    // their answers here.
    std::function<kestrova::platform::FileChoice(QWidget* parent, const QString& title,
                                                 const QString& filters)>
        m_chooseFile;
    std::function<bool(QWidget* parent, const QString& question)> m_confirmReplace;

    // The answer the window shows, as a value.
    const kestrova::dof::ScenePlanResult& result() const { return m_result; }

    // The window's controls, for tests.
    const Ui::ScenePlanner& ui() const { return m_ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Inputs;
    std::optional<Inputs> readInputs();
    kestrova::units::Unit unit() const;
    kestrova::lang::Language language() const;
    kestrova::dof::ReportStyle style() const;
    // The inputs as the window shows them, distances with their unit.
    kestrova::dof::SceneInputTexts inputTexts() const;
    void planStack(const Inputs& inputs, int position);
    // Writes the kept answer into the result fields, the shot list and the message line.
    void showResult();
    void retextOwnControls();

    kestrova::platform::CalculatorLinks m_links;
    // Sized to its contents at its first showing; afterwards the user's size stays.
    bool m_sized = false;
    Ui::ScenePlanner m_ui;
    kestrova::dof::ScenePlanResult m_result;
    char m_decimalSeparator = '.';
    // A distance field's text as read in `typedIn`; see m_converted.
    std::optional<kestrova::Real> typedDistance(const QLineEdit& field,
                                                kestrova::units::Unit typedIn) const;

    // The unit the distance fields are typed in, until a unit click converts them.
    kestrova::units::Unit m_typedUnit = kestrova::units::Unit::Metres;
    // What the last unit click wrote into a field, and the exact length it stands for while
    // the field still shows that text.
    struct ConvertedDistance {
        const QLineEdit* field;
        QString text;
        kestrova::Real metres;
    };
    std::vector<ConvertedDistance> m_converted;
};
