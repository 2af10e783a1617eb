#include "app/Windows.h"
#include "platform/Application.h"

#include <QIcon>

int main(int argc, char** argv) {
    kestrova::platform::KestrovaApplication application(argc, argv);

    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon-%1.png").arg(size), QSize(size, size));
    application.setWindowIcon(icon);

    createWindows();
    const int result = application.exec();
    destroyWindows();
    return result;
}
