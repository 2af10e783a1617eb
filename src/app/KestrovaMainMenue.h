#pragma once
// The main menu window: background picture, menu bar and the application-wide shortcuts.

#include "app/MainMenuLinks.h"
#include "ui_KestrovaMainMenue.h"

#include <QMainWindow>

class TKestrovaMainMenue : public QMainWindow {
public:
    explicit TKestrovaMainMenue(kestrova::app::MainMenuLinks links);

    // Loads the language setting, then the background picture.
    void FormCreate();

    void Exit1Click();
    void BracketingCalcClick();
    void HyperfocalCalc_01Click();
    void ScenePlannerClick();
    void PanoramaPlannerClick();
    void EnglishClick();
    void DeutschClick();
    void AboutClick();

    // Makes the menu's shortcuts work from these windows too, also while this one is hidden.
    void shareShortcutsWith(const QList<QWidget*>& windows);

    // Shows the window centred on the screen, as on its first showing.
    void showCentred();

    // The window's controls, for tests.
    const Ui::KestrovaMainMenue& ui() const { return m_ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadBackgroundPicture();

    kestrova::app::MainMenuLinks m_links;
    Ui::KestrovaMainMenue m_ui;

    QList<QAction*> shortcutActions() const;
};
