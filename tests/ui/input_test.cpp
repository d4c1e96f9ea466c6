// Keys and Undo as a user meets them: after a click in a list, after typing into a field, and
// colours that show while the colour dialog is open.
#include "window_fixture.h"

#include "ui/controls/color_well.h"
#include "ui/controls/number_row.h"
#include "ui/controls/toggle_switch.h"
#include "ui/panels/catalog_panel.h"
#include "ui/panels/inspector_panel.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace kovela {
namespace {

// Clicks the catalogue row of a type, as a user picks an object to place.
void clickCatalogueRow(PlanWindow* window, const std::string& type) {
    CatalogPanel* catalog = workspace(window).catalog();
    const std::vector<CatalogEntry>& entries = catalog->model()->entries();
    auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const CatalogEntry& e) { return e.type == type; });
    // An ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_NE(entry, entries.end()) << type;
    QModelIndex row = catalog->model()->index(int(entry - entries.begin()), 0);
    // A row scrolled out of view has no spot in the viewport to click, so it is brought in first.
    catalog->list()->scrollTo(row);
    QTest::mouseClick(catalog->list()->viewport(), Qt::LeftButton, {},
                      catalog->list()->visualRect(row).center());
}

// A key pressed wherever the keyboard focus is now.
void press(int key, Qt::KeyboardModifiers modifiers = {}) {
    // Sending the key to the focused widget, not to a chosen one, is what tests the way from a
    // list to the plan.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

TEST_F(WindowTest, EscapeCancelsAPlacementPickedInTheCatalogueList) {
    PlanWindow* window = open(roomWith({}));
    EditorStore& store = *window->store();
    clickCatalogueRow(window, "foldchair");
    ASSERT_TRUE(store.pending());
    // The click leaves the focus in the list, so Esc has to get from there to the placement.
    EXPECT_EQ(QApplication::focusWidget(), workspace(window).catalog()->list());
    press(Qt::Key_Escape);
    EXPECT_FALSE(store.pending());
    EXPECT_EQ(store.status(), "Bereit");
    EXPECT_EQ(store.project().activeRoom().items().size(), 0u);
}

// After a click on a row of "Objekte im Raum", each key acts on the plan as in the 3-D view.
struct ListKeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    double x, z, rotation; // of the object afterwards
    // When set, x, z and rotation are not compared.
    bool deleted;
};

class PlanKeysAfterAListClick : public WindowTest, public ::testing::WithParamInterface<ListKeyCase> {};

TEST_P(PlanKeysAfterAListClick, ActOnTheSelection) {
    const ListKeyCase& c = GetParam();
    // The second chair shows that a deletion touches the selection alone: one item has to be left.
    PlanWindow* window = open(roomWith({object("a", "foldchair", 1, 2), object("b", "foldchair", -3, 0)}));
    EditorStore& store = *window->store();
    clickObjectRow(window, "a");
    ASSERT_EQ(store.selection(), IdSet{"a"});
    ASSERT_EQ(QApplication::focusWidget(), workspace(window).inspector()->objectList());
    press(c.key, c.modifiers);
    // Read after the key press, so that the iterator belongs to the list as it is now.
    const std::vector<PlanObject>& items = store.project().activeRoom().items();
    auto a = std::find_if(items.begin(), items.end(), [](const PlanObject& o) { return o.id() == "a"; });
    if (c.deleted) {
        EXPECT_EQ(a, items.end());
        EXPECT_EQ(items.size(), 1u);
        return;
    }
    ASSERT_NE(a, items.end());
    EXPECT_NEAR(a->x(), c.x, 1e-9);
    EXPECT_NEAR(a->z(), c.z, 1e-9);
    EXPECT_NEAR(a->rotation(), c.rotation, 1e-9);
    // The click on the row adds no step of its own, so the count is exactly 1.
    EXPECT_EQ(store.history().size(), 1u) << "one undo step per key";
}

