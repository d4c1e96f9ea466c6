// The window tests: real widgets on a real display (xvfb-run), driven as a user drives them.
#include "ui/app/translations.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return RUN_ALL_TESTS();

    // Preferences and data of the tests stay in a folder of their own, never the user's.
    QTemporaryDir home;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QApplication::setOrganizationName(QStringLiteral("KovelaTest"));
    QApplication::setApplicationName(QStringLiteral("KovelaTest"));

    QApplication app(argc, argv);
    app.setStyle(QStringLiteral("Fusion"));
    // Every window test expects German, whatever the locale of the machine.
    kovela::ui::Translations::install(app, kovela::editor::Language::German);
    // Closing the last window of a test must not end the test run.
    app.setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
