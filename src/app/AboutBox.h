#pragma once
// The About window: title, version, maker and the notes on the formulas. Modeless and single.

#include "ui_AboutBox.h"

#include <QWidget>

class TAboutBox : public QWidget {
public:
    TAboutBox();

    // Shows the window, or brings it to the front. The first time it stands over the centre
    // of owner; later it keeps where the user left it.
    void showBeside(const QWidget* owner);

    // The window's controls, for tests.
    const Ui::AboutBox& ui() const { return m_ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitToLabels();
    Ui::AboutBox m_ui;
    bool m_placed = false;
};