// The object starts at x 1, z 2, rotation 0. An arrow moves it by 0.1 and with Shift by 0.01, Up
// lowering z; R turns it by 90 and with Shift by 15. So Shift+Down ends at z 2 + 0.01 = 2.01.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlanKeysAfterAListClick,
    ::testing::Values(ListKeyCase{"Delete", Qt::Key_Delete, {}, 0, 0, 0, true},
                      ListKeyCase{"Backspace", Qt::Key_Backspace, {}, 0, 0, 0, true},
                      ListKeyCase{"Right", Qt::Key_Right, {}, 1.1, 2, 0, false},
                      ListKeyCase{"Left", Qt::Key_Left, {}, 0.9, 2, 0, false},
                      ListKeyCase{"Up", Qt::Key_Up, {}, 1, 1.9, 0, false},
                      ListKeyCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, 1, 2.01, 0, false},
                      ListKeyCase{"R", Qt::Key_R, {}, 1, 2, 90, false},
                      ListKeyCase{"ShiftR", Qt::Key_R, Qt::ShiftModifier, 1, 2, 15, false}),
    [](const ::testing::TestParamInfo<ListKeyCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ListsReachedWithTheKeyboardAndTextFieldsKeepTheirKeys) {
    PlanWindow* window = open(roomWith({object("a", "foldchair", 1, 2)}));
    EditorStore& store = *window->store();
    // A copy, not a reference, since it is compared after further keys.
    const Project before = store.project();
    clickObjectRow(window, "a");
    ASSERT_EQ(store.selection(), IdSet{"a"});

    // Tab into the catalogue list: Up and Down walk the list, the object stays.
    CatalogListView* list = workspace(window).catalog()->list();
    // The focus reason matters: after a mouse click the arrows move the object, after Tab they
    // belong to the list.
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    list->setCurrentIndex(list->model()->index(0, 0));
    press(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(store.project(), before);
    // Esc and Delete are never a list's own.
    press(Qt::Key_Delete);
    EXPECT_TRUE(store.project().activeRoom().items().empty());
    // Brings the object back; together with the selection made next, it lets a key that leaks out
    // of the field show as a change in the project.
    store.undo();

    // In a text field every key is the field's.
    store.select(std::string("a"), false, false);
    QLineEdit* search = workspace(window).catalog()->searchField();
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("Stuhl"));
    // From "Stuhl", Backspace leaves "Stuh", Left steps before the h, Delete removes it and R
    // types an r: "Stur".
    for (int key : {Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Delete, Qt::Key_R})
        press(key);
    EXPECT_EQ(search->text(), QStringLiteral("Stur"));
    EXPECT_EQ(store.project().activeRoom().items().size(), 1u);
    EXPECT_EQ(store.project().activeRoom().items()[0].x(), 1);
}

