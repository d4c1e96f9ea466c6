/*
 * Checks how the editor store selects, copies, pastes, deletes, groups and locks objects. A click
 * widens the selection to what stands on the object or shares its group, and editing commands then
 * work on the part of it that is not protected. Copying fills the store's own list and the
 * window's clipboard; pasting prefers the window's data and falls back to the store's list. The
 * fixture holds one current store, which makeStore replaces, so makeStore has to run before
 * store() or item() is used.
 */
#include "editor_fixture.h"

#include <cmath>
#include <limits>

using namespace kovela::core;
using namespace kovela::editor;

namespace kovela {
namespace {

using testing_support::StoreFixture;

// A std::string made from the format name, for use as the key into the window's clipboard map.
const std::string kFormat(objectClipboardFormat);

IdSet ids(std::initializer_list<const char*> list) {
    return IdSet(list.begin(), list.end());
}

// Keeps the order of the list and any repeated or empty ids, because the clipboard tests check
// exactly those.
std::vector<std::string> idsOf(const std::vector<PlanObject>& objects) {
    std::vector<std::string> result;
    for (const PlanObject& o : objects)
        result.push_back(o.id());
    return result;
}

// --- Clicks ----------------------------------------------------------------------------------

class SelectionTest : public StoreFixture {
protected:
    // A table with a lamp on it and a group of four chairs, one of them carrying a cup.
    static Project clickRoom() {
        // The cup stands on just one member of the group. A click on any other chair has to go
        // through the group to c4 and from there to the cup, so groups and supports must be
        // followed together.
        return projectWith({
            R"({"id": "table", "type": "tableround"})",
            R"({"id": "lamp", "type": "custom", "supportId": "table"})",
            R"({"id": "c1", "type": "foldchair", "groupId": "G"})",
            R"({"id": "c2", "type": "foldchair", "groupId": "G"})",
            R"({"id": "c3", "type": "foldchair", "groupId": "G"})",
            R"({"id": "c4", "type": "foldchair", "groupId": "G"})",
            R"({"id": "cup", "type": "custom", "supportId": "c4"})",
        });
    }
};

TEST_F(SelectionTest, ClicksSelectStacksAndGroupsAndCommandClicksToggleThem) {
    makeStore(clickRoom());
    // All steps run on one store, and each starts from the selection the one before it left, so
    // their order matters.
    struct Step {
        std::optional<std::string> id;
        // extend adds to or takes from the selection instead of replacing it, and individual
        // limits the click to the one object without its stack or group.
        bool extend, individual;
        IdSet selection;
        // Empty when nothing has the focus. The focus can name an object that is no longer
        // selected, as after the command-click that removes the table.
        std::optional<std::string> focus;
    } steps[] = {
        {"table", false, false, ids({"table", "lamp"}), "table"},
        {"table", false, true, ids({"table"}), "table"},
        {"table", false, false, ids({"table", "lamp"}), "table"},
        // Removing the clicked object takes its whole closure; the focus stays on it.
        {"table", true, false, {}, "table"},
        {"c2", false, false, ids({"c1", "c2", "c3", "c4", "cup"}), "c2"},
        {"table", true, false, ids({"c1", "c2", "c3", "c4", "cup", "table", "lamp"}), "table"},
        {"lamp", true, true, ids({"c1", "c2", "c3", "c4", "cup", "table"}), "lamp"},
        {std::nullopt, true, false, ids({"c1", "c2", "c3", "c4", "cup", "table"}), "lamp"},
        {std::nullopt, false, false, {}, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        // A click on empty space passes no id: with extend it changes nothing, without it both
        // selection and focus are cleared.
        store().select(s.id, s.extend, s.individual);
        EXPECT_EQ(store().selection(), s.selection) << "step " << i;
        EXPECT_EQ(store().focusedObjectID(), s.focus) << "step " << i;
    }
}

TEST_F(SelectionTest, AnyClickEndsAPendingPlacement) {
    makeStore(clickRoom());
    // The pending entry is set again in each round, because the click before has ended it. Even an
    // extending click on empty space, which leaves the selection alone, has to do so.
    for (bool extend : {false, true}) {
        store().setPending(store().catalog().front());
        store().select(std::nullopt, extend, false);
        EXPECT_FALSE(store().pending()) << extend;
    }
}

TEST_F(SelectionTest, ProtectedObjectsAndUnknownIdentifiersAreNotEditable) {
    // Three ways of being protected: by its own lock, by standing on a locked object and by lying
    // on a locked layer. A "locked" value of 1 is not the boolean true and does not protect.
    Project project = projectWith({
        R"({"id": "locked", "type": "tableround", "locked": true})",
        R"({"id": "onLocked", "type": "custom", "supportId": "locked"})",
        R"({"id": "onLayer", "type": "custom", "layer": "deko"})",
        R"({"id": "numberLock", "type": "custom", "locked": 1})",
        R"({"id": "free", "type": "custom"})",
    });
    PlanRoom& room = project.mutableRooms()[0];
    // The lock of a layer is kept in the room's data and not on the objects, so it has to be set
    // here.
    room.setData(
        JSONValue::parse(R"({"w": 16, "d": 12, "h": 4, "layers": {"deko": {"locked": true}}})").object());
    makeStore(project);
    // The id gone belongs to no object. It is accepted into the selection but must not turn up in
    // the editable part.
    store().setSelection(ids({"locked", "onLocked", "onLayer", "numberLock", "free", "gone"}));
    EXPECT_EQ(store().editableSelection(), ids({"numberLock", "free"}));
}

// --- Copy and paste ----------------------------------------------------------------------------

class ClipboardTest : public StoreFixture {
protected:
    // A locked table carrying two glasses, listed after an unrelated chair; the ids sort in
    // another order than the room's, and the table refers to the first glass by "connectionId".
    static Project tableWithGlasses() {
        // The connections cover two cases: from the table to a glass that is copied with it, and
        // from that glass to the chair, which is not.
        return projectWith({
            R"({"id": "zchair", "type": "foldchair", "x": 5, "z": 5})",
            R"({"id": "t", "type": "tableround", "x": 2, "z": 3, "h": 1.1, "locked": true, "groupId": "G",
            "connectionId": "g1", "notes": "a/b"})",
            R"({"id": "g1", "type": "custom", "x": 2.1, "z": 3, "y": 1.1, "h": 0.2, "supportId": "t",
            "supportOffset": {"x": 0.1, "z": 0, "rot": 0, "y": 0}, "connectionId": "zchair"})",
            R"({"id": "g2", "type": "custom", "x": 1.9, "z": 3, "y": 1.1, "h": 0.2, "supportId": "t",
            "supportOffset": {"x": -0.1, "z": 0, "rot": 0, "y": 0}})",
        });
    }

    // Copies of the pasted batch: the objects after the first `before` of the active room.
    std::vector<PlanObject> pastedAfter(std::size_t before) {
        // Pasted objects are added at the end of the room, so skipping the old count leaves the
        // copies. They are returned by value and stay usable after later changes to the store. The
        // room must hold at least `before` objects.
        const auto& items = store().project().activeRoom().items();
        return {items.begin() + static_cast<long>(before), items.end()};
    }
};

