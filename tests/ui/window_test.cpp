// The project window driven as a user drives it: clicks, typing, keys and menus.
#include "window_fixture.h"

#include "core/project_files.h"
#include "ui/controls/native_popup.h"
#include "ui/controls/number_row.h"
#include "ui/controls/toggle_switch.h"
#include "ui/menus/menu_bar.h"
#include "ui/panels/catalog_panel.h"
#include "ui/panels/display_options_panel.h"
#include "ui/panels/inspector_panel.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/floating_group.h"
#include "ui/workspace/planning_area.h"
#include "ui/workspace/workspace_view.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <functional>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace kovela {
namespace {

namespace fs = std::filesystem;

// The first click, on the catalogue row, only makes the chair pending in the store; the second, on
// the plan, turns it into an item of the room and clears the pending state. The inspector is read
// last because it shows the new object.
TEST_F(WindowTest, ChairFromTheCatalogueIsPlacedWithTwoClicksAndShownInTheInspector) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    CatalogPanel* catalog = workspace(window).catalog();
    PlanSceneView* view = workspace(window).viewport();
    waitForFrame(view);
    // Keys go to the plan until the user picks a field.
    EXPECT_EQ(QApplication::focusWidget(), view);

    const std::vector<CatalogEntry>& entries = catalog->model()->entries();
    auto chair = std::find_if(entries.begin(), entries.end(),
                              [](const CatalogEntry& e) { return e.type == "foldchair"; });
    // The row number below is the distance from the first entry, so a chair that was not found
    // must stop the test here.
    ASSERT_NE(chair, entries.end());
    QModelIndex row = catalog->model()->index(int(chair - entries.begin()), 0);
    // The row has to be scrolled into view first: visualRect() gives its place in the list's
    // viewport, and a click outside that area would miss it. The click goes to the viewport and
    // not to the list, since an item view receives its mouse events there.
    catalog->list()->scrollTo(row);
    QTest::mouseClick(catalog->list()->viewport(), Qt::LeftButton, {},
                      catalog->list()->visualRect(row).center());
    ASSERT_TRUE(store.pending());
    EXPECT_EQ(store.pending()->type, "foldchair");
    EXPECT_EQ(workspace(window).planning()->cardLines()[0]->text(), QStringLiteral("OBJEKT PLATZIEREN"));

    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
    ASSERT_EQ(store.project().activeRoom().items().size(), 1u);
    EXPECT_EQ(item(store, 0).type(), "foldchair");
    EXPECT_FALSE(store.pending());
    InspectorPanel* inspector = workspace(window).inspector();
    ASSERT_EVENTUALLY(inspector->titleLabel()->text() == QStringLiteral("EIGENSCHAFTEN"));
    EXPECT_TRUE(inspector->objectSection()->isVisible());
    EXPECT_EQ(inspector->nameField()->text(), QStringLiteral("Klappstuhl"));
    // The expected text comes from the catalogue entry's own width, formatted by the same function
    // as the field, so a changed catalogue size does not break the test.
    EXPECT_EQ(inspector->row(QStringLiteral("Breite"))->field()->text(), NumberRow::displayText(chair->w));
}

