// Placing, snapping, dragging, nudging and rotating objects through the editor store.
#include "editor_fixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace kovela::core;
using namespace kovela::editor;

namespace kovela {
namespace {

using testing_support::StoreFixture;
using testing_support::testCatalog;

// Every member of `expected` must be in `actual`: numbers within 1e-9, the rest exactly; the
// keys in `absent` must be missing.
void expectMembers(const PlanObject& actual, const char* expected,
                   const std::vector<const char*>& absent = {}) {
    // The expected members drive the comparison: a member of the object that is not listed goes
    // unchecked.
    JSONObject want = JSONValue::parse(expected).object();
    for (const auto& member : want) {
        const JSONValue& got = actual.raw()[member.key()];
        if (member.value().isNumber()) {
            // A fatal failure leaves this helper at once, before number() is read from something
            // else, but the calling test goes on.
            ASSERT_TRUE(got.isNumber()) << member.key();
            EXPECT_NEAR(got.number(), member.value().number(), 1e-9) << member.key();
        } else {
            EXPECT_EQ(got.sorted(), member.value().sorted()) << member.key();
        }
    }
    for (const char* key : absent)
        EXPECT_FALSE(actual.raw().contains(key)) << key;
}

// Returns a copy, so the entry does not depend on the local catalog handle.
CatalogEntry entryOf(std::string_view type) {
    auto catalog = testCatalog();
    for (const CatalogEntry& e : *catalog)
        if (e.type == type) return e;
    // ASSERT macros return without a value and cannot be used here. This marks the test as failed
    // and lets it go on with an empty entry.
    ADD_FAILURE() << "no entry " << type;
    return {};
}

class PlacementTest : public StoreFixture {};
class SnapTest : public StoreFixture {
protected:
    // Snaps a loose object that is not part of the project, so the result shows what applySnap()
    // itself writes. The ids in excluding name room objects that may not act as supports.
    PlanObject snapped(const char* json, const IdSet& excluding = {}) {
        PlanObject object(JSONValue::parse(json).object());
        store().applySnap(object, excluding);
        return object;
    }
};

// A table with a glass on it, a second, higher table, and a chair.
class DragTest : public StoreFixture {
protected:
    // Tests that loop over cases call reset() again to start each one from a fresh store.
    void SetUp() override {
        StoreFixture::SetUp();
        reset();
    }
    // The glass has y 1.1 because that is the top of T, on whose centre it stands. U's top is at
    // 0.75, so the glass's y tells which table carries it. The order counts too:
    // EveryPreviewStartsFromTheDragStart finds U at index 2.
    void reset() {
        makeStore(projectWith({
            R"({"id":"T","type":"tableround","x":0,"z":0,"y":0,"w":0.8,"d":0.8,"h":1.1})",
            R"({"id":"G","type":"wineglass","x":0,"z":0,"y":1.1,"w":0.08,"d":0.08,"h":0.2,"rot":0,
                "supportId":"T","supportOffset":{"x":0,"z":0,"rot":0,"y":0}})",
            R"({"id":"U","type":"tableround","x":4,"z":0,"y":0,"w":0.8,"d":0.8,"h":0.75})",
            R"({"id":"C","type":"foldchair","x":-3,"z":2,"y":0,"w":0.45,"d":0.5,"h":0.8})",
        }));
    }
    // Leaves the drag open after one preview; a test that needs its end calls finishDrag() or
    // cancelInteraction(). dx and dz are offsets from where the drag began.
    void drag(IdSet selection, double dx, double dz, bool bypass = false) {
        store().setSelection(std::move(selection));
        store().beginDrag();
        store().previewMove(dx, dz, bypass);
    }
};

class NudgeTest : public DragTest {};
class RotateTest : public StoreFixture {};

// --- applySnap ---------------------------------------------------------------------------------