TEST_F(ClipboardTest, CopyPutsTheClosureInRoomOrderOnBothClipboards) {
    makeStore(tableWithGlasses());
    std::string before = store().project().encoded();
    // Only the table is selected. copy() itself adds what stands on it, and a locked object may be
    // copied. The chair that g1 is connected to does not come along, since a connection is no
    // support.
    store().setSelection(ids({"t"}));
    store().copy();

    EXPECT_EQ(store().status(), "3 Objekte kopiert");
    // The ids would sort as g1, g2, t; the expected order is that of the room.
    EXPECT_EQ(idsOf(store().clipboard()), (std::vector<std::string>{"t", "g1", "g2"}));
    JSONArray expected;
    for (const char* id : {"t", "g1", "g2"})
        expected.push_back(JSONValue(item(id)->raw()));
    ASSERT_TRUE(window.clipboard.contains(kFormat));
    // The window receives the untouched raw objects, with ids, lock and connections still in
    // place. Those are changed when pasting, not when copying.
    EXPECT_EQ(window.clipboard[kFormat], JSONValue(expected).sorted());
    EXPECT_NE(window.clipboard[kFormat].find("\"a/b\""), std::string::npos); // slashes unescaped
    // Copying is no change of the document.
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_TRUE(store().history().empty());
    EXPECT_FALSE(store().dirty());
}

