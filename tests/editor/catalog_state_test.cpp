/*
 * Tests how an EditorStore filters its catalogue, runs the planning check and counts lights. The
 * three suite names are aliases of one fixture, so a test under any of them starts with a new
 * window and a new preferences folder. A test builds a project, hands it to makeStore, drives the
 * returned store through its setters and reads the result from its getters. Favourites outlive a
 * store: they go into the fixture's settings, so a second makeStore in the same test starts with
 * those the first one left. Loops over several favourite lists have to allow for this.
 */
#include "editor_fixture.h"

#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;

namespace {

using CatalogStateTest = StoreFixture;
using AuditTest = StoreFixture;
using LightCountTest = StoreFixture;

// Reduces entries to their types in the order given, so that comparing the result checks the
// sorting as well as the selection.
std::vector<std::string> typesOf(const std::vector<CatalogEntry>& entries) {
    std::vector<std::string> result;
    for (const CatalogEntry& e : entries)
        result.push_back(e.type);
    return result;
}

std::vector<std::string> idsOf(const std::vector<CatalogGroup>& groups) {
    std::vector<std::string> result;
    for (const CatalogGroup& g : groups)
        result.push_back(g.id());
    return result;
}

// --- Catalogue --------------------------------------------------------------------------------

TEST_F(CatalogStateTest, VisibleCatalogFiltersAndSortsByName) {
    struct Case {
        const char* name;
        const char* category;
        const char* group;
        const char* search;
        // Types toggled one by one on a store that starts without favourites, so each ends up
        // switched on.
        std::vector<std::string> favorites;
        std::vector<std::string> expected;
    };
    // The expected types follow the German names in testCatalog, not the types: "plate" comes
    // first as "Bodenplatte" and "door" last as "Tür". In the same way "sofa3" (Sofa dreisitzig)
    // precedes "truss" (Traverse F34), although truss is toggled first.
    const Case cases[] = {
        {"all",
         "Alle",
         "",
         "",
         {},
         {"plate", "stage", "foldchair", "speaker", "mhspot", "person", "sofa3", "tableround", "subwoofer",
          "truss", "door"}},
        {"category", "Technik", "", "", {}, {"plate", "stage", "speaker", "mhspot", "subwoofer", "truss"}},
        {"group", "Technik", "Technik/Ton & Mikrofone", "", {}, {"speaker", "subwoofer"}},
        {"groupOfAnotherCategory", "Gastro", "Technik/Ton & Mikrofone", "", {}, {}},
        {"searchFindsTypeIgnoringCaseAndSpaces", "Alle", "", "  STAGE \n", {}, {"stage"}},
        {"searchInsideName", "Alle", "", "tisch", {}, {"tableround"}},
        {"favoritesEmpty", "Favoriten", "", "", {}, {}},
        {"favorites", "Favoriten", "", "", {"truss", "sofa3"}, {"sofa3", "truss"}},
        {"favoritesOfAGroup", "Favoriten", "Technik/Bühne & Traversen", "", {"truss", "sofa3"}, {"truss"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are shared by all cases, and toggling flips a stored favourite off. Without
        // this line "favoritesOfAGroup" would start with the truss and sofa3 of the case before
        // it, switch both off and find nothing.
        settings().remove("favorites");
        EditorStore& s = makeStore(projectWith({}));
        for (const std::string& type : c.favorites)
            s.toggleFavorite(type);
        s.setCatalogCategory(c.category);
        s.setCatalogGroupID(c.group);
        s.setSearch(c.search);
        EXPECT_EQ(typesOf(s.visibleCatalog()), c.expected);
    }
}

TEST_F(CatalogStateTest, GroupsOfferedForTheCategory) {
    EditorStore& s = makeStore(projectWith({}));
    EXPECT_EQ(s.catalogGroups().size(), CatalogTaxonomy::groups().size());

    s.setCatalogCategory("Technik");
    std::vector<CatalogGroup> technik = s.catalogGroups();
    // The test catalogue has just six Technik entries, so seven groups means that groups without a
    // matching entry are offered too.
    EXPECT_EQ(technik.size(), 7u);
    for (const CatalogGroup& g : technik)
        EXPECT_EQ(g.category(), "Technik");

    // For the favourites the groups come from the favourite entries themselves: none at first,
    // then one for each of the two types. They are not listed in the order of toggling, since
    // truss is toggled before sofa3 but its group comes second.
    s.setCatalogCategory("Favoriten");
    EXPECT_TRUE(s.catalogGroups().empty());
    s.toggleFavorite("truss");
    s.toggleFavorite("sofa3");
    EXPECT_EQ(idsOf(s.catalogGroups()),
              (std::vector<std::string>{"Ausstattung/Stühle & Sitzmöbel", "Technik/Bühne & Traversen"}));
}

TEST_F(CatalogStateTest, GroupCountFollowsCategorySearchAndFavorites) {
    EditorStore& s = makeStore(projectWith({}));
    // The group is looked up through one of its types. The pointer is dereferenced in each check
    // below, hence the fatal assertion.
    const CatalogGroup* stageGroup = CatalogTaxonomy::group("truss");
    ASSERT_TRUE(stageGroup);

    EXPECT_EQ(s.catalogGroupCount(*stageGroup), 3);
    // Of the names in the test catalogue only "Bodenplatte" contains this text, so the count drops
    // from 3 to 1.
    s.setSearch("platte");
    EXPECT_EQ(s.catalogGroupCount(*stageGroup), 1);
    s.setSearch("");
    // The group belongs to Technik. Under another category it counts 0 instead of keeping its full
    // number.
    s.setCatalogCategory("Raum");
    EXPECT_EQ(s.catalogGroupCount(*stageGroup), 0);
    s.setCatalogCategory("Favoriten");
    s.toggleFavorite("truss");
    EXPECT_EQ(s.catalogGroupCount(*stageGroup), 1);
}

TEST_F(CatalogStateTest, FavoritesArePersistedAsAWholeSet) {
    EditorStore& s = makeStore(projectWith({}));
    s.toggleFavorite("truss");
    s.toggleFavorite("sofa3");
    // The second toggle takes truss out again, so the stored list must shrink to sofa3 and not
    // just grow with each call.
    s.toggleFavorite("truss");
    EXPECT_EQ(s.favorites(), FavoriteSet{"sofa3"});
    EXPECT_EQ(settings().value("favorites").toStringList(), QStringList{"sofa3"});

    // makeStore destroys the previous store, so `s` must not be used from here on. The new store
    // can know sofa3 only from the settings.
    EditorStore& reopened = makeStore(projectWith({}));
    EXPECT_EQ(reopened.favorites(), FavoriteSet{"sofa3"});
    reopened.toggleFavorite("sofa3");
    EXPECT_TRUE(reopened.favorites().empty());
    // Removing the last favourite keeps the key with an empty list, so "no favourites left" stays
    // distinct from "nothing stored yet".
    EXPECT_TRUE(settings().contains("favorites"));
    EXPECT_TRUE(settings().value("favorites").toStringList().isEmpty());
}

TEST_F(CatalogStateTest, ResetCatalogClearsTheFilter) {
    EditorStore& s = makeStore(projectWith({}));
    s.setCatalogCategory("Technik");
    s.setCatalogGroupID("Technik/Ton & Mikrofone");
    s.setSearch("box");
    s.resetCatalog();
    EXPECT_EQ(s.catalogCategory(), "Alle");
    EXPECT_EQ(s.catalogGroupID(), "");
    EXPECT_EQ(s.search(), "");
}

TEST_F(CatalogStateTest, EveryCategoryAndToolReadsBackAsItsText) {
    EditorStore& s = makeStore(projectWith({}));
    // A copy of the taxonomy's categories, extended by the two filter texts "Alle" and "Favoriten"
    // so that these are read back as well.
    std::vector<std::string> categories = CatalogTaxonomy::categories();
    categories.insert(categories.begin(), "Alle");
    categories.push_back("Favoriten");
    for (const std::string& category : categories) {
        s.setCatalogCategory(category);
        EXPECT_EQ(s.catalogCategory(), category);
    }
    for (const char* tool : {"Prüfung", "Bestuhlung", "Material", "Strom", "Aufgaben"}) {
        s.setSelectedTool(tool);
        EXPECT_EQ(s.selectedTool(), tool);
    }
}

// --- Planning check ---------------------------------------------------------------------------

TEST_F(AuditTest, RunAuditOpensTheToolsSheetAndCountsWithoutChangingTheDocument) {
    struct Case {
        const char* name;
        std::vector<const char*> objects;
        std::size_t count;
    };
    // Positions count from the room's centre. In the 16 m wide room x = 30 lies far beyond the
    // wall at x = 8 and gives one finding; without x the object gives none.
    const Case cases[] = {
        {"oneFinding", {R"({"id": "a", "type": "bar", "x": 30})"}, 1},
        {"none", {R"({"id": "a", "type": "bar"})"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The project is put together here because projectWith takes an initializer_list, which
        // cannot be made from the vector of a case.
        Project project("Test");
        std::vector<PlanObject> items;
        for (const char* json : c.objects)
            items.emplace_back(JSONValue::parse(json).object());
        project.mutableRooms()[0].setItems(std::move(items));
        EditorStore& s = makeStore(project);
        // Starts on another tool, so that finding "Prüfung" afterwards proves the switch.
        s.setSelectedTool("Strom");
        std::string before = s.project().encoded();

        s.runAudit();

        EXPECT_EQ(s.findings().size(), c.count);
        // The singular is used for exactly 1; a count of 0 reads "0 Hinweise".
        EXPECT_EQ(s.status(),
                  std::to_string(c.count) + (c.count == 1 ? " Hinweis – geometrische Planungsprüfung"
                                                          : " Hinweise – geometrische Planungsprüfung"));
        EXPECT_EQ(s.sheet(), SheetKind::Tools);
        EXPECT_EQ(s.selectedTool(), "Prüfung");
        EXPECT_EQ(s.project().encoded(), before);
        EXPECT_FALSE(s.dirty());
        EXPECT_TRUE(s.history().empty());
    }
}

TEST_F(AuditTest, ChecksTheActiveRoomAndRefreshLeavesStatusAndSheet) {
    Project project("Test");
    PlanRoom second("Bühne", 10, 10, 4);
    second.setItems({PlanObject(JSONValue::parse(R"({"id": "a", "type": "bar", "x": 30})").object())});
    // The identifier is copied before the room is moved into the project, as `second` must not be
    // read after that.
    std::string secondID = second.id();
    project.mutableRooms().push_back(std::move(second));
    project.setActiveRoomID(secondID);
    EditorStore& s = makeStore(project);
    s.setStatus("Bereit");

    // Unlike runAudit, this renews the findings alone. The first room has no objects, so the one
    // finding must come from the active second room.
    s.refreshAudit();

    ASSERT_EQ(s.findings().size(), 1u);
    EXPECT_EQ(s.findings()[0].objectIDs, std::vector<std::string>{"a"});
    EXPECT_EQ(s.status(), "Bereit");
    EXPECT_FALSE(s.sheet());
}

// --- Lights -----------------------------------------------------------------------------------

TEST_F(LightCountTest, CountsVisibleObjectsThatEmitInTheActiveRoom) {
    // This lamp stands in the first room, which is not the active one below, so it must not add to
    // the count.
    Project project = projectWith({R"({"id": "spot", "type": "mhspot"})"});
    PlanRoom stage("Bühne", 16, 12, 4);
    std::vector<PlanObject> items;
    for (const char* json :
         {R"({"id": "a", "type": "mhspot"})", R"({"id": "b", "type": "floorlamp"})",
          R"({"id": "c", "type": "mhspot", "hidden": true})",
          R"({"id": "d", "type": "ledpar", "lightLevel": 0})", R"({"id": "e", "type": "speaker"})",
          // Fixtures that look up other objects of the room: a truss, an aim target, an unknown one.
          R"({"id": "t", "type": "truss"})", R"({"id": "f", "type": "ledpar", "supportId": "t"})",
          R"({"id": "g", "type": "mhspot", "lightAim": {"kind": "object", "targetId": "e"}})",
          R"({"id": "h", "type": "standspot", "supportId": "missing",
              "lightAim": {"kind": "object", "targetId": "missing"}})"})
        items.emplace_back(JSONValue::parse(json).object());
    stage.setItems(std::move(items));
    std::string stageID = stage.id();
    project.mutableRooms().push_back(std::move(stage));
    project.setActiveRoomID(stageID);

    // Counted are a, b, f, g and h. Left out are c (hidden), d (light level 0), and e and t, which
    // give no light. h counts although its support and its aim target do not exist: unresolved
    // references must not drop a lamp.
    EXPECT_EQ(makeStore(project).visibleLightCount(), 5);
}

} // namespace
