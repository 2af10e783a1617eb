/*
 * Constructs the bracketing window by setting up its designed controls.
 */
#include "bracketing/BracketingCalculator.h"

TBracketingCal::TBracketingCal() {
    m_ui.setupUi(this);
}

void TBracketingCal::Init_1_3() {}

void TBracketingCal::Init_first_values() {}