TEST_F(ClipboardTest, EmptySelectionCopiesAnEmptyListAndPasteThenDoesNothing) {
    makeStore(tableWithGlasses());
    window.clipboard[kFormat] = "[]";
    store().copy();
    EXPECT_EQ(store().status(), "0 Objekte kopiert");
    EXPECT_EQ(window.clipboard[kFormat], JSONValue(JSONArray()).sorted());
    EXPECT_TRUE(store().clipboard().empty());

    // The status still shows the text from copying, because pasting an empty list ends before it
    // sets a message or records a step.
    store().paste();
    EXPECT_EQ(store().status(), "0 Objekte kopiert");
    EXPECT_TRUE(store().history().empty());
    EXPECT_EQ(store().project().activeRoom().items().size(), 4u);
}

TEST_F(ClipboardTest, PasteMakesUnlockedOffsetCopiesThatKeepTheirStackAndSelectsThem) {
    makeStore(tableWithGlasses());
    std::string before = store().project().encoded();
    store().select("t", false, false);
    store().copy();
    store().paste();

    auto copies = pastedAfter(4);
    ASSERT_EQ(copies.size(), 3u);
    const PlanObject& table = copies[0];
    for (std::size_t i = 0; i < 3; ++i) {
        // The store's list keeps the original objects after a paste, so it can serve as the
        // reference here.
        const PlanObject& original = store().clipboard()[i];
        const PlanObject& c = copies[i];
        EXPECT_NE(c.id(), original.id());
        EXPECT_EQ(c.type(), original.type());
        // Copies are shifted by 0.5 in x and z so that they do not cover the originals. The height
        // stays, since the support was copied along.
        EXPECT_DOUBLE_EQ(c.x(), original.x() + 0.5);
        EXPECT_DOUBLE_EQ(c.z(), original.z() + 0.5);
        EXPECT_DOUBLE_EQ(c.y(), original.y());
        // The lock is written as false on each copy, also on the glasses, which had no such
        // member.
        EXPECT_EQ(c.raw()["locked"], JSONValue(false));
        // The connection goes even on the table's copy, whose target g1 was pasted in the same
        // batch.
        EXPECT_FALSE(c.raw().contains("connectionId"));
        if (i > 0) {
            EXPECT_EQ(c.supportID(), table.id());
        }
    }
    ASSERT_TRUE(table.groupID());
    // The copy of the table must not join the group of its original.
    EXPECT_NE(table.groupID(), "G");
    // The ids are new, so the expected selection has to be built from the pasted objects. The
    // focus goes to the first of them.
    EXPECT_EQ(store().selection(), (IdSet{copies[0].id(), copies[1].id(), copies[2].id()}));
    EXPECT_EQ(store().focusedObjectID(), table.id());
    EXPECT_EQ(store().status(), "Objekte eingefügt");
    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history().back().label, "Objekte eingefügt");

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(ClipboardTest, PastingTwicePutsBothBatchesAtTheSameOffset) {
    makeStore(tableWithGlasses());
    store().setSelection(ids({"zchair"}));
    store().copy();
    store().paste();
    // The offset is taken from the copied original and not from the last paste, so both copies end
    // at 5 + 0.5 = 5.5 and not at 5.5 and 6.
    store().paste();
    auto copies = pastedAfter(4);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0].id(), copies[1].id());
    for (const PlanObject& c : copies) {
        EXPECT_DOUBLE_EQ(c.x(), 5.5);
        EXPECT_DOUBLE_EQ(c.z(), 5.5);
    }
    // Only the latest batch stays selected.
    EXPECT_EQ(store().selection(), IdSet{copies[1].id()});
}