// The drag is press, moves and release on the view. It must leave one history entry, which the
// menu then takes back.
TEST_F(WindowTest, DraggedObjectMovesAndTheMenuUndoesTheMove) {
    PlanObject table = object("t1", "stage", 0, 0);
    table.setW(3);
    table.setD(2);
    table.setH(0.6);
    PlanWindow* window = open(roomWith({table}));
    EditorStore& store = *window->store();
    PlanSceneView* view = workspace(window).viewport();
    waitForFrame(view);

    // The table is 0.6 high and stands at the origin, so this is the middle of its top. The press
    // has to land on the object, and the assertion below makes sure the point is inside the view
    // at all.
    const QPoint start = onScreen(view, 0, 0.6, 0);
    ASSERT_TRUE(view->rect().contains(start));
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    // Six steps of 12 pixels end at 72, the same offset at which the button is released.
    for (int step = 1; step <= 6; ++step) {
        QPoint at = start + QPoint(step * 12, 0);
        // A move event has no button of its own, hence NoButton; the held left button is passed in
        // the mask of pressed buttons, which tells a drag from plain hovering.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(72, 0));
    // Six moves still make one entry, so a single undo brings the object back to where the drag
    // began.
    ASSERT_EQ(store.history().size(), 1u);
    EXPECT_EQ(store.history().back().label, "Objekte verschoben");
    // How far 72 pixels reach in the room depends on the camera, so the test asks only for a clear
    // shift in either direction.
    EXPECT_GT(std::abs(item(store, 0).x()), 0.1);

    chooseMenuItem(window, QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    // The comparison is exact on purpose: undo restores the old position and does not calculate a
    // way back.
    EXPECT_EQ(item(store, 0).x(), 0);
    EXPECT_EQ(store.status(), "Rückgängig: Objekte verschoben");
    ASSERT_EVENTUALLY(workspace(window).statusLabel()->text() ==
                      QStringLiteral("Rückgängig: Objekte verschoben"));
}

// Two equal chairs stand in the room and one is selected, so an edit that reached the wrong object
// would show in the other one's width.
TEST_F(WindowTest, TypedWidthChangesTheDocumentAndBadTextChangesNothing) {
    PlanWindow* window = open(roomWith({object("a", "foldchair", -2, 0), object("b", "foldchair", 2, 0)}));
    EditorStore& store = *window->store();
    clickObjectRow(window, "a");
    ASSERT_EQ(store.selection(), IdSet{"a"});
    NumberRow* width = workspace(window).inspector()->row(QStringLiteral("Breite"));
    ASSERT_EVENTUALLY(width->isVisible());

    // The German interface reads the comma as the decimal sign: "1,25" is stored as 1.25.
    typeInto(width->field(), QStringLiteral("1,25"));
    EXPECT_EQ(item(store, 0).w(), 1.25);
    EXPECT_EQ(item(store, 1).w(), 1);
    EXPECT_EQ(store.history().back().label, "Eigenschaften geändert");

    // Both rejected inputs below are measured against this count, since a refused edit must not
    // leave an undo step either.
    const std::size_t edits = store.history().size();
    typeInto(width->field(), QStringLiteral("breit"));
    // Text that is not a number is replaced by the last valid value, written with three decimals:
    // 1.25 shows as 1,250.
    EXPECT_EQ(width->field()->text(), QStringLiteral("1,250"));
    // Zero is a number but not a valid width. It is refused, not raised to some minimum, so 1.25
    // stays.
    typeInto(width->field(), QStringLiteral("0"));
    EXPECT_EQ(item(store, 0).w(), 1.25);
    EXPECT_EQ(store.history().size(), edits);
}

// One input beyond a limit: the row with this label gets the typed text, and the object's raw data
// must then hold the stored number under the key.
struct ClampCase {
    const char* type;
    const char* label;
    const char* typed;
    const char* key;
    // This is in the unit of the document, which can differ from the typed one: brightness is
    // typed in percent and stored as a fraction, so "150" ends as 1 and not as 100.
    double stored;
};

// Unlike a width of zero, a light value out of range is accepted and moved to the nearest limit: a
// beam angle of 200 becomes 130, a tilt of -200 becomes -135.
TEST_F(WindowTest, LightValuesOutOfRangeAreStoredClamped) {
    const ClampCase cases[] = {
        {"mhspot", "Helligkeit", "150", "lightLevel", 1},
        {"mhspot", "Helligkeit", "-20", "lightLevel", 0},
        {"mhspot", "Abstrahlwinkel", "200", "beamAngle", 130},
        {"mhspot", "Tilt", "-200", "headTilt", -135},
        {"standspot", "Neigung", "90", "spotTilt", 70},
    };
    PlanWindow* window = open(roomWith({object("mh", "mhspot", -2, 0), object("st", "standspot", 2, 0)}));
    EditorStore& store = *window->store();
    for (const ClampCase& c : cases) {
        // The id picks the object that has the row in question; the index below follows the order
        // in which roomWith() received the two objects.
        const std::string id = std::string(c.type) == "mhspot" ? "mh" : "st";
        clickObjectRow(window, id);
        NumberRow* row = workspace(window).inspector()->row(QString::fromUtf8(c.label));
        ASSERT_EVENTUALLY(row->isVisible());
        typeInto(row->field(), QString::fromUtf8(c.typed));
        const PlanObject& object = item(store, id == "mh" ? 0 : 1);
        // The fallback -999 equals none of the expected numbers, so a key that was never written
        // fails the comparison instead of passing by chance, as a fallback of 0 could.
        EXPECT_EQ(object.raw().num(c.key, -999), c.stored) << c.label << " " << c.typed;
    }
    // Each type shows its own rows.
    InspectorPanel* inspector = workspace(window).inspector();
    clickObjectRow(window, "st");
    // Waiting for a row of the new selection comes first; the check for the missing row would
    // otherwise look at a panel that may still show the previous object.
    ASSERT_EVENTUALLY(inspector->row(QStringLiteral("Neigung"))->isVisible());
    EXPECT_FALSE(inspector->row(QStringLiteral("Pan"))->isVisible());
    clickObjectRow(window, "mh");
    ASSERT_EVENTUALLY(inspector->row(QStringLiteral("Pan"))->isVisible());
    EXPECT_TRUE(inspector->row(QStringLiteral("Tilt"))->isVisible());
    EXPECT_FALSE(inspector->row(QStringLiteral("Neigung"))->isVisible());
}

// The store refuses the size and reports an error, which the window shows as an alert. Answering
// it clears the error, and neither the room nor the history has changed.
TEST_F(WindowTest, RoomSizeThatFailsValidationShowsTheAlertAndKeepsTheRoom) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    // The label "Breite" also belongs to the width of an object, and the second argument asks for
    // the row of the room.
    NumberRow* width = workspace(window).inspector()->row(QStringLiteral("Breite"), true);
    ASSERT_EVENTUALLY(width->isVisible());
    // The text is filled in when the alert appears, after this function has moved on, so the test
    // and the waiting answer share ownership of it.
    auto message = std::make_shared<QString>();
    // The answer has to be set up before the typing, because it is the typing that brings up the
    // alert.
    answerNextAlert(QStringLiteral("OK"), message);
    typeInto(width->field(), QStringLiteral("600"));
    ASSERT_EVENTUALLY(!message->isEmpty());
    ASSERT_EVENTUALLY(!store.error());
    EXPECT_EQ(store.project().activeRoom().w(), 16);
    EXPECT_TRUE(store.history().empty());
}

// The chooser needs more than one floor to be of use, so the test adds one through the inspector
// and then follows the chooser through three states: hidden, all floors, one floor.
TEST_F(WindowTest, FloorIsChosenInTheBuildingView) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    PlanningArea* planning = workspace(window).planning();
    QList<QPushButton*> buttons = workspace(window).inspector()->findChildren<QPushButton*>();
    auto addFloor = std::find_if(buttons.begin(), buttons.end(),
                                 [](QPushButton* b) { return b->text() == QStringLiteral("Geschoss"); });
    ASSERT_NE(addFloor, buttons.end());
    QTest::mouseClick(*addFloor, Qt::LeftButton);
    ASSERT_EQ(store.project().floorIndices().size(), 2u);
    // A second floor alone does not bring up the chooser; the building view has to be switched on
    // too. isHidden() asks about the row itself, whatever the state of its parents.
    EXPECT_TRUE(planning->floorChooserRow()->isHidden());

    QTest::mouseClick(planning->viewSwitcher()->segment(2), Qt::LeftButton);
    EXPECT_EQ(store.viewMode(), ViewMode::Building);
    ASSERT_EVENTUALLY(planning->floorChooserRow()->isVisible());
    EXPECT_EQ(planning->floorChooser()->displayTitle(), QStringLiteral("Alle Etagen"));

    QTest::mouseClick(planning->floorChooser(), Qt::LeftButton);
    QMenu* menu = planning->floorChooser()->menu();
    ASSERT_EVENTUALLY(menu->isVisible());
    // Two floors give three entries, as one stands for all floors together. The upper floor is
    // therefore the entry at index 2, while its floor index in the store is 1.
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions()[2]->text(), QStringLiteral("1. Obergeschoss"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[2]).center());
    EXPECT_EQ(store.buildingFloor(), 1);
    ASSERT_EVENTUALLY(planning->floorChooser()->displayTitle() == QStringLiteral("1. Obergeschoss"));
    // The card counts only the chosen floor: the project has two, yet the line says one.
    EXPECT_EQ(planning->cardLines()[1]->text(), QStringLiteral("1 Bereich · 1 Etage · 0 Objekte"));

    QTest::mouseClick(planning->viewSwitcher()->segment(1), Qt::LeftButton);
    ASSERT_EVENTUALLY(planning->floorChooserRow()->isHidden());
}

