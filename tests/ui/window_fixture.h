#pragma once

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "ui/app/app_delegate.h"
#include "ui/menus/menu_bar.h"
#include "ui/panels/inspector_panel.h"
#include "ui/sheets/studio_sheet.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/plan_window.h"
#include "ui/workspace/sheet_host.h"
#include "ui/workspace/workspace_view.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Qt's QTRY_ macros only return from the test on failure, silently under GoogleTest: these fail it.
#define EVENTUALLY_WITHIN(condition, milliseconds)                                                           \
    QTest::qWaitFor([&] { return bool(condition); }, milliseconds)
#define ASSERT_EVENTUALLY(condition) ASSERT_TRUE(EVENTUALLY_WITHIN(condition, 10000)) << #condition
#define EXPECT_EVENTUALLY(condition) EXPECT_TRUE(EVENTUALLY_WITHIN(condition, 10000)) << #condition

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace kovela {

// Answers the next modal dialog of type D with `answer` as soon as it shows, and again while it
// stays open: on a busy machine a file dialog may refuse the first accept while it still looks at
// the folder, and a dialog left open would wait for ever.
template <class D> inline void answerNextDialog(std::function<void(D*)> answer) {
    struct State {
        QPointer<D> dialog;
        bool answered = false;
    };
    auto timer = std::make_shared<QTimer>();
    auto state = std::make_shared<State>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, answer, state] {
        if (state->answered && (!state->dialog || !state->dialog->isVisible())) {
            timer->stop();
            return;
        }
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || (state->answered && dialog != state->dialog)) return;
        state->dialog = dialog;
        state->answered = true;
        answer(dialog);
    });
    timer->start();
}
// Picks a file in a file dialog and accepts it. QFileDialog::selectFile leaves the name field
// alone while that field has the keyboard focus, which it gets once the dialog's window is
// active: without taking the focus away first, the dialog kept its own proposal now and then.
inline void chooseFile(QFileDialog* dialog, const QString& file) {
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->clearFocus();
        name->setText(file);
    }
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();
}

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

inline WorkspaceView& workspace(PlanWindow* window) {
    return *window->workspace();
}

inline const PlanObject& item(EditorStore& store, std::size_t index) {
    return store.project().activeRoom().items().at(index);
}

// Waits until the 3-D view has drawn, so that it has its camera and answers clicks.
inline void waitForFrame(PlanSceneView* view) {
    ASSERT_TRUE(EVENTUALLY_WITHIN(view->framesDrawn() > 0, 20000)) << "view->framesDrawn() > 0";
}

// Where a floor point of the room shows in the 3-D view.
inline QPoint onScreen(PlanSceneView* view, double x, double y, double z) {
    const Node& camera = *view->coordinator().camera();
    glm::vec3 screen = Scene::project(camera, view->viewport().size, {float(x), float(y), float(z)});
    return {int(std::lround(screen.x)), int(std::lround(screen.y))};
}

// Presses a button of the next alert as soon as it shows; its text lands in `message`.
inline void answerNextAlert(const QString& button, std::shared_ptr<QString> message = nullptr) {
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, button, message] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!alert) return;
        for (QAbstractButton* candidate : alert->buttons())
            if (candidate->text() == button) {
                if (message) *message = alert->text();
                timer->stop();
                QTest::mouseClick(candidate, Qt::LeftButton);
                return;
            }
    });
    timer->start();
}

// Types into a field or a spin box as a user: click, select what is there, type, Return.
template <typename Field> void typeInto(Field* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    // What the window does after the edit, as between a user's keystrokes.
    QTest::qWait(20);
}

// Clicks the row of an object in the inspector's list of the room.
inline void clickObjectRow(PlanWindow* window, const std::string& id) {
    InspectorPanel* inspector = workspace(window).inspector();
    QAbstractItemModel* model = inspector->objectModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex index = model->index(row, 0);
        if (index.data(RoomObjectModel::IdRole).toString().toStdString() != id) continue;
        inspector->ensureWidgetVisible(inspector->objectList());
        QRect rect = inspector->objectList()->visualRect(index);
        QTest::mouseClick(inspector->objectList()->viewport(), Qt::LeftButton, {}, rect.center());
        return;
    }
    ADD_FAILURE() << "no row for " << id;
}

// The sheet shown over the window, once it is up.
inline StudioSheet* shownSheet(PlanWindow* window) {
    QDialog* dialog = window->workspace()->sheets()->dialog();
    if (!dialog || !dialog->isVisible()) return nullptr;
    return dialog->findChild<StudioSheet*>();
}

inline StudioSheet* waitForSheet(PlanWindow* window, SheetKind kind) {
    EXPECT_TRUE(EVENTUALLY_WITHIN(shownSheet(window) && shownSheet(window)->kind() == kind, 10000))
        << StudioSheet::title(kind).toStdString();
    StudioSheet* sheet = shownSheet(window);
    if (sheet) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet->window()));
        sheet->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet->window()));
    }
    return sheet;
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
