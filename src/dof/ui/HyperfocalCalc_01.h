#pragma once
// The depth-of-field calculator window. Its handlers read the controls, call the pure code
// in dof/core (lists, parser, computation, key filter, unit captions) and write the controls
// back.

#include "dof/core/DepthOfField.h"
#include "platform/ui/CalculatorLinks.h"
#include "ui_HyperfocalCalc_01.h"

#include <QWidget>

class QLineEdit;

class THyperfocalCalc_01 : public QWidget {
public:
    explicit THyperfocalCalc_01(kestrova::platform::CalculatorLinks links);

    // Resets the four inputs and the two up-down positions; the unit choice and the results
    // of the last computation stay.
    void Init_first_values();

    void UpDown1Click(TUpDown::Button Button);
    void UpDown2Click(TUpDown::Button Button);
    void UnitsClick();
    // Key is the text the keystroke types; clearing it discards the keystroke.
    void EingabeFocalLengthKeyPress(QString& Key);
    void DistanceToObjectKeyPress(QString& Key);
    void BerechnenClick();
    void HauptmenueClick();
    void FormClose();

    // The decimal separator of the user's locale, read at creation; tests set both kinds.
    void setDecimalSeparator(char separator) { m_decimalSeparator = separator; }

    // The unit of the number in DistanceToObject, Metres or Feet (the inherited
    // DistanceFieldInMetres).
    kestrova::units::Unit DistanceFieldUnit() const { return m_distanceFieldUnit; }

    // The window's controls, for tests.
    const Ui::HyperfocalCalc_01& ui() const { return m_ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterKey(QLineEdit* field, QString& Key);
    void fitSensorFormatField();
    QLineEdit* outputField(kestrova::dof::DofField field) const;

    int unitsItemIndex() const;

    kestrova::platform::CalculatorLinks m_links;
    Ui::HyperfocalCalc_01 m_ui;
    kestrova::units::Unit m_distanceFieldUnit = kestrova::units::Unit::Metres;
    char m_decimalSeparator = '.';
};
