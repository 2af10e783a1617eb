#pragma once
// The bracketing calculator window. The handlers read the controls, ask the core (exposure
// scales, series computation) and write the controls; the scales and the series themselves
// live in core/ExposureScales and core/BracketingSeries.

#include "bracketing/core/ExposureScales.h"
#include "platform/ui/CalculatorLinks.h"
#include "ui_BracketingCal.h"

#include <QStyle>
#include <QWidget>

class QLabel;
class QPainter;
class QRect;

class TBracketingCal : public QWidget {
public:
    explicit TBracketingCal(kestrova::platform::CalculatorLinks links);

    // Handlers and routines, named after the window's components and events.
    void EV_RasterClick();
    void DarkBlue(QPainter& painter, int ACol, int ARow, const QRect& Rect, QStyle::State State);
    void UpDownArrowsShutterSpeedValueClick();
    void UpDownArrowsBracketingEVstepsClick();
    void UpDownArrowsNoOfBracketingClick();
    void UpDownArrowsApertureValueClick();
    void Button1Click();
    void BackToMainMenuClick();
    void FormClose();
    void delete_shutter_speeds();
    void Init_first_values();
    void Message_zwei();

    // The radio group's item index: 0 for 1/3 EV, 1 for 1/2 EV.
    int EV_RasterItemIndex() const;
    // The text of the status bar's one panel.
    QString statusText() const;
    // The text of the grid's cell in row 0.
    QString cellText(int column) const;

    // Index of the shown shutter speed in the current raster's scale.
    int SelectedShutterIndex() const { return m_selectedShutterIndex; }

    // The window's controls, for tests.
    const Ui::BracketingCal& ui() const { return m_ui; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Narrows the font of the grid and the edits where the stand-in for Tahoma is too wide
    // for their longest texts.
    void fitFieldFonts();
    void EV_RasterItemToggled(bool checked);
    kestrova::bracketing::EvRaster currentRaster() const;
    // The first values of the raster in the EV-step, aperture and shutter-speed inputs.
    void showFirstValues(kestrova::bracketing::EvRaster raster);
    void setStatusText(const QString& text);
    void setCell(int column, const QString& text);

    kestrova::platform::CalculatorLinks m_links;
    Ui::BracketingCal m_ui;
    int m_selectedShutterIndex = 0;
    QLabel* m_statusPanel = nullptr;
};
