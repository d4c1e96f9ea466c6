// The planning tools beside the plan, and the files of the storage folder the sheets list and tidy.
#include "editor_fixture.h"

#include "editor/planning_tools.h"
#include "editor/storage_files.h"

#include <fstream>

using namespace kovela::core;
using namespace kovela::editor;

namespace kovela {
namespace {

namespace fs = std::filesystem;
using testing_support::StoreFixture;

// One row of the table. The name becomes the suffix of the generated test, so it must be unique
// and hold letters and digits without spaces. The load, device count and overload flag are the
// expected results, while the objects are the JSON input.
struct BudgetCase {
    const char* name;
    std::vector<const char*> objects;
    double load;
    std::size_t devices;
    bool overloaded;
};

class PowerBudgetTest : public ::testing::TestWithParam<BudgetCase> {};

// The values 230 and 16 multiply to the capacity of 3680 that every row expects. The circuit is
// looked up by its exact name among the objects of the room.
TEST_P(PowerBudgetTest, CountsTheDevicesOfTheCircuitExactly) {
    const BudgetCase& c = GetParam();
    Project project("Test");
    std::vector<PlanObject> items;
    for (const char* json : c.objects)
        items.emplace_back(JSONValue::parse(json).object());
    // The items go into the first room but the budget reads the active one, so the test relies on
    // a new project starting with its first room active.
    project.mutableRooms()[0].setItems(std::move(items));
    PlanningTools::PowerBudget budget =
        PlanningTools::powerBudget(project.activeRoom(), "Stromkreis 1", 230, 16);
    EXPECT_DOUBLE_EQ(budget.capacity, 3680);
    EXPECT_DOUBLE_EQ(budget.load, c.load);
    EXPECT_EQ(budget.devices.size(), c.devices);
    EXPECT_EQ(budget.overloaded(), c.overloaded);
    // The fill stops at 1: a load of 4000 would give about 1.09 and is reported as 1, while 2000
    // gives about 0.54.
    EXPECT_DOUBLE_EQ(budget.fill(), std::min(c.load / 3680, 1.0));
}

// Circuit names match character by character, so a lower-case first letter or a trailing space
// leaves a device out, as does having no circuit at all. A device without watts still belongs to
// its circuit: it adds 0 to the load but 1 to the device count.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerBudgetTest,
    ::testing::Values(
        BudgetCase{"TwoDevicesOverload",
                   {R"({"id":"a","type":"speaker","powerWatts":2000,"circuitId":"Stromkreis 1"})",
                    R"({"id":"b","type":"speaker","powerWatts":2000,"circuitId":"Stromkreis 1"})"},
                   4000,
                   2,
                   true},
        BudgetCase{"OneDeviceFits",
                   {R"({"id":"a","type":"speaker","powerWatts":2000,"circuitId":"Stromkreis 1"})"},
                   2000,
                   1,
                   false},
        BudgetCase{"CaseAndSpacingDiffer",
                   {R"({"id":"a","type":"speaker","powerWatts":2000,"circuitId":"stromkreis 1"})",
                    R"({"id":"b","type":"speaker","powerWatts":2000,"circuitId":"Stromkreis 1 "})",
                    R"({"id":"c","type":"speaker","powerWatts":2000})"},
                   0,
                   0,
                   false},
        BudgetCase{"MissingWattsCountAsZero",
                   {R"({"id":"a","type":"speaker","circuitId":"Stromkreis 1"})"},
                   0,
                   1,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused text gives no value at all instead of 0, which stays a valid entry of its own. The
// whole text has to be a number, so "12W" is refused and not read as 12.
TEST(PlanningToolsTest, WattsAreReadWithACommaAndRefusedWhenNotANumberOrNegative) {
    struct Case {
        const char* text;
        std::optional<double> watts;
    };
    // "nan" and "inf" need their own rows because number parsers commonly accept them, and a plain
    // check for values below zero would let both through.
    for (const Case& c : {Case{"1,5", 1.5}, Case{"2000", 2000.0}, Case{"0", 0.0}, Case{"abc", std::nullopt},
                          Case{"-5", std::nullopt}, Case{"", std::nullopt}, Case{"12W", std::nullopt},
                          Case{"nan", std::nullopt}, Case{"inf", std::nullopt}})
        EXPECT_EQ(PlanningTools::wattsFromText(c.text), c.watts) << c.text;
}

class PlanningToolsStoreTest : public StoreFixture {};

// Watts and circuit are written as two separate changes, so one successful call leaves two history
// entries. The watts text is checked before either is written: with bad text the circuit is not
// assigned, although its name would be usable.
TEST_F(PlanningToolsStoreTest, PowerIsAssignedAsTwoPropertyChangesAndBadTextRecordsNothing) {
    EditorStore& s =
        makeStore(projectWith({R"({"id":"a","type":"speaker"})", R"({"id":"b","type":"speaker"})"}));
    // Object "b" stays outside the selection so that the last check can show it was not written
    // to.
    s.setSelection({"a"});
    PlanningTools::assignPower(s, "abc", "Stromkreis 1");
    PlanningTools::assignPower(s, "-5", "Stromkreis 1");
    EXPECT_TRUE(s.history().empty());
    PlanningTools::assignPower(s, "1,5", "Bühne");
    ASSERT_EQ(s.history().size(), 2u);
    EXPECT_EQ(s.history()[0].label, "Eigenschaften geändert");
    EXPECT_EQ(s.history()[1].label, "Eigenschaften geändert");
    // The fallback of -1 can't be mistaken for an assigned value, so a missing property fails
    // here.
    EXPECT_DOUBLE_EQ(item("a")->raw().num("powerWatts", -1), 1.5);
    EXPECT_EQ(item("a")->raw().text("circuitId", ""), "Bühne");
    EXPECT_FALSE(item("b")->raw().contains("powerWatts"));
}

// A task needs both a selection and a text, and without either one the call leaves the history
// empty. Each successful add or toggle then records one step that undo can take back.
TEST_F(PlanningToolsStoreTest, TasksAreAddedAtTheSelectionToggledAndUndone) {
    EditorStore& s =
        makeStore(projectWith({R"({"id":"a","type":"speaker"})", R"({"id":"b","type":"speaker"})"}));
    PlanningTools::addTask(s, "Kabel legen");
    EXPECT_TRUE(s.history().empty()) << "no selection, no task";
    s.setSelection({"a", "b"});
    PlanningTools::addTask(s, "");
    EXPECT_TRUE(s.history().empty()) << "no text, no task";
    PlanningTools::addTask(s, "Kabel legen");
    ASSERT_EQ(s.history().size(), 1u);
    EXPECT_EQ(s.history().back().label, "Aufgabe hinzugefügt");
    // This vector is a copy of the tasks at this moment, which is why the toggle checks below ask
    // for the list again.
    std::vector<JSONValue> tasks = PlanningTools::tasks(s);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]["title"].string(), "Kabel legen");
    EXPECT_EQ(tasks[0]["status"].string(), "todo");
    EXPECT_EQ(tasks[0]["duration"].number(), 30);
    EXPECT_EQ(tasks[0]["targetIds"].array().size(), 2u);
    EXPECT_FALSE(tasks[0]["id"].string().empty());

    PlanningTools::toggleTask(s, 0);
    EXPECT_EQ(s.history().back().label, "Aufgabe aktualisiert");
    EXPECT_EQ(PlanningTools::tasks(s)[0]["status"].string(), "done");
    PlanningTools::toggleTask(s, 0);
    EXPECT_EQ(PlanningTools::tasks(s)[0]["status"].string(), "todo");
    // Three undos match the three recorded steps: two toggles and the adding of the task.
    s.undo();
    s.undo();
    s.undo();
    EXPECT_TRUE(PlanningTools::tasks(s).empty());
}

// Deleting an object does not clean up the tasks that point to it. The ids stay in the task, and
// showing them selects and focuses them even though no object carries them any more.
TEST_F(PlanningToolsStoreTest, ATaskKeepsTheIdsOfDeletedObjectsAndShowsThem) {
    EditorStore& s = makeStore(projectWith({R"({"id":"a","type":"speaker"})"}));
    s.setSelection({"a"});
    PlanningTools::addTask(s, "Prüfen");
    s.deleteSelection();
    s.setSelection({});
    // The sheet is opened first so that the last check can see showObjects close it.
    s.setSheet(SheetKind::Tools);
    std::vector<JSONValue> tasks = PlanningTools::tasks(s);
    ASSERT_EQ(tasks.size(), 1u);
    std::vector<std::string> ids;
    for (const JSONValue& id : tasks[0]["targetIds"].array())
        ids.emplace_back(id.string());
    PlanningTools::showObjects(s, ids);
    EXPECT_EQ(s.selection(), IdSet{"a"});
    EXPECT_EQ(s.focusedObjectID(), std::optional<std::string>("a"));
    EXPECT_FALSE(s.sheet());
}

// --- Storage files ---------------------------------------------------------------------------------

TEST(StorageFilesTest, OnlyPlainJSONFilesAreListedAndOnlyAtomicTemporariesAreLeftovers) {
    // Each name is put to both questions, and a name may be neither listed nor a leftover, as most
    // rows show.
    struct Case {
        const char* name;
        bool listed;
        bool leftover;
    };
    // Listing is case-sensitive, refuses a leading dot and wants something before ".json". A
    // leftover needs the leading dot and a full suffix: "-a8Zq01" with six characters counts,
    // "-12" does not, and neither does the same ending on a name without the dot.
    for (const Case& c :
         {Case{"1700000000.5.json", true, false}, Case{".1700000000.5.json.tmp-a8Zq01", false, true},
          Case{".hidden.json", false, false}, Case{"x.JSON", false, false}, Case{"notes.txt", false, false},
          Case{"a.json.tmp-a8Zq01", false, false}, Case{".a.json.tmp-12", false, false},
          Case{".json", false, false}})
        EXPECT_EQ(std::pair(StorageFiles::isListed(c.name), StorageFiles::isLeftoverTemporary(c.name)),
                  std::pair(c.listed, c.leftover))
            << c.name;
}

// Gives each test its own temporary folder, which is removed together with the fixture object.
class StorageFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    fs::path root() const { return fs::path(m_dir.path().toStdString()); }
    // The stream is a temporary that closes at the end of its statement. The time has to be set
    // after that, because a later flush would move it back to now.
    static void write(const fs::path& file, fs::file_time_type::duration age = {}) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
    }

private:
    QTemporaryDir m_dir;
};

