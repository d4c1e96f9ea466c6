/*
 * Exercises how a Project is decoded, validated, encoded and loaded from disk, largely by
 * comparing exact German error texts. The validation table starts from baseDocument, changes it
 * through editRoom, editItem or setData, serialises it with sorted() and passes the bytes to
 * Project::decode, whose outcome messageOf turns into a string. NaN and infinity have no form in
 * JSON text, so those cases set them on a decoded Project and then call validate or encoded. The
 * file tests work in a temporary directory that SetUp rebuilds and TearDown removes around each
 * test.
 */
#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/project.h"
#include "core/project_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

using namespace kovela;
using namespace kovela::core;
namespace fs = std::filesystem;

namespace {

JSONObject object(const char* json) { return JSONValue::parse(json).object(); }

// The object is pasted together as text, so id must not contain quotes or backslashes, and extra
// holds further members without a leading comma. item("A") gives {"id": "A", "type": "foldchair",
// "name": "Stuhl A"}; the name matters because validation messages quote it.
JSONObject item(const char* id, const char* extra = "") {
    std::string text = std::string(R"({"id": ")") + id + R"(", "type": "foldchair", "name": "Stuhl )" + id + "\"" +
                       (*extra ? ", " : "") + extra + "}";
    return JSONValue::parse(text).object();
}

// A valid two-room document; each case changes it a little.
JSONValue baseDocument() {
    // Identifiers A, B and C are distinct across both rooms, since a repeat in another room is
    // refused as well.
    JSONArray items1{JSONValue(item("A")), JSONValue(item("B"))};
    JSONArray items2{JSONValue(item("C"))};
    JSONObject room1{{"id", "R1"}, {"name", "Halle"}, {"room", object(R"({"w": 10, "d": 8, "h": 4})")},
                     {"items", items1}};
    // Foyer has no "h", so the unchanged document also shows that a room is valid without a
    // height.
    JSONObject room2{{"id", "R2"}, {"name", "Foyer"}, {"room", object(R"({"w": 6, "d": 6})")}, {"items", items2}};
    JSONObject root{{"title", "Test"},
                    {"nativeProjectId", "P1"},
                    {"activeRoomId", "R1"},
                    {"rooms", JSONArray{JSONValue(room1), JSONValue(room2)}}};
    return JSONValue(root);
}

// Edits the member `key` of room `r` (or of item `i` of it).
void editRoom(JSONValue& doc, std::size_t r, const std::function<void(JSONValue&)>& edit) {
    // The edit works on a local array, which must be set back into the document for the change to
    // count.
    JSONArray rooms = doc["rooms"].array();
    edit(rooms.at(r));
    doc.set("rooms", rooms);
}

void editItem(JSONValue& doc, std::size_t r, std::size_t i, const std::function<void(JSONValue&)>& edit) {
    editRoom(doc, r, [&](JSONValue& room) {
        JSONArray items = room["items"].array();
        edit(items.at(i));
        room.set("items", items);
    });
}

// Reduces a decode to one comparable string: the text of a PlanError, "JSON" for a syntax error,
// or "gültig" when nothing is thrown. Other exceptions pass through and fail the calling test.
std::string messageOf(const std::string& bytes) {
    try {
        Project::decode(bytes);
        return "gültig";
    } catch (const PlanError& error) {
        return error.what();
    } catch (const JSONSyntaxError&) {
        return "JSON";
    }
}

// One row of the validation table. The name becomes part of the gtest name, so it must be unique
// in the table and made of letters, digits or underscores.
struct ValidationCase {
    const char* name;
    std::function<void(JSONValue&)> edit;
    const char* message;
};

// gtest finds this overload by argument-dependent lookup and prints the case name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.name; }

class ProjectValidation : public testing::TestWithParam<ValidationCase> {};

// The edited document goes through text and the full decode, so a case covers parsing as well as
// validation. Decoding reports one message, which makes the order of the checks part of what is
// tested when a document has two faults.
TEST_P(ProjectValidation, GivesTheFirstFailureInOrder) {
    JSONValue doc = baseDocument();
    GetParam().edit(doc);
    EXPECT_EQ(messageOf(doc.sorted()), GetParam().message);
}

const double inf = std::numeric_limits<double>::infinity();

// Writes into the nested "room" object that holds the dimensions and contour. Members beside it,
// such as "id", "floor" or "position", are set through editRoom directly.
void setData(JSONValue& doc, std::size_t r, const char* key, JSONValue v) {
    editRoom(doc, r, [&](JSONValue& room) {
        JSONValue data = room["room"];
        data.set(key, v);
        room.set("room", data);
    });
}

// The rooms carry only an identifier, R0 up to R(n-1), and an empty item list. They are still
// valid, so missing names and dimensions have acceptable fallbacks and the room count alone
// decides the outcome.
JSONArray manyRooms(std::size_t n) {
    JSONArray rooms;
    for (std::size_t i = 0; i < n; ++i)
        rooms.push_back(JSONObject{{"id", "R" + std::to_string(i)}, {"items", JSONArray()}});
    return rooms;
}

// Limits are tried in pairs where it matters: 100 rooms pass and 101 fail, height 500 passes and
// 500.5 fails. Numbers given as strings are not converted but treated as absent, so a width of "0"
// passes although the number 0 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectValidation,
    testing::Values(
        ValidationCase{"valid", [](JSONValue&) {}, "gültig"},
        ValidationCase{"duplicateRoomIDs", [](JSONValue& d) { editRoom(d, 1, [](JSONValue& r) { r.set("id", "R1"); }); },
                       "Räume fehlen oder besitzen doppelte Kennungen."},
        ValidationCase{"hundredRooms", [](JSONValue& d) { d.set("rooms", manyRooms(100)); }, "gültig"},
        ValidationCase{"hundredAndOneRooms", [](JSONValue& d) { d.set("rooms", manyRooms(101)); },
                       "Räume fehlen oder besitzen doppelte Kennungen."},
        ValidationCase{"roomWithoutID", [](JSONValue& d) { editRoom(d, 1, [](JSONValue& r) { r.set("id", ""); }); },
                       "Ungültige Raumgröße oder zu viele Objekte in Foyer."},
        ValidationCase{"roomIDNotAString", [](JSONValue& d) { editRoom(d, 1, [](JSONValue& r) { r.set("id", 7); }); },
                       "Ungültige Raumgröße oder zu viele Objekte in Foyer."},
        ValidationCase{"roomWidthZero", [](JSONValue& d) { setData(d, 0, "w", 0); },
                       "Ungültige Raumgröße oder zu viele Objekte in Halle."},
        ValidationCase{"roomHeightAboveLimit", [](JSONValue& d) { setData(d, 0, "h", 500.5); },
                       "Ungültige Raumgröße oder zu viele Objekte in Halle."},
        ValidationCase{"roomHeightAtLimit", [](JSONValue& d) { setData(d, 0, "h", 500); }, "gültig"},
        ValidationCase{"roomWidthAsStringCountsAsFallback", [](JSONValue& d) { setData(d, 0, "w", "0"); }, "gültig"},
        ValidationCase{"roomWithoutNameIsCalledRaum",
                       [](JSONValue& d) {
                           // A missing name is not an error in itself. It is removed only to see
                           // which name the message falls back to, so a second fault has to
                           // provoke that message.
                           editRoom(d, 0, [](JSONValue& r) {
                               JSONObject map = r.object();
                               map.erase("name");
                               r = JSONValue(map);
                           });
                           // The negative depth triggers the size message, which then has to end
                           // in "Raum" instead of "Halle".
                           setData(d, 0, "d", -1);
                       },
                       "Ungültige Raumgröße oder zu viele Objekte in Raum."},
        ValidationCase{"floorIndexAtLimit",
                       [](JSONValue& d) {
                           // The new "floor" object holds only an index, so this also shows that a
                           // floor without "rise" is accepted.
                           editRoom(d, 0, [](JSONValue& r) { r.set("floor", JSONObject{{"index", 100}}); });
                       },
                       "gültig"},
        ValidationCase{"floorIndexAboveLimit",
                       [](JSONValue& d) {
                           editRoom(d, 0, [](JSONValue& r) { r.set("floor", JSONObject{{"index", 101}}); });
                       },
                       "Ungültige Geschoss- oder Gebäudedaten."},
        ValidationCase{"floorRiseBelowLimit",
                       [](JSONValue& d) {
                           // Placed in the second room to show that floor data is checked beyond
                           // the first one.
                           editRoom(d, 1, [](JSONValue& r) { r.set("floor", JSONObject{{"rise", -501}}); });
                       },
                       "Ungültige Geschoss- oder Gebäudedaten."},
        ValidationCase{"floorIndexAsStringPasses",
                       [](JSONValue& d) {
                           // As a number 999 would exceed the limit of 100; as a string it is
                           // ignored and the document stays valid.
                           editRoom(d, 0, [](JSONValue& r) { r.set("floor", JSONObject{{"index", "999"}}); });
                       },
                       "gültig"},
        ValidationCase{"positionBeyondSite",
                       [](JSONValue& d) {
                           editRoom(d, 0, [](JSONValue& r) { r.set("position", JSONObject{{"z", -10000.5}}); });
                       },
                       "Ungültige Geschoss- oder Gebäudedaten."},
        ValidationCase{"contourCrossing",
                       [](JSONValue& d) {
                           // The edge from (0,0) to (4,4) and the edge from (4,0) to (0,4) meet at
                           // (2,2). All points lie within the 6 by 6 room, so the crossing is the
                           // only fault.
                           setData(d, 1, "points", JSONValue::parse("[[0,0],[4,4],[4,0],[0,4]]"));
                       },
                       "Die Raumkontur in Foyer überschneidet sich oder ist ungültig."},
        ValidationCase{"contourTooSmall",
                       [](JSONValue& d) { setData(d, 0, "points", JSONValue::parse("[[0,0],[0.09,0],[0.09,0.09],[0,0.09]]")); },
                       "Die Raumkontur in Halle überschneidet sich oder ist ungültig."},
        ValidationCase{"objectWithoutID",
                       [](JSONValue& d) { editItem(d, 0, 1, [](JSONValue& o) { o.set("id", ""); }); },
                       "Eine Objektkennung fehlt oder ist doppelt."},
        ValidationCase{"objectIDAcrossRooms",
                       [](JSONValue& d) { editItem(d, 1, 0, [](JSONValue& o) { o.set("id", "A"); }); },
                       "Eine Objektkennung fehlt oder ist doppelt."},
        ValidationCase{"objectNegativeWidth",
                       [](JSONValue& d) { editItem(d, 0, 1, [](JSONValue& o) { o.set("w", -1); }); },
                       "Ungültige Maße an Stuhl B."},
        ValidationCase{"objectBeyondSite",
                       [](JSONValue& d) { editItem(d, 0, 0, [](JSONValue& o) { o.set("x", 10000.01); }); },
                       "Ungültige Maße an Stuhl A."},
        ValidationCase{"objectWidthAsStringCountsAsOne",
                       [](JSONValue& d) { editItem(d, 0, 0, [](JSONValue& o) { o.set("w", "2"); }); }, "gültig"},
        ValidationCase{"objectNameFallsBackToType",
                       [](JSONValue& d) {
                           // As with the unnamed room, the name is removed and a second fault
                           // added, so that the message has to identify the object by its type.
                           editItem(d, 0, 0, [](JSONValue& o) {
                               JSONObject map = o.object();
                               map.erase("name");
                               map.set("h", 0);
                               o = JSONValue(map);
                           });
                       },
                       "Ungültige Maße an foldchair."},
        ValidationCase{"objectsRestingOnEachOther",
                       [](JSONValue& d) {
                           // A rests on B and B on A. The message names A, the first object in the
                           // list whose chain runs into the loop.
                           editItem(d, 0, 0, [](JSONValue& o) { o.set("supportId", "B"); });
                           editItem(d, 0, 1, [](JSONValue& o) { o.set("supportId", "A"); });
                       },
                       "Zyklische Trägerverbindung an Stuhl A."},
        ValidationCase{"objectOnItself",
                       [](JSONValue& d) { editItem(d, 0, 1, [](JSONValue& o) { o.set("supportId", "B"); }); },
                       "Zyklische Trägerverbindung an Stuhl B."},
        ValidationCase{"supportInAnotherRoom",
                       [](JSONValue& d) {
                           // Followed across rooms, A to C and back to A would be a loop. The
                           // document is valid because supports are resolved within one room: C is
                           // unknown in the first room and A in the second, so both chains end at
                           // once.
                           editItem(d, 0, 0, [](JSONValue& o) { o.set("supportId", "C"); });
                           editItem(d, 1, 0, [](JSONValue& o) { o.set("supportId", "A"); });
                       },
                       "gültig"},
        ValidationCase{"supportChainEndingInUnknown",
                       [](JSONValue& d) {
                           // The chain runs from A to B and stops at an identifier that no object
                           // has. A dangling support is tolerated, not reported.
                           editItem(d, 0, 0, [](JSONValue& o) { o.set("supportId", "B"); });
                           editItem(d, 0, 1, [](JSONValue& o) { o.set("supportId", "nirgends"); });
                       },
                       "gültig"},
        ValidationCase{"roomChecksComeBeforeObjectChecksOfLaterRooms",
                       [](JSONValue& d) {
                           // Both rooms get a fault, and the object in the first one wins. A room
                           // is therefore checked together with its objects before the next room
                           // is looked at.
                           editItem(d, 0, 0, [](JSONValue& o) { o.set("w", 0); });
                           // If all rooms were checked before any object, this width would surface
                           // first, as the size message for Foyer.
                           setData(d, 1, "w", 0);
                       },
                       "Ungültige Maße an Stuhl A."}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return info.param.name; });