TEST_F(ClipboardTest, PasteGoesIntoTheActiveRoom) {
    Project project = tableWithGlasses();
    PlanRoom second("Raum 2", 10, 10, 3);
    project.setActiveRoomID(second.id());
    project.mutableRooms().push_back(second);
    makeStore(project);
    // The store's own list is still empty here, so the pasted object can only come from the
    // window's clipboard.
    window.clipboard[kFormat] = R"([{"id": "f", "type": "custom"}])";
    store().paste();
    EXPECT_EQ(store().project().rooms()[0].items().size(), 4u);
    ASSERT_EQ(store().project().rooms()[1].items().size(), 1u);
    EXPECT_EQ(store().selection(), IdSet{store().project().rooms()[1].items()[0].id()});
}

TEST_F(ClipboardTest, ForeignDataIsReadOnlyWhenItIsAListOfObjectsWithDistinctIds) {
    struct Case {
        const char* name;
        const char* bytes;
        // When the window's data is refused, this is still the chair copied before. When it is
        // accepted, it replaces the store's list, even if it is empty.
        std::vector<std::string> clipboard; // the store's list after paste
        std::size_t pasted;
    } cases[] = {
        {"not JSON", "{nicht json", {"zchair"}, 1},
        {"object, not list", R"({"id": "f1", "type": "custom"})", {"zchair"}, 1},
        {"non-object element", R"([{"id": "f1"}, 3])", {"zchair"}, 1},
        {"repeated identifier", R"([{"id": "f1"}, {"id": "f1"}])", {"zchair"}, 1},
        {"empty list", "[]", {}, 0},
        {"two objects without identifier", R"([{"type": "custom"}, {"type": "custom"}])", {"", ""}, 2},
        {"foreign stack", R"([{"id": "f1", "x": 1}, {"id": "f2", "supportId": "f1"}])", {"f1", "f2"}, 2},
    };
    // The chair is copied first in each row, so there is something to fall back on. One bad
    // element refuses the whole list: f1 next to a 3 is not pasted. Two objects without an id do
    // not count as a repeated id, and both are pasted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore(tableWithGlasses());
        store().setSelection(ids({"zchair"}));
        store().copy();
        window.clipboard[kFormat] = c.bytes;
        store().paste();
        EXPECT_EQ(idsOf(store().clipboard()), c.clipboard);
        auto copies = pastedAfter(4);
        EXPECT_EQ(copies.size(), c.pasted);
        EXPECT_EQ(store().history().size(), c.pasted > 0 ? 1u : 0u);
        // The empty list is valid data, so there is no falling back to the chair. Nothing is
        // pasted, and the status from copying remains.
        if (c.pasted == 0) {
            EXPECT_EQ(store().status(), "1 Objekt kopiert");
        }
    }
    // The foreign stack keeps standing together.
    auto copies = pastedAfter(4);
    EXPECT_EQ(copies[1].supportID(), copies[0].id());
    EXPECT_DOUBLE_EQ(copies[0].x(), 1.5);
}

TEST_F(ClipboardTest, WithoutAWindowTheStoresOwnClipboardIsUsed) {
    makeStore(tableWithGlasses());
    // Detaches the window from the store only. The fixture's window object remains, and its
    // clipboard must stay empty.
    store().setWindow(nullptr);
    store().setSelection(ids({"zchair"}));
    store().copy();
    store().paste();
    EXPECT_TRUE(window.clipboard.empty());
    EXPECT_EQ(pastedAfter(4).size(), 1u);
}