// The skipped names carry 1900000000, higher than both listed ones, so a filter that let one
// through would put it at the front. A folder that does not exist gives an empty list and no
// error.
TEST_F(StorageFolderTest, VersionsAreListedNewestFirstWithoutTemporaryOrHiddenFiles) {
    const fs::path folder = root() / "Versions" / "p";
    for (const char* name : {"1700000000.5.json", "1800000000.25.json", ".1900000000.0.json.tmp-Ab12Cd",
                             ".1900000000.0.json", "1900000000.0.txt"})
        write(folder / name);
    std::vector<fs::path> files = StorageFiles::versionFiles(folder);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), "1800000000.25.json");
    EXPECT_EQ(files[1].filename(), "1700000000.5.json");
    EXPECT_TRUE(StorageFiles::versionFiles(root() / "missing").empty());
}

// The ages of two hours and ten minutes lie on either side of the limit. Age alone is not enough:
// the old "p.json" and the old version have ordinary names and stay.
TEST_F(StorageFolderTest, LeftoverTemporariesOlderThanAnHourAreRemovedAndNothingElse) {
    using namespace std::chrono_literals;
    const fs::path oldDraft = root() / "Drafts" / ".p.json.tmp-aaaaaa";
    const fs::path youngDraft = root() / "Drafts" / ".q.json.tmp-bbbbbb";
    // This one lies a level deeper than the draft, so the sweep has to enter the folders below
    // "Versions".
    const fs::path oldVersion = root() / "Versions" / "p" / ".1700000000.5.json.tmp-cccccc";
    const fs::path oldThumbnail = root() / "Thumbnails" / ".k.png.tmp-dddddd";
    const fs::path keptDraft = root() / "Drafts" / "p.json";
    const fs::path keptVersion = root() / "Versions" / "p" / "1700000000.5.json";
    // The name fits the pattern and the file is old, yet it stays because it lies directly in the
    // root and not in one of the swept subfolders.
    const fs::path elsewhere = root() / ".r.json.tmp-eeeeee";
    for (const fs::path& file : {oldDraft, oldVersion, oldThumbnail, keptDraft, keptVersion, elsewhere})
        write(file, 2h);
    write(youngDraft, 10min);

    // The result is the number of files removed; a root that does not exist counts as 0.
    EXPECT_EQ(StorageFiles::removeLeftovers(root()), 3);
    for (const fs::path& gone : {oldDraft, oldVersion, oldThumbnail})
        EXPECT_FALSE(fs::exists(gone)) << gone;
    for (const fs::path& kept : {youngDraft, keptDraft, keptVersion, elsewhere})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_EQ(StorageFiles::removeLeftovers(root() / "missing"), 0);
}

// The search has a fixed preference: once a changelog exists inside the resources, it wins over
// the one two levels above, which is still there. Paths compare by their text, so the result must
// come back without ".." parts to equal the normalised one.
TEST_F(StorageFolderTest, TheChangelogIsFoundInsideBesideOrAboveTheResources) {
    const fs::path resources = root() / "resources" / "KovelaResources";
    fs::create_directories(resources);
    EXPECT_FALSE(StorageFiles::changelog(resources));
    write(root() / "CHANGELOG.md");
    EXPECT_EQ(StorageFiles::changelog(resources), (root() / "CHANGELOG.md").lexically_normal());
    write(resources / "CHANGELOG.md");
    EXPECT_EQ(StorageFiles::changelog(resources), (resources / "CHANGELOG.md").lexically_normal());
}

} // namespace
} // namespace kovela
