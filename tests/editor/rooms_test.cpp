/*
 * Checks the editor store's commands for rooms, floors, the project title, object properties,
 * chair rows and templates. A test builds a project from JSON or model objects, hands it to a
 * store, runs a command and reads back the project, status, error or history. Where a command must
 * leave the document alone, the encoded project is taken beforehand and compared as text, which
 * also catches changes in members that no check names. The same comparison after undo shows that a
 * step is taken back in full. Tests driven by a table make a new store for each row, so no row
 * inherits earlier edits.
 */
#include "editor_fixture.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

// Appends whole strings, so a multi-byte UTF-8 character is never split, and a count of zero or
// less gives an empty string. Length in bytes and in characters can differ: 25 times "Grüße " is
// 150 characters but 200 bytes.
std::string repeated(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

using RoomTest = StoreFixture;
using FloorTest = StoreFixture;
using TitleTest = StoreFixture;
using SetObjectTest = StoreFixture;
using SeatingTest = StoreFixture;
using TemplateTest = StoreFixture;

// --- Rooms ------------------------------------------------------------------------------------

TEST_F(RoomTest, AddRoomLinesUpTheNextRoomAndUndoRestoresTheActiveRoom) {
    // B is made active although it is the second room, so the check after undo can tell a restored
    // active room from a fallback to the first one.
    Project project = projectOfRooms({R"({"id": "A", "name": "Halle"})", R"({"id": "B", "name": "Foyer"})"});
    project.setActiveRoomID("B");
    EditorStore& s = makeStore(project);
    s.setSelection({"x"});
    std::string before = s.project().encoded();
    // The fit revision is a running counter, so it is compared with its earlier value and not with
    // a fixed number.
    long fit = s.fitRevision();

    s.addRoom();

    ASSERT_EQ(s.project().rooms().size(), 3u);
    // The new room goes to the end of the list. Its name and place depend on the two rooms already
    // there: the number in the name becomes 3 and x becomes 40.
    const PlanRoom& added = s.project().rooms()[2];
    EXPECT_EQ(added.name(), "Raum 3");
    EXPECT_EQ(added.position().x, 40);
    EXPECT_EQ(added.position().z, 0);
    EXPECT_EQ(added.rotation(), 0);
    // The raw JSON is checked because a floor index alone could read 0 whether or not the member
    // had been written.
    EXPECT_FALSE(added.raw().contains("floor"));
    EXPECT_EQ(added.w(), 16);
    EXPECT_EQ(added.d(), 12);
    EXPECT_EQ(added.h(), 4);
    EXPECT_EQ(s.project().activeRoomID(), added.id());
    EXPECT_TRUE(s.selection().empty());
    EXPECT_EQ(s.fitRevision(), fit + 1);
    EXPECT_EQ(s.status(), "Raum hinzugefügt");

    // One undo has to restore the active room as well as the room list. The reference added points
    // into the project that undo changes, so it is not used from here on.
    s.undo();
    EXPECT_EQ(s.project().encoded(), before);
    EXPECT_EQ(s.project().activeRoomID(), "B");
}

TEST_F(RoomTest, DuplicateRoomCopiesPlaceAndFloorWithNewObjectsThatKeepTheirStacks) {
    // The source room holds one of each kind of link that copying must deal with: a support (the
    // glass on t), a shared group (g) and a connection (the cable to t).
    Project project = projectOfRooms({R"({"id": "A", "name": "Foyer"})", R"({
        "id": "B", "name": "Halle", "position": {"x": 5, "z": 3, "rot": 30},
        "floor": {"id": "F2", "name": "2. Obergeschoss", "index": 2, "rise": 4},
        "room": {"w": 20, "d": 10, "h": 5},
        "items": [
            {"id": "t", "type": "tableround", "x": 1, "z": 1, "h": 0.75, "groupId": "g"},
            {"id": "glass", "type": "wineglass", "x": 1, "z": 1, "y": 0.75, "w": 0.1, "h": 0.2, "d": 0.1,
             "supportId": "t", "supportOffset": {"x": 0, "z": 0, "rot": 0, "y": 0}, "groupId": "g"},
            {"id": "cable", "type": "cablepath", "x": -3, "connectionId": "t"}]})"});
    project.setActiveRoomID("B");
    EditorStore& s = makeStore(project);
    // Taken by value, because duplicateRoom adds to the room list and a reference into that list
    // might not survive its growth. It also keeps the state before the call for the comparisons
    // below.
    const PlanRoom source = s.project().rooms()[1];
    long fit = s.fitRevision();

    s.duplicateRoom();

    ASSERT_EQ(s.project().rooms().size(), 3u);
    EXPECT_EQ(s.project().rooms()[1], source);
    const PlanRoom& copy = s.project().rooms()[2];
    EXPECT_EQ(copy.name(), "Halle Kopie");
    EXPECT_NE(copy.id(), "B");
    EXPECT_FALSE(copy.id().empty());
    EXPECT_EQ(s.project().activeRoomID(), copy.id());
    // Whole raw members are compared, so the floor's id and rise and the room's rotation are
    // covered too. The copy therefore lies exactly on top of its source.
    EXPECT_EQ(copy.raw()["position"], source.raw()["position"]);
    EXPECT_EQ(copy.raw()["floor"], source.raw()["floor"]);
    EXPECT_EQ(copy.raw()["room"], source.raw()["room"]);

    ASSERT_EQ(copy.items().size(), 3u);
    const PlanObject& table = copy.items()[0];
    const PlanObject& glass = copy.items()[1];
    const PlanObject& cable = copy.items()[2];
    for (const PlanObject& o : copy.items()) {
        SCOPED_TRACE(o.type());
        // Compares each new id with all the old ones, so ids merely swapped between the objects
        // would fail as well.
        for (const PlanObject& old : source.items())
            EXPECT_NE(o.id(), old.id());
    }
    // The support link is translated to the new id: the copied glass must stand on the copied
    // table and not on t. As both were copied together, its position stays the same.
    EXPECT_EQ(glass.supportID(), table.id());
    EXPECT_EQ(glass.x(), 1);
    EXPECT_EQ(glass.y(), 0.75);
    ASSERT_TRUE(table.groupID().has_value());
    // The two copies share one new group. Keeping g would put copies and originals under the same
    // group id.
    EXPECT_NE(table.groupID(), "g");
    EXPECT_EQ(glass.groupID(), table.groupID());
    // A connection is dropped and not redirected, even though its target t was copied too.
    EXPECT_FALSE(cable.raw().contains("connectionId"));

    EXPECT_TRUE(s.selection().empty());
    EXPECT_EQ(s.fitRevision(), fit + 1);
    EXPECT_EQ(s.status(), "Raum dupliziert");
}

TEST_F(RoomTest, SetRoomSwitchesOnlyToKnownRoomsAndRecordsNothing) {
    Project project = projectOfRooms({R"({"id": "A"})", R"({"id": "B"})"});
    EditorStore& s = makeStore(project);
    // Sets up the view state that a change of room has to reset. The id x belongs to no object,
    // which setSelection accepts.
    s.setSelection({"x"});
    s.setFocusedObjectID("x");
    s.setPending(s.catalog().front());
    s.setFindings({Finding("Träger fehlt", "Glas", {"x"}, true)});
    std::string before = s.project().encoded();
    long fit = s.fitRevision();

    // An unknown id must be turned away before anything is reset, so the selection, the findings
    // and the fit revision all stay as they were.
    s.setRoom("nowhere");
    EXPECT_EQ(s.project().encoded(), before);
    EXPECT_EQ(s.selection(), IdSet{"x"});
    EXPECT_EQ(s.findings().size(), 1u);
    EXPECT_EQ(s.fitRevision(), fit);

    s.setRoom("B");
    EXPECT_EQ(s.project().activeRoomID(), "B");
    EXPECT_TRUE(s.selection().empty());
    EXPECT_FALSE(s.focusedObjectID());
    EXPECT_FALSE(s.pending());
    EXPECT_TRUE(s.findings().empty());
    EXPECT_EQ(s.fitRevision(), fit + 1);
    // The active room changes, yet this does not count as an edit: nothing is marked dirty, there
    // is no undo step and the status text stays as it was.
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(s.history().empty());
    EXPECT_EQ(s.status(), "Lokal bereit");
}

TEST_F(RoomTest, SetRoomValueWritesTheNameOrTheRoomData) {
    Project project = projectOfRooms({R"({"id": "A", "name": "Halle"})"});
    EditorStore& s = makeStore(project);
    std::string before = s.project().encoded();

    // The room starts without a "room" member. The first write creates it with just the given key,
    // and no default sizes are added.
    s.setRoomValue("floorColor", JSONValue("#ffffff"));
    EXPECT_EQ(s.project().activeRoom().raw()["room"], JSONValue(JSONObject{{"floorColor", "#ffffff"}}));
    EXPECT_EQ(s.status(), "Raum geändert");

    // A later write is merged into the existing data, so the colour set before has to survive.
    s.setRoomValue("w", JSONValue(24));
    EXPECT_EQ(s.project().activeRoom().w(), 24);
    EXPECT_EQ(s.project().activeRoom().floorColor(), "#ffffff");

    // The name belongs to the room itself and not to its "room" data, so this key takes a path of
    // its own. A value that is not a string is stored as an empty name: the number 3 becomes "".
    s.setRoomValue("name", JSONValue("Saal"));
    EXPECT_EQ(s.project().activeRoom().name(), "Saal");
    s.setRoomValue("name", JSONValue(3));
    EXPECT_EQ(s.project().activeRoom().raw()["name"], JSONValue(""));

    // Four setRoomValue calls were made, so four undos are needed to get back to the start,
    // including one for the call that emptied the name.
    for (int i = 0; i < 4; ++i)
        s.undo();
    EXPECT_EQ(s.project().encoded(), before);
}

// --- Floors -----------------------------------------------------------------------------------

TEST_F(FloorTest, AddFloorGoesOneAboveTheHighestFloor) {
    struct Case {
        const char* name;
        std::vector<std::optional<int>> floors; // none: no "floor" member
        int expected;
    };
    // The new index is the highest existing one plus one, and a room without a "floor" member
    // counts as 0. For {0, 2} the gap at 1 is not filled and the result is 3. For {-1} the result
    // is 0, so a building with only a basement does not jump to floor 1.
    const Case cases[] = {
        {"groundOnly", {std::nullopt}, 1},
        {"gapBetweenFloors", {0, 2}, 3},
        {"basementOnly", {-1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project project("Test");
        std::vector<PlanRoom> rooms;
        for (std::optional<int> floor : c.floors) {
            PlanRoom room("Halle", 16, 12, 4);
            if (floor)
                room.raw().set("floor",
                               JSONObject{{"id", "F"}, {"name", "Etage"}, {"index", *floor}, {"rise", 4}});
            rooms.push_back(std::move(room));
        }
        // This replaces the room that a new Project starts with, so the active room id has to be
        // set again from the new list.
        project.mutableRooms() = std::move(rooms);
        project.setActiveRoomID(project.rooms().front().id());
        EditorStore& s = makeStore(project);
        long fit = s.fitRevision();

        s.addFloor();

        ASSERT_EQ(s.project().rooms().size(), c.floors.size() + 1);
        const PlanRoom& added = s.project().rooms().back();
        EXPECT_EQ(added.name(), "Neuer Raum");
        EXPECT_EQ(added.floorIndex(), c.expected);
        JSONObject floor = added.raw()["floor"].object();
        // The name is built from the number alone, so even index 0 becomes "0. Obergeschoss".
        EXPECT_EQ(floor["name"], JSONValue(std::to_string(c.expected) + ". Obergeschoss"));
        EXPECT_EQ(floor["index"], JSONValue(c.expected));
        EXPECT_EQ(floor["rise"], JSONValue(4));
        // The id is newly made on each call, so only its length can be checked; 36 characters is
        // the length of a UUID written as text.
        EXPECT_EQ(floor["id"].string().size(), 36u);
        // In contrast to addRoom, which gave its new room an x of 40, a room on a new floor starts
        // at the origin.
        EXPECT_EQ(added.position().x, 0);
        EXPECT_EQ(added.position().z, 0);
        EXPECT_EQ(added.rotation(), 0);
        EXPECT_EQ(s.project().activeRoomID(), added.id());
        EXPECT_EQ(s.fitRevision(), fit + 1);
        EXPECT_EQ(s.status(), "Geschoss hinzugefügt");
    }
}

TEST_F(FloorTest, SetBuildingFloorChoosesTheFloorWithoutTouchingTheDocument) {
    Project project = projectOfRooms(
        {R"({"id": "A"})", R"({"id": "B", "floor": {"id": "F", "name": "2. Obergeschoss", "index": 2}})"});
    EditorStore& s = makeStore(project);
    s.setSelection({"x"});
    s.setFocusedObjectID("x");
    std::string before = s.project().encoded();
    long fit = s.fitRevision();

    // The chosen floor is a matter of the view. It clears selection and focus and asks for a new
    // fit, but the encoded project must stay the same, as checked below.
    s.setBuildingFloor(2);
    EXPECT_EQ(s.buildingFloor(), 2);
    EXPECT_EQ(s.floorTitle(), "2. Obergeschoss");
    EXPECT_TRUE(s.selection().empty());
    EXPECT_FALSE(s.focusedObjectID());
    EXPECT_EQ(s.fitRevision(), fit + 1);

    // An empty optional stands for all floors together.
    s.setBuildingFloor(std::nullopt);
    EXPECT_EQ(s.floorTitle(), "Alle Etagen");
    EXPECT_EQ(s.project().encoded(), before);
    EXPECT_TRUE(s.history().empty());
    EXPECT_FALSE(s.dirty());
}

// --- Title ------------------------------------------------------------------------------------

TEST_F(TitleTest, KeepsTheFirst150CodePointsWithoutCuttingACharacter) {
    struct Case {
        const char* name;
        std::string given;
        std::string expected;
    };
    // The limit counts code points, not bytes. 150 times "ö" takes 300 bytes and must pass uncut.
    // In the last row 149 letters and one emoji make 150 code points in 153 bytes, so the emoji
    // stays whole and only the b falls away.
    const Case cases[] = {
        {"short", "Sommerfest", "Sommerfest"},
        {"ascii", repeated("a", 200), repeated("a", 150)},
        {"umlauts", repeated("Grüße ", 40), repeated("Grüße ", 25)},
        {"exactly150TwoByte", repeated("ö", 150), repeated("ö", 150)},
        {"fourByteLast", repeated("a", 149) + "😀b", repeated("a", 149) + "😀"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorStore& s = makeStore(projectWith({}));
        s.setTitle(c.given);
        EXPECT_EQ(s.project().title(), c.expected);
        EXPECT_EQ(s.status(), "Projekt umbenannt");
    }
}

// --- Object properties ------------------------------------------------------------------------

// A lamp on a table turned by 90°, both at (1, 1).
Project lampOnTurnedTable() {
    // The offset is kept relative to the table, rotation included: the lamp's 90° in the room is
    // stored as 0. Its y of 0.75 is the height of the table top, so the offset's y is 0 as well.
    return projectOfRooms({R"({"id": "A", "items": [
        {"id": "table", "type": "tableround", "x": 1, "z": 1, "rot": 90, "w": 1.6, "d": 0.8, "h": 0.75},
        {"id": "lamp", "type": "batteryled", "x": 1, "z": 1, "y": 0.75, "rot": 90, "w": 0.1, "h": 0.3, "d": 0.1,
         "supportId": "table", "supportOffset": {"x": 0, "z": 0, "rot": 0, "y": 0}}]})"});
}

TEST_F(SetObjectTest, ObjectOnATurnedSupportEndsWhereTheValueSays) {
    struct Case {
        const char* key;
        double value;
        double x, z, rot;    // the lamp afterwards
        double ox, oz, orot; // its offset on the table
    };
    // The value given is a place in the room, while the offset is stored in the table's turned
    // axes. At 90° a move (dx, dz) becomes (-dz, dx): x from 1 to 2 gives (0, 1), and z from 1 to
    // 3 gives (-2, 0). Rotation is a plain difference, 120 - 90 = 30.
    const Case cases[] = {
        {"x", 2, 2, 1, 90, 0, 1, 0},
        {"z", 3, 1, 3, 90, -2, 0, 0},
        {"rot", 120, 1, 1, 120, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EditorStore& s = makeStore(lampOnTurnedTable());
        s.setSelection({"lamp"});
        std::string before = s.project().encoded();

        s.setObject(c.key, JSONValue(c.value));

        const PlanObject* lamp = item("lamp");
        ASSERT_TRUE(lamp);
        EXPECT_NEAR(lamp->x(), c.x, 1e-9);
        EXPECT_NEAR(lamp->z(), c.z, 1e-9);
        EXPECT_NEAR(lamp->rotation(), c.rot, 1e-9);
        EXPECT_EQ(lamp->y(), 0.75);
        EXPECT_EQ(lamp->supportID(), "table");
        JSONObject offset = lamp->raw()["supportOffset"].object();
        // The 99 is the fallback for a missing member. No row expects it, so a lost member fails
        // here and cannot pass as 0.
        EXPECT_NEAR(offset.num("x", 99), c.ox, 1e-9);
        EXPECT_NEAR(offset.num("z", 99), c.oz, 1e-9);
        EXPECT_NEAR(offset.num("rot", 99), c.orot, 1e-9);
        EXPECT_EQ(offset.num("y", 99), 0);
        EXPECT_EQ(item("table")->x(), 1);
        EXPECT_EQ(s.status(), "Eigenschaften geändert");

        // Redo is compared with the whole text after the edit, so the recalculated offset has to
        // come back along with the position.
        std::string after = s.project().encoded();
        s.undo();
        EXPECT_EQ(s.project().encoded(), before);
        s.redo();
        EXPECT_EQ(s.project().encoded(), after);
    }
}

TEST_F(SetObjectTest, HeightOnASupportSetsPoleHeightOnSubwoofersAndTheOffsetElsewhere) {
    struct Case {
        const char* name;
        const char* supportType;
        const char* itemType;
        double y;
        double pole;    // poleHeight afterwards (1 before)
        double offsetY; // offset "y" afterwards (0.2 before)
        double finalY;
    };
    // The base is 0.6 high. On a subwoofer the pole takes up the difference: 1.5 - 0.6 = 0.9. For
    // 0.3 the difference would be negative, so the pole is held at 0 and the speaker ends at 0.6.
    // The offset's 0.2 is neither changed nor added there. On a stage the pole keeps its 1 and the
    // offset takes the difference, which may be negative: 0.3 - 0.6 = -0.3.
    const Case cases[] = {
        {"speakerRaised", "subwoofer", "speaker", 1.5, 0.9, 0.2, 1.5},
        {"speakerBelowTop", "subwoofer", "speaker", 0.3, 0, 0.2, 0.6},
        {"fullrange", "subwoofer", "fullrange", 1.2, 0.6, 0.2, 1.2},
        {"speakerOnStage", "stage", "speaker", 1.5, 1, 0.9, 1.5},
        {"speakerSunkIntoStage", "stage", "speaker", 0.3, 1, -0.3, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows differ in the two types and the requested height, while sizes and the starting
        // offset stay fixed, so the choice between pole and offset can only come from the types.
        std::string support = std::string(R"({"id": "base", "type": ")") + c.supportType +
                              R"(", "w": 0.6, "h": 0.6, "d": 0.75})";
        std::string top =
            std::string(R"({"id": "top", "type": ")") + c.itemType +
            R"(", "y": 1.6, "w": 0.35, "h": 0.6, "d": 0.35, "poleHeight": 1, "supportId": "base",
                             "supportOffset": {"x": 0, "z": 0, "rot": 0, "y": 0.2}})";
        EditorStore& s = makeStore(projectWith({support.c_str(), top.c_str()}));
        s.setSelection({"top"});

        s.setObject("y", JSONValue(c.y));

        const PlanObject* speaker = item("top");
        ASSERT_TRUE(speaker);
        EXPECT_NEAR(speaker->raw().num("poleHeight", 99), c.pole, 1e-9);
        EXPECT_NEAR(speaker->raw()["supportOffset"].object().num("y", 99), c.offsetY, 1e-9);
        EXPECT_NEAR(speaker->y(), c.finalY, 1e-9);
    }
}

TEST_F(SetObjectTest, StackFollowsItsSupportAndBothEditedEndAtTheValueInAnyListOrder) {
    const char* lamp = R"({"id": "lamp", "type": "batteryled", "y": 0.75, "w": 0.1, "h": 0.3, "d": 0.1,
                           "supportId": "table", "supportOffset": {"x": 0, "z": 0, "rot": 0, "y": 0}})";
    const char* table = R"({"id": "table", "type": "tableround", "w": 1.6, "d": 0.8, "h": 0.75})";

    EditorStore& s = makeStore(projectWith({table, lamp}));
    // Only the table is selected. The lamp has to move anyway, because its place follows from its
    // support and its offset.
    s.setSelection({"table"});
    s.setObject("x", JSONValue(3));
    EXPECT_EQ(item("table")->x(), 3);
    EXPECT_NEAR(item("lamp")->x(), 3, 1e-9);

    // The lamp comes first: its offset must be taken against the table's new place.
    EditorStore& both = makeStore(projectWith({lamp, table}));
    // Both objects are given x = 2, so the lamp's offset is 2 - 2 = 0. Measured against the
    // table's old x of 0 it would become 2, and the lamp would end up at 4.
    both.setSelection({"lamp", "table"});
    both.setObject("x", JSONValue(2));
    // item() looks in the store made last, so these checks concern both and no longer s.
    EXPECT_EQ(item("table")->x(), 2);
    EXPECT_NEAR(item("lamp")->x(), 2, 1e-9);
    EXPECT_NEAR(item("lamp")->raw()["supportOffset"].object().num("x", 99), 0, 1e-9);
}