// The panel and the store are checked against each other in both directions: clicks on switches
// change the store, and changes made in the store show up in the panel.
TEST_F(WindowTest, DisplayOptionsSwitchTheEditorAndShowItsState) {
    PlanObject hidden = object("lamp", "floorlamp");
    hidden.setHidden(true);
    PlanWindow* window = open(roomWith({hidden}));
    EditorStore& store = *window->store();
    PlanningArea* planning = workspace(window).planning();
    // Studio is neither of the two qualities the switch can set, yet it has to show as switched
    // on. Off then leads to Work, and on again to Detail.
    store.setQuality(RenderQuality::Studio);
    QTest::mouseClick(planning->displayOptionsButton(), Qt::LeftButton);
    // The popover may not exist before the click has been handled, so the pointer is tested before
    // its visibility, and the panel is fetched only afterwards.
    ASSERT_EVENTUALLY(planning->displayPopover() && planning->displayPopover()->isVisible());
    DisplayOptionsPanel& panel = *planning->displayOptions();

    EXPECT_TRUE(panel.detailSwitch()->isChecked());
    QTest::mouseClick(panel.detailSwitch(), Qt::LeftButton);
    EXPECT_EQ(store.quality(), RenderQuality::Work);
    QTest::mouseClick(panel.detailSwitch(), Qt::LeftButton);
    EXPECT_EQ(store.quality(), RenderQuality::Detail); // not back to studio

    // 0.999 tells cutting off from rounding: the label says 99 %, where rounding would claim a
    // full 100 %.
    store.setHazeDensity(0.999);
    EXPECT_EQ(panel.densityLabel()->text(), QStringLiteral("99 %"));
    // The room's only light is hidden: with the ambient mood the ceiling light stands in.
    EXPECT_FALSE(panel.lightHint()->isVisible());
    QTest::mouseClick(panel.ambientSwitch(), Qt::LeftButton);
    EXPECT_TRUE(store.ambient());
    EXPECT_TRUE(panel.lightHint()->isVisible());
    EXPECT_FALSE(panel.viewHint()->isVisible());
    store.setViewMode(ViewMode::Top);
    EXPECT_TRUE(panel.viewHint()->isVisible());

    // However the popover closes, the button's state follows.
    planning->displayPopover()->hide();
    EXPECT_FALSE(planning->displayOptionsOpen());
}

