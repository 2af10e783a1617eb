#pragma once
// A planner's picture in its window: a Drawing laid out again for every size the widget takes
// and painted in the palette's colours, announced to a screen reader as a graphic with the
// drawing's title as its name and its description in words. Its context menu (also the
// keyboard's menu key) copies the picture as an image and saves it as SVG or PNG; both export
// the drawing at its export size in the exported colours, the picture kestrova-calc writes.

#include "lang/core/Language.h"
#include "platform/core/Drawing.h"
#include "platform/ui/SaveTextFile.h"

#include <QWidget>

#include <functional>

namespace kestrova::platform {

class PictureView : public QWidget {
    Q_OBJECT
    // The preferred size below, as a form sets it; the view shrinks to at most 240 × 120.
    Q_PROPERTY(QSize preferredSize READ preferredSize WRITE setPreferredSize)

public:
    // The picture for a width and height; an empty function draws nothing.
    using Layout = std::function<Drawing(double width, double height)>;

    explicit PictureView(QWidget* parent = nullptr);

    // A new picture, and the size it is exported at; repaints and re-announces. A view without
    // a picture (an empty layout) is no tab stop: there is nothing to read, copy or save.
    void setPicture(Layout layout, QSizeF exportSize);
    bool hasPicture() const { return static_cast<bool>(m_layout); }

    // The drawing at the widget's size (laid out once per picture and size, not per paint),
    // and at the export size.
    const Drawing& drawing() const { return m_drawing; }
    Drawing exportDrawing() const;

    // The image to the clipboard.
    void copyPicture();
    // The save dialog: the chosen filter decides SVG or PNG and adds the extension to a name
    // without one; asks before replacing a file. Returns whether a file was written.
    bool savePicture();
    bool savePictureTo(const QString& path, bool png);

    // What the window supplies: its language, and where the outcome of a save is shown (the
    // message, and whether it is a failure). The file dialog and the question before
    // replacing, which tests answer themselves.
    std::function<lang::Language()> language;
    std::function<void(const QString& message, bool failed)> reportSave;
    std::function<FileChoice(QWidget* parent, const QString& title, const QString& filters)>
        chooseFile = askSaveFileName;
    std::function<bool(QWidget* parent, const QString& question)> confirmReplace = askReplace;

    // The size the window's layout starts the view at (480 × 200 unless the window sets one
    // that leaves room for its other controls); the view grows with the window from there.
    QSize preferredSize() const { return m_preferredSize; }
    void setPreferredSize(QSize size);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    lang::Language currentLanguage() const;
    // Lays the picture out for the widget's size and gives a screen reader its words.
    void layOut();

    Layout m_layout;
    Drawing m_drawing;
    QSizeF m_exportSize{800, 300};
    QSize m_preferredSize{480, 200};
};

} // namespace kestrova::platform