TEST_F(SnapTest, RulesInOrder) {
    // One snapping rule per case: the objects already in the room, the object to snap, the members
    // it must have afterwards and the keys it must not have.
    struct Case {
        const char* name;
        std::vector<const char*> room;
        const char* object;
        const char* expected;
        std::vector<const char*> absent;
    };
    // The footprint runs from 1.6 to 2.4 on both axes, with the top at 1.1. The lamp at 2.4 / 1.6
    // is on its corner and still carried; at 2.5 it is outside and moves to 2.4 + 0.2, half its
    // own width, which is 2.6.
    const char* table = R"({"id":"T","type":"tableround","x":2,"z":2,"w":0.8,"d":0.8,"h":1.1})";
    // The sides are at ±0.5. A second 1 m box at x = 1.1 begins at 0.6, a gap of 0.1, and is
    // pulled to 1; at -1.2 the gap is 0.2 and it stays.
    const char* box = R"({"id":"B","type":"crate","x":0,"z":0,"w":1,"d":1,"h":0.5})";
    // The grid is 0.1 m: 1.234 becomes 1.2 and -0.25 becomes -0.3. Of several supports the highest
    // top wins, so T2 with 1.1 + 0.75 = 1.85 beats T. A seated person takes the sofa's own y of
    // 0.2, not its top, while a speaker ends 1 m above the subwoofer's top: 0.6 + 1 = 1.6. An
    // upright truss takes its length as height, or its former width when it has none.
    const std::vector<Case> cases = {
        {"grid rounds halves away from zero",
         {},
         R"({"id":"o","type":"foldchair","x":1.234,"z":-0.25,"w":0.45,"d":0.5})",
         R"({"x":1.2,"z":-0.3})",
         {"supportId", "wall"}},
        {"grid on the negative side",
         {},
         R"({"id":"o","type":"foldchair","x":-1.25,"z":0.05,"w":0.45,"d":0.5})",
         R"({"x":-1.3,"z":0.1})"},
        {"lamp on a table",
         {table},
         R"({"id":"o","type":"mhspot","x":2.13,"z":1.9,"w":0.4,"d":0.35,"h":0.6})",
         R"({"x":2.1,"z":1.9,"y":1.1,"supportId":"T"})"},
        {"the upper of two stacked tables",
         {table, R"({"id":"T2","type":"tableround","x":2,"z":2,"y":1.1,"w":0.8,"d":0.8,"h":0.75,
                     "supportId":"T","supportOffset":{"x":0,"z":0,"rot":0,"y":0}})"},
         R"({"id":"o","type":"mhspot","x":2,"z":2,"w":0.4,"d":0.35})",
         R"({"y":1.85,"supportId":"T2"})"},
        {"equal tops keep room order",
         {R"({"id":"A","type":"tableround","x":0,"z":0,"w":0.8,"d":0.8,"h":1})",
          R"({"id":"Z","type":"tableround","x":0.2,"z":0,"w":0.8,"d":0.8,"h":1})"},
         R"({"id":"o","type":"mhspot","x":0.1,"z":0,"w":0.4,"d":0.35})",
         R"({"supportId":"A","y":1})"},
        {"hidden and excluded tables do not carry",
         {R"({"id":"H","type":"tableround","x":2,"z":2,"w":0.8,"d":0.8,"h":1.5,"hidden":true})",
          R"({"id":"X","type":"tableround","x":2,"z":2,"w":0.8,"d":0.8,"h":1.3})", table},
         R"({"id":"o","type":"mhspot","x":2,"z":2,"w":0.4,"d":0.35})",
         R"({"supportId":"T","y":1.1})"},
        {"edge of the footprint counts",
         {table},
         R"({"id":"o","type":"mhspot","x":2.4,"z":1.6,"w":0.4,"d":0.35})",
         R"({"supportId":"T"})"},
        {"just outside the footprint it is aligned beside the table",
         {table},
         R"({"id":"o","type":"mhspot","x":2.5,"z":2,"w":0.4,"d":0.35})",
         R"({"x":2.6})",
         {"supportId"}},
        {"person seated on a sofa",
         {R"({"id":"S","type":"sofa3","x":0,"z":0,"y":0.2,"w":2.1,"d":0.9,"h":0.8})"},
         R"({"id":"o","type":"person","x":0.31,"z":0.1,"w":0.5,"d":0.3,"h":1.75})",
         R"({"x":0.3,"supportId":"S","personPose":"seated","seatHeight":0.4,"y":0.2})"},
        {"a chair does not stack on a sofa",
         {R"({"id":"S","type":"sofa3","x":0,"z":0,"w":2.1,"d":0.9,"h":0.8})"},
         R"({"id":"o","type":"foldchair","x":0.3,"z":0.1,"w":0.45,"d":0.5})",
         R"({"x":0.3,"z":0.1})",
         {"supportId", "personPose"}},
        {"2 m wide object not on a 1 m table",
         {R"({"id":"Q","type":"tablesquare","x":0,"z":0,"w":1,"d":1,"h":0.75})"},
         R"({"id":"o","type":"crate","x":0,"z":0,"w":2,"d":1,"h":0.3})",
         R"({"x":0,"z":0})",
         {"supportId"}},
        {"1.5 times as wide still stands",
         {R"({"id":"Q","type":"tablesquare","x":0,"z":0,"w":1,"d":1,"h":0.75})"},
         R"({"id":"o","type":"crate","x":0,"z":0,"w":1.5,"d":1.5,"h":0.3})",
         R"({"y":0.75,"supportId":"Q"})"},
        {"speaker wider than a subwoofer is centred and turned on it",
         {R"({"id":"W","type":"subwoofer","x":3,"z":3,"w":0.6,"d":0.75,"h":0.6,"rot":30})"},
         R"({"id":"o","type":"speaker","x":3.12,"z":3.08,"w":0.95,"d":1.2,"h":0.6})",
         R"({"x":3,"z":3,"rot":30,"y":1.6,"supportId":"W"})"},
        {"other wide objects do not stand on a subwoofer",
         {R"({"id":"W","type":"subwoofer","x":3,"z":3,"w":0.6,"d":0.75,"h":0.6,"rot":30})"},
         R"({"id":"o","type":"mhspot","x":3.12,"z":3.08,"w":0.95,"d":1.2})",
         R"({"x":3.1})",
         {"supportId"}},
        {"truss 0.4 m from a plate stands upright on it",
         {R"({"id":"P","type":"plate","x":1,"z":1,"w":0.6,"d":0.6,"h":0.01})"},
         R"({"id":"o","type":"truss","x":1.4,"z":1,"w":2,"d":0.29,"h":0.29,"length":3})",
         R"({"upright":true,"h":3,"w":0.29,"d":0.29,"x":1,"z":1,"y":0.01,"supportId":"P"})"},
        {"truss without a length is as high as it was wide",
         {R"({"id":"P","type":"plate","x":1,"z":1,"w":0.6,"d":0.6,"h":0.01})"},
         R"({"id":"o","type":"truss","x":1,"z":1.3,"w":2.5,"d":0.29,"h":0.29})",
         R"({"upright":true,"h":2.5})"},
        {"truss 0.6 m from a plate stays down",
         {R"({"id":"P","type":"plate","x":1,"z":1,"w":0.6,"d":0.6,"h":0.01})"},
         R"({"id":"o","type":"truss","x":1.6,"z":1,"w":2,"d":0.29,"h":0.29,"length":3})",
         R"({"x":1.6,"z":1,"w":2,"h":0.29})",
         {"upright", "supportId"}},
        {"door to the right wall",
         {},
         R"({"id":"o","type":"door","x":7.8,"z":2,"w":1,"d":0.1,"h":2.1})",
         R"({"x":8,"z":2,"rot":90,"wall":"right","fixed":true})"},
        {"door to the back wall",
         {},
         R"({"id":"o","type":"door","x":0,"z":-5.9,"w":1,"d":0.1,"h":2.1})",
         R"({"x":0,"z":-6,"rot":0,"wall":"back","fixed":true})"},
        {"equally near walls: left before back",
         {},
         R"({"id":"o","type":"window","x":-7,"z":-5,"w":1,"d":0.1,"h":1.2,"rot":0})",
         R"({"x":-8,"z":-5,"rot":90,"wall":"left"})"},
        {"box 0.1 m beside a box closes the gap",
         {box},
         R"({"id":"o","type":"crate","x":1.1,"z":0,"w":1,"d":1})",
         R"({"x":1,"z":0})"},
        {"box 0.1 m in front of a box closes the gap",
         {box},
         R"({"id":"o","type":"crate","x":0.2,"z":1.1,"w":1,"d":1})",
         R"({"x":0.2,"z":1})"},
        {"box 0.2 m away stays",
         {box},
         R"({"id":"o","type":"crate","x":-1.2,"z":0,"w":1,"d":1})",
         R"({"x":-1.2})"},
        {"neighbour turned by 45 degrees is ignored",
         {R"({"id":"B","type":"crate","x":0,"z":0,"w":1,"d":1,"rot":45})"},
         R"({"id":"o","type":"crate","x":1.1,"z":0,"w":1,"d":1})",
         R"({"x":1.1})"},
        {"neighbour turned by -90 degrees counts",
         {R"({"id":"B","type":"crate","x":0,"z":0,"w":1,"d":1,"rot":-90})"},
         R"({"id":"o","type":"crate","x":1.1,"z":0,"w":1,"d":1})",
         R"({"x":1})"},
        {"neighbour at another height is ignored",
         {R"({"id":"B","type":"crate","x":0,"z":0,"y":0.15,"w":1,"d":1})"},
         R"({"id":"o","type":"crate","x":1.1,"z":0,"w":1,"d":1})",
         R"({"x":1.1})"},
        {"a neighbour standing on something is ignored",
         {R"({"id":"B","type":"crate","x":0,"z":0,"w":1,"d":1,"supportId":"elsewhere"})"},
         R"({"id":"o","type":"crate","x":1.1,"z":0,"w":1,"d":1})",
         R"({"x":1.1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlanObject> items;
        for (const char* json : c.room)
            items.emplace_back(JSONValue::parse(json).object());
        // A new project already has a room, with walls at x = ±8 and z = ±6. The window at -7 / -5
        // is therefore 1 m from both the left and the back wall, and left wins.
        Project project("Test");
        project.mutableRooms()[0].setItems(std::move(items));
        makeStore(std::move(project));
        // "X" is excluded in every case but exists in one, where its top of 1.3 would otherwise
        // beat T's 1.1.
        expectMembers(snapped(c.object, {"X"}), c.expected, c.absent);
    }
}

