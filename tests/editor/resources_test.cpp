// The resource folder with its catalogue, templates and version, and the storage folder.
#include "editor/app_resources.h"
#include "editor_fixture.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <fstream>
#include <functional>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

const fs::path fixtures = fs::path(KOVELA_TEST_DATA) / "resources";

// Keeps one entry for each template, in order and with duplicates. A template without a text id
// gives "", so the list still shows how many values were loaded.
std::vector<std::string> templateIds(const std::vector<JSONValue>& templates) {
    std::vector<std::string> ids;
    for (const JSONValue& t : templates)
        ids.emplace_back(t["id"].string());
    return ids;
}

// One resource folder with what loading it should give. The folder is a name below the fixtures
// and is also what a failing test prints.
struct FolderCase {
    const char* folder;
    std::vector<std::string> templates; // their "id"s, "" for a value without one
    const char* version;
    const char* versionData;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// namespace of FolderCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.folder;
}

class ResourcesFolder : public ::testing::TestWithParam<FolderCase> {};

// Native templates come first; a missing, broken or non-array file adds nothing.
TEST_P(ResourcesFolder, ReadsTemplatesAndVersion) {
    fs::path folder = fixtures / GetParam().folder;
    EXPECT_EQ(templateIds(AppResources::loadTemplates(folder)), GetParam().templates);
    JSONValue data = AppResources::loadVersionData(folder);
    // Both sides are parsed values, so spacing in the version file does not matter.
    EXPECT_EQ(data, JSONValue::parse(GetParam().versionData));
    EXPECT_EQ(AppResources::versionOf(data), GetParam().version);
}

// Loading has no failure result: a folder that is broken or missing gives "{}" as version data and
// an empty version. In "other-kinds" the version is the number 3, so the data is kept as read but
// the version text stays empty.
INSTANTIATE_TEST_SUITE_P(
    ResourcesFiles, ResourcesFolder,
    ::testing::Values(FolderCase{"complete",
                                 {"kaffeebar", "messe", "bankett"},
                                 "2.3.4",
                                 R"({"build": 7, "version": "2.3.4"})"},
                      FolderCase{"broken", {"bankett"}, "", "{}"},
                      FolderCase{"other-kinds", {"", "", "bankett"}, "", R"({"build": 1, "version": 3})"},
                      FolderCase{"missing", {}, "", "{}"}));

