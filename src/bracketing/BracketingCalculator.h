#pragma once
// The bracketing calculator window. The handlers read the controls, ask the core (exposure
// scales, series computation) and write the controls; the scales and the series themselves
// live in ExposureScales and BracketingSeries.

#include "bracketing/ExposureScales.h"
#include "ui_BracketingCal.h"

#include <QStyle>
#include <QWidget>

class QLabel;
class QPainter;
class QRect;

class TBracketingCal : public QWidget {
public:
    TBracketingCal();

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
    void Init_1_2();
    void Init_1_3();
    void delete_shutter_speeds();
    void Init_first_values();
    void Message_zwei();

    // The radio group's item index: 0 for 1/3 EV, 1 for 1/2 EV.
    int EV_RasterItemIndex() const;
    // The text of the status bar's one panel.
    QString statusText() const;
    // The text of the grid's cell in row 0.
    QString cellText(int column) const;

    Ui::BracketingCal m_ui;
    // Index of the shown shutter speed in the current raster's scale.
    int SelectedShutterIndex = 0;
    // The shutter-speed tables, filled by Init_1_3 and Init_1_2 before a run reads them.
    kestrova::ShutterSpeedScales ShutterSpeedSteps;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Narrows the font of the grid and the edits where the stand-in for Tahoma is too wide
    // for their longest texts.
    void fitFieldFonts();
    void EV_RasterItemToggled(bool checked);
    kestrova::EvRaster currentRaster() const;
    void setStatusText(const QString& text);
    void setCell(int column, const QString& text);

    QLabel* m_statusPanel = nullptr;
};
