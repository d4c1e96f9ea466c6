/*
 * Checks how ProjectFiles saves, loads and merges projects. The save tests share a fixture that
 * hands each of them an empty directory and a small project; successful saves are compared byte
 * for byte with Project::encoded() and loaded again. A path ending in .JSON becomes a single file,
 * while a .kovela path becomes a folder holding a manifest beside the project. The merge tests
 * touch no disk: they decode JSON with deliberately dangling and malformed entries, merge it and
 * inspect both the typed accessors and the raw JSON.
 */
#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/project_files.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

class ProjectFilesSave : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories. Tests within one process reuse the same path, so it is cleared before use
        // as well as in TearDown; a crashed run may have left files behind.
        m_dir = fs::temp_directory_path() / ("kovela-save-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_project = Project("Sommerfest");
        PlanObject chair;
        chair.setId("C1");
        chair.setType("foldchair");
        // A nested object set through raw() makes the round trips cover data beyond the typed
        // setters.
        chair.raw().set("rental", JSONObject{{"supplier", "Lager Nord"}});
        m_project.mutableRooms()[0].mutableItems().push_back(chair);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
    Project m_project;
};

TEST_F(ProjectFilesSave, JSONExtensionInAnyCaseWritesOneFile) {
    fs::path path = m_dir / "Plan.JSON";
    ProjectFiles::save(m_project, path, "0.1.0");
    ASSERT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(readBytes(path), m_project.encoded());
    EXPECT_TRUE(ProjectFiles::load(path) == m_project);
}

TEST_F(ProjectFilesSave, FolderHoldsManifestAndProjectAndKeepsOtherFiles) {
    fs::path path = m_dir / "Plan.kovela";
    ProjectFiles::save(m_project, path, "0.1.0");
    std::ofstream(path / "notizen.txt") << "bleibt";
    // The title and the app version both change between the two saves, so the checks below can
    // tell a rewritten folder from one still holding the first save.
    m_project.setTitle("Winterfest");
    ProjectFiles::save(m_project, path, "0.2.0");

    JSONValue manifest = JSONValue::parse(readBytes(path / "manifest.json"));
    EXPECT_EQ(manifest, JSONValue(JSONObject{{"format", "Kovela"},
                                             {"schemaVersion", 1},
                                             {"appVersion", "0.2.0"},
                                             {"projectID", m_project.id()}}));
    EXPECT_EQ(readBytes(path / "project.json"), m_project.encoded());
    EXPECT_EQ(readBytes(path / "notizen.txt"), "bleibt");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.insert(entry.path().filename().string());
    // Comparing the whole set of names also catches leftovers, such as a temporary file that a
    // save did not remove or rename.
    EXPECT_EQ(names, (std::set<std::string>{"manifest.json", "notizen.txt", "project.json"}));
    EXPECT_EQ(ProjectFiles::load(path).title(), "Winterfest");
}

TEST_F(ProjectFilesSave, RegularFileAtAFolderPathIsLeftAlone) {
    fs::path path = m_dir / "Plan.kovela";
    std::ofstream(path) << "alt";
    try {
        ProjectFiles::save(m_project, path, "0.1.0");
        // Reached only if save() returns normally. FAIL() ends the test here, so the handler below
        // sees nothing but exceptions from save().
        FAIL() << "saved";
    } catch (const PlanError& error) {
        EXPECT_STREQ(error.what(), "Am Ziel liegt bereits eine normale Datei. Bitte einen anderen Namen wählen.");
    }
    EXPECT_EQ(readBytes(path), "alt");
}

TEST_F(ProjectFilesSave, InvalidProjectWritesNothing) {
    // A negative width is enough to make the project invalid. Both output forms are then tried,
    // and the directory must stay empty: neither x.json nor a half-filled x.kovela folder may
    // remain.
    m_project.mutableRooms()[0].mutableItems()[0].setW(-1);
    EXPECT_THROW(ProjectFiles::save(m_project, m_dir / "x.json", ""), PlanError);
    EXPECT_THROW(ProjectFiles::save(m_project, m_dir / "x.kovela", ""), PlanError);
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(ProjectFilesSave, UnwritableFolderGivesAFileError) {
    // A regular file stands where a parent directory is needed, so creating anything below it
    // fails even for a user whom permission bits would not stop.
    fs::path blocked = m_dir / "datei";
    std::ofstream(blocked) << "x";
    EXPECT_THROW(ProjectFiles::save(m_project, blocked / "Plan.kovela", ""), FileError);
    EXPECT_THROW(ProjectFiles::save(m_project, blocked / "Plan.json", ""), FileError);
}

// ---------------------------------------------------------------------------------------------
// Merging

Project mergeFixture() {
    // Each oddity feeds a merge check: K1 occurs twice, the third connection is a number, X and
    // ANDERS name no room, K9 names no connection, and one visitor link is a plain string. Group
    // GR spans both rooms.
    return Project::decode(R"({
      "title": "Gelände", "nativeProjectId": "P", "activeRoomId": "R1",
      "connections": [{"id": "K1", "a": "R1", "b": "R2", "art": "Tür"}, {"id": "K1", "a": "R2", "b": "X"}, 5],
      "rooms": [
        {"id": "R1", "name": "Halle", "room": {"visitorLinks": [
            {"sourceId": "T", "targetId": "G", "targetRoomId": "R2"},
            {"sourceId": "fremd", "targetRoomId": "ANDERS"}, "kaputt"]},
         "items": [{"id": "T", "type": "tableround", "connectionId": "K1"},
                   {"id": "G", "type": "wineglass", "supportId": "T", "groupId": "GR"}]},
        {"id": "R2", "name": "Foyer", "room": {}, "items": [{"id": "S", "groupId": "GR", "connectionId": "K9"}]}
      ]})");
}

