/*
 * Builds the window's widgets from its generated form; Init_first_values does nothing.
 */
#include "dof/HyperfocalCalc.h"

THyperfocalCalc_01::THyperfocalCalc_01() {
    m_ui.setupUi(this);
}

void THyperfocalCalc_01::Init_first_values() {}
