#pragma once
// The panorama planner window: the bracketing window's inputs plus the number of camera
// positions, the camera's interval, the head's move and the aperture and ISO in use. Every
// change plans again through the core (core/PanoramaPlan, core/PanoramaReport) and writes the
// series row, the times, the frames and the advice. Copy and Save keep the plan.
//
// Its layout part plans the camera positions from the lens (core/PanoramaLayout): a change of
// its inputs puts the layout's positions into "Camera positions" and ticks "Camera positions
// from the layout"; positions set by hand untick it, and the layout then says it is not in
// use. Copy and Save add the layout in use, with every shot's yaw and pitch, and Save the shot
// list. With the layout in use, "Project for the stitcher" takes the photographs of the plan and
// writes the Hugin project and merge.sh beside them, as kestrova-calc project does.

#include "bracketing/core/PanoramaLayout.h"
#include "bracketing/core/PanoramaPlan.h"
#include "platform/ui/CalculatorLinks.h"
#include "platform/ui/SaveTextFile.h"
#include "ui_PanoramaPlanner.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class TPanoramaPlanner : public QWidget {
public:
    explicit TPanoramaPlanner(kestrova::platform::CalculatorLinks links);

    // The series a planner starts from: the bracketing window's, when it holds one.
    struct SeriesChoice {
        kestrova::bracketing::EvRaster raster;
        int selectedShutterIndex;
        int evStepPosition;
        int pictureCountPosition;
    };

    // Handlers, named after the window's components and events.
    void EV_RasterClick();
    void InputChange();
    void PositionsChange();
    void LayoutChange();
    void UseLayoutClick();
    void CopyButtonClick();
    void SaveButtonClick();
    void StitcherProjectClick();
    void BackButtonClick();
    void FormClose();
    // The inputs' first values, or those of the bracketing window's series; the session's
    // inputs (positions, interval, move, aperture, ISO) keep what the user set.
    void Init_first_values(const std::optional<SeriesChoice>& start);

    // Writes the plan to a file in the format given (the file dialog's filter decides it,
    // platform::saveTarget). Asks before replacing a file; a failure is shown in the window's
    // language and leaves a file that was there as it was. True when the file was written.
    bool savePlanTo(const QString& path, kestrova::platform::SaveFormat format);

    // The inputs as the core reads them, and the plan they give.
    kestrova::bracketing::PanoramaInputs inputs() const;
    const kestrova::bracketing::PanoramaPlan& plan() const { return m_plan; }
    // The layout's inputs as the core reads them (empty when the custom frame or the rotator's
    // counts cannot be read), the layout they give, and whether the plan counts its positions.
    std::optional<kestrova::bracketing::LayoutInputs> layoutInputs() const;
    const kestrova::bracketing::PanoramaLayout& layout() const { return m_layout; }
    bool layoutInUse() const;
    // The series row's cell text (row 0) and bulb mark (row 1).
    QString cellText(int row, int column) const;

    // What the desktop's file dialog and the question before replacing a file are; tests put
    // their answers here.
    std::function<kestrova::platform::FileChoice(QWidget* parent, const QString& title,
                                                 const QString& filters)>
        m_chooseFile;
    std::function<bool(QWidget* parent, const QString& question)> m_confirmReplace;
    // The dialogs of "Project for the stitcher": the photographs, then the project's folder.
    std::function<QStringList(QWidget* parent, const QString& title, const QString& filters)>
        m_chooseImages;
    std::function<QString(QWidget* parent, const QString& title, const QString& start)>
        m_chooseFolder;

    const Ui::PanoramaPlanner& ui() const { return m_ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    kestrova::bracketing::EvRaster currentRaster() const;
    kestrova::lang::Language language() const;
    // Fills the raster's lists and selects the given entries.
    void fillLists(kestrova::bracketing::EvRaster raster, int shutterIndex, int evStepPosition,
                   int apertureIndex);
    void showPlan();
    // Plans the layout again, writes its table and fields, and puts its positions into the
    // plan when it is in use.
    void showLayout();
    void showLayoutStatus();
    // The choices' and the rows table's texts, which the walk of the language switch leaves.
    void retextLayoutControls();
    void showWarning(const QString& text);
    // The message in the status line and in a box over the window.
    void showFailure(const QString& text);
    // "Project for the stitcher" needs the layout's positions and a plan without a problem.
    void enableStitcherProject();

    kestrova::platform::CalculatorLinks m_links;
    // Sized to its contents at its first showing; afterwards the user's size stays.
    bool m_sized = false;
    Ui::PanoramaPlanner m_ui;
    kestrova::bracketing::PanoramaPlan m_plan;
    kestrova::bracketing::PanoramaLayout m_layout;
    // The message for a layout input the core cannot take (custom frame, rotator's counts);
    // empty when every input reads.
    QString m_layoutInputMessage;
    bool m_filling = false;
    bool m_settingPositions = false; // the layout, not the user, sets "Camera positions"
};