TEST_F(SetObjectTest, StoresAnyValueAsGivenAndLeavesFreeObjectsWithoutOffset) {
    // The orphan names a support that is not in the room. It has to be treated like a free object
    // and must not gain an offset. The third chair is left out of the selection to show that edits
    // stay within it.
    EditorStore& s =
        makeStore(projectWith({R"({"id": "chair", "type": "foldchair"})",
                               R"({"id": "orphan", "type": "foldchair", "z": 2, "supportId": "gone"})",
                               R"({"id": "other", "type": "foldchair", "z": -2})"}));
    s.setSelection({"chair", "orphan"});

    s.setObject("x", JSONValue(2.5));
    EXPECT_EQ(item("chair")->x(), 2.5);
    EXPECT_EQ(item("orphan")->x(), 2.5);
    EXPECT_FALSE(item("chair")->raw().contains("supportOffset"));
    EXPECT_FALSE(item("orphan")->raw().contains("supportOffset"));
    EXPECT_EQ(item("other")->x(), 0);

    // A nested object is written unchanged to each selected object, so setObject is not limited to
    // numbers.
    JSONValue circuit(JSONObject{{"id", "K1"}, {"phase", 2}});
    s.setObject("circuit", circuit);
    EXPECT_EQ(item("chair")->raw()["circuit"], circuit);
    EXPECT_FALSE(item("other")->raw().contains("circuit"));
    // One step for each call, although each call changed two objects.
    EXPECT_EQ(s.history().size(), 2u);
}

