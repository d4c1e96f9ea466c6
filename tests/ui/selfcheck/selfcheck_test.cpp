// The verdicts, steps and projects of the self-check runs, judged on records and projects made by
// hand; and a display run whose window is gone.
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "ui/selfcheck/campus_smoke.h"
#include "ui/selfcheck/display_smoke.h"
#include "ui/selfcheck/self_check.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::ui;

namespace kovela {
namespace {

namespace fs = std::filesystem;

// Keeps the steps in the order they run, so one comparison of vectors catches a missing step, an
// extra one and a wrong order alike.
std::vector<std::string> names(const std::vector<SelfCheck::ScriptedRun::Step>& steps) {
    std::vector<std::string> list;
    for (const auto& step : steps) list.push_back(step.name);
    return list;
}

// The floor goes into the raw JSON as an object with an index. The object ids join "o", the room
// name and a counter, so room("A", 0, 3) holds oA0, oA1 and oA2, and the differently named rooms
// of one test project do not share ids. A count of 0 gives an empty room.
PlanRoom room(std::string_view name, int floor, std::size_t objects) {
    PlanRoom r(name, 10, 8, 4);
    r.raw().set("floor", JSONObject{{"index", floor}, {"name", "Etage"}});
    std::vector<PlanObject> items;
    for (std::size_t i = 0; i < objects; ++i)
        items.emplace_back(JSONObject{{"id", "o" + std::string(name) + std::to_string(i)}, {"type", "chair"}});
    r.setItems(std::move(items));
    return r;
}

// The list must not be empty, because its first room becomes the active one. That id is read
// before the rooms are moved into the project; after the move, front() would no longer refer to a
// room.
Project campusProject(std::vector<PlanRoom> rooms) {
    Project project("Messe");
    project.setActiveRoomID(rooms.front().id());
    project.mutableRooms() = std::move(rooms);
    return project;
}

// --- Campus ------------------------------------------------------------------------------------

JSONValue campusRecord(std::string name) {
    // A record that passes: both expected counts equal their rendered counts, 2 and 2 rooms, 40
    // and 40 objects, and both flags are true. The test below spoils one value at a time, so a
    // failure can be traced to that value.
    return JSONObject{{"name", name},       {"expectedRooms", 2}, {"renderedRooms", 2}, {"expectedObjects", 40},
                      {"renderedObjects", 40}, {"metal", true},   {"unchanged", true}};
}

TEST(CampusSmoke, PassesOnlySevenMatchingNativeUnchangedRecordsAndAReopenedProject) {
    std::vector<JSONValue> seven;
    for (const char* name : {"campus", "floor-0", "floor-1", "floor-2", "foyer", "arrival", "hall-a"})
        seven.push_back(campusRecord(name));
    EXPECT_TRUE(CampusSmoke::passed(seven, true));
    EXPECT_FALSE(CampusSmoke::passed(seven, false));
    // Six flawless records are still too few. The number of records counts, not only their
    // contents, so a run that stopped early cannot pass.
    EXPECT_FALSE(CampusSmoke::passed(std::vector<JSONValue>(seven.begin(), seven.end() - 1), true));

    struct Spoiled {
        const char* key;
        JSONValue value;
    };
    // Each change goes into a fresh copy of the seven good records. The counts fail in both
    // directions, 3 rendered rooms against 2 expected and 39 rendered objects against 40, and an
    // empty expectation reads as 0 against 40 rendered.
    for (const Spoiled& change : std::vector<Spoiled>{{"metal", false},
                                                     {"unchanged", false},
                                                     {"unchanged", "true"}, // not a boolean reads false
                                                     {"renderedRooms", 3},
                                                     {"renderedObjects", 39},
                                                     {"expectedObjects", JSONValue()}}) { // missing reads 0
        SCOPED_TRACE(change.key);
        std::vector<JSONValue> records = seven;
        // Index 4 is "foyer", in the middle of the list, so a verdict that looked at just the
        // first or the last record would be caught.
        records[4].set(change.key, change.value);
        EXPECT_FALSE(CampusSmoke::passed(records, true));
    }
}

TEST(CampusSmoke, StepsFollowFloorsAndRoomsWhoseNamesHoldTheMarks) {
    // Four rooms on the floors 0, 1 and 2 give three floor steps, as the two rooms on floor 0
    // share one. "Dach" matches no mark and adds nothing beyond its floor.
    Project full = campusProject({room("Foyer, Nord", 0, 3), room("Straße, Zufahrt", 0, 1),
                                  room("Halle A Ost", 1, 5), room("Dach", 2, 0)});
    EXPECT_EQ(names(CampusSmoke::steps(full)),
              (std::vector<std::string>{"campus", "floor-0", "floor-1", "floor-2", "foyer", "arrival", "hall-a"}));

    // The search is a plain substring test, comma included.
    Project partial = campusProject({room("Foyer", 0, 3), room("halle a", 0, 1), room("Lager, Straße", 0, 1)});
    // Three near misses, none of which adds a room step: "Foyer" has no comma, "halle a" is in
    // lower case, and "Lager, Straße" has its comma before the word instead of after it. All three
    // rooms lie on floor 0, so one floor step remains.
    EXPECT_EQ(names(CampusSmoke::steps(partial)), (std::vector<std::string>{"campus", "floor-0"}));
}

TEST(CampusSmoke, ExpectsTheRoomsOfTheChosenFloorInTheBuildingAndTheActiveRoomElsewhere) {
    // The object counts 3, 4, 6 and 2 differ, so a sum shows which rooms went into it.
    Project project = campusProject({room("A", 0, 3), room("B", 1, 4), room("C", 1, 6), room("D", 2, 2)});
    project.setActiveRoomID(project.rooms()[1].id());

    // Floor 1 holds B and C, which makes 2 rooms and 4 + 6 = 10 objects.
    CampusSmoke::Expected floor1 = CampusSmoke::expected(project, ViewMode::Building, 1);
    EXPECT_EQ(floor1.rooms, 2u);
    EXPECT_EQ(floor1.objects, 10u);
    // Without a floor the whole building counts: 3 + 4 + 6 + 2 = 15 objects in 4 rooms.
    CampusSmoke::Expected all = CampusSmoke::expected(project, ViewMode::Building, std::nullopt);
    EXPECT_EQ(all.rooms, 4u);
    EXPECT_EQ(all.objects, 15u);
    // The floor is passed here too but has no effect outside the building view. Just the active
    // room B counts, with its 4 objects; C on the same floor is left out.
    CampusSmoke::Expected perspective = CampusSmoke::expected(project, ViewMode::Perspective, 1);
    EXPECT_EQ(perspective.rooms, 1u);
    EXPECT_EQ(perspective.objects, 4u);
}

TEST(CampusSmoke, TheShippedTemplateGivesTheSevenSteps) {
    std::optional<Project> project = CampusSmoke::example();
    ASSERT_TRUE(project) << CampusSmoke::missingMessage;
    // Ties the template to the verdict: CampusSmoke::passed refuses six records, so renaming a
    // room or dropping a floor in the template could make the whole run fail.
    EXPECT_EQ(CampusSmoke::steps(*project).size(), 7u);

    // Both an empty template list and an entry with the right id whose state is a string give no
    // project, and neither may throw. The caller then has missingMessage to show.
    EXPECT_FALSE(CampusSmoke::example({}));
    EXPECT_FALSE(CampusSmoke::example({JSONValue(JSONObject{{"id", "messe-komplett"}, {"state", "kaputt"}})}));
}

// --- Display -----------------------------------------------------------------------------------

std::vector<JSONValue> goodDisplayRecords() {
    std::vector<JSONValue> records;
    // The order matters, since the tests below reach records by index: 2 is "studio", 3
    // "ambient-haze", 4 "ambient-clear", 5 "top", 6 "perspective-return" and 7 "fallback". Cones
    // appear in the haze record alone, and the fallback record is the one that reads true for
    // fallback and false for unchanged, which is still a good run.
    for (const char* name :
         {"work", "detail", "studio", "ambient-haze", "ambient-clear", "top", "perspective-return", "fallback"})
        records.push_back(JSONObject{{"name", name},
                                     {"cones", std::string_view(name) == "ambient-haze" ? 3 : 0},
                                     {"texturePixels", 1024},
                                     {"studioModels", 12},
                                     {"cameraRightVertical", 0.0},
                                     {"fallback", std::string_view(name) == "fallback"},
                                     {"unchanged", std::string_view(name) != "fallback"}});
    return records;
}

TEST(DisplaySmoke, PassesOnlyWhenEveryRecordShowsWhatItsStepSet) {
    const std::vector<JSONValue> good = goodDisplayRecords();
    EXPECT_TRUE(DisplaySmoke::passed({}, good));
    // A single icon that cannot be drawn fails the run, even with eight good records.
    EXPECT_FALSE(DisplaySmoke::passed({"stage:@nichts"}, good));

    struct Spoiled {
        std::size_t record;
        const char* key;
        JSONValue value;
    };
    // The haze step needs its cones, and 2 are refused where the good record has 3, while the two
    // steps after it must show none. The camera value is spoiled on both sides of zero: a
    // comparison that forgot the sign would refuse 0.002 but let -0.5 through.
    for (const Spoiled& change : std::vector<Spoiled>{{3, "cones", 2},
                                                     {4, "cones", 1},
                                                     {5, "cones", 3},
                                                     {2, "texturePixels", 256},
                                                     {2, "studioModels", 0},
                                                     {6, "cameraRightVertical", 0.002},
                                                     {6, "cameraRightVertical", -0.5},
                                                     {7, "fallback", false}}) {
        SCOPED_TRACE(std::string(change.key) + " in record " + std::to_string(change.record));
        std::vector<JSONValue> records = good;
        records[change.record].set(change.key, change.value);
        EXPECT_FALSE(DisplaySmoke::passed({}, records));
    }

    // Eight records without "perspective-return": a missing camera must not read as level.
    std::vector<JSONValue> renamed = good;
    renamed[6].set("name", "perspective");
    EXPECT_FALSE(DisplaySmoke::passed({}, renamed));
    // Here the record is gone altogether, so the count is wrong as well; the renamed list above
    // still had all eight.
    std::vector<JSONValue> seven = good;
    seven.erase(seven.begin() + 6);
    EXPECT_FALSE(DisplaySmoke::passed({}, seven));
}

TEST(DisplaySmoke, GeometryCountsOnlyTheFirstSevenRecords) {
    std::vector<JSONValue> records = goodDisplayRecords();
    EXPECT_TRUE(DisplaySmoke::geometryUnchanged(records)); // the fallback record reads false
    // Record 1, "detail", lies within the first seven, so its false counts, unlike the one in
    // record 7.
    records[1].set("unchanged", false);
    EXPECT_FALSE(DisplaySmoke::geometryUnchanged(records));
    // An empty list has no record that changed and reads as unchanged. The display run without a
    // view, tested below, reports exactly this.
    EXPECT_TRUE(DisplaySmoke::geometryUnchanged({}));
    // A record that lacks the key reads as changed, and a list shorter than seven is still judged
    // by the records it has.
    EXPECT_FALSE(DisplaySmoke::geometryUnchanged({JSONObject{{"name", "work"}}}));
}

TEST(DisplaySmoke, IconsThatCannotBeDrawnAreListedInMapOrder) {
    const CatalogIcons::Mapping mapping{
        {"armchair", "sofa"}, {"chair", "@chair"}, {"ghost", "@nothing"}, {"zzz", "no.such.symbol"}, {"empty", ""}};
    // These two functions replace the real lookups and know one glyph and one symbol, so the
    // result does not depend on the icons that are installed.
    auto glyph = [](std::string_view kind) { return kind == "chair"; };
    auto symbol = [](std::string_view name) { return name == "sofa"; };
    // The result is sorted by type, not in the order written above, and each line joins type and
    // icon with a colon. An empty icon name therefore leaves "empty:" with nothing behind the
    // colon.
    EXPECT_EQ(DisplaySmoke::invalidIcons(mapping, glyph, symbol),
              (std::vector<std::string>{"empty:", "ghost:@nothing", "zzz:no.such.symbol"}));
    // The shipped mapping draws every icon.
    EXPECT_EQ(DisplaySmoke::invalidIcons(CatalogIcons::mapping()), std::vector<std::string>{});
}

TEST(DisplaySmoke, AnIconSharedByTypesAppearsOnceUnderTheFirstOfThem) {
    const CatalogIcons::Mapping mapping{
        {"tablesquare", "table"}, {"tableround", "table"}, {"chair", "@chair"}, {"bar", "table"}, {"armchair", "sofa"}};
    // Three types share "table". In sorted order "bar" comes before "tableround" and
    // "tablesquare", so it stands for all of them, although it is written after them in the
    // mapping. Five types with three different icons give three entries.
    EXPECT_EQ(DisplaySmoke::atlasTypes(mapping), (std::vector<std::string>{"armchair", "bar", "chair"}));
}

TEST(DisplaySmoke, TheStudioNeedsAllNineTypes) {
    std::shared_ptr<const std::vector<CatalogEntry>> catalog = AppResources::catalog();
    std::optional<Project> project = DisplaySmoke::example(*catalog);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->title(), "Lichtstudio · Spot, Wash & Beam");
    ASSERT_EQ(project->rooms().size(), 1u);
    const PlanRoom& studio = project->activeRoom();
    EXPECT_EQ(studio.name(), "Raum 1");
    EXPECT_EQ(studio.w(), 12);
    EXPECT_EQ(studio.d(), 10);
    EXPECT_EQ(studio.h(), 5);
    // Guards the fixed indexes below: with fewer than nine objects, items()[8] would read past the
    // end.
    ASSERT_EQ(studio.items().size(), 9u);
    EXPECT_NO_THROW(project->validate());
    const PlanObject& spot = studio.items()[7];
    EXPECT_EQ(spot.type(), "mhspot");
    EXPECT_EQ(spot.raw().text("lightColor", ""), "#ffbf76");
    EXPECT_EQ(spot.raw().num("headTilt", 0), 55);
    EXPECT_EQ(studio.items()[8].raw().num("x", 0), 2.7);
    EXPECT_EQ(studio.items()[0].raw().num("h", 0), 0.45);

