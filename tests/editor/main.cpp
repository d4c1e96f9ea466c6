#include "editor/language.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Timers and settings of the stores; fonts for the PDF text, without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Drafts and preferences of the stores under test never reach the user's folders.
    QStandardPaths::setTestModeEnabled(true);
    // The stores' texts in German, whatever the locale of the machine.
    kovela::editor::installLanguage(app, kovela::editor::Language::German);
    return RUN_ALL_TESTS();
}
