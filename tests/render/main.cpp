#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // OpenGL 3.3 core comes from GLX on an X server (xvfb-run gives one); without a display
    // the off-screen platform offers no context and the tests that need one are skipped.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
