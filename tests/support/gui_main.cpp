// Shared main of the window tests: the application object on Qt's offscreen platform.

#include "platform/system/FileWrites.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // As the program's main does first: a write beyond a file-size limit fails, never kills.
    kestrova::platform::ignoreFileSizeSignal();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    kestrova::platform::KestrovaApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