TEST(ProjectFilesMerge, AddsRoomsUnderFreshIdentifiers) {
    Project a = mergeFixture();
    // Merging the project with itself makes every added identifier collide with an existing one.
    // Rooms 0 and 1 are the originals, 2 and 3 the added copies; connections 0 to 2 and 3 to 5
    // divide the same way.
    Project result = ProjectFiles::merged(a, a);
    ASSERT_EQ(result.rooms().size(), 4u);
    EXPECT_TRUE(result.rooms()[0] == a.rooms()[0]);
    EXPECT_TRUE(result.rooms()[1] == a.rooms()[1]);
    EXPECT_EQ(result.title(), "Gelände");
    EXPECT_EQ(result.activeRoomID(), "R1");

    const PlanRoom& hall = result.rooms()[2];
    const PlanRoom& foyer = result.rooms()[3];
    EXPECT_EQ(hall.name(), "Halle");
    // The fixture's room identifiers have two characters, so a length of 36 shows that new ones
    // were assigned.
    for (const PlanRoom* room : {&hall, &foyer}) EXPECT_EQ(room->id().size(), 36u);
    const PlanObject& table = hall.items()[0];
    const PlanObject& glass = hall.items()[1];
    EXPECT_NE(table.id(), "T");
    EXPECT_EQ(glass.supportID(), table.id()); // the added copy, not the original
    // The glass and the Foyer object shared GR across rooms, so the replacement group must be
    // chosen once for the whole added project, not per room.
    EXPECT_EQ(glass.groupID(), foyer.items()[0].groupID());
    EXPECT_NE(glass.groupID(), "GR");

    JSONArray connections = result.raw()["connections"].array();
    ASSERT_EQ(connections.size(), 6u);
    EXPECT_EQ(connections[0], a.raw()["connections"].array()[0]);
    const JSONValue& first = connections[3];
    EXPECT_EQ(first["a"].string(), hall.id());
    EXPECT_EQ(first["b"].string(), foyer.id());
    EXPECT_EQ(first["art"].string(), "Tür");
    // Two connections that shared an identifier still share one, a new one.
    EXPECT_EQ(connections[4]["id"], first["id"]);
    // References without a counterpart in the added project keep their text: X here, K9 further
    // down.
    EXPECT_EQ(connections[4]["b"].string(), "X");
    EXPECT_EQ(table.raw().text("connectionId", ""), first["id"].string());
    EXPECT_EQ(foyer.items()[0].raw().text("connectionId", ""), "K9");
    // A connection that was no object becomes one with only an identifier.
    EXPECT_EQ(connections[5].object().size(), 1u);
    EXPECT_EQ(connections[5]["id"].string().size(), 36u);

    // Unlike connections, a visitor link that is no object passes through unchanged, and so do
    // identifiers the added project does not know.
    JSONArray links = hall.data()["visitorLinks"].array();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0]["sourceId"].string(), table.id());
    EXPECT_EQ(links[0]["targetId"].string(), glass.id());
    EXPECT_EQ(links[0]["targetRoomId"].string(), foyer.id());
    EXPECT_EQ(links[1]["sourceId"].string(), "fremd");
    EXPECT_EQ(links[1]["targetRoomId"].string(), "ANDERS");
    EXPECT_EQ(links[2].string(), "kaputt");

    EXPECT_NO_THROW(result.validate());
}

TEST(ProjectFilesMerge, VisitorLinksThatAreNoArrayBecomeEmpty) {
    Project a = Project::decode(R"({"rooms": [{"id": "R", "room": {"visitorLinks": 5}, "items": []}]})");
    Project result = ProjectFiles::merged(Project("Leer"), a);
    // Project("Leer") already has one room, so the added room is at index 1. The added JSON has no
    // connections, yet the result must hold an empty array.
    EXPECT_EQ(result.rooms()[1].data()["visitorLinks"], JSONValue(JSONArray()));
    EXPECT_EQ(result.raw()["connections"], JSONValue(JSONArray()));
}

} // namespace
