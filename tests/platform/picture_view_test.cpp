/*
 * Tests PictureView, a Qt widget that draws a Drawing from a function of width and height. The
 * fixture shows it at 400 x 150 with the bar picture and an export size of 640 x 240, and records
 * every save report through reportSave. The tests cover the accessible name and description, which
 * follow the current size; focus that depends on whether a picture is set; saving through the
 * replaceable chooseFile and confirmReplace hooks; size hints with the preferredSize property; and
 * copying to the clipboard.
 */
#include "platform/ui/PictureView.h"

#include "lang/core/TextTable.h"

#include <QAccessible>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kestrova::platform::Drawing;
using kestrova::platform::FileChoice;
using kestrova::platform::Ink;
using kestrova::platform::PictureView;

namespace {

// A picture whose words follow its width, as a planner's picture drops labels that no longer fit.
Drawing bar(double width, double height) {
    Drawing drawing;
    drawing.width = width;
    drawing.height = height;
    drawing.title = "Bar";
    // The description changes at width 300, so resizing the view from 400 to 250 switches it.
    drawing.description = width < 300 ? "A narrow bar" : "A wide bar";
    drawing.box({10, 10}, {width - 10, height - 10}, Ink::Accent, 1, Ink::Accent, 0.5, "bar");
    return drawing;
}

class PictureViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_view.resize(400, 150);
        // The picture is given as a function, so the view can redraw it at any size. The second
        // argument is the size used to export it.
        m_view.setPicture(bar, {640, 240});
        // The view reports each save with its message and whether it failed, and this captures
        // both for the tests to check.
        m_view.reportSave = [this](const QString& message, bool failed) {
            m_reported = message;
            m_failed = failed;
        };
        m_view.show();
    }
    // m_dir is declared before m_view, so the view is destroyed before the temporary folder is
    // removed.
    QTemporaryDir m_dir;
    PictureView m_view;
    QString m_reported;
    bool m_failed = false;
};

TEST_F(PictureViewTest, AScreenReaderHearsAGraphicWithItsWordsFollowingTheSize) {
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(&m_view);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), u"Bar"_qs);
    EXPECT_EQ(picture->text(QAccessible::Description), u"A wide bar"_qs);
    m_view.resize(250, 150);
    EXPECT_EQ(picture->text(QAccessible::Description), u"A narrow bar"_qs);
}

// Tab reaches a picture, not an empty view: a window without an answer has nothing to read.
TEST_F(PictureViewTest, IsATabStopOnlyWhileItShowsAPicture) {
    EXPECT_EQ(m_view.focusPolicy(), Qt::StrongFocus);
    // An empty function leaves the view without a picture.
    m_view.setPicture({}, {640, 240});
    EXPECT_EQ(m_view.focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(m_view.hasPicture());
    EXPECT_EQ(PictureView().focusPolicy(), Qt::ClickFocus);
    m_view.setPicture(bar, {640, 240});
    EXPECT_EQ(m_view.focusPolicy(), Qt::StrongFocus);
}

TEST_F(PictureViewTest, SavesTheExportSizeAsSvgOrPngByTheChosenFilter) {
    // The base name has a space and quotes and no extension. The view adds the extension of the
    // chosen filter.
    const QString base = m_dir.filePath(u"zone \"1\""_qs);
    m_view.chooseFile = [&](QWidget*, const QString&, const QString& filters) {
        // section(";;", 0, 0) picks the first filter in the ';;'-separated list. The file check
        // below shows that this is the SVG one.
        return FileChoice{base, filters.section(u";;"_qs, 0, 0)};
    };
    ASSERT_TRUE(m_view.savePicture());
    QFile svg(base + u".svg"_qs);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The saved SVG is drawn at the export size, 640 x 240, not at the view's 400 x 150.
    EXPECT_EQ(svg.readAll().toStdString(), kestrova::platform::svgText(bar(640, 240)));
    EXPECT_FALSE(m_failed);
    EXPECT_TRUE(m_reported.contains(u"zone \"1\".svg"_qs)) << m_reported.toStdString();

    m_view.chooseFile = [&](QWidget*, const QString&, const QString& filters) {
        // The second filter saves a PNG.
        return FileChoice{base, filters.section(u";;"_qs, 1, 1)};
    };
    ASSERT_TRUE(m_view.savePicture());
    const QImage png(base + u".png"_qs);
    // The PNG has twice the export size in each direction.
    EXPECT_EQ(png.size(), QSize(1280, 480));

    // Replacing asks first; No keeps the file.
    bool asked = false;
    m_view.confirmReplace = [&](QWidget*, const QString&) {
        asked = true;
        return false;
    };
    // When confirmReplace answers No, savePicture returns false and the existing file keeps its
    // size.
    EXPECT_FALSE(m_view.savePicture());
    EXPECT_TRUE(asked);
    EXPECT_EQ(QImage(base + u".png"_qs).size(), QSize(1280, 480));
}

TEST_F(PictureViewTest, AFailedSaveIsReportedAsAFailure) {
    // The "gone" folder does not exist, so the write must fail.
    const QString path = m_dir.filePath(u"gone/zone.svg"_qs);
    EXPECT_FALSE(m_view.savePictureTo(path, false));
    EXPECT_TRUE(m_failed);
    EXPECT_FALSE(m_reported.isEmpty());
}

// A form asks for a smaller picture where its window has little room, as its .ui sets the
// property: the layout gets that size, and no minimum above it.
TEST_F(PictureViewTest, AFormSetsTheSizeItAsksFor) {
    EXPECT_EQ(m_view.sizeHint(), QSize(480, 200));
    EXPECT_EQ(m_view.minimumSizeHint(), QSize(240, 120));
    // QObject::setProperty returns true only for a property the class declares, so this also
    // checks that preferredSize is declared.
    ASSERT_TRUE(m_view.setProperty("preferredSize", QSize(300, 90)));
    EXPECT_EQ(m_view.sizeHint(), QSize(300, 90));
    // The minimum height drops to the preferred 90. The minimum width stays at 240.
    EXPECT_EQ(m_view.minimumSizeHint(), QSize(240, 90));
}

TEST_F(PictureViewTest, CopiesTheExportedImage) {
    m_view.copyPicture();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The copied image has the same 1280 x 480 size as the saved PNG.
    EXPECT_EQ(copied.size(), QSize(1280, 480));
}

} // namespace