TEST_F(SnapTest, SwitchedOffLeavesTheObjectAlone) {
    makeStore(projectWith({R"({"id":"T","type":"tableround","x":2,"z":2,"w":0.8,"d":0.8,"h":1.1})"}));
    store().setSnap(false);
    // Off the grid and of a type that snaps to walls, so a rule applied by mistake would show. The
    // whole object is compared, which also catches added keys.
    const char* json = R"({"id":"o","type":"door","x":2.04,"z":1.97,"w":1,"d":0.1})";
    EXPECT_EQ(snapped(json), PlanObject(JSONValue::parse(json).object()));
}

// --- startPlacement and place ------------------------------------------------------------------

TEST_F(PlacementTest, ArmingLeavesTheBuildingViewAndClearsTheSelection) {
    makeStore(projectWith({R"({"id":"a","type":"foldchair"})"}));
    store().setViewMode(ViewMode::Building);
    store().setSelection({"a"});
    store().setFocusedObjectID("a");
    store().startPlacement(entryOf("foldchair"));
    // Fatal, because the next line dereferences the pending entry.
    ASSERT_TRUE(store().pending());
    EXPECT_EQ(store().pending()->type, "foldchair");
    EXPECT_TRUE(store().selection().empty());
    EXPECT_FALSE(store().focusedObjectID());
    EXPECT_EQ(store().viewMode(), ViewMode::Perspective);
    EXPECT_EQ(store().status(), "Klappstuhl: im Plan klicken · Esc bricht ab");

    // The switch to Perspective belongs to the building view; a store already in Top stays there.
    store().setViewMode(ViewMode::Top);
    store().startPlacement(entryOf("door"));
    EXPECT_EQ(store().viewMode(), ViewMode::Top);
}

