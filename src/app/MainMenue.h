#pragma once
// The main menu window: background picture, menu bar and the application-wide shortcuts.

#include "ui_KestrovaMainMenue.h"

#include <QMainWindow>

class TKestrovaMainMenue : public QMainWindow {
public:
    TKestrovaMainMenue();

    // Loads the language setting, then the background picture.
    void FormCreate();

    void Exit1Click();
    void BracketingCalcClick();
    void HyperfocalCalc_01Click();
    void EnglishClick();
    void DeutschClick();
    void AboutClick();

    // Makes the menu's shortcuts work from these windows too, also while this one is hidden.
    void shareShortcutsWith(const QList<QWidget*>& windows);

    // Shows the window centred on the screen, as on its first showing.
    void showCentred();

    Ui::KestrovaMainMenue m_ui;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadBackgroundPicture();
    // Hides this window, applies the current language, shows the calculator, resets its inputs
    // and brings it to the front with the keyboard focus. A failure on the way must not leave
    // the program without a visible window: a language that cannot be stored lets the opening
    // complete, a calculator that cannot be opened brings this window back; the first error is
    // reported afterwards, over the window in front.
    template <typename Reset> void openCalculator(QWidget* calculator, Reset reset);

    QList<QAction*> shortcutActions() const;
};