// No window is opened here, so the validation has only the application to go by. Comparing with
// the set for each command also catches a fifth one that is enabled by mistake.
TEST_F(WindowTest, WithoutAWindowOnlyFourCommandsAreEnabled) {
    const std::set<MenuCommand> enabled{MenuCommand::NewProject, MenuCommand::Open, MenuCommand::About,
                                        MenuCommand::Quit};
    for (const MenuDefinition& menu : menuDefinitions()) {
        for (const MenuEntry& entry : menu.entries) {
            if (!entry.command) continue;
            EXPECT_EQ(validateMenuItem(*m_app, *entry.command).enabled, enabled.count(*entry.command) > 0)
                << entry.title;
        }
    }
}

// The same commands are asked about in turn with nothing selected, with the focus in a text field
// and with a locked object selected, because each state changes who answers for them.
TEST_F(WindowTest, EditMenuFollowsTheSelectionTheHistoryAndTheTextField) {
    PlanObject locked = object("l", "foldchair", 2, 0);
    locked.setLocked(true);
    PlanWindow* window = open(roomWith({object("a", "foldchair", -2, 0), locked}));
    EditorStore& store = *window->store();
    MenuBar& menus = *window->menus();
    // The actions keep the state of their last refresh, so each question refreshes first; without
    // that the test would read the state before the latest change.
    auto enabled = [&](MenuCommand command) {
        menus.refresh();
        return menus.action(command)->isEnabled();
    };
    const MenuCommand needSelection[] = {MenuCommand::CopyObjects, MenuCommand::Cut, MenuCommand::Duplicate,
                                         MenuCommand::DeleteObjects, MenuCommand::Group};
    for (MenuCommand command : needSelection)
        EXPECT_FALSE(enabled(command));
    EXPECT_FALSE(enabled(MenuCommand::Undo));
    EXPECT_FALSE(enabled(MenuCommand::Redo));
    // These three do not depend on a selection or a history and are enabled in a fresh window.
    EXPECT_TRUE(enabled(MenuCommand::Paste));
    EXPECT_TRUE(enabled(MenuCommand::SelectAll));
    EXPECT_TRUE(enabled(MenuCommand::Save));

    // While a text field has the focus, the editing commands are its own; Undo only once there is
    // typing of its own to undo.
    QTest::mouseClick(workspace(window).nameField(), Qt::LeftButton);
    ASSERT_EVENTUALLY(workspace(window).nameField()->hasFocus());
    EXPECT_FALSE(enabled(MenuCommand::Undo));
    // Nothing is selected in the plan; the command is enabled only because it now belongs to the
    // text field.
    EXPECT_TRUE(enabled(MenuCommand::CopyObjects));
    QTest::keyClicks(workspace(window).nameField(), QStringLiteral("XY"));
    EXPECT_TRUE(enabled(MenuCommand::Undo));
    chooseMenuItem(window, QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    // The undo took back the typed "XY" inside the field. The empty history of the project shows
    // that the typing never became an edit of the document.
    EXPECT_EQ(workspace(window).nameField()->text(), QStringLiteral("Testaufbau"));
    EXPECT_TRUE(store.history().empty());

    // A locked selection enables the commands, which leave the locked object alone.
    clickObjectRow(window, "l");
    ASSERT_EQ(store.selection(), IdSet{"l"});
    for (MenuCommand command : needSelection)
        EXPECT_TRUE(enabled(command));
    chooseMenuItem(window, QStringLiteral("Bearbeiten"), QStringLiteral("Löschen"));
    // The command ran, but both chairs are still there.
    EXPECT_EQ(store.project().activeRoom().items().size(), 2u);

    // Check marks follow the display state.
    store.setQuality(RenderQuality::Studio);
    menus.refresh();
    // The menu has no mark for studio quality of its own here; Detail is checked for it too, and
    // choosing Detail then switches down to Work.
    EXPECT_TRUE(menus.action(MenuCommand::Detail)->isChecked());
    chooseMenuItem(window, QStringLiteral("Ansicht"), QStringLiteral("Detailansicht"));
    EXPECT_EQ(store.quality(), RenderQuality::Work);
    menus.refresh();
    EXPECT_FALSE(menus.action(MenuCommand::Detail)->isChecked());
}

// The title in the file tells the outcomes apart: after cancelling it must still read "Alt", and
// after saving "Neu".
TEST_F(WindowTest, ClosingADirtyWindowAsksCancelKeepsItSaveWritesTheFile) {
    const fs::path file = path("plan.json");
    ProjectFiles::save(roomWith({object("a", "foldchair")}, "Alt"), file, "test");
    m_app->openFiles({file});
    ASSERT_EQ(m_app->windows().size(), 1u);
    // A QPointer becomes null when the window is destroyed, so the test can ask later whether the
    // window still exists without touching freed memory.
    QPointer<PlanWindow> window = m_app->windows().front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->store()->currentURL(), file);
    typeInto(workspace(window).nameField(), QStringLiteral("Neu"));
    ASSERT_TRUE(window->store()->dirty());
    EXPECT_TRUE(window->isWindowModified());

    auto question = std::make_shared<QString>();
    // close() asks its question before it returns, which is why the answer is prepared first and
    // the text can be compared right after the call without waiting.
    answerNextAlert(QStringLiteral("Abbrechen"), question);
    window->close();
    EXPECT_EQ(*question, QStringLiteral("Änderungen in der Projektdatei sichern?"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ProjectFiles::load(file).title(), "Alt");

    answerNextAlert(QStringLiteral("Sichern"));
    window->close();
    // The window may be destroyed only after close() has returned, so this waits for the pointer
    // to become null.
    ASSERT_EVENTUALLY(!window);
    EXPECT_TRUE(m_app->windows().empty());
    EXPECT_EQ(ProjectFiles::load(file).title(), "Neu");
}

TEST_F(WindowTest, ProjectGivenAsArgumentOpensWithItsFile) {
    const fs::path file = path("halle.json");
    ProjectFiles::save(roomWith({}, "Halle 3"), file, "test");
    // The first argument is the program's name, as on a command line; the path after it is the
    // project to open.
    m_app->start({QStringLiteral("kovela"), QString::fromStdString(file.string())});
    ASSERT_EQ(m_app->windows().size(), 1u);
    EditorStore& store = *m_app->stores().front();
    EXPECT_EQ(store.project().title(), "Halle 3");
    EXPECT_EQ(store.currentURL(), file);
    EXPECT_EQ(m_app->windows().front()->windowFilePath().toStdString(), file.string());
    EXPECT_FALSE(store.dirty());
}

// The file is never created. The error belongs to the window that is already open, and no second
// window appears for it.
TEST_F(WindowTest, FileThatFailsToOpenFromTheSystemIsReportedInTheActiveWindow) {
    PlanWindow* window = open(roomWith({}));
    auto message = std::make_shared<QString>();
    answerNextAlert(QStringLiteral("OK"), message);
    m_app->openFiles({path("fehlt.json")});
    ASSERT_EVENTUALLY(!message->isEmpty());
    EXPECT_EQ(m_app->windows().size(), 1u);
    ASSERT_EVENTUALLY(!window->store()->error());
}

TEST_F(WindowTest, DoubleClickHighInTheHeaderZoomsTheWindow) {
    PlanWindow* window = open(roomWith({}));
    QWidget* header = workspace(window).header();
    // The horizontal position is given in the window and converted to the header's coordinates,
    // while the vertical one is already measured from the top of the header.
    auto doubleClick = [&](int windowX, int headerY) {
        const QPoint at(windowX - header->mapTo(window, QPoint(0, 0)).x(), headerY);
        QTest::mouseDClick(header, Qt::LeftButton, {}, at);
    };
    doubleClick(100, 10); // over the brand, where the window's buttons would be
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    doubleClick(500, 40); // below the top 28 points
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    doubleClick(500, 10);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    // The same double click on a maximized window brings back its former size.
    doubleClick(500, 10);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
}

// Three things go wrong or are passed over before the right draft opens: the path in the
// arguments, the unreadable draft and the file with the other ending.
TEST_F(WindowTest, FailingArgumentFallsBackToTheNewestReadableDraft) {
    const fs::path drafts = AppResources::storage() / "Drafts";
    Project older = roomWith({}, "Entwurf");
    ProjectFiles::save(older, drafts / "older.json", "test");
    // Setting this draft back two hours makes the other two files newer. If age alone decided, one
    // of them would be picked.
    fs::last_write_time(drafts / "older.json", fs::file_time_type::clock::now() - std::chrono::hours(2));
    std::ofstream(drafts / "broken.json") << "{ kein JSON";
    std::ofstream(drafts / "ignored.JSON") << "{}";

    const fs::path real = path("real.json");
    ProjectFiles::save(roomWith({}, "Nie geöffnet"), real, "test");
    // The value of an option is the first argument without "-": it fails, the later path is not tried.
    m_app->start({QStringLiteral("kovela"), QStringLiteral("--option"), QStringLiteral("/nonexistent/x.json"),
                  QString::fromStdString(real.string())});
    ASSERT_EQ(m_app->windows().size(), 1u);
    EditorStore& store = *m_app->stores().front();
    EXPECT_EQ(store.project().title(), "Entwurf");
    // The id proves that this is the saved draft itself and not a new project that happens to have
    // the same title.
    EXPECT_EQ(store.project().id(), older.id());
    // A draft does not count as the project's file, so the store has no path, unlike a project
    // opened from an argument.
    EXPECT_FALSE(store.currentURL());
}

// A file the desktop hands over that does not open: the fallback opens and says why.
struct BrokenFileCase {
    // This becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    const char* name;
    // Prepares the file system at the given path before the start; for the missing file it does
    // nothing.
    std::function<void(const fs::path&)> make;
    const char* message; // the start of the alert's text
};

class BrokenFileFromTheDesktop : public WindowTest, public ::testing::WithParamInterface<BrokenFileCase> {};

// Without any drafts the fallback is the example project. The alert belongs to that project's
// window, so the answer must be waiting before start() is called.
TEST_P(BrokenFileFromTheDesktop, OpensTheFallbackAndShowsItsMessage) {
    const fs::path file = path("kaputt.json");
    GetParam().make(file);
    auto message = std::make_shared<QString>();
    answerNextAlert(QStringLiteral("OK"), message);
    m_app->start({QStringLiteral("kovela"), QString::fromStdString(file.string())});
    ASSERT_EQ(m_app->windows().size(), 1u);
    EditorStore& store = *m_app->stores().front();
    EXPECT_EQ(store.project().title(), AppDelegate::example().title());
    EXPECT_FALSE(store.currentURL());
    ASSERT_EVENTUALLY(!message->isEmpty());
    // Only the beginning is compared, so the rest of the message may vary.
    EXPECT_TRUE(message->startsWith(QString::fromUtf8(GetParam().message))) << message->toStdString();
    ASSERT_EVENTUALLY(!store.error());
}

// Each case runs as a test of its own with fresh fixture state, and the last argument names it
// after the case, for example "Garbage" instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFileFromTheDesktop,
    ::testing::Values(BrokenFileCase{"Garbage", [](const fs::path& f) { std::ofstream(f) << "{ kein JSON"; },
                                     ""},
                      BrokenFileCase{"Empty", [](const fs::path& f) { std::ofstream{f}; }, ""},
                      BrokenFileCase{"Missing", [](const fs::path&) {},
                                     "Die Datei „kaputt.json“ konnte nicht geöffnet werden"},
                      BrokenFileCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }, ""}),
    [](const ::testing::TestParamInfo<BrokenFileCase>& info) { return std::string(info.param.name); });