TEST_F(PlacementTest, PlaceAppendsSnappedObjectAsOneChange) {
    makeStore(projectWith({R"({"id":"T","type":"tableround","x":2,"z":2,"w":0.8,"d":0.8,"h":1.1})"}));
    std::string before = store().project().encoded();
    store().startPlacement(entryOf("mhspot"));
    // Both coordinates round to 2, the centre of the table, so the lamp lands on its top at 1.1.
    store().place({2.04, 1.96});

    // These references point into the store's project and are not used again after undo(), which
    // puts another state in its place.
    const auto& items = store().project().activeRoom().items();
    ASSERT_EQ(items.size(), 2u);
    const PlanObject& placed = items.back();
    expectMembers(placed,
                  R"({"type":"mhspot","name":"Moving Head Spot","x":2,"z":2,"y":1.1,"supportId":"T"})");
    EXPECT_FALSE(placed.id().empty());
    // The id is given during placement, so selection and focus can only be compared with the
    // placed object's own.
    EXPECT_EQ(store().selection(), IdSet{placed.id()});
    EXPECT_EQ(store().focusedObjectID(), placed.id());
    EXPECT_FALSE(store().pending());
    EXPECT_EQ(store().status(), "Moving Head Spot platziert");
    // Adding, snapping and selecting together make a single entry, so one undo restores the exact
    // text from before.
    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history().back().label, "Moving Head Spot platziert");
    EXPECT_TRUE(store().dirty());

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

// The status is still the one of a fresh store, so the click leaves no trace there either.
TEST_F(PlacementTest, PlaceWithoutArmedEntryDoesNothing) {
    makeStore(projectWith({}));
    std::string before = store().project().encoded();
    store().place({1, 1});
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_TRUE(store().history().empty());
    EXPECT_EQ(store().status(), "Lokal bereit");
}