TEST_F(SetObjectTest, LockedSelectionRecordsNothing) {
    EditorStore& s = makeStore(projectWith({R"({"id": "chair", "type": "foldchair", "locked": true})"}));
    s.setSelection({"chair"});
    std::string before = s.project().encoded();

    // Nothing in the selection can be edited, so the call must end before it records a step, marks
    // the project dirty or sets a status.
    s.setObject("x", JSONValue(5));

    EXPECT_EQ(s.project().encoded(), before);
    EXPECT_TRUE(s.history().empty());
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(s.status(), "Lokal bereit");
}

// --- Seating ----------------------------------------------------------------------------------

TEST_F(SeatingTest, TwoRowsOfFourAroundACentreAisle) {
    EditorStore& s = makeStore(projectWith({}));
    s.setSelection({"x"});
    std::string before = s.project().encoded();

    s.seating(2, 4, 0.9, 1.2);

    const auto& seats = s.project().activeRoom().items();
    ASSERT_EQ(seats.size(), 8u);
    // Columns are 0.58 apart around the centre, and each half then moves outwards by half the
    // aisle. Column 0 is at -1.5 * 0.58 - 0.6 = -1.47 and column 1 at -0.5 * 0.58 - 0.6 = -0.89;
    // the right half mirrors them.
    const double xs[] = {-1.47, -0.89, 0.89, 1.47};
    // Rows are centred too, at the distance given by the third argument: -0.5 * 0.9 = -0.45.
    const double zs[] = {-0.45, 0.45};
    std::optional<std::string> group = seats[0].groupID();
    ASSERT_TRUE(group);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Seats are stored row by row, so the seat in row r and column c has the index r * 4 +
            // c.
            const PlanObject& seat = seats[static_cast<std::size_t>(r * 4 + c)];
            SCOPED_TRACE(seat.raw().text("seatNumber", "?"));
            EXPECT_EQ(seat.type(), "foldchair");
            EXPECT_NEAR(seat.x(), xs[c], 1e-9);
            EXPECT_NEAR(seat.z(), zs[r], 1e-9);
            EXPECT_EQ(seat.rotation(), 180);
            // Both parts of the seat number count from 1 and are stored as one string, from "1-1"
            // to "2-4".
            EXPECT_EQ(seat.raw()["seatNumber"],
                      JSONValue(std::to_string(r + 1) + "-" + std::to_string(c + 1)));
            EXPECT_EQ(seat.groupID(), group);
            EXPECT_FALSE(seat.supportID());
        }
    }
    EXPECT_EQ(s.status(), "8 Sitzplätze erstellt");
    EXPECT_TRUE(s.selection().empty());

    // All eight seats belong to one step, so a single undo removes them.
    s.undo();
    EXPECT_EQ(s.project().encoded(), before);
}

