// Shared main of the window tests: the application object on Qt's offscreen platform.

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    kestrova::platform::KestrovaApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