TEST_F(ClipboardTest, AnUnwritableNumberLeavesTheSystemClipboardAndDuplicateStillUsesTheSelection) {
    Project project = tableWithGlasses();
    // Infinity has no form in JSON, so the chair cannot be written as text for the window's
    // clipboard.
    project.mutableRooms()[0].mutableItems()[0].raw().set("poleHeight",
                                                          std::numeric_limits<double>::infinity());
    makeStore(project);
    window.clipboard[kFormat] = R"([{"id": "old", "type": "custom"}])";
    store().setSelection(ids({"zchair"}));
    store().copy();
    // The failed write leaves the old text in place, while the store's own list and the status are
    // updated as usual.
    EXPECT_EQ(window.clipboard[kFormat], R"([{"id": "old", "type": "custom"}])");
    EXPECT_EQ(idsOf(store().clipboard()), std::vector<std::string>{"zchair"});
    EXPECT_EQ(store().status(), "1 Objekt kopiert");

    // Had duplicate read the window's clipboard as paste does, the old object of type custom would
    // appear here instead of the chair.
    store().duplicate();
    auto copies = pastedAfter(4);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].type(), "foldchair");
}

TEST_F(ClipboardTest, DuplicatePastesTheSelectionAndSelectsTheCopies) {
    makeStore(tableWithGlasses());
    // Foreign data is put on the clipboard first, to show that duplicate does not take it in place
    // of the selection.
    window.clipboard[kFormat] = R"([{"id": "old", "type": "custom"}])";
    store().select("t", false, false);
    store().duplicate();
    auto copies = pastedAfter(4);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].type(), "tableround");
    // The focus moves from the original table to its copy, and all three objects are added in one
    // step.
    EXPECT_EQ(store().focusedObjectID(), copies[0].id());
    EXPECT_EQ(store().selection().size(), 3u);
    EXPECT_EQ(store().history().size(), 1u);
}

