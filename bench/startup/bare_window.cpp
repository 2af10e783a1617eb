// The floor for kestrova's start-up: the least a Qt Widgets program does to show the same
// main window. One window, a menu bar of four menus with the same items and shortcuts, and the
// same 518 x 339 picture, compiled in and decoded with libjpeg as kestrova does, stretched
// once to 641 x 421. No settings, no other windows, no texts table.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

struct JpegErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// The picture as 24-bit RGB; a null image when the data is no JPEG.
QImage decode(const QByteArray& data) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

void addMenu(QMenuBar* bar, const QString& title,
             std::initializer_list<std::pair<const char*, QKeySequence>> items) {
    QMenu* menu = bar->addMenu(title);
    for (const auto& [text, keys] : items)
        menu->addAction(QString::fromUtf8(text))->setShortcut(keys);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    QMainWindow window;
    window.setWindowTitle(
        QStringLiteral("Hyperfocal Distance / Depth of Field and Bracketing Calculator"));
    QMenuBar* bar = window.menuBar();
    addMenu(bar, QStringLiteral("&Datei"), {{"&Abbruch", QKeySequence(Qt::CTRL | Qt::Key_X)}});
    addMenu(bar, QStringLiteral("&Programm"),
            {{"&Bracketing Rechner", QKeySequence(Qt::CTRL | Qt::Key_B)},
             {"&Hyperfokale Distanz Rechner", QKeySequence(Qt::CTRL | Qt::Key_H)}});
    addMenu(bar, QStringLiteral("&Extras"),
            {{"English", QKeySequence(Qt::CTRL | Qt::Key_E)},
             {"Deutsch", QKeySequence(Qt::CTRL | Qt::Key_D)}});
    addMenu(bar, QStringLiteral("&Hilfe"),
            {{"&Info / Version", QKeySequence(Qt::CTRL | Qt::Key_A)}});

    auto* picture = new QLabel;
    picture->setFixedSize(641, 421);
    QFile file(QStringLiteral(":/background.jpg"));
    if (file.open(QIODevice::ReadOnly))
        picture->setPixmap(QPixmap::fromImage(
            decode(file.readAll())
                .scaled(picture->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    window.setCentralWidget(picture);

    window.adjustSize();
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