// Tries both sides of the limit of 20000 objects in one room. The objects have nothing but an
// identifier, so the passing run also shows that missing dimensions fall back to valid values.
TEST(ProjectValidation, LimitsOnObjectsPerRoom) {
    for (std::size_t count : {20000u, 20001u}) {
        JSONValue doc = baseDocument();
        JSONArray items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) items.push_back(JSONObject{{"id", "O" + std::to_string(i)}});
        // The new list replaces C, and identifiers O0, O1 and so on cannot collide with A and B in
        // the other room, so only the count can fail.
        editRoom(doc, 1, [&](JSONValue& r) { r.set("items", items); });
        EXPECT_EQ(messageOf(doc.sorted()),
                  count == 20000 ? "gültig" : "Ungültige Raumgröße oder zu viele Objekte in Foyer.");
    }
}

// Comparisons with NaN are false, so a check that merely asks whether a value exceeds its limit
// would let NaN through. These cases hold the range checks to a form that refuses it.
TEST(ProjectValidation, NonFiniteValuesFailTheirChecks) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::function<void(Project&)> edit;
        const char* message;
    } cases[] = {
        {[&](Project& p) { p.mutableRooms()[0].mutableItems()[0].setRotation(inf); }, "Ungültige Maße an Stuhl A."},
        {[&](Project& p) { p.mutableRooms()[0].mutableItems()[0].setY(nan); }, "Ungültige Maße an Stuhl A."},
        {[&](Project& p) { p.mutableRooms()[1].setH(nan); }, "Ungültige Raumgröße oder zu viele Objekte in Foyer."},
        {[&](Project& p) { p.mutableRooms()[1].raw().set("position", JSONObject{{"rot", nan}}); },
         "Ungültige Geschoss- oder Gebäudedaten."},
        {[&](Project& p) { p.mutableRooms()[1].raw().set("floor", JSONObject{{"index", nan}}); },
         "Ungültige Geschoss- oder Gebäudedaten."},
    };
    for (const Case& c : cases) {
        // A fresh project per case keeps the non-finite value of one case from causing the failure
        // of the next.
        Project project = Project::decode(baseDocument().sorted());
        c.edit(project);
        try {
            project.validate();
            // ADD_FAILURE records the miss and lets the loop go on, so the remaining cases still
            // run.
            ADD_FAILURE() << "valid: " << c.message;
        } catch (const PlanError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Decoding

TEST(ProjectDecode, DocumentLevelFailures) {
    // An empty "rooms" list counts as missing, and the single-room form needs both "room" and
    // "items". In the last case the 5 is treated as an empty room; it fails for want of an
    // identifier, as missing dimensions alone would pass, and is called "Raum" for want of a name.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"[1, 2]", "Die Datei enthält kein Kovela-Projekt."},
        {"\"text\"", "Die Datei enthält kein Kovela-Projekt."},
        {"{", "JSON"},
        {"{}", "Raum- und Objektdaten fehlen."},
        {R"({"rooms": []})", "Raum- und Objektdaten fehlen."},
        {R"({"room": {}})", "Raum- und Objektdaten fehlen."},
        {R"({"items": []})", "Raum- und Objektdaten fehlen."},
        {R"({"rooms": {"a": 1}, "items": []})", "Raum- und Objektdaten fehlen."},
        {R"({"rooms": [5]})", "Ungültige Raumgröße oder zu viele Objekte in Raum."},
    };
    // The input is added to the failure output because several cases expect the same message.
    for (const Case& c : cases) EXPECT_EQ(messageOf(c.text), c.message) << c.text;
}

TEST(ProjectDecode, SizeLimitIsCheckedBeforeParsing) {
    std::string exact(Project::maxDocumentBytes, ' ');
    // Exactly the limit is read (and then is no JSON at all); one byte more is refused unread.
    EXPECT_THROW(Project::decode(exact), JSONSyntaxError);
    exact.push_back(' ');
    // If parsing came first, the blanks would raise a syntax error and messageOf would return
    // "JSON".
    EXPECT_EQ(messageOf(exact), "Die Projektdatei ist größer als 200 MB.");
}

TEST(ProjectDecode, SingleRoomFormOpensAsOneRoom) {
    // The same content is tried without "rooms" and with an empty list; both must take the
    // single-room path.
    for (const char* text : {R"({"room": {"w": 5, "d": 5}, "items": [{"id": "X"}, 7]})",
                             R"({"rooms": [], "room": {"w": 5, "d": 5}, "items": [{"id": "X"}, 7]})"}) {
        std::string message;
        try {
            // If nothing is thrown, message stays empty and the comparison below fails.
            Project::decode(text);
        } catch (const PlanError& error) {
            message = error.what();
        }
        // The second item is not an object and becomes an empty one, without an identifier.
        EXPECT_EQ(message, "Eine Objektkennung fehlt oder ist doppelt.");
    }
    // With valid items only, the form opens, and the room receives the identifier, name and
    // position that the text does not supply.
    Project project = Project::decode(R"({"room": {"w": 5, "d": 5}, "items": [{"id": "X"}], "title": "Alt"})");
    ASSERT_EQ(project.rooms().size(), 1u);
    const PlanRoom& room = project.rooms()[0];
    EXPECT_EQ(room.id(), "room-1");
    EXPECT_EQ(room.name(), "Raum 1");
    EXPECT_EQ(room.position(), (Point2{0, 0}));
    EXPECT_EQ(room.w(), 5);
    EXPECT_EQ(room.items().size(), 1u);
    EXPECT_EQ(project.activeRoomID(), "room-1");
    EXPECT_EQ(project.title(), "Alt");
}

// An active identifier that matches no room falls back to the first room instead of failing the
// decode. The encoded text must carry the repaired value too, so the stale one does not survive a
// save.
TEST(ProjectDecode, ActiveRoomIsRepaired) {
    JSONValue doc = baseDocument();
    doc.set("activeRoomId", "verschwunden");
    Project project = Project::decode(doc.sorted());
    EXPECT_EQ(project.activeIndex(), 0u);
    EXPECT_EQ(JSONValue::parse(project.encoded())["activeRoomId"].string(), "R1");

    // Counter-check: an identifier that does exist is kept, even when it is not the first room.
    doc.set("activeRoomId", "R2");
    EXPECT_EQ(Project::decode(doc.sorted()).activeRoom().id(), "R2");
}

// Three situations differ: a string is taken over, a value of another type gives an empty
// identifier, and only a missing member leads to a generated one.
TEST(ProjectDecode, ProjectIdentifier) {
    JSONValue doc = baseDocument();
    EXPECT_EQ(Project::decode(doc.sorted()).id(), "P1");
    doc.set("nativeProjectId", 5);
    EXPECT_EQ(Project::decode(doc.sorted()).id(), "");
    JSONObject map = doc.object();
    map.erase("nativeProjectId");
    std::string id = Project::decode(JSONValue(map).sorted()).id();
    EXPECT_EQ(id.size(), 36u);
    // Decoding the same text twice gives two identifiers, so code that needs a stable one must
    // save the project after the first decode.
    EXPECT_NE(id, Project::decode(JSONValue(map).sorted()).id());
}

// ---------------------------------------------------------------------------------------------
// Encoding

TEST(ProjectEncode, WritesMirrorsOfTheActiveRoomAndKeepsUnknownMembers) {
    JSONValue doc = baseDocument();
    // The second room is made active so that mirrors wrongly taken from the first room would be
    // noticed.
    doc.set("activeRoomId", "R2");
    doc.set("zukunft", JSONObject{{"feld", "bleibt"}});
    editItem(doc, 1, 0, [](JSONValue& o) { o.set("rental", JSONObject{{"supplier", "Lager Nord"}}); });
    editRoom(doc, 1, [](JSONValue& r) { r.set("extra", JSONArray{1, 2}); });

    Project project = Project::decode(doc.sorted());
    JSONValue written = project.json();
    EXPECT_EQ(written["nativeProjectId"].string(), "P1");
    EXPECT_EQ(written["activeRoomId"].string(), "R2");
    EXPECT_EQ(written["room"], doc["rooms"].array()[1]["room"]);
    EXPECT_EQ(written["items"], doc["rooms"].array()[1]["items"]);
    // The rooms come back exactly as read. Foyer still has no "h", so fallback values are used for
    // reading but not written into the document.
    EXPECT_EQ(written["rooms"], doc["rooms"]);
    EXPECT_EQ(written["zukunft"]["feld"].string(), "bleibt");
    EXPECT_EQ(written["rooms"].array()[1]["items"].array()[0]["rental"]["supplier"].string(), "Lager Nord");

    // Equal documents give equal bytes.
    EXPECT_EQ(Project::decode(project.encoded()).encoded(), project.encoded());
}

TEST(ProjectEncode, ActiveRoomWithoutDataWritesAnEmptyRoomMember) {
    Project project = Project::decode(baseDocument().sorted());
    // raw() gives access to the underlying JSON, which allows a state that the typed setters do
    // not offer: a string where the room data belongs. The mirror must still be an object.
    project.mutableRooms()[0].raw().set("room", "kaputt");
    EXPECT_EQ(project.json()["room"], JSONValue(JSONObject()));
}

TEST(ProjectEncode, InfinityAfterAChangeFailsAndWritesNothing) {
    Project project = Project::decode(baseDocument().sorted());
    // The value sits in the room that is not active, so encoding has to notice it outside the
    // mirrored part as well. The expected text differs from the one validate gives for bad object
    // dimensions.
    project.mutableRooms()[1].mutableItems()[0].setX(inf);
    try {
        project.encoded();
        FAIL() << "encoded";
    } catch (const PlanError& error) {
        EXPECT_STREQ(error.what(), "Nicht endliche Zahl");
    }
}

// Decoding refuses a document without rooms, but a default-constructed Project has none, so
// encoding needs its own refusal.
TEST(ProjectEncode, ProjectWithoutRoomsCannotBeEncoded) { EXPECT_THROW(Project().encoded(), PlanError); }

// ---------------------------------------------------------------------------------------------
// Files

class ProjectFilesLoad : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory. Tests within one process reuse the same path.
        m_dir = fs::temp_directory_path() / ("kovela-load-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left; the test that counts
        // directory entries depends on an empty start.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the next call reads it. Parent directories must already exist.
    void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    fs::path m_dir;
};

// A project may be a plain file or a folder with project.json inside. The third name has the
// folder's extension but is a file, so the extension alone must not decide. All three hold objects
// A, B and C.
TEST_F(ProjectFilesLoad, ReadsFilesAndFolders) {
    std::string bytes = baseDocument().sorted();
    write(m_dir / "plan.json", bytes);
    fs::create_directories(m_dir / "mappe.kovela");
    write(m_dir / "mappe.kovela" / "project.json", bytes);
    write(m_dir / "einzeln.kovela", bytes);
    for (const char* name : {"plan.json", "mappe.kovela", "einzeln.kovela"})
        EXPECT_EQ(ProjectFiles::load(m_dir / name).objectCount(), 3u) << name;
}

TEST_F(ProjectFilesLoad, MissingFilesGiveAFileError) {
    // This folder exists and is not empty, but has no project.json. It must give the same error
    // code and wording as a path that does not exist at all.
    fs::create_directories(m_dir / "leer.kovela");
    write(m_dir / "leer.kovela" / "manifest.json", "{}");
    for (const char* name : {"fehlt.json", "leer.kovela"}) {
        try {
            ProjectFiles::load(m_dir / name);
            ADD_FAILURE() << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), ENOENT);
            EXPECT_NE(std::string(error.what()).find("nicht existiert"), std::string::npos) << error.what();
        }
    }
}

