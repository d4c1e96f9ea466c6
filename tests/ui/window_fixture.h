#pragma once

#include "app/app_delegate.h"
#include "app_resources.h"
#include "editor_store.h"
#include "menus/menu_bar.h"
#include "workspace/plan_window.h"

#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Qt's QTRY_ macros only return from the test on failure, silently under GoogleTest: these fail it.
#define EVENTUALLY_WITHIN(condition, milliseconds)                                                           \
    QTest::qWaitFor([&] { return bool(condition); }, milliseconds)
#define ASSERT_EVENTUALLY(condition) ASSERT_TRUE(EVENTUALLY_WITHIN(condition, 10000)) << #condition
#define EXPECT_EVENTUALLY(condition) EXPECT_TRUE(EVENTUALLY_WITHIN(condition, 10000)) << #condition

namespace kovela {

// Opens a menu of the window's menu bar and clicks one of its items, as a user does.
inline void chooseMenuItem(PlanWindow* window, const QString& menuTitle, const QString& itemTitle) {
    QMenuBar* bar = window->menuBar();
    QMenu* menu = window->menus()->menu(menuTitle);
    ASSERT_NE(menu, nullptr) << menuTitle.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_EVENTUALLY(menu->isVisible());
    QAction* target = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == itemTitle) target = action;
    ASSERT_NE(target, nullptr) << itemTitle.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
    ASSERT_EVENTUALLY(!menu->isVisible());
}


// An application with its own storage folder and preferences, and helpers that act as a user.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        AppResources::setStorageOverride(path("storage"));
        m_settings = std::make_unique<QSettings>(QString::fromStdString(path("settings.ini").string()),
                                                 QSettings::IniFormat);
        // The quickest pictures: the tests are about the window, not the renderer.
        m_settings->setValue(QStringLiteral("display.quality"), QStringLiteral("work"));
        EditorStore::Environment environment;
        environment.arguments = {QStringLiteral("kovela")};
        environment.settings = m_settings.get();
        m_app = std::make_unique<AppDelegate>(environment);
    }

    void TearDown() override {
        m_app.reset();
        AppResources::setStorageOverride(std::nullopt);
    }

    std::filesystem::path path(const std::string& name) const {
        return std::filesystem::path(m_folder.path().toStdString()) / name;
    }

    // A window on the project, shown and ready for input.
    PlanWindow* open(Project project) {
        EditorStore* store = m_app->newWindow(std::move(project));
        PlanWindow* window = m_app->windowOf(store);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
        return window;
    }

    // A room of 16 × 12 × 4 m with the given objects.
    static Project roomWith(std::vector<PlanObject> objects, const std::string& title = "Testaufbau") {
        Project project(title);
        PlanRoom room = project.rooms().front();
        room.setItems(std::move(objects));
        project.mutableRooms().front() = room;
        return project;
    }

    static PlanObject object(const std::string& id, const std::string& type, double x = 0, double z = 0) {
        PlanObject item;
        item.setId(id);
        item.setType(type);
        item.setName(type);
        item.setX(x);
        item.setZ(z);
        item.setW(1);
        item.setD(1);
        item.setH(1);
        return item;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<AppDelegate> m_app;
};

} // namespace kovela