TEST_F(ClipboardTest, CutCopiesAndDeletesTheEditableSelectionInOneUndoStep) {
    makeStore(tableWithGlasses());
    std::string before = store().project().encoded();
    store().setSelection(ids({"zchair"}));
    store().cut();
    EXPECT_EQ(item("zchair"), nullptr);
    EXPECT_EQ(idsOf(store().clipboard()), std::vector<std::string>{"zchair"});
    EXPECT_EQ(store().status(), "Auswahl gelöscht");
    ASSERT_EQ(store().history().size(), 1u);

    // With the chair cut, three objects are left, so the pasted one is the fourth. The two undos
    // below take back the paste and then the cut.
    store().paste();
    EXPECT_EQ(pastedAfter(3).size(), 1u);
    store().undo();
    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(ClipboardTest, AnInvalidPasteShowsTheMessageAndChangesNothing) {
    makeStore(tableWithGlasses());
    store().setSelection(ids({"t"}));
    std::string before = store().project().encoded();
    // The paste offset would move the object to 9999.8 + 0.5 = 10000.3, which is refused as an
    // invalid measure. The message names the object by its name and not by its id.
    window.clipboard[kFormat] = R"([{"id": "f", "name": "Fremd", "x": 9999.8}])";
    store().paste();
    EXPECT_EQ(store().error(), "Ungültige Maße an Fremd.");
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_TRUE(store().history().empty());
    // A refused paste must not leave half its work behind: the former selection stays, and no
    // step, status or dirty mark appears.
    EXPECT_EQ(store().selection(), ids({"t"}));
    EXPECT_EQ(store().status(), "Lokal bereit");
    EXPECT_FALSE(store().dirty());
}

// --- Delete ------------------------------------------------------------------------------------

struct Expected {
    const char* id;
    // Empty when the object is expected to stand on nothing after the deletion.
    std::optional<std::string> support;
    double y;
};

class DeleteTest : public StoreFixture {};

TEST_F(DeleteTest, ObjectsOnADeletedSupportFallOrMoveOntoTheNextSubwoofer) {
    // Two stacked subwoofers at the origin: 0.6 high each.
    const char* low = R"({"id": "low", "type": "subwoofer", "h": 0.6})";
    const char* top = R"({"id": "top", "type": "subwoofer", "h": 0.6, "y": 0.6, "supportId": "low"})";
    // The new height is the top of the next subwoofer plus the pole. In the first row s lands at
    // 0.6 + 1.2 = 1.8, and the object on it follows to 2.8. Without a "poleHeight" the pole counts
    // as 1, giving 0.6 + 1 = 1.6. The small subwoofer, with its top at 0.4, loses to the one with
    // 0.6.
    struct Case {
        const char* name;
        std::vector<const char*> items;
        // Lists only the objects a row is about; others in the room are not checked. With equal
        // tops the order in the room decides, so a wins although low is exactly below the speaker.
        std::vector<Expected> expected;
    } cases[] = {
        {"speaker moves onto the lower subwoofer",
         {low, top,
          R"({"id": "s", "type": "speaker", "x": 0.1, "y": 2.4, "poleHeight": 1.2, "supportId": "top",
              "supportOffset": {"x": 0.1, "z": 0, "rot": 0, "y": 0}})",
          R"({"id": "on", "type": "custom", "x": 0.1, "y": 2.4, "supportId": "s"})"},
         {{"s", "low", 1.8}, {"on", "s", 2.8}, {"low", std::nullopt, 0}}},
        {"fullrange takes the highest of the near subwoofers",
         {R"({"id": "small", "type": "subwoofer", "h": 0.4, "z": 0.2})", low, top,
          R"({"id": "s", "type": "fullrange", "y": 2.2, "supportId": "top"})"},
         {{"s", "low", 1.6}}},
        {"equal tops: the first one in the room",
         {R"({"id": "a", "type": "subwoofer", "h": 0.6, "x": 0.1})", low, top,
          R"({"id": "s", "type": "speaker", "y": 2.2, "supportId": "top"})"},
         {{"s", "a", 1.6}}},
        {"a subwoofer 0.3 m away is not near",
         {R"({"id": "far", "type": "subwoofer", "x": 0.3})", top,
          R"({"id": "s", "type": "speaker", "y": 2.2, "supportId": "top"})"},
         {{"s", std::nullopt, 0}}},
        {"only speakers move onto subwoofers",
         {low, top, R"({"id": "m", "type": "mixer", "y": 1.2, "supportId": "top"})"},
         {{"m", std::nullopt, 0}}},
        {"a speaker on a deleted table falls",
         {low, R"({"id": "top", "type": "tableround", "h": 1})",
          R"({"id": "s", "type": "speaker", "y": 2, "supportId": "top"})"},
         {{"s", std::nullopt, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project("Test");
        std::vector<PlanObject> items;
        for (const char* json : c.items)
            items.emplace_back(JSONValue::parse(json).object());
        // A new Project already has a room, so index 0 can be filled straight away.
        project.mutableRooms()[0].setItems(std::move(items));
        makeStore(project);
        // The object to be deleted is called top in each row. setSelection does not widen the
        // selection, so what stands on top is left to fall or move.
        store().setSelection(ids({"top"}));
        store().deleteSelection();
        EXPECT_EQ(item("top"), nullptr);
        for (const Expected& e : c.expected) {
            const PlanObject* o = item(e.id);
            ASSERT_NE(o, nullptr) << e.id;
            EXPECT_EQ(o->supportID(), e.support) << e.id;
            EXPECT_NEAR(o->y(), e.y, 1e-9) << e.id;
        }
    }
}

TEST_F(DeleteTest, GlassesFallAndSeatedPersonsStandUpWhereTheyWere) {
    // Two objects lose their support in one step: a glass, which falls to the floor, and a seated
    // person, who also has to lose the pose. The other person sits without any support.
    makeStore(projectWith({
        R"({"id": "table", "type": "tableround", "h": 1.1})",
        R"({"id": "glass", "type": "custom", "x": 0.2, "y": 1.1, "supportId": "table",
            "supportOffset": {"x": 0.2, "z": 0, "rot": 0, "y": 0}})",
        R"({"id": "chair", "type": "foldchair", "x": 3, "h": 0.8})",
        R"({"id": "p", "type": "person", "x": 3, "supportId": "chair", "personPose": "seated",
            "seatHeight": 0.44})",
        R"({"id": "other", "type": "person", "x": 5, "personPose": "seated"})",
    }));
    store().setSelection(ids({"table", "chair"}));
    store().deleteSelection();
    ASSERT_EQ(store().project().activeRoom().items().size(), 3u);
    const PlanObject* glass = item("glass");
    EXPECT_FALSE(glass->supportID());
    EXPECT_EQ(glass->y(), 0);
    // Only the height changes, so the glass lands right below where it stood. Its old offset stays
    // in the data, but without a support id beside it.
    EXPECT_DOUBLE_EQ(glass->x(), 0.2);
    EXPECT_TRUE(glass->raw().contains("supportOffset"));
    const PlanObject* person = item("p");
    EXPECT_EQ(person->y(), 0);
    EXPECT_FALSE(person->raw().contains("personPose"));
    EXPECT_FALSE(person->supportID());
    // Only objects whose support went away change.
    EXPECT_EQ(item("other")->raw().text("personPose", ""), "seated");
}