TEST_F(WindowTest, UndoAfterACommittedFieldUndoesTheProjectsChange) {
    PlanWindow* window = open(roomWith({object("a", "foldchair")}));
    EditorStore& store = *window->store();
    NumberRow* width = workspace(window).inspector()->row(QStringLiteral("Breite"));
    // Selects the object and commits a width with Return; the field keeps the focus.
    auto commitWidth = [&](const QString& text) {
        clickObjectRow(window, "a");
        ASSERT_TRUE(EVENTUALLY_WITHIN(width->isVisible(), 10000));
        typeInto(width->field(), text);
        ASSERT_TRUE(width->field()->hasFocus());
    };

    // The menu: the committed value is the project's to undo, and to redo.
    commitWidth(QStringLiteral("0,62"));
    ASSERT_EQ(item(store, 0).w(), 0.62);
    chooseMenuItem(window, QStringLiteral("Bearbeiten"), QStringLiteral("Rückgängig"));
    // Back to the width before the commit, which shows that Undo reached the project and not
    // merely the field's text.
    EXPECT_EQ(item(store, 0).w(), 1);
    chooseMenuItem(window, QStringLiteral("Bearbeiten"), QStringLiteral("Wiederherstellen"));
    EXPECT_EQ(item(store, 0).w(), 0.62);

    // The key, with the field still focused.
    commitWidth(QStringLiteral("0,7"));
    ASSERT_EQ(item(store, 0).w(), 0.7);
    QTest::keyClick(width->field(), Qt::Key_Z, Qt::ControlModifier);
    // 0.62 is the value the redo restored, so one key press undoes one commit.
    EXPECT_EQ(item(store, 0).w(), 0.62);

    // Typing not yet committed: the first Undo takes back the typing, the next the project's change.
    commitWidth(QStringLiteral("0,8"));
    ASSERT_EQ(item(store, 0).w(), 0.8);
    // Taken from the field, so the check does not depend on how a committed number is written.
    const QString committed = width->field()->text();
    QTest::keyClicks(width->field(), QStringLiteral("5"));
    ASSERT_EQ(width->field()->text(), committed + QStringLiteral("5"));
    // The field has text of its own to take back, so the project's 0.8 must not move yet.
    QTest::keyClick(width->field(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(width->field()->text(), committed);
    EXPECT_EQ(item(store, 0).w(), 0.8);
    QTest::keyClick(width->field(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(item(store, 0).w(), 0.62);
}

// Works the next colour dialog as a user: passes over each colour, then OK or Cancel.
void chooseInNextColourDialog(std::vector<QColor> colors, bool accept,
                              std::shared_ptr<std::vector<std::string>> seen, EditorStore* store) {
    // The lambda holds a copy of the pointer, which keeps the timer alive after this function has
    // returned.
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(20);
    // The click that opens the dialog does not return until it closes, so the dialog is worked
    // from a timer that fires inside its event loop. The function must therefore be called before
    // that click.
    QObject::connect(timer.get(), &QTimer::timeout, [=] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        // Stopped first, so a later tick cannot work the dialog a second time.
        timer->stop();
        for (const QColor& color : colors) {
            dialog->setCurrentColor(color);
            // Records the colour the project holds right after each choice, while the dialog is
            // still open.
            seen->push_back(std::string(store->project().activeRoom().items()[0].raw()["color"].string()));
        }
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* button = buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        seen->push_back(button->text().toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
    });
    timer->start();
}

TEST_F(WindowTest, StandingAreaSwitchShowsForFloorZonesOnlyAndIsOneUndoStep) {
    PlanObject zone = object("z", "floorzone");
    PlanObject chair = object("c", "foldchair", 3, 0);
    // The zone is item 0, which the item(store, 0) check below relies on.
    PlanWindow* window = open(roomWith({zone, chair}));
    EditorStore& store = *window->store();
    ToggleSwitch* standing = workspace(window).inspector()->standingSwitch();
    clickObjectRow(window, "c");
    // Waiting for the colour well shows that the inspector has caught up with the selection;
    // otherwise the switch could be found hidden too early to mean anything.
    ASSERT_EVENTUALLY(workspace(window).inspector()->colorWell()->isVisible());
    EXPECT_FALSE(standing->isVisible());
    clickObjectRow(window, "z");
    ASSERT_EVENTUALLY(standing->isVisible());
    EXPECT_FALSE(standing->isChecked());
    const std::size_t steps = store.history().size();
    QTest::mouseClick(standing, Qt::LeftButton);
    EXPECT_TRUE(item(store, 0).raw().flag("standing", false));
    EXPECT_EQ(store.history().size(), steps + 1);
    EXPECT_EVENTUALLY(standing->isChecked());
}

TEST_F(WindowTest, ColourShowsLiveWhileTheDialogIsOpenCancelPutsItBackOkIsOneUndoStep) {
    PlanObject chair = object("a", "foldchair");
    // A known colour to return to on Cancel and on Undo.
    chair.raw().set("color", JSONValue("#808080"));
    PlanWindow* window = open(roomWith({chair}));
    EditorStore& store = *window->store();
    clickObjectRow(window, "a");
    ColorWell* well = workspace(window).inspector()->colorWell();
    ASSERT_EVENTUALLY(well->isVisible());
    const std::size_t steps = store.history().size();

    auto seen = std::make_shared<std::vector<std::string>>();
    chooseInNextColourDialog({Qt::red, Qt::blue}, false, seen, &store);
    QTest::mouseClick(well, Qt::LeftButton);
    // Red and blue both reach the project, then Cancel restores #808080 and leaves neither an undo
    // step nor a dirty project.
    EXPECT_EQ(*seen, (std::vector<std::string>{"#ff0000", "#0000ff", "Abbrechen"}));
    EXPECT_EQ(item(store, 0).raw()["color"].string(), "#808080");
    EXPECT_EQ(store.history().size(), steps);
    EXPECT_FALSE(store.dirty());

    seen->clear();
    chooseInNextColourDialog({Qt::red, Qt::green}, true, seen, &store);
    QTest::mouseClick(well, Qt::LeftButton);
    EXPECT_EQ(*seen, (std::vector<std::string>{"#ff0000", "#00ff00", "OK"}));
    EXPECT_EQ(item(store, 0).raw()["color"].string(), "#00ff00");
    // Two colours were passed over but one step was recorded, so a single undo leads past red to
    // #808080. The ASSERT also guards back() against an empty history.
    ASSERT_EQ(store.history().size(), steps + 1);
    EXPECT_EQ(store.history().back().label, "Eigenschaften geändert");
    store.undo();
    EXPECT_EQ(item(store, 0).raw()["color"].string(), "#808080");
}

} // namespace
} // namespace kovela
