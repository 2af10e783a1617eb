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
    // Applies the current language while a calculator is being opened. A settings file that
    // cannot be written must not leave the program without a visible window: the opening
    // completes and the error is reported afterwards.
    template <typename Opening> void openCalculator(Opening opening);

    QList<QAction*> shortcutActions() const;
};