// The draft is saved first so that there is something the start could wrongly prefer over the
// example.
TEST_F(WindowTest, DemoOpensTheExampleEvenWithDrafts) {
    ProjectFiles::save(roomWith({}, "Entwurf"), AppResources::storage() / "Drafts" / "d.json", "test");
    m_app->start({QStringLiteral("kovela"), QStringLiteral("--demo")});
    ASSERT_EQ(m_app->windows().size(), 1u);
    EXPECT_EQ(m_app->stores().front()->project().title(), AppDelegate::example().title());
    // Guards the check above: if the example ever had the draft's title, that check alone could
    // not tell the two apart.
    EXPECT_NE(m_app->stores().front()->project().title(), "Entwurf");
}

// Each window has a store of its own, so a title typed in the second must reach neither the title
// nor the history of the first.
TEST_F(WindowTest, NewProjectFromTheMenuOpensASecondWindowWithItsOwnState) {
    PlanWindow* first = open(roomWith({object("a", "foldchair")}));
    chooseMenuItem(first, QStringLiteral("Ablage"), QStringLiteral("Neues Projekt"));
    ASSERT_EQ(m_app->windows().size(), 2u);
    PlanWindow* second = m_app->windows().back();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    EXPECT_NE(first->store(), second->store());
    EXPECT_EQ(second->store()->project().title(), "Neuer Eventaufbau");
    // windowTitle() returns the raw text; "[*]" is Qt's placeholder, which is drawn as a mark only
    // while the window counts as modified.
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Neuer Eventaufbau[*]"));
    // The window system hands the focus over in its own time (late on a busy machine).
    EXPECT_TRUE(QTest::qWaitForWindowActive(second));
    EXPECT_EQ(m_app->active(), second->store());

    typeInto(workspace(second).nameField(), QStringLiteral("Zweites"));
    EXPECT_EQ(second->store()->project().title(), "Zweites");
    EXPECT_EQ(first->store()->project().title(), "Testaufbau");
    EXPECT_TRUE(first->store()->history().empty());
    EXPECT_EQ(second->windowTitle(), QStringLiteral("Zweites[*]"));
}

