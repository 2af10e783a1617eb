#pragma once
// The main menu window: background picture, menu bar and the application-wide shortcuts.

#include "ui_KestrovaMainMenue.h"

#include <QMainWindow>

#include <functional>

namespace kestrova::app {
class Program;
}

class TKestrovaMainMenue : public QMainWindow {
public:
    explicit TKestrovaMainMenue(kestrova::app::Program& program);

    // Loads the language setting, then the background picture.
    void FormCreate();

    void Exit1Click();
    void BracketingCalcClick();
    void HyperfocalCalc_01Click();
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
    // Hides this window, re-texts the windows in the current language, shows the calculator,
    // resets its inputs and brings it to the front with the keyboard focus, then stores the
    // language. A failure on the way must not leave the program without a visible window: a
    // calculator that cannot be opened brings this window back before its error is shown; a
    // language that cannot be stored is reported over the calculator, which is open by then.
    void openCalculator(QWidget& calculator, const std::function<void()>& reset);

    kestrova::app::Program& m_program;
    Ui::KestrovaMainMenue m_ui;

    QList<QAction*> shortcutActions() const;
};
