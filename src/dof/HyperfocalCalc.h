#pragma once
// Placeholder frame of the depth-of-field window; the calculator fills it.

#include "ui_HyperfocalCalc_01.h"

#include <QWidget>

class THyperfocalCalc_01 : public QWidget {
public:
    THyperfocalCalc_01();
    void Init_first_values();
    Ui::HyperfocalCalc_01 m_ui;
};