TEST_F(DeleteTest, RemovesOnlyTheEditableSelectionAndClearsTheSelection) {
    makeStore(projectWith({
        R"({"id": "locked", "type": "tableround", "locked": true})",
        R"({"id": "a", "type": "custom"})",
        R"({"id": "onA", "type": "custom", "supportId": "a", "y": 1})",
        R"({"id": "b", "type": "custom"})",
    }));
    std::string before = store().project().encoded();
    // The lamp-like onA is not selected, and deleting its support must not take it along. The
    // locked table is selected but must survive.
    store().setSelection(ids({"locked", "a"}));
    store().setFocusedObjectID("a");
    store().deleteSelection();
    EXPECT_EQ(idsOf(store().project().activeRoom().items()),
              (std::vector<std::string>{"locked", "onA", "b"}));
    // The selection is emptied as a whole, even though the locked table in it still exists.
    EXPECT_TRUE(store().selection().empty());
    EXPECT_FALSE(store().focusedObjectID());
    EXPECT_EQ(store().status(), "Auswahl gelöscht");

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(DeleteTest, NothingEditableSelectedDoesNothing) {
    makeStore(projectWith({R"({"id": "locked", "type": "tableround", "locked": true})"}));
    store().setSelection(ids({"locked"}));
    store().setFocusedObjectID("locked");
    // With nothing to delete the call ends early, so selection and focus stay, in contrast to a
    // deletion that removed something.
    store().deleteSelection();
    EXPECT_NE(item("locked"), nullptr);
    EXPECT_TRUE(store().history().empty());
    EXPECT_EQ(store().status(), "Lokal bereit");
    EXPECT_EQ(store().selection(), ids({"locked"}));
    EXPECT_EQ(store().focusedObjectID(), "locked");
}

// --- Groups ------------------------------------------------------------------------------------

class GroupTest : public StoreFixture {
protected:
    // The base set-up has to come first, since makeStore works on the fixture's state.
    void SetUp() override {
        StoreFixture::SetUp();
        makeStore(projectWith({
            R"({"id": "a", "type": "foldchair", "groupId": "OLD"})",
            R"({"id": "b", "type": "foldchair", "groupId": "OLD"})",
            R"({"id": "c", "type": "foldchair", "groupId": "OLD"})",
            R"({"id": "locked", "type": "foldchair", "locked": true})",
            R"({"id": "free", "type": "foldchair"})",
        }));
    }
    // The object must exist in the active room, as the pointer from item() is used without a
    // check.
    std::optional<std::string> groupOf(const char* id) { return item(id)->groupID(); }
};

TEST_F(GroupTest, GroupsOnlyTheEditableObjectsUnderANewIdentifier) {
    std::string before = store().project().encoded();
    // One object leaves an existing group and one had none. Both have to end up under the same new
    // id, while b stays behind in OLD.
    store().setSelection(ids({"a", "free", "locked"}));
    store().group();
    std::optional<std::string> group = groupOf("a");
    ASSERT_TRUE(group);
    EXPECT_NE(group, "OLD");
    EXPECT_EQ(groupOf("free"), group);
    EXPECT_FALSE(groupOf("locked"));
    EXPECT_EQ(groupOf("b"), "OLD");
    // The locked chair is left out of the group but stays selected, so grouping does not narrow
    // the selection.
    EXPECT_EQ(store().selection(), ids({"a", "free", "locked"}));
    EXPECT_EQ(store().status(), "Auswahl gruppiert");

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(GroupTest, FewerThanTwoEditableObjectsDoNothing) {
    // The first two selections each hold two ids but just one editable object: the count is taken
    // after locked and unknown ids have been left out. One store serves all rounds, as none of
    // them may change it.
    for (IdSet selection : {ids({"free", "locked"}), ids({"free", "gone"}), IdSet{}}) {
        store().setSelection(selection);
        store().group();
        EXPECT_TRUE(store().history().empty());
        EXPECT_EQ(store().status(), "Lokal bereit");
    }
}

TEST_F(GroupTest, UngroupRemovesOnlyTheSelectedMembers) {
    std::string before = store().project().encoded();
    // setSelection takes b alone, without its group, so only b may lose the member. The other two
    // go on sharing OLD.
    store().setSelection(ids({"b"}));
    store().ungroup();
    EXPECT_FALSE(item("b")->raw().contains("groupId"));
    EXPECT_EQ(groupOf("a"), "OLD");
    EXPECT_EQ(groupOf("c"), "OLD");
    EXPECT_EQ(store().status(), "Gruppe aufgelöst");

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(GroupTest, UngroupWithNothingToUngroupRecordsNothing) {
    // Neither chair has a group, and the second round selects nothing at all. In both cases no
    // empty step may reach the history.
    for (IdSet selection : {ids({"locked", "free"}), IdSet{}}) {
        store().setSelection(selection);
        store().ungroup();
        EXPECT_TRUE(store().history().empty());
    }
}

// --- Locks -------------------------------------------------------------------------------------

class LockTest : public StoreFixture {};

TEST_F(LockTest, EachSelectedObjectIsToggledOnItsOwn) {
    makeStore(projectWith({
        R"({"id": "locked", "type": "custom", "locked": true})",
        R"({"id": "open", "type": "custom"})",
        R"({"id": "numberLock", "type": "custom", "locked": 1})",
        R"({"id": "unselected", "type": "custom", "locked": true})",
    }));
    std::string before = store().project().encoded();
    // The selection mixes locked and open objects. Each one is flipped by itself; they are not all
    // brought to one common state.
    store().setSelection(ids({"locked", "open", "numberLock"}));
    store().lockSelection();
    EXPECT_FALSE(item("locked")->locked());
    EXPECT_TRUE(item("open")->locked());
    // The number 1 counts as not locked, so toggling locks the object and stores a proper boolean
    // in its place.
    EXPECT_EQ(item("numberLock")->raw()["locked"], JSONValue(true));
    EXPECT_TRUE(item("unselected")->locked());
    EXPECT_EQ(store().status(), "Objektsperre geändert");

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
    // The undo above has emptied the history again, so any step recorded for an empty selection
    // would show up here.
    store().setSelection({});
    store().lockSelection();
    EXPECT_EQ(store().history().size(), 0u);
}

TEST_F(LockTest, ALockedTableIsSelectedButOnlyItsLockCanBeChanged) {
    makeStore(projectWith({R"({"id": "table", "type": "tableround", "locked": true})"}));
    store().select("table", false, false);
    EXPECT_EQ(store().selection(), ids({"table"}));
    EXPECT_TRUE(store().editableSelection().empty());
    // The table is selected but not editable, so this first deletion must leave it alone.
    store().deleteSelection();
    EXPECT_NE(item("table"), nullptr);

    // The lock command works on the whole selection and not on its editable part. Otherwise a
    // locked object could not be unlocked again.
    store().lockSelection();
    EXPECT_FALSE(item("table")->locked());
    // The selection was kept through all of this, so the same table can now be deleted without
    // another click.
    EXPECT_EQ(store().editableSelection(), ids({"table"}));
    store().deleteSelection();
    EXPECT_EQ(item("table"), nullptr);
}

} // namespace
} // namespace kovela