TEST_F(ProjectFilesLoad, ProjectJSONThatIsAFolderIsRefused) {
    // The path exists here, so a mere existence check on project.json would not be enough to
    // refuse it.
    fs::create_directories(m_dir / "x.kovela" / "project.json");
    EXPECT_THROW(ProjectFiles::load(m_dir / "x.kovela"), FileError);
}

TEST_F(ProjectFilesLoad, OversizedFileIsRefusedBeforeReading) {
    fs::path big = m_dir / "riesig.json";
    { std::ofstream(big) << "{}"; }
    fs::resize_file(big, 5'000'000'000ULL); // sparse: nothing of it is ever read
    try {
        ProjectFiles::load(big);
        FAIL() << "loaded";
    } catch (const PlanError& error) {
        // The text is the same as for oversized bytes passed to decode, and it arrives as a
        // PlanError, not a FileError.
        EXPECT_STREQ(error.what(), "Die Projektdatei ist größer als 200 MB.");
    }
}

TEST_F(ProjectFilesLoad, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    fs::path target = m_dir / "ziel.json";
    writeFileAtomically(target, "alt");
    // The first call creates the file, the second has to replace existing content.
    writeFileAtomically(target, "neu");
    EXPECT_EQ(readFile(target, 100, "zu groß").view(), "neu");
    // Only the target may remain; a temporary file left beside it would raise the count to 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
    // A missing parent directory is reported as an error, not created.
    EXPECT_THROW(writeFileAtomically(m_dir / "fehlt" / "x.json", "x"), FileError);
}

} // namespace
