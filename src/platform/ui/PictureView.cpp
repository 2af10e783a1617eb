/*
 * Shows a Drawing that a Layout function builds for the widget's current size, and exports the
 * same picture at a separate fixed size to the clipboard or to an SVG or PNG file. setPicture
 * stores the layout, and layOut rebuilds m_drawing for each new picture and each resize, so a
 * paint only draws the stored result and the screen reader's name, description and tool tip follow
 * it. Saving goes through the replaceable chooseFile, confirmReplace and reportSave members and
 * through saveTextFile. An accessibility factory, installed once, presents the widget as a
 * graphic.
 */
#include "platform/ui/PictureView.h"

#include "lang/core/PictureTags.h"
#include "lang/core/SaveTags.h"
#include "lang/core/TextTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DrawingPainter.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace kestrova::platform {

namespace {

QString textOf(int tag, lang::Language language) {
    return QString::fromStdString(lang::tagged(tag, language));
}

// A screen reader's view of the picture: a graphic (Orca says "image") with the drawing's title
// and description, refreshed with every new drawing.
class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
};

// Matched by the class name Qt reports for this widget; every other object gets nullptr here.
QAccessibleInterface* pictureFactory(const QString& className, QObject* object) {
    if (className == u"kestrova::platform::PictureView"_qs && object && object->isWidgetType())
        return new AccessiblePicture(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // A function-local static runs the lambda once per process, so the factory is installed with
    // the first PictureView and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    (void)installed;
    // Empty, it is no Tab stop; but never NoFocus, which QWidget::setTabOrder ignores: the
    // form's Tab order would lose the picture's place and send Tab past the buttons after it.
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureView::setPicture(Layout layout, QSizeF exportSize) {
    m_layout = std::move(layout);
    m_exportSize = exportSize;
    // StrongFocus makes a view with a picture a Tab stop; an empty layout keeps only click focus.
    setFocusPolicy(m_layout ? Qt::StrongFocus : Qt::ClickFocus);
    layOut();
    update();
}

Drawing PictureView::exportDrawing() const {
    if (!m_layout)
        return {};
    // Laid out at the export size, not the widget's size, so a copy or a saved file looks the same
    // whatever the window's size; the default is 800 × 300.
    return m_layout(m_exportSize.width(), m_exportSize.height());
}

lang::Language PictureView::currentLanguage() const {
    // A window that set no language function gets a default-constructed Language.
    return language ? language() : lang::Language{};
}

void PictureView::layOut() {
    m_drawing = m_layout ? m_layout(width(), height()) : Drawing{};
    const QString name = QString::fromStdString(m_drawing.title);
    const QString description = QString::fromStdString(m_drawing.description);
    // Compared first so that a resize with the same title and description does not set them again.
    if (name != accessibleName())
        setAccessibleName(name);
    if (description != accessibleDescription())
        setAccessibleDescription(description);
    setToolTip(description);
}

void PictureView::copyPicture() {
    if (!m_layout)
        return;
    QGuiApplication::clipboard()->setImage(drawingImage(exportDrawing()));
}

bool PictureView::savePicture() {
    if (!m_layout)
        return false;
    const lang::Language lang = currentLanguage();
    const QString svgFilter = textOf(lang::kPictureSvgFilter, lang);
    const QString pngFilter = textOf(lang::kPicturePngFilter, lang);
    const FileChoice choice =
        chooseFile(this, textOf(lang::kPictureSaveTitle, lang), svgFilter + u";;"_qs + pngFilter);
    if (choice.path.isEmpty())
        return false;
    // Only the exact PNG filter string picks PNG; any other answer, an empty filter included,
    // saves SVG.
    const bool png = choice.filter == pngFilter;
    QString path = choice.path;
    // An extension is added only when the name has none: "plan" becomes "plan.svg", while
    // "plan.txt" and a name ending in a dot stay as typed.
    if (QFileInfo(path).suffix().isEmpty() && !path.endsWith(u'.'))
        path += png ? u".png"_qs : u".svg"_qs;
    return savePictureTo(path, png);
}

bool PictureView::savePictureTo(const QString& path, bool png) {
    if (!m_layout)
        return false;
    const lang::Language lang = currentLanguage();
    const std::string shownPath = QDir::toNativeSeparators(path).toStdString();
    // The question comes only for a file that exists, and answering No returns false before
    // anything is encoded or written.
    if (QFileInfo::exists(path) &&
        !confirmReplace(this, QString::fromStdString(
                                  lang::tagged(lang::kSaveReplaceQuestion, lang, {shownPath}))))
        return false;
    std::string content;
    if (png) {
        // PNG is encoded into memory and written as bytes through the same saveTextFile as the SVG
        // text, so both formats get its whole-or-nothing save and its failure message.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        drawingImage(exportDrawing()).save(&buffer, "PNG");
        content = bytes.toStdString();
    } else {
        content = svgText(exportDrawing());
    }
    const QString failure = saveTextFile(path, content, lang);
    // reportSave is optional; when set, it gets either the saved message or saveTextFile's failure
    // text, with the flag true only on failure.
    if (reportSave)
        reportSave(failure.isEmpty() ? QString::fromStdString(
                                           lang::tagged(lang::kPictureSaved, lang, {shownPath}))
                                     : failure,
                   !failure.isEmpty());
    return failure.isEmpty();
}

void PictureView::setPreferredSize(QSize size) {
    m_preferredSize = size;
    updateGeometry();
}

QSize PictureView::sizeHint() const {
    return m_preferredSize;
}

QSize PictureView::minimumSizeHint() const {
    // Each dimension is the smaller of the preferred size and 240 × 120: 480 × 200 gives 240 ×
    // 120, while 200 × 100 stays 200 × 100.
    return m_preferredSize.boundedTo(QSize(240, 120));
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a picture, only the palette's Base colour is painted, and no focus frame is drawn.
    if (!m_layout) {
        painter.fillRect(rect(), palette().color(QPalette::Base));
        return;
    }
    // Paints the drawing laid out at the last resize, in inks taken from the current palette; the
    // 2-pixel frame, inset by one pixel, marks keyboard focus.
    paintDrawing(painter, drawing(), paletteInks(palette()));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The words can follow the size (a label dropped where it no longer fits).
    layOut();
}

void PictureView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The inks are read from the palette at paint time, so a theme change needs only a repaint,
    // not a new layout.
    if (event->type() == QEvent::PaletteChange)
        update();
}

void PictureView::contextMenuEvent(QContextMenuEvent* event) {
    // No picture, no menu: there is nothing to copy or save.
    if (!m_layout)
        return;
    const lang::Language lang = currentLanguage();
    QMenu menu(this);
    QAction* copy = menu.addAction(textOf(lang::kPictureCopy, lang));
    QAction* save = menu.addAction(textOf(lang::kPictureSave, lang));
    // exec blocks until the menu closes; chosen is null when the menu was dismissed, so it matches
    // neither action.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy)
        runHandler([this] { copyPicture(); }, this);
    else if (chosen == save)
        runHandler([this] { savePicture(); }, this);
}

} // namespace kestrova::platform
