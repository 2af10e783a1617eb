#pragma once
// Placeholder frame of the bracketing window; the calculator fills it.

#include "ui_BracketingCal.h"

#include <QWidget>

class TBracketingCal : public QWidget {
public:
    TBracketingCal();
    void Init_1_3();
    void Init_first_values();
    Ui::BracketingCal m_ui;
};