TEST_F(SeatingTest, OddMiddleSeatJoinsTheRightHalfAndEachCallMakesItsOwnGroup) {
    EditorStore& s = makeStore(projectWith({}));
    // Of three columns one goes left, and the middle seat at 0 moves right by half the aisle, to
    // 0.5. The outer seats are at -0.58 - 0.5 = -1.08 and 0.58 + 0.5 = 1.08.
    s.seating(1, 3, 0.9, 1);
    s.seating(1, 1, 0.9, 1);

    const auto& seats = s.project().activeRoom().items();
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_NEAR(seats[0].x(), -1.08, 1e-9);
    EXPECT_NEAR(seats[1].x(), 0.5, 1e-9);
    EXPECT_NEAR(seats[2].x(), 1.08, 1e-9);
    EXPECT_EQ(seats[1].z(), 0);
    // The only seat of the second call lands exactly where seats[1] already stands: objects
    // already in the room do not stop a new seating.
    EXPECT_NEAR(seats[3].x(), 0.5, 1e-9);
    EXPECT_NE(seats[3].groupID(), seats[0].groupID());
}

TEST_F(SeatingTest, CountsOutsideTheLimitsDoNothing) {
    struct Case {
        int rows, columns;
    };
    // 45 x 45 makes 2025 seats, just above the 2000 that the next test accepts. The last two
    // products do not fit into a 32-bit int, and 65536 x 65536 would wrap round to 0, so the limit
    // must not rely on an int product.
    const Case cases[] = {{0, 4}, {4, 0}, {-1, -5}, {45, 45}, {65536, 65536}, {INT_MAX, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        EditorStore& s = makeStore(projectWith({}));
        std::string before = s.project().encoded();
        s.seating(c.rows, c.columns, 0.9, 1.2);
        EXPECT_EQ(s.project().encoded(), before);
        // Counts outside the limits are ignored without a message, unlike a seating that does not
        // fit into the room.
        EXPECT_FALSE(s.error());
        EXPECT_TRUE(s.history().empty());
    }
}

TEST_F(SeatingTest, EverySeatCornerMustLieInTheRoom) {
    struct Case {
        const char* name;
        const char* room;
        int rows, columns;
        double aisle;
        bool fits;
    };
    // Ten columns reach 4.5 * 0.58 + 0.6 = 3.21 from the centre, past the wall at 2. A single seat
    // without an aisle stands at the origin: touching the walls is allowed, but in the L shape the
    // same seat is refused although 16 x 12 is ample. The last row has 40 * 50 = 2000 seats.
    const Case cases[] = {
        {"tooNarrow", R"({"w": 4, "d": 4, "h": 3})", 1, 10, 1.2, false},
        {"cornersOnTheWalls", R"({"w": 0.45, "d": 0.5, "h": 3})", 1, 1, 0, true},
        {"cutOutOfAnLShape", R"({"w": 16, "d": 12, "h": 4, "shape": "l"})", 1, 1, 0, false},
        {"twoThousandSeats", R"({"w": 40, "d": 40, "h": 8})", 40, 50, 1.2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorStore& s = makeStore(projectOfRooms({std::string(R"({"id": "A", "room": )") + c.room + "}"}));
        std::string before = s.project().encoded();

        s.seating(c.rows, c.columns, 0.9, c.aisle);

        if (c.fits) {
            EXPECT_FALSE(s.error());
            EXPECT_EQ(s.project().activeRoom().items().size(), static_cast<std::size_t>(c.rows * c.columns));
            // The status has a singular form, which is needed for the row with one seat.
            const int seats = c.rows * c.columns;
            EXPECT_EQ(s.status(),
                      std::to_string(seats) + (seats == 1 ? " Sitzplatz erstellt" : " Sitzplätze erstellt"));
        } else {
            EXPECT_EQ(s.error(), "Die Bestuhlung passt mit diesen Maßen nicht in den Raum.");
            // A seating that does not fit is refused as a whole; no seats are left behind for the
            // part that would fit.
            EXPECT_EQ(s.project().encoded(), before);
            EXPECT_TRUE(s.history().empty());
        }
    }
}

TEST_F(SeatingTest, WithoutAFoldingChairInTheCatalogueNothingHappens) {
    auto catalogue = std::make_shared<const std::vector<CatalogEntry>>(
        std::vector<CatalogEntry>{{"crossback", "Crossback-Stuhl", 0.45, 0.9, 0.5, "#806040", "furniture"}});
    // The store is built directly and not through makeStore, so that its environment can carry
    // this catalogue. The one entry is a chair too, but of another type, and must not be used in
    // place of the folding chair.
    EditorStore s(projectWith({}), EditorStore::Environment{{}, &settings(), catalogue});
    std::string before = s.project().encoded();
    s.seating(2, 4, 0.9, 1.2);
    EXPECT_EQ(s.project().encoded(), before);
    EXPECT_FALSE(s.error());
}

// --- Templates --------------------------------------------------------------------------------

TEST_F(TemplateTest, OpensTheStateAsANewProjectInANewWindow) {
    Project source("Sommerfest");
    // The template's name differs from the title in its state, so the check on the title shows
    // which of the two is used.
    JSONValue templateValue(JSONObject{{"name", "Gala"}, {"state", source.json()}});
    EditorStore& s = makeStore(projectWith({}));
    std::string before = s.project().encoded();

    s.createTemplate(templateValue);

    ASSERT_EQ(window.opened.size(), 1u);
    const Project& opened = window.opened[0];
    EXPECT_EQ(opened.title(), "Sommerfest");
    EXPECT_EQ(opened.rooms().size(), 1u);
    // The opened project gets an id of its own, so it cannot be confused with the project the
    // template was made from.
    EXPECT_NE(opened.id(), source.id());
    EXPECT_EQ(opened.id().size(), 36u);
    EXPECT_FALSE(s.error());
    EXPECT_EQ(s.project().encoded(), before);
    EXPECT_TRUE(s.history().empty());

    // Without a window there is nowhere to open the project, and the call does nothing and reports
    // no error. The fixture's window object still exists, so its count must stay at 1.
    s.setWindow(nullptr);
    s.createTemplate(templateValue);
    EXPECT_EQ(window.opened.size(), 1u);
    EXPECT_FALSE(s.error());
}

TEST_F(TemplateTest, UnreadableTemplatesAreRejected) {
    struct Case {
        const char* name;
        const char* json;
    };
    // The rows fail at different depths: no state, a list as the outer value, a state that is a
    // string, an empty room list and a room with a negative width. All of them lead to the same
    // message.
    const Case cases[] = {
        {"noState", R"({"name": "Gala"})"},
        {"notAnObject", R"(["state"])"},
        {"stateNotAProject", R"({"state": "Gala"})"},
        {"stateWithoutRooms", R"({"state": {"rooms": []}})"},
        {"stateInvalid", R"({"state": {"rooms": [{"id": "A", "room": {"w": -1}}]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorStore& s = makeStore(projectWith({}));
        // The window belongs to the fixture and outlives the store of each row, so its list is
        // emptied before the next check.
        window.opened.clear();
        s.createTemplate(JSONValue::parse(c.json));
        EXPECT_EQ(s.error(), "Vorlage ist ungültig.");
        EXPECT_TRUE(window.opened.empty());
    }
}

} // namespace