TEST_F(PlacementTest, RejectedPlacementStillEndsThePlacement) {
    makeStore(projectWith({}));
    store().startPlacement(entryOf("foldchair"));
    // NaN makes the store refuse the change: an error is set, while the room and the history stay
    // empty. The armed entry is dropped all the same, and selection and focus are set although no
    // object was added.
    store().place({std::numeric_limits<double>::quiet_NaN(), 0});
    EXPECT_TRUE(store().error());
    EXPECT_TRUE(store().project().activeRoom().items().empty());
    EXPECT_TRUE(store().history().empty());
    EXPECT_FALSE(store().pending());
    EXPECT_EQ(store().selection().size(), 1u);
    EXPECT_TRUE(store().focusedObjectID());
}

TEST_F(PlacementTest, EscEndsThePlacement) {
    makeStore(projectWith({}));
    store().startPlacement(entryOf("foldchair"));
    store().cancelInteraction();
    EXPECT_FALSE(store().pending());
    EXPECT_EQ(store().status(), "Bereit");
    // A click after Esc has to find nothing armed.
    store().place({1, 1});
    EXPECT_TRUE(store().project().activeRoom().items().empty());
}

// --- Dragging ----------------------------------------------------------------------------------

TEST_F(DragTest, SingleObjectMoves) {
    struct Case {
        const char* name;
        IdSet selection;
        double dx, dz;
        bool bypass;
        // Checked after a single preview, with the drag still open. Objects that are carried along
        // are listed beside the dragged one.
        std::vector<std::pair<const char*, const char*>> expected; // id → members
        std::vector<const char*> glassAbsent;
    };
    // The glass at 0 moved by -2.04 snaps to -2 and, with no table below, keeps y 1.1; moved by
    // 4.03 it lands on U at 0.75. A table moved by 2.04 / 1.01 goes to 2 / 1 and hands the same
    // shift to its glass. With bypass, or with two objects selected, nothing is rounded: the chair
    // goes from -3 to -2.96.
    const std::vector<Case> cases = {
        {"glass leaves its table and keeps its height",
         {"G"},
         -2.04,
         1,
         false,
         {{"G", R"({"x":-2,"z":1,"y":1.1})"}, {"T", R"({"x":0,"z":0})"}},
         {"supportId", "supportOffset"}},
        {"glass moves onto the other table",
         {"G"},
         4.03,
         0.1,
         false,
         {{"G", R"({"x":4,"z":0.1,"y":0.75,"supportId":"U"})"}}},
        {"table carries its glass and both follow the grid",
         {"T"},
         2.04,
         1.01,
         false,
         {{"T", R"({"x":2,"z":1})"}, {"G", R"({"x":2,"z":1,"y":1.1,"supportId":"T"})"}}},
        {"bypass keeps the exact offset",
         {"T"},
         2.04,
         1.01,
         true,
         {{"T", R"({"x":2.04,"z":1.01})"}, {"G", R"({"x":2.04,"z":1.01,"supportId":"T"})"}}},
        {"two objects are not snapped",
         {"T", "C"},
         0.04,
         0,
         false,
         {{"T", R"({"x":0.04})"}, {"C", R"({"x":-2.96,"z":2})"}, {"G", R"({"x":0.04,"supportId":"T"})"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The drag of the previous case was never finished, so a fresh store is needed.
        reset();
        drag(c.selection, c.dx, c.dz, c.bypass);
        for (const auto& [id, members] : c.expected) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(item(id));
            expectMembers(*item(id), members);
        }
        for (const char* key : c.glassAbsent)
            EXPECT_FALSE(item("G")->raw().contains(key)) << key;
        // A preview moves the objects in the project but leaves status, dirty flag and history
        // alone; those belong to finishing the drag.
        EXPECT_EQ(store().status(), "Lokal bereit");
        EXPECT_FALSE(store().dirty());
        EXPECT_TRUE(store().history().empty());
    }
}

TEST_F(DragTest, EveryPreviewStartsFromTheDragStart) {
    drag({"T"}, 1, 0);
    long revision = store().renderRevision();
    // Offsets do not add up: after 1, an offset of 0.5 puts the table at 0.5 and not at 1.5.
    store().previewMove(0.5, 0, false);
    EXPECT_NEAR(item("T")->x(), 0.5, 1e-9);
    // One preview raises the revision by exactly one.
    EXPECT_EQ(store().renderRevision(), revision + 1);
    // The untouched objects are the drag start's own, not copies.
    EXPECT_TRUE(item("U")->raw().sharesStorageWith(store().dragInitial()->activeRoom().items()[2].raw()));
}

// Consecutive previews that change what the glass stands on, and ones that keep it.
TEST_F(DragTest, GlassFollowsItsSupportsAcrossPreviews) {
    // The offsets count from the drag's start, where the glass stood at 0 / 0, so they equal the
    // expected positions.
    struct Step {
        double dx, dz;
        const char* expected;
        bool standing;
    };
    // The glass leaves T, lands on U, moves within U, returns to T and ends over the floor twice.
    // Its y is 0.75 on U and 1.1 elsewhere, as at the start, so U's height must not linger once it
    // is left.
    const std::vector<Step> steps = {
        {-2, 1, R"({"x":-2,"z":1,"y":1.1})", false},
        {4, 0.1, R"({"x":4,"z":0.1,"y":0.75,"supportId":"U"})", true},
        {4.1, -0.2, R"({"x":4.1,"z":-0.2,"y":0.75,"supportId":"U"})", true},
        {0.1, 0, R"({"x":0.1,"z":0,"y":1.1,"supportId":"T"})", true},
        {-1, -1, R"({"x":-1,"z":-1,"y":1.1})", false},
        {-1.5, -1, R"({"x":-1.5,"z":-1,"y":1.1})", false},
    };
    // One drag serves all steps, because the change from one preview to the next is what is
    // tested.
    store().setSelection({"G"});
    store().beginDrag();
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.dx << ", " << step.dz);
        store().previewMove(step.dx, step.dz, false);
        expectMembers(*item("G"), step.expected);
        EXPECT_EQ(item("G")->raw().contains("supportId"), step.standing);
    }
}