TEST_F(WindowTest, EveryControlThatTakesTheFocusHasAnAccessibleName) {
    PlanWindow* window = open(roomWith({object("a", "mhspot", -2, 0), object("b", "foldchair", 2, 0)}));
    PlanningArea* planning = workspace(window).planning();
    // Collects the class names of widgets that can be reached with the Tab key but have a blank
    // accessible name. Returning names and not a count lets a failure say which control it is.
    auto unnamed = [](QWidget* root) {
        QStringList missing;
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(root) || !(widget->focusPolicy() & Qt::TabFocus)) continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                missing << QString::fromUtf8(widget->metaObject()->className());
        }
        return missing;
    };
    EXPECT_EQ(unnamed(window), QStringList()) << "room";
    // The spotlight is selected first to bring up the light rows, then everything, to bring up the
    // selection bar; these controls are hidden in an empty selection and would be skipped.
    clickObjectRow(window, "a");
    ASSERT_EVENTUALLY(workspace(window).inspector()->lightSection()->isVisible());
    window->store()->selectAll();
    ASSERT_EVENTUALLY(planning->selectionBar()->isVisible());
    EXPECT_EQ(unnamed(window), QStringList()) << "object";
    planning->setDisplayOptionsOpen(true);
    ASSERT_EVENTUALLY(planning->displayPopover() && planning->displayPopover()->isVisible());
    // The popover is searched from its own root, since visibility is judged relative to the widget
    // the search starts from.
    EXPECT_EQ(unnamed(planning->displayPopover()), QStringList()) << "display options";
    planning->setDisplayOptionsOpen(false);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(workspace(window).viewport())->text(QAccessible::Name),
              QStringLiteral("3-D-Ansicht"));
}

} // namespace
} // namespace kovela
