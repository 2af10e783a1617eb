#pragma once
// The scene planner window: the photographer gives the lens and the zone that must be sharp,
// and reads the f-number and focus that hold it, or the shots of a focus stack. Its handlers
// read the controls, call dof/core/ScenePlan (the compute click's own formula) and write the
// controls back.

#include "dof/core/PlanDistances.h"
#include "dof/core/ScenePlan.h"
#include "platform/ui/CalculatorLinks.h"
#include "ui_ScenePlanner.h"

#include <QWidget>

class ScenePlanner : public QWidget {
public:
    explicit ScenePlanner(kestrova::platform::CalculatorLinks links);

    // The first values at every opening: 24 mm, the full frame, sharp from 2 to 10 m, the
    // stack at the full frame's largest f-number without diffraction; no results.
    void Init_first_values();

    // The compute button: f-number, focus and limits; a stack too when no f-number suffices.
    void BerechnenClick();
    // The stack at the chosen f-number.
    void StapelClick();
    // All results as plain text in the window's language onto the clipboard.
    void KopierenClick();
    void HauptmenueClick();
    void FormClose();

    // The decimal separator of the user's locale, read at creation; tests set both kinds.
    void setDecimalSeparator(char separator) { m_decimalSeparator = separator; }

    // What Copy puts on the clipboard: the inputs, the results and the shots as shown.
    QString resultsText() const;

    // The window's controls, for tests.
    const Ui::ScenePlanner& ui() const { return m_ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Inputs;
    bool readInputs(Inputs& inputs);
    kestrova::dof::DistanceNotation notation() const;
    void clearResults();
    void showProblem(kestrova::dof::PlanProblem problem);
    void showProblem(kestrova::dof::PlanProblem problem, const kestrova::dof::PlanLens& lens);
    void showStack(const Inputs& inputs, int position);
    void retextOwnControls();
    QString distance(std::optional<kestrova::Real> value) const;

    kestrova::platform::CalculatorLinks m_links;
    Ui::ScenePlanner m_ui;
    char m_decimalSeparator = '.';
};