TEST_F(DragTest, StackOfThreeFollowsItsTable) {
    // Listed from the top down, so the glass comes before its tray and the tray before the table:
    // following must not depend on supports standing first in the room.
    makeStore(projectWith({
        R"({"id":"glass","type":"wineglass","x":0.1,"z":0,"y":1.2,"h":0.2,"rot":0,"supportId":"tray",
            "supportOffset":{"x":0.1,"z":0,"rot":0,"y":0}})",
        R"({"id":"tray","type":"coffeetable","x":0,"z":0,"y":1.1,"h":0.1,"rot":0,"supportId":"T",
            "supportOffset":{"x":0,"z":0,"rot":0,"y":0}})",
        R"({"id":"T","type":"tableround","x":0,"z":0,"w":0.8,"d":0.8,"h":1.1})",
    }));
    drag({"T"}, 2, -1);
    expectMembers(*item("tray"), R"({"x":2,"z":-1,"y":1.1,"supportId":"T"})");
    // 0.1 + 2 = 2.1 keeps the offset on the tray, and y stays 1.1 + 0.1 = 1.2.
    expectMembers(*item("glass"), R"({"x":2.1,"z":-1,"y":1.2,"supportId":"tray"})");
}

// The moving set is fixed when the drag begins: a glass over a locked table keeps following
// the mouse instead of counting as locked from the second mouse move on.
TEST_F(DragTest, GlassOverLockedTableKeepsMoving) {
    makeStore(projectWith({
        R"({"id":"G","type":"wineglass","x":-3,"z":0,"w":0.08,"d":0.08,"h":0.2})",
        R"({"id":"L","type":"tableround","x":0,"z":0,"w":0.8,"d":0.8,"h":1.1,"locked":true})",
    }));
    drag({"G"}, 3, 0);
    expectMembers(*item("G"), R"({"x":0,"y":1.1,"supportId":"L"})");
    // 3.2 from the start at -3 gives 0.2, still within the locked table's ±0.4. A glass that had
    // become locked would stay at 0.
    store().previewMove(3.2, 0, false);
    expectMembers(*item("G"), R"({"x":0.2,"y":1.1,"supportId":"L"})");
    store().finishDrag(false);
    EXPECT_EQ(store().history().size(), 1u);
}

TEST_F(DragTest, LockedObjectsStayWhereTheyAre) {
    makeStore(projectWith({R"({"id":"T","type":"tableround","x":0,"z":0,"locked":true})"}));
    std::string before = store().project().encoded();
    // The drag runs its full course, yet neither the project's text nor the history may change.
    drag({"T"}, 1, 0);
    store().finishDrag(false);
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_TRUE(store().history().empty());
}