    // With one type missing there is no studio at all, not one with eight objects. The missing
    // type is named so that the message can tell the user what the catalogue lacks.
    std::vector<CatalogEntry> withoutBeam;
    for (const CatalogEntry& entry : *catalog)
        if (entry.type != "mhbeam") withoutBeam.push_back(entry);
    EXPECT_FALSE(DisplaySmoke::example(withoutBeam));
    EXPECT_EQ(DisplaySmoke::missingTypes(withoutBeam), std::vector<std::string>{"mhbeam"});
    EXPECT_NE(DisplaySmoke::missingMessage({"mhbeam"}).find("mhbeam"), std::string::npos);
}

// --- Shared rules ------------------------------------------------------------------------------

TEST(SelfCheck, AProjectIsUnchangedWhenItEncodesAsAtTheStart) {
    Project project("Prüfung");
    const std::optional<std::string> bytes = SelfCheck::encodedBytes(project);
    ASSERT_TRUE(bytes);
    // A copy is spoiled, so that the project and its recorded bytes stay a matching pair for the
    // checks below.
    Project broken = project;
    PlanObject object(JSONObject{{"id", "n"}, {"type", "chair"}});
    // JSON has no notation for NaN, so this project cannot be encoded and yields no bytes.
    object.setX(std::numeric_limits<double>::quiet_NaN());
    broken.mutableRooms().front().setItems({object});

    EXPECT_TRUE(SelfCheck::unchanged(project, bytes));
    EXPECT_FALSE(SelfCheck::unchanged(broken, bytes));
    EXPECT_TRUE(SelfCheck::unchanged(broken, std::nullopt)); // both encodings failed
    // A project that encodes now but did not at the start counts as changed: one side has bytes
    // and the other has none.
    EXPECT_FALSE(SelfCheck::unchanged(project, std::nullopt));
}

TEST(SelfCheck, TheOutputFolderIsTheLastArgumentThatIsNoOption) {
    EXPECT_EQ(SelfCheck::outputFolder({"kovela", "--display-smoke", "/tmp/a"}), fs::path("/tmp/a"));
    EXPECT_EQ(SelfCheck::outputFolder({"kovela", "--display-smoke", "/tmp/a", "--quit-after-check"}),
              fs::path("/tmp/a"));
    // The program name is no option either, yet it is not taken for the folder; with nothing else
    // given, the default applies.
    EXPECT_EQ(SelfCheck::outputFolder({"kovela", "--ui-smoke"}), fs::path("/tmp/kovela-smoke"));
    EXPECT_TRUE(SelfCheck::quitAfterCheck({"kovela", "--ui-smoke", "--quit-after-check"}));
}

// A file that cannot be opened gives an empty string, so a missing report shows up as a failed
// comparison. Binary mode keeps the line ends as they were written.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SelfCheck, ADisplayRunWithoutItsViewRecordsNothingAndSaysSo) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two levels that the fresh temporary folder does not contain yet.
    const fs::path output = fs::path(folder.path().toStdString()) / "neu" / "ausgabe";
    // Keeps what the store writes inside the temporary folder and away from the user's own
    // projects. The settings file below serves the same end.
    AppResources::setStorageOverride(output / "storage");
    QSettings settings(QString::fromStdString((output.parent_path() / "settings.ini").string()), QSettings::IniFormat);
    EditorStore::Environment environment;
    // The store gets a bare pointer. The settings are declared before the store and so are
    // destroyed after it.
    environment.settings = &settings;
    EditorStore store(*DisplaySmoke::example(*AppResources::catalog()), environment);