// The lookup starts at the program's "bin" folder and goes to "share/kovela/KovelaResources"
// beside it. That folder is taken if it holds "catalog.json"; templates alone do not qualify it.
// Otherwise the answer is the resource folder below the given source tree, which is returned
// without having to exist, as this test never creates "/src/kovela".
TEST(ResourcesRoot, TheInstalledFolderCountsOnlyWithACatalogue) {
    struct Case {
        const char* name;
        // Builds the installed layout below the prefix before the lookup runs; the last case
        // leaves the prefix with nothing but "bin".
        std::function<void(const fs::path& prefix)> install;
        bool inside;
    };
    std::vector<Case> cases{
        {"installed with catalogue",
         [](const fs::path& prefix) {
             fs::create_directories(prefix / "share/kovela/KovelaResources");
             std::ofstream(prefix / "share/kovela/KovelaResources/catalog.json") << "[]";
         },
         true},
        {"installed without catalogue",
         [](const fs::path& prefix) {
             fs::create_directories(prefix / "share/kovela/KovelaResources");
             std::ofstream(prefix / "share/kovela/KovelaResources/templates.json") << "[]";
         },
         false},
        {"nothing installed", [](const fs::path&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        fs::path prefix = temp.path().toStdString();
        fs::create_directories(prefix / "bin");
        c.install(prefix);

        AppResources::Location found = AppResources::rootFor(prefix / "bin", "/src/kovela");

        EXPECT_EQ(found.insideApp, c.inside);
        EXPECT_EQ(found.folder, c.inside ? prefix / "share/kovela/KovelaResources"
                                         : fs::path("/src/kovela/resources/KovelaResources"));
    }
}

// The test program is not installed: it reads the source tree's resources.
TEST(ResourcesRoot, ABuildReadsTheSourceTree) {
    EXPECT_FALSE(AppResources::resourcesInsideApp());
    EXPECT_EQ(AppResources::root(), fs::path(KOVELA_SOURCE_DIR) / "resources" / "KovelaResources");
    ASSERT_FALSE(AppResources::catalog()->empty());
    EXPECT_EQ(AppResources::catalog(), AppResources::catalog()); // loaded once, shared
}

// Ties the test to the shipped files: a new version or build number, or another order of the first
// three templates, needs a change here too. Templates after the third are free in id but must
// still have a name, a description and a plan that decodes.
TEST(ResourcesRoot, TheShippedTemplatesAndVersion) {
    EXPECT_EQ(AppResources::version(), "0.2.0");
    EXPECT_EQ(AppResources::versionData()["build"].number(), 2);
    std::vector<std::string> ids = templateIds(AppResources::templates());
    // Stops the test before the fixed indices below could read past the end of a shorter list.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], "kaffeebar");
    EXPECT_EQ(ids[1], "messe-komplett");
    EXPECT_EQ(ids[2], "bankett-120");
    for (const JSONValue& t : AppResources::templates()) {
        SCOPED_TRACE(std::string(t["id"].string()));
        EXPECT_TRUE(t["name"].isString());
        EXPECT_TRUE(t["description"].isString());
        EXPECT_NO_THROW(Project::decode(t["state"].sorted()));
    }
}

// The three dropped templates fail in different ways: a state that is text, no state at all, and a
// room of width -4. Dropping them is silent, and the one that remains carries both its original
// value and the decoded plan.
TEST(ResourcesTemplates, OnlyTemplatesWhosePlanDecodesAreOffered) {
    // The encoded project is itself JSON text, so it can be set into the surrounding object
    // without quoting.
    const JSONValue good = JSONValue::parse(R"({"id": "gut", "state": )" + Project("Gut").encoded() + "}");
    const std::vector<JSONValue> list{
        JSONValue::parse(R"({"id": "text", "state": "kein Plan"})"),
        good,
        JSONValue::parse(R"({"id": "ohne"})"),
        JSONValue::parse(R"({"id": "maße", "state": {"rooms": [{"room": {"w": -4}}]}})"),
    };
    const std::vector<AppResources::ProjectTemplate> usable = AppResources::usableTemplates(list);
    ASSERT_EQ(usable.size(), 1u);
    EXPECT_EQ(usable[0].value, good);
    EXPECT_EQ(usable[0].plan.title(), "Gut");
    // Every shipped template decodes, so every one is offered.
    EXPECT_EQ(AppResources::usableTemplates().size(), AppResources::templates().size());
}

class ResourcesStore : public StoreFixture {};

// A null catalogue makes the store use the program's shared one, which the equal addresses prove.
// For a catalogue passed in, the contents are compared.
TEST_F(ResourcesStore, AStoreWithoutACatalogueTakesTheProgramsOwn) {
    EditorStore own(Project("T"), EditorStore::Environment{{}, &settings(), nullptr});
    EXPECT_EQ(&own.catalog(), AppResources::catalog().get());

    EditorStore given(Project("T"), EditorStore::Environment{{}, &settings(), testCatalog()});
    EXPECT_EQ(given.catalog(), *testCatalog());
}

// --- Storage --------------------------------------------------------------------------------------

TEST(ResourcesStorage, ASelfCheckRunKeepsToItsFolder) {
    // The ordinary storage folder, expected when no self-check option is present.
    fs::path user =
        fs::path(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
        "Kovela";
    struct Case {
        QStringList arguments;
        fs::path storage;
    };
    // The folder may stand before or after the self-check option, further options are skipped, and
    // of two folders the later one counts. The program name in first place is not taken for a
    // folder. "--smoke" is not one of the self-check options, so its path is ignored, and an empty
    // argument list is allowed.
    std::vector<Case> cases{
        {{"kovela", "--ui-smoke", "/tmp/kovela-smoke"}, "/tmp/kovela-smoke/TestSupport"},
        {{"kovela", "--display-smoke", "/tmp/anzeige"}, "/tmp/anzeige/TestSupport"},
        {{"kovela", "--campus-smoke", "relativ", "--weiter"}, "relativ/TestSupport"},
        {{"kovela", "--ui-smoke", "/tmp/a", "/tmp/b"}, "/tmp/b/TestSupport"},
        {{"kovela", "--display-smoke", "/tmp/a", "--quit-after-check"}, "/tmp/a/TestSupport"},
        // Without a folder a self-check still never touches the user's drafts.
        {{"kovela", "--ui-smoke"}, "/tmp/kovela-smoke/TestSupport"},
        {{"kovela", "/tmp/ausgabe", "--campus-smoke"}, "/tmp/ausgabe/TestSupport"},
        {{"kovela", "--smoke", "/tmp/x"}, user},
        {{}, user},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(AppResources::storageFor(c.arguments), c.storage);
    }
}

// The folder and its parent "a" do not exist beforehand, so the whole chain has to be created
// along with the two subfolders.
TEST(ResourcesStorage, AnOverrideIsUsedAndGetsItsFolders) {
    QTemporaryDir temp;
    fs::path folder = fs::path(temp.path().toStdString()) / "a" / "Kovela";

    // The override is state of the whole process. The results are copied into locals and the
    // override is taken back before the first check, so a failing check can't leave it set for
    // later tests.
    AppResources::setStorageOverride(folder);
    fs::path storage = AppResources::storage();
    fs::path versions = AppResources::versionsFolder("../x");
    AppResources::setStorageOverride(std::nullopt);

    EXPECT_EQ(storage, folder);
    EXPECT_TRUE(fs::is_directory(folder / "Drafts"));
    EXPECT_TRUE(fs::is_directory(folder / "Versions"));
    // The project id is percent-encoded into a single folder name: "." becomes %2E and "/" becomes
    // %2F. Used as it is, "../x" would lead out of "Versions".
    EXPECT_EQ(versions, folder / "Versions" / "%2E%2E%2Fx");
}

} // namespace