TEST_F(DragTest, FinishRecordsOneEntryWithTheStart) {
    std::string before = store().project().encoded();
    store().setSelection({"T"});
    store().beginDrag();
    // Three previews and one finish have to give one entry, not three.
    for (double dx : {0.3, 0.7, 1.2})
        store().previewMove(dx, 0, false);
    // Were a new start taken here, the entry would hold the moved table and undo would stop at 1.2
    // instead of 0.
    store().beginDrag(); // a second press during the drag keeps the first start
    std::string moved = store().project().encoded();
    store().finishDrag(false);

    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history()[0].label, "Objekte verschoben");
    EXPECT_EQ(store().history()[0].project.encoded(), before);
    EXPECT_EQ(store().status(), "Objekte verschoben");
    EXPECT_TRUE(store().dirty());
    EXPECT_TRUE(window.edited);
    EXPECT_FALSE(store().dragInitial());

    store().undo();
    EXPECT_EQ(store().project().encoded(), before);
    store().redo();
    EXPECT_EQ(store().project().encoded(), moved);
}

TEST_F(DragTest, FinishClearsTheFuture) {
    drag({"T"}, 1, 0);
    store().finishDrag(false);
    // Undo takes the entry out of the history and puts it into the future. The chair's drag then
    // empties the future and leaves its own entry as the only one.
    store().undo();
    ASSERT_EQ(store().future().size(), 1u);
    drag({"C"}, 1, 0);
    store().finishDrag(false);
    EXPECT_TRUE(store().future().empty());
    EXPECT_EQ(store().history().size(), 1u);
}