    // An empty optional means that the run has not reported yet, which a plain bool could not tell
    // from a failed run.
    std::optional<bool> verdict;
    DisplaySmoke::run(store, output, [&](bool passed) { verdict = passed; });
    // The run reports through its callback while the event loop turns, so waiting has to process
    // events. After 20 seconds without a verdict the test gives up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.has_value(); }, 20000));
    AppResources::setStorageOverride(std::nullopt);

    EXPECT_FALSE(*verdict);
    EXPECT_EQ(contents(output / "error.txt"), "Keine native Ansicht");
    // The icon sheet needs no view and is written even though no step could run.
    EXPECT_TRUE(fs::exists(output / "icons.png"));
    JSONValue report = JSONValue::parse(contents(output / "display-result.json"));
    EXPECT_TRUE(report["steps"].isArray());
    EXPECT_TRUE(report["steps"].array().empty());
    EXPECT_FALSE(report["passed"].boolean());
    // No records means no changed geometry, so this reads true while the run as a whole has
    // failed. The two values must be read separately.
    EXPECT_TRUE(report["geometryUnchanged"].boolean());
    EXPECT_EQ(store.status(), "Darstellungsprüfung: Hinweise im Bericht");
    // The finish restores the studio mood on the starting project.
    EXPECT_EQ(store.quality(), RenderQuality::Studio);
    EXPECT_TRUE(store.ambient());
    EXPECT_EQ(store.project().activeRoom().items().size(), 9u);
}

} // namespace
} // namespace kovela