TEST_F(DragTest, NothingRecordedWithoutChange) {
    struct Case {
        const char* name;
        // Run after beginDrag(); each case has to end the drag itself.
        std::function<void(EditorStore&)> steps;
    };
    const std::vector<Case> cases = {
        {"a plain click", [](EditorStore& s) { s.finishDrag(false); }},
        {"back where it began",
         [](EditorStore& s) {
             // Moving away and back counts as no change, so what matters is the state at the end
             // and not whether a preview ran.
             s.previewMove(1, 0, false);
             s.previewMove(0, 0, false);
             s.finishDrag(false);
         }},
        {"cancelled",
         [](EditorStore& s) {
             s.previewMove(1, 0, false);
             s.finishDrag(true);
         }},
        {"cancelled with Esc",
         [](EditorStore& s) {
             s.previewMove(1, 0, false);
             s.cancelInteraction();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        std::string before = store().project().encoded();
        store().setSelection({"T"});
        store().beginDrag();
        c.steps(store());
        EXPECT_EQ(store().project().encoded(), before);
        EXPECT_TRUE(store().history().empty());
        EXPECT_FALSE(store().dirty());
        // The kept start has to go in every case, because a later beginDrag() would otherwise hold
        // on to it.
        EXPECT_FALSE(store().dragInitial());
    }
}

TEST_F(DragTest, CancelRestoresAndRedraws) {
    drag({"T"}, 1, 0);
    long revision = store().renderRevision();
    store().cancelInteraction();
    // Cancelling puts the table back, and the view has to be told, hence one more revision.
    EXPECT_EQ(store().renderRevision(), revision + 1);
    EXPECT_EQ(store().status(), "Bereit");
    EXPECT_NEAR(item("T")->x(), 0, 1e-12);
}

TEST_F(DragTest, WithoutDragNothingHappens) {
    std::string before = store().project().encoded();
    // Read before the selection is set, so the later comparison also shows that selecting does not
    // raise the revision.
    long revision = store().renderRevision();
    store().setSelection({"T"});
    store().previewMove(1, 0, false);
    store().finishDrag(false);
    store().finishDrag(true);
    EXPECT_EQ(store().project().encoded(), before);
    EXPECT_EQ(store().renderRevision(), revision);
    EXPECT_TRUE(store().history().empty());
}

TEST_F(DragTest, HistoryGrowsPastTheLimitAndShrinksByOne) {
    store().setSelection({"C"});
    // Each nudge adds its own entry and none is dropped, even beyond the limit.
    for (int i = 0; i < 55; ++i)
        store().nudge(0.1, 0);
    EXPECT_EQ(store().history().size(), 55u);
    store().setSelection({"T"});
    store().rotate(90);
    // rotate() adds an entry too, but one goes in exchange, so the count stays at 55.
    EXPECT_EQ(store().history().size(), 55u);
    EXPECT_EQ(store().history().back().label, "Auswahl gedreht");
}

// --- Arrow keys --------------------------------------------------------------------------------

TEST_F(NudgeTest, EachPressIsOneUndoEntry) {
    store().setSelection({"T"});
    // states[n] is the project after n presses; undoing the third has to give states[2].
    std::vector<std::string> states{store().project().encoded()};
    for (int i = 0; i < 3; ++i) {
        store().nudge(0.1, 0);
        states.push_back(store().project().encoded());
    }
    // 0.1 has no exact binary form, so the sum of three steps is compared with a tolerance. The
    // glass on the table moves by the same amount.
    EXPECT_NEAR(item("T")->x(), 0.3, 1e-9);
    EXPECT_NEAR(item("G")->x(), 0.3, 1e-9);
    ASSERT_EQ(store().history().size(), 3u);
    for (const HistoryState& h : store().history())
        EXPECT_EQ(h.label, "Objekte verschoben");
    EXPECT_FALSE(store().dragInitial());
    store().undo();
    EXPECT_EQ(store().project().encoded(), states[2]);
}

TEST_F(NudgeTest, SmallStepIsNotSnapped) {
    store().setSelection({"C"});
    // On the 0.1 m grid 1.99 would round back to 2 and the press would have no effect.
    store().nudge(0, -0.01);
    EXPECT_NEAR(item("C")->z(), 1.99, 1e-9);
    EXPECT_NEAR(item("C")->x(), -3, 1e-12);
}

// --- rotate ------------------------------------------------------------------------------------

TEST_F(RotateTest, TurnsAboutTheCentreAndCarriesWhatStandsOnIt) {
    // A and B together have their centre at 0.5 / 0. The glass is not selected and moves only
    // because it stands on A.
    makeStore(projectWith({
        R"({"id":"A","type":"foldchair","x":0,"z":0,"rot":0,"w":0.45,"d":0.5,"h":0.8})",
        R"({"id":"B","type":"foldchair","x":1,"z":0,"rot":10,"w":0.45,"d":0.5,"h":0.8})",
        R"({"id":"G","type":"wineglass","x":0.1,"z":0,"y":0.8,"w":0.08,"d":0.08,"h":0.2,
            "supportId":"A","supportOffset":{"x":0.1,"z":0,"rot":0,"y":0}})",
    }));
    std::string before = store().project().encoded();
    store().setSelection({"A", "B"});
    // A turn by 90 takes an offset (x, z) to (z, -x). A lies at (-0.5, 0) from the centre and goes
    // to (0, 0.5), so to 0.5 / 0.5; B goes to 0.5 / -0.5. The glass's offset of (0.1, 0) on A
    // becomes (0, -0.1), hence z = 0.5 - 0.1 = 0.4.
    store().rotate(90);
    expectMembers(*item("A"), R"({"x":0.5,"z":0.5,"rot":90})");
    expectMembers(*item("B"), R"({"x":0.5,"z":-0.5,"rot":100})");
    expectMembers(*item("G"), R"({"x":0.5,"z":0.4,"rot":90,"y":0.8})");
    EXPECT_EQ(store().status(), "Auswahl gedreht");
    ASSERT_EQ(store().history().size(), 1u);
    EXPECT_EQ(store().history()[0].label, "Auswahl gedreht");

    for (int i = 0; i < 3; ++i)
        store().rotate(90);
    // Angles add up to 360 and do not wrap to 0, while the position is back where it began.
    EXPECT_NEAR(item("A")->rotation(), 360, 1e-9);
    EXPECT_NEAR(item("A")->x(), 0, 1e-9);
    // One undo for each of the four turns. The text has to match exactly, although the turned
    // position is only near its start.
    for (int i = 0; i < 4; ++i)
        store().undo();
    EXPECT_EQ(store().project().encoded(), before);
}

TEST_F(RotateTest, NothingTurnsThatCannotTurn) {
    struct Case {
        const char* name;
        IdSet selection;
    };
    // The glass is carried by a table that is not selected, so it does not turn alone.
    const std::vector<Case> cases = {
        {"empty selection", {}},
        {"only a glass on an unselected table", {"G"}},
        {"a locked object", {"L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore(projectWith({
            R"({"id":"T","type":"tableround","x":0,"z":0,"w":0.8,"d":0.8,"h":1.1})",
            R"({"id":"G","type":"wineglass","x":0,"z":0,"y":1.1,"rot":0,"supportId":"T",
                "supportOffset":{"x":0,"z":0,"rot":0,"y":0}})",
            R"({"id":"L","type":"foldchair","x":3,"z":0,"locked":true})",
        }));
        std::string before = store().project().encoded();
        store().setSelection(c.selection);
        store().rotate(15);
        EXPECT_EQ(store().project().encoded(), before);
        // A turn that moves nothing must not leave an undo entry either.
        EXPECT_TRUE(store().history().empty());
    }
}

} // namespace
} // namespace kovela
