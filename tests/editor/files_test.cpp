// Drafts, saving, opening, merging and named versions.
#include "core/file_io.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/draft_writer.h"
#include "editor_fixture.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <set>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

// Every regular file below `folder`, relative to it, in name order.
std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    // Folders are left out: a stray file shows up in the result, an empty folder doesn't.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder));
    std::sort(files.begin(), files.end());
    return files;
}

// Looks one level deep and includes folders. The error code overload turns a missing folder, or a
// plain file in its place, into an empty list instead of an exception, which the failing snapshot
// tests rely on.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        files.push_back(entry.path());
    // The order of a directory iterator is unspecified, so tests that index into the result need
    // the sort.
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the event loop for `ms` milliseconds of real time.
void spin(int ms) {
    QElapsedTimer clock;
    clock.start();
    // Timers and queued calls run only while events are processed, so a plain sleep would hold
    // back the autosave and the results of the draft thread. The short sleep in each round keeps
    // the wait from taking a whole processor core.
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// Seconds since the Unix epoch with their fraction, the same scale as the dates and file names of
// versions.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A store whose storage folder lies two levels inside a temporary folder, so that a name
// that climbs out of it still lands where the test looks.
class FilesFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_temp.isValid());
        // Set before the store is made, so that the store never meets the user's own storage
        // folder.
        AppResources::setStorageOverride(storage());
        makeStore(projectWith({R"({"id": "A", "type": "foldchair", "x": 1})"}));
    }
    // The override is static and would outlive the fixture, pointing later tests at a deleted
    // folder.
    void TearDown() override { AppResources::setStorageOverride(std::nullopt); }

    fs::path temp() const { return fs::path(m_temp.path().toStdString()); }
    fs::path storage() const { return temp() / "home" / "Kovela"; }
    // Follows the store's current id, so after setId it names another folder.
    fs::path versions() { return AppResources::versionsFolder(store().project().id()); }

    // Goes through perform, so it leaves a history entry and marks the project as changed. It
    // takes the first object of the first room, which has to be A.
    void moveA(double x) {
        store().perform("Eigenschaften geändert",
                        [x](Project& p) { p.mutableRooms()[0].mutableItems()[0].setX(x); });
    }
    double xOfA() { return item("A")->x(); }
    // Replaces the whole project through setProject, with no history entry of its own.
    void setId(const std::string& id) {
        Project project = store().project();
        project.setId(id);
        store().setProject(project);
    }

    // Another project with `rooms` rooms, written to `path`.
    static Project writeProject(const fs::path& path, int rooms = 1) {
        Project other = projectWith({R"({"id": "B", "type": "tableround"})"});
        other.setTitle("Anderes");
        // Starts at 1 because projectWith already made one room: rooms = 2 adds a single one.
        for (int i = 1; i < rooms; ++i)
            other.mutableRooms().push_back(PlanRoom("Raum", 16, 12, 4));
        ProjectFiles::save(other, path, "");
        return other;
    }

private:
    QTemporaryDir m_temp;
};

// A way to break an operation: prepares the store and the folder, gives a path to use.
struct Breakage {
    const char* name;
    // Operations that take no path ignore the result, so those cases return an empty one.
    std::function<fs::path(EditorStore&, const fs::path& temp, const fs::path& storage)> prepare;
    std::optional<std::string> message; // none: a file error, which names its file in „“
};

void expectMessage(const EditorStore& store, const Breakage& c, const std::string& prefix = "") {
    // A fatal assertion leaves this helper alone, not the calling test, which goes on with its
    // next check. It also keeps the lines below from reading a missing error.
    ASSERT_TRUE(store.error());
    // Without a fixed message the wording comes from a file error, so it is enough that the prefix
    // fits and a file is quoted.
    if (c.message)
        EXPECT_EQ(*store.error(), prefix + *c.message);
    else
        EXPECT_TRUE(store.error()->starts_with(prefix) && store.error()->find("„") != std::string::npos)
            << *store.error();
}

// JSON can't hold infinity, so whatever has to encode this project fails.
void makeInfinite(EditorStore& store) {
    Project p = store.project();
    p.raw().set("scale", JSONValue(std::numeric_limits<double>::infinity()));
    store.setProject(p);
}

// --- Drafts -------------------------------------------------------------------------------------

using DraftTest = FilesFixture;

TEST_F(DraftTest, ABurstOfChangesWritesOneDraftASecondAfterTheLast) {
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> writes;
    // The status is the sign that a draft was written, so the time of its change is taken as the
    // time of the write.
    QObject::connect(&store(), &EditorStore::statusChanged, [&] {
        if (store().status() == "Lokal automatisch gesichert") writes.push_back(clock.elapsed());
    });

    qint64 lastChange = 0;
    for (int i = 1; i <= 10; ++i) {
        moveA(i);
        lastChange = clock.elapsed();
        spin(30);
    }
    // Checks the test's own timing. On a very slow machine the pauses between changes could grow
    // past the autosave delay, and several drafts would then be correct.
    ASSERT_LT(lastChange, 500);
    // Runs beyond the upper bound of 1500 ms, so a late draft is seen as late rather than as
    // missing.
    spin(1700);

    ASSERT_EQ(writes.size(), 1u);
    // The delay is one second; the bounds leave room for timer tolerance below and a busy machine
    // above.
    EXPECT_GE(writes[0] - lastChange, 900);
    EXPECT_LE(writes[0] - lastChange, 1500);
    EXPECT_EQ(readBytes(store().draftURL()), store().project().encoded());
    // A draft is no save, so the project stays marked as changed.
    EXPECT_TRUE(store().dirty());
}

// A new window's draft starts at once on the draft thread and takes the place of a pending
// autosave, so that no second draft follows a second later.
TEST_F(DraftTest, ADraftWrittenNowReplacesThePendingAutosave) {
    int writes = 0;
    QObject::connect(&store(), &EditorStore::statusChanged, [&] {
        if (store().status() == "Lokal automatisch gesichert") ++writes;
    });
    // The change starts the autosave timer that writeDraftNow then has to replace.
    moveA(3);
    store().writeDraftNow();
    // After this wait the file is complete, but its status has yet to come through the event loop;
    // the spin below delivers it.
    store().waitForDrafts();
    EXPECT_EQ(readBytes(store().draftURL()), store().project().encoded());
    // Longer than the one-second delay: an autosave that was still pending would fire within it
    // and raise the count to 2.
    spin(1500);
    EXPECT_EQ(writes, 1);
}

// Whether the project has a file decides the status, and `dirty` must not influence it. The rows
// run through the four combinations.
struct FlushCase {
    bool hasFile;
    bool dirty;
    const char* status;
};

class DraftFlush : public FilesFixture, public ::testing::WithParamInterface<FlushCase> {};

// Written at once (a new window's draft exists before any change), unvalidated, dirty untouched.
TEST_P(DraftFlush, WritesAtOnceAndNamesItsRole) {
    const FlushCase& c = GetParam();
    Project invalid = store().project();
    // A width of -1 makes save() refuse the project in the saving tests. The draft takes it
    // anyway, so a half-finished state isn't lost.
    invalid.mutableRooms()[0].mutableItems()[0].setW(-1);
    store().setProject(invalid);
    // Sets the path without writing a file there; knowing a file is enough to turn the draft into
    // a rescue copy.
    if (c.hasFile) store().setCurrentURL(temp() / "Plan.kovela");
    store().setDirty(c.dirty);

    store().flushAutosave();

    EXPECT_EQ(store().draftURL(), storage() / "Drafts" / (store().project().id() + ".json"));
    EXPECT_EQ(readBytes(store().draftURL()), invalid.encoded());
    EXPECT_EQ(store().status(), c.status);
    EXPECT_EQ(store().dirty(), c.dirty);
    EXPECT_FALSE(store().error());
}

INSTANTIATE_TEST_SUITE_P(DraftRoles, DraftFlush,
                         ::testing::Values(FlushCase{false, false, "Lokal automatisch gesichert"},
                                           FlushCase{false, true, "Lokal automatisch gesichert"},
                                           FlushCase{true, true, "Lokale Rettungskopie gesichert"},
                                           FlushCase{true, false, "Lokale Rettungskopie gesichert"}));

TEST_F(DraftTest, AFailedWriteNamesAutosaveAndKeepsTheStatus) {
    std::vector<Breakage> cases{
        {"non-finite number",
         [](EditorStore& s, const fs::path&, const fs::path&) {
             makeInfinite(s);
             return fs::path();
         },
         "Nicht endliche Zahl"},
        {"Drafts is a file",
         [](EditorStore&, const fs::path&, const fs::path& storage) {
             // A plain file takes the place of the folder, so no draft can be created below it.
             // remove_all accepts a folder that isn't there.
             fs::remove_all(storage / "Drafts");
             writeBytes(storage / "Drafts", "kein Ordner");
             return fs::path();
         },
         std::nullopt},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per case, because the first one leaves its project impossible to encode.
        makeStore(projectWith({}));
        c.prepare(store(), temp(), storage());
        store().setStatus("vorher");

        // Writes on the calling thread, so the error is there on return without running the event
        // loop.
        store().flushAutosave();

        expectMessage(store(), c, "Automatisches Sichern: ");
        EXPECT_EQ(store().status(), "vorher");
        EXPECT_FALSE(store().dirty());
    }
}

// The timer's draft is encoded and written on the draft thread; its failure still reaches the
// window's error, through the event loop.
TEST_F(DraftTest, AFailedWriteOnTheDraftThreadReachesTheError) {
    // The using declarations take over the constructors and make writeDraft callable from the
    // test, which can then start the timer's draft without waiting a second for it.
    struct ThreadedStore : EditorStore {
        using EditorStore::EditorStore;
        using EditorStore::writeDraft;
    };
    // Has the same project as the fixture's store and therefore the same draft path. It gets no
    // window and no catalogue.
    ThreadedStore threaded(store().project(), EditorStore::Environment{{}, &settings(), {}});
    fs::remove_all(storage() / "Drafts");
    writeBytes(storage() / "Drafts", "kein Ordner");
    threaded.setStatus("vorher");

    threaded.writeDraft();
    // The write has failed by now, but its result is still queued for this thread. That gap is
    // what the next check looks at.
    threaded.waitForDrafts();
    EXPECT_FALSE(threaded.error()) << "the result arrives through the event loop, not on the draft thread";
    spin(50);

    ASSERT_TRUE(threaded.error());
    EXPECT_EQ(threaded.error()->rfind("Automatisches Sichern: ", 0), 0u) << *threaded.error();
    EXPECT_EQ(threaded.status(), "vorher");
}

TEST_F(DraftTest, ANewerDraftReplacesOneNotYetWrittenAndTheLastOneAlwaysLands) {
    const fs::path target = storage() / "Drafts" / "burst.json";
    std::vector<std::string> written;
    // The callback runs on the writer's thread, so the list needs a lock while the writer lives.
    // List, mutex and target are declared outside the inner scope because they have to outlive it.
    std::mutex mutex;
    Project project = store().project();
    {
        DraftWriter writer;
        for (int i = 0; i < 40; ++i) {
            project.setTitle("Stand " + std::to_string(i));
            writer.submit(project, target, [&](std::optional<std::string> error) {
                std::lock_guard lock(mutex);
                // Reading the target back inside the callback records what that very write left on
                // disk.
                written.push_back(error ? *error : readBytes(target));
            });
        }
        // Leaving the scope ends the writer: what was submitted last is written before it goes.
    }
    // The writer has ended with its scope, so the list can be read here without the lock.
    ASSERT_FALSE(written.empty());
    EXPECT_LT(written.size(), 40u) << "drafts waiting behind a newer one are dropped";
    // After the loop `project` has the title "Stand 39", the last one submitted. File and last
    // callback both have to show it.
    EXPECT_EQ(readBytes(target), project.encoded());
    EXPECT_EQ(written.back(), project.encoded());

    // A draft written at once waits for the one on its way, so an older draft never lands last.
    DraftWriter writer;
    Project older = project;
    older.setTitle("älter");
    // An empty callback is allowed: nobody asks for the result here.
    writer.submit(older, target, {});
    // Afterwards the older draft has either been dropped or is fully written, so the write on this
    // thread comes last. Without the wait, the older draft could still land on top of the newer
    // one.
    writer.cancelAndWait();
    DraftWriter::write(project, target);
    // Gives a leftover draft the chance to land before the file is read, so that it would be
    // noticed.
    writer.wait();
    EXPECT_EQ(readBytes(target), project.encoded());
}

TEST_F(DraftTest, TheEmptyIdentifierWritesDotJSON) {
    // A "nativeProjectId" that is not a string reads as "".
    JSONValue document = store().project().json();
    // A number in place of text, taken through the encoder and decoder as a file would be.
    document.set("nativeProjectId", 7);
    store().setProject(Project::decode(document.sorted()));
    ASSERT_EQ(store().project().id(), "");

    store().flushAutosave();

    EXPECT_EQ(store().draftURL(), storage() / "Drafts" / ".json");
    // Lists the whole storage folder, which shows that the draft is the one file in it.
    EXPECT_EQ(filesBelow(storage()), std::vector<fs::path>{fs::path("Drafts") / ".json"});
}

// --- Identifiers that must not leave their folder ------------------------------------------------

struct HostileCase {
    // May hold slashes, dots or a NUL byte; `name` is the expected folder or file name without its
    // ending.
    std::string id;
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. It prints the expected name, which is readable even where the id isn't.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << "→ " << c.name;
}

class DraftHostileId : public FilesFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(DraftHostileId, DraftsAndVersionsStayInTheirFolders) {
    setId(GetParam().id);

    // A draft uses the name for a file and a version uses it for a folder, so the test writes one
    // of each.
    store().flushAutosave();
    store().snapshotVersion("Stand");
    ASSERT_FALSE(store().error()) << *store().error();

    EXPECT_EQ(store().draftURL(), storage() / "Drafts" / (GetParam().name + ".json"));
    // Lists from two levels above the storage folder. An unescaped "../../x" below Drafts would
    // end up as home/x.json, inside this list but in the wrong place.
    std::vector<fs::path> files = filesBelow(temp());
    // Exactly one draft and one version. Sorted, "Drafts" comes before "Versions", which gives the
    // indexes used below.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], fs::path("home") / "Kovela" / "Drafts" / (GetParam().name + ".json"));
    EXPECT_EQ(files[1].parent_path(), fs::path("home") / "Kovela" / "Versions" / GetParam().name);
}

// Letters, digits, "-" and "_" stay as they are; the other bytes in these rows become % and two
// hex digits, so "ü" turns into %C3%BC. The percent sign is escaped too: ".." gives %2E%2E while
// the text "%2e%2e" gives %252e%252e, and the two can't share a file.
INSTANTIATE_TEST_SUITE_P(
    DraftNames, DraftHostileId,
    ::testing::Values(HostileCase{"0F8FAD5B-D9CB-469F-A165-70867728950E",
                                  "0F8FAD5B-D9CB-469F-A165-70867728950E"},
                      HostileCase{"raum_1-b", "raum_1-b"}, HostileCase{"..", "%2E%2E"},
                      HostileCase{".", "%2E"}, HostileCase{"../../x", "%2E%2E%2F%2E%2E%2Fx"},
                      HostileCase{"a/b", "a%2Fb"}, HostileCase{"/etc/passwd", "%2Fetc%2Fpasswd"},
                      HostileCase{".hidden", "%2Ehidden"}, HostileCase{"%2e%2e", "%252e%252e"},
                      HostileCase{std::string("a\0b", 3), "a%00b"}, HostileCase{"a\\b c", "a%5Cb%20c"},
                      HostileCase{"Bühne", "B%C3%BChne"}));

TEST_F(DraftTest, LongIdentifiersStayWithinAFileNameAndApart) {
    // 238 and 239 bytes lie on either side of the limit for unchanged names. The two of 1000 bytes
    // differ in the last one, so merely cutting them off would make them collide. The slashes and
    // dots grow to about three times their length when escaped.
    std::vector<std::string> ids{std::string(238, 'a'),  std::string(239, 'a'),
                                 std::string(1000, 'a'), std::string(999, 'a') + "b",
                                 std::string(300, '/'),  std::string(300, '.') + "x"};
    std::set<fs::path> drafts;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id.substr(0, 12) + "… (" + std::to_string(id.size()) + " bytes)");
        setId(id);
        // The store is shared by the rounds, so an old error must not count against the next id.
        store().setError(std::nullopt);

        store().flushAutosave();
        store().snapshotVersion("Stand");

        ASSERT_FALSE(store().error()) << *store().error();
        fs::path draft = store().draftURL();
        // 255 bytes is the usual limit of a file name, and the ending counts towards it.
        EXPECT_LE(draft.filename().string().size(), 255u);
        EXPECT_EQ(draft.parent_path(), storage() / "Drafts");
        EXPECT_TRUE(fs::exists(draft));
        EXPECT_EQ(versions().parent_path(), storage() / "Versions");
        EXPECT_EQ(filesIn(versions()).size(), 1u);
        drafts.insert(draft);
    }
    // A set drops equal paths, so the same size proves that no two ids share a draft.
    EXPECT_EQ(drafts.size(), ids.size());
    // Up to the limit a plain identifier keeps its name.
    EXPECT_EQ(AppResources::storageName(std::string(238, 'a')), std::string(238, 'a'));
}

// --- Saving -------------------------------------------------------------------------------------

using SaveTest = FilesFixture;

// With no answer set, the fake window cancels the dialog. The rename before it makes the project
// dirty, and it has to stay so.
TEST_F(SaveTest, CancellingAsksWithTheTitleAndChangesNothing) {
    struct Case {
        std::optional<const char*> title;
        const char* proposed;
    };
    for (const Case& c :
         {Case{"Messe Nord", "Messe Nord.kovela"}, Case{std::nullopt, "Neuer Aufbau.kovela"}}) {
        SCOPED_TRACE(c.proposed);
        window.saveRequests.clear();
        store().perform("Projekt umbenannt", [&c](Project& p) {
            if (c.title)
                p.setTitle(*c.title);
            else
                p.raw().erase("title");
        });
        store().setStatus("vorher");

        store().save(false);

        ASSERT_EQ(window.saveRequests.size(), 1u);
        EXPECT_EQ(window.saveRequests[0].first, c.proposed);
        // Projects are saved under a type identifier, whereas the exports pass a plain extension.
        EXPECT_EQ(window.saveRequests[0].second, "org.kovela.project");
        EXPECT_EQ(store().status(), "vorher");
        EXPECT_TRUE(store().dirty());
        EXPECT_FALSE(store().currentURL());
        EXPECT_FALSE(store().error());
        EXPECT_TRUE(window.edited);
    }
}

TEST_F(SaveTest, ASavedProjectIsCleanAndItsDraftARescueCopy) {
    moveA(3);
    std::vector<std::string> statuses;
    // Connected after the change, so the list starts with what save() itself reports.
    QObject::connect(&store(), &EditorStore::statusChanged, [&] { statuses.push_back(store().status()); });
    fs::path target = temp() / "Messe.kovela";
    window.saveAnswer = target;

    store().save(false);

    ASSERT_FALSE(store().error()) << *store().error();
    EXPECT_EQ(store().currentURL(), target);
    EXPECT_FALSE(store().dirty());
    EXPECT_FALSE(window.edited);
    EXPECT_EQ(window.representedFile, target);
    EXPECT_EQ(window.recentDocuments, std::vector<fs::path>{target});
    // Saving writes a draft right after the file. Since the project now has a file, that draft
    // reports itself as a rescue copy and its status is the one that remains.
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Messe.kovela gesichert", "Lokale Rettungskopie gesichert"}));
    EXPECT_EQ(ProjectFiles::load(target), store().project());
    // A .kovela project is a folder, so its manifest can be read as a file below the target.
    EXPECT_EQ(readBytes(target / "manifest.json"),
              ProjectFiles::manifest(store().project(), AppResources::version()));
    EXPECT_EQ(readBytes(store().draftURL()), store().project().encoded());
}

TEST_F(SaveTest, SaveUsesTheFileAndSaveAsAsksAgain) {
    fs::path first = temp() / "Erst.kovela";
    window.saveAnswer = first;
    store().save(false);
    moveA(4);

    // The first save set the current file, so this one writes there without asking; the count of
    // requests stays at 1.
    store().save(false);
    EXPECT_EQ(window.saveRequests.size(), 1u);
    EXPECT_EQ(ProjectFiles::load(first), store().project());

    // The ending picks the form: JSON gives a single file instead of a folder, and upper case
    // counts as well.
    fs::path second = temp() / "Kopie.JSON";
    window.saveAnswer = second;
    moveA(5);
    store().save(true);
    EXPECT_EQ(window.saveRequests.size(), 2u);
    EXPECT_EQ(store().currentURL(), second);
    EXPECT_EQ(readBytes(second), store().project().encoded()); // a single file
    // The first file keeps the 4 from the earlier save; the move to 5 went to the copy alone.
    EXPECT_EQ(ProjectFiles::load(first).rooms()[0].items()[0].x(), 4);
    EXPECT_EQ(store().status(), "Lokale Rettungskopie gesichert");
}

TEST_F(SaveTest, AFailedSaveShowsWhyAndChangesNothing) {
    // Three stages can fail: the target is taken by a plain file, the project doesn't pass
    // validation, or the system refuses the path. The last has no fixed text, because its wording
    // comes from the file error.
    std::vector<Breakage> cases{
        {"a plain file at the folder path",
         [](EditorStore&, const fs::path& temp, const fs::path&) {
             writeBytes(temp / "Alt.kovela", "alt");
             return temp / "Alt.kovela";
         },
         "Am Ziel liegt bereits eine normale Datei. Bitte einen anderen Namen wählen."},
        {"an invalid project",
         [](EditorStore& s, const fs::path& temp, const fs::path&) {
             Project p = s.project();
             p.mutableRooms()[0].mutableItems()[0].setW(-1);
             s.setProject(p);
             return temp / "Ungueltig.kovela";
         },
         "Ungültige Maße an foldchair."},
        {"a file below a plain file",
         [](EditorStore&, const fs::path& temp, const fs::path&) {
             writeBytes(temp / "datei", "x");
             return temp / "datei" / "Plan.json";
         },
         std::nullopt},
    };
    fs::path before = temp() / "Vorher.kovela";
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore(projectWith({R"({"id": "A", "type": "foldchair"})"}));
        // Makes the project dirty and marks the window as edited, which a failed save has to leave
        // as they are.
        moveA(2);
        store().setCurrentURL(before);
        window.saveAnswer = c.prepare(store(), temp(), storage());
        // Cleared after setCurrentURL, so that a value found below can only come from the save.
        window.representedFile.reset();
        store().setStatus("vorher");

        store().save(true);

        expectMessage(store(), c);
        EXPECT_EQ(store().currentURL(), before);
        EXPECT_TRUE(store().dirty());
        EXPECT_TRUE(window.edited);
        EXPECT_FALSE(window.representedFile);
        // Not cleared between the rounds: it has to stay empty through all three cases.
        EXPECT_TRUE(window.recentDocuments.empty());
        EXPECT_EQ(store().status(), "vorher");
    }
    // The failed save must leave the existing file's content alone, and the invalid project must
    // not leave a new one behind.
    EXPECT_EQ(readBytes(temp() / "Alt.kovela"), "alt");
    EXPECT_FALSE(fs::exists(temp() / "Ungueltig.kovela"));
}

// --- Opening and merging ------------------------------------------------------------------------

using OpenTest = FilesFixture;

TEST_F(OpenTest, OpeningGivesANewWindowAndKeepsThisProject) {
    fs::path file = temp() / "Anderes.kovela";
    Project other = writeProject(file);
    Project mine = store().project();
    window.openAnswer = {file};

    store().openFile(false);

    ASSERT_EQ(window.openRequests.size(), 1u);
    EXPECT_EQ(window.openRequests[0], (std::pair<std::string, bool>{"Kovela-Projekt öffnen", false}));
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0], other);
    ASSERT_EQ(window.openedFiles.size(), 1u);
    // The new window learns its file through the project's id, so that id has to match the project
    // handed over above.
    EXPECT_EQ(window.openedFiles[0].first, other.id());
    EXPECT_EQ(window.openedFiles[0].second, file);
    // This store takes on neither the content nor the path of the opened file, and it gains no
    // history entry.
    EXPECT_EQ(store().project(), mine);
    EXPECT_FALSE(store().currentURL());
    EXPECT_TRUE(store().history().empty());
}

TEST_F(OpenTest, CancellingOpensNothing) {
    for (bool merge : {false, true}) {
        store().openFile(merge);
        EXPECT_TRUE(window.opened.empty());
        EXPECT_TRUE(store().history().empty());
        EXPECT_FALSE(store().error());
    }
    // Both rounds did ask, so the empty results come from the cancelled dialog and not from a call
    // that did nothing.
    EXPECT_EQ(window.openRequests.size(), 2u);
}

TEST_F(OpenTest, AnUnreadableFileShowsItsErrorAndOpensNothing) {
    std::vector<Breakage> cases{
        {"missing", [](EditorStore&, const fs::path& temp, const fs::path&) { return temp / "fehlt.json"; },
         fileErrorMessage("fehlt.json", ENOENT, false)},
        {"not a project",
         [](EditorStore&, const fs::path& temp, const fs::path&) {
             // Valid JSON, but an array where a project has to be an object.
             writeBytes(temp / "liste.json", "[1, 2]");
             return temp / "liste.json";
         },
         "Die Datei enthält kein Kovela-Projekt."},
    };
    for (const Breakage& c : cases) {
        for (bool merge : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (merge ? ", merging" : ", opening"));
            store().setError(std::nullopt);
            Project mine = store().project();

            // Calls load directly, as no dialog is needed to test the reading. Opening and merging
            // have to fail in the same way.
            store().load(c.prepare(store(), temp(), storage()), merge);

            expectMessage(store(), c);
            EXPECT_TRUE(window.opened.empty());
            EXPECT_TRUE(window.openedFiles.empty());
            EXPECT_EQ(store().project(), mine);
            EXPECT_TRUE(store().history().empty());
        }
    }
}

using MergeTest = FilesFixture;

TEST_F(MergeTest, EachChosenFileIsMergedAsOneChange) {
    fs::path first = temp() / "eins.json", missing = temp() / "fehlt.json", second = temp() / "zwei.kovela";
    writeProject(first);
    writeProject(second, 2);
    // The missing file stands in the middle to show that a failure doesn't stop the files after
    // it.
    window.openAnswer = {first, missing, second};
    std::string title = store().project().title(), id = store().project().id();

    store().openFile(true);

    ASSERT_EQ(window.openRequests.size(), 1u);
    EXPECT_EQ(window.openRequests[0], (std::pair<std::string, bool>{"Kovela-Projekte zusammenführen", true}));
    // One room of its own, one from the first file and two from the second.
    EXPECT_EQ(store().project().rooms().size(), 4u);
    ASSERT_EQ(store().history().size(), 2u);
    EXPECT_EQ(store().history()[1].label, "Projekt zusammengeführt");
    EXPECT_EQ(store().status(), "Projekt zusammengeführt");
    // The error of the missing file survives the successful merge that follows it.
    EXPECT_EQ(store().error(), fileErrorMessage(missing, ENOENT, false));
    EXPECT_EQ(store().project().title(), title);
    EXPECT_EQ(store().project().id(), id);
    EXPECT_TRUE(store().dirty());
    EXPECT_TRUE(window.opened.empty());
    store().undo();
    // Each file is a change of its own, so one undo removes the two rooms of the last file and
    // leaves 4 - 2 = 2.
    EXPECT_EQ(store().project().rooms().size(), 2u);
}

struct MergeCase {
    int mine;
    int theirs;
    bool accepted;
};

class MergeLimit : public FilesFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeLimit, MoreThanAHundredRoomsAreRefused) {
    Project mine = store().project();
    // Starts at 1 because the fixture's project already has a room.
    for (int i = 1; i < GetParam().mine; ++i)
        mine.mutableRooms().push_back(PlanRoom("Raum", 16, 12, 4));
    // A new store has an empty history and isn't dirty, so a refused merge can be checked against
    // that state.
    makeStore(mine);
    fs::path file = temp() / "gross.json";
    writeProject(file, GetParam().theirs);

    store().load(file, true);

    if (GetParam().accepted) {
        EXPECT_FALSE(store().error());
        EXPECT_EQ(store().project().rooms().size(), std::size_t(GetParam().mine + GetParam().theirs));
    } else {
        // Too many rooms are reported with the same text as missing or duplicate ones.
        EXPECT_EQ(store().error(), "Räume fehlen oder besitzen doppelte Kennungen.");
        EXPECT_EQ(store().project(), mine);
        EXPECT_TRUE(store().history().empty());
        EXPECT_FALSE(store().dirty());
    }
}

// The limit applies to the sum: 60 + 40 = 100 is accepted, while 60 + 41 and 1 + 100 are refused,
// whichever side brings the rooms.
INSTANTIATE_TEST_SUITE_P(MergeRooms, MergeLimit,
                         ::testing::Values(MergeCase{60, 40, true}, MergeCase{60, 41, false},
                                           MergeCase{1, 100, false}));

// --- Named versions -----------------------------------------------------------------------------

using VersionTest = FilesFixture;

TEST_F(VersionTest, ASnapshotHoldsTheProjectWithItsNameAndTime) {
    moveA(2);
    Project before = store().project();
    std::size_t history = store().history().size();
    // Taken before and after the call, so that the name and the date have to lie between the two.
    double start = nowSeconds();

    store().snapshotVersion("Aufbau fertig");

    double end = nowSeconds();
    EXPECT_EQ(versions(), storage() / "Versions" / before.id());
    std::vector<fs::path> files = filesIn(versions());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".json");
    // The name is the time: the shortest text that reads back as the same double.
    std::string stem = files[0].stem().string();
    double named = 0;
    auto parsed = std::from_chars(stem.data(), stem.data() + stem.size(), named);
    // Parsing has to reach the end of the stem, so nothing but the number may stand in the name.
    ASSERT_EQ(parsed.ptr, stem.data() + stem.size()) << stem;
    char shortest[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double;
    // the fixed format rules out an exponent.
    auto written = std::to_chars(shortest, shortest + sizeof shortest, named, std::chars_format::fixed);
    std::string expected(shortest, written.ptr);
    if (expected.find('.') == std::string::npos) expected += ".0"; // a whole second keeps its fraction
    EXPECT_EQ(expected, stem);
    EXPECT_GE(named, start);
    EXPECT_LE(named, end);

    JSONValue version = JSONValue::parse(readBytes(files[0]));
    EXPECT_EQ(version["nativeVersionName"].string(), "Aufbau fertig");
    double date = version["nativeVersionDate"].number();
    EXPECT_GE(date, start);
    // The date inside the version is taken no later than the time in the file's name.
    EXPECT_LE(date, named);
    JSONValue document = before.json();
    document.set("nativeVersionName", "Aufbau fertig");
    document.set("nativeVersionDate", date);
    // Apart from the two added members, the version is the project's own document, compared byte
    // for byte. The date is taken from the file, since the test can't know it in advance.
    EXPECT_EQ(readBytes(files[0]), document.sorted());

    EXPECT_EQ(store().status(), "Benannter Stand gesichert");
    EXPECT_EQ(store().project(), before);
    EXPECT_EQ(store().history().size(), history);
    // A named version is no save: the change made at the start still counts as unsaved.
    EXPECT_TRUE(store().dirty());
}

TEST_F(VersionTest, VersionsInOneSecondGetTheirOwnFilesInTimeOrder) {
    store().snapshotVersion("erster");
    // An empty name is allowed and still gets a file of its own.
    store().snapshotVersion("");
    store().snapshotVersion("dritter");

    // Names with the same number of digits before the point sort as text just as they do by time,
    // and "….5.json" comes before "….54.json" because "." sorts before digits.
    std::vector<fs::path> files = filesIn(versions()); // text order
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(JSONValue::parse(readBytes(files[0]))["nativeVersionName"].string(), "erster");
    EXPECT_EQ(JSONValue::parse(readBytes(files[1]))["nativeVersionName"].string(), "");
    EXPECT_EQ(JSONValue::parse(readBytes(files[2]))["nativeVersionName"].string(), "dritter");
}

TEST_F(VersionTest, AFailedSnapshotShowsWhyAndWritesNothing) {
    std::vector<Breakage> cases{
        {"non-finite number",
         [](EditorStore& s, const fs::path&, const fs::path&) {
             makeInfinite(s);
             return fs::path();
         },
         "Nicht endliche Zahl"},
        {"Versions is a file",
         [](EditorStore&, const fs::path&, const fs::path& storage) {
             // As with the drafts, a plain file in place of the folder makes it impossible to
             // create anything below it.
             fs::remove_all(storage / "Versions");
             writeBytes(storage / "Versions", "kein Ordner");
             return fs::path();
         },
         std::nullopt},
    };
    for (const Breakage& c : cases) {
        SCOPED_TRACE(c.name);
        makeStore(projectWith({}));
        c.prepare(store(), temp(), storage());
        store().setStatus("vorher");

        store().snapshotVersion("Stand");

        expectMessage(store(), c);
        EXPECT_EQ(store().status(), "vorher");
        // filesIn gives an empty list both when the folder was never made and when a plain file
        // stands in its way, so the check fits both cases.
        EXPECT_TRUE(filesIn(versions()).empty());
    }
}

TEST_F(VersionTest, RestoringSavesTheCurrentStateFirstAndCanBeUndone) {
    // Saved while A is at x = 1; the move to 5 below is what restoring has to replace and undo has
    // to bring back.
    store().snapshotVersion("Grundstand");
    fs::path version = filesIn(versions()).at(0);
    moveA(5);
    store().setSheet(SheetKind::Versions);
    // Restoring asks the view once to fit the plan again, so the counter has to rise by exactly
    // one.
    long fit = store().fitRevision();

    store().restoreVersion(version);

    EXPECT_EQ(xOfA(), 1);
    EXPECT_EQ(store().status(), "Version wiederhergestellt");
    ASSERT_FALSE(store().history().empty());
    EXPECT_EQ(store().history().back().label, "Version wiederhergestellt");
    EXPECT_FALSE(store().sheet());
    EXPECT_EQ(store().fitRevision(), fit + 1);
    EXPECT_FALSE(store().error());

    std::vector<fs::path> files = filesIn(versions());
    // The second file is the copy of the state before the restore. It is the newer one and
    // therefore sorts last.
    ASSERT_EQ(files.size(), 2u);
    Project saved = ProjectFiles::load(files[1]);
    EXPECT_EQ(saved.raw().text("nativeVersionName", ""), "Vor Wiederherstellung");
    EXPECT_EQ(saved.rooms()[0].items()[0].x(), 5);

    // The version's own members travel on into later drafts.
    store().flushAutosave();
    EXPECT_EQ(ProjectFiles::load(store().draftURL()).raw().text("nativeVersionName", ""), "Grundstand");

    // Undo returns the project as a whole, so the member that came with the version disappears as
    // well.
    store().undo();
    EXPECT_EQ(xOfA(), 5);
    EXPECT_FALSE(store().project().raw().contains("nativeVersionName"));
}

TEST_F(VersionTest, AnUnreadableVersionRestoresNothing) {
    moveA(5);
    store().setSheet(SheetKind::Versions);
    long fit = store().fitRevision();
    // A path that doesn't exist: reading fails before anything is changed.
    fs::path missing = temp() / "fehlt.json";

    store().restoreVersion(missing);

    EXPECT_EQ(store().error(), fileErrorMessage(missing, ENOENT, false));
    EXPECT_EQ(xOfA(), 5);
    // The list of versions stays open, so another one can be chosen.
    EXPECT_EQ(store().sheet(), SheetKind::Versions);
    EXPECT_EQ(store().fitRevision(), fit);
    EXPECT_EQ(store().history().size(), 1u);
    // No copy of the current state either: the version is read first, and the copy is made once
    // that has worked.
    EXPECT_TRUE(filesIn(versions()).empty());
}

} // namespace

// A draft and a named version carry the underlay's file: a project moved or restored keeps it.
TEST_F(DraftTest, DraftsAndVersionsCarryUnderlayFiles) {
    // The folder of the sample drawings comes from a macro set by the build.
    fs::path drawing = fs::path(KOVELA_UNDERLAY_DXF) / "r2000-cm.dxf";
    ASSERT_TRUE(store().importUnderlay(drawing)) << store().error().value_or("");
    // The underlay refers to its file by this key, and the loaded projects are asked for the same
    // one.
    std::string hash = store().project().activeRoom().underlays().at(0).attachment();
    store().flushAutosave();
    store().snapshotVersion("Mit Hallenplan");
    ASSERT_FALSE(store().error()) << *store().error();
    std::vector<fs::path> stored = filesIn(versions());
    ASSERT_EQ(stored.size(), 1u);
    // Read through ProjectFiles instead of the store, so the drawing has to come from the file
    // itself and not from a project still in memory.
    for (const fs::path& file : {store().draftURL(), stored[0]}) {
        Project back = ProjectFiles::load(file);
        ASSERT_TRUE(back.attachment(hash)) << file;
        EXPECT_EQ(back.attachment(hash)->bytes, readBytes(drawing)) << file;
        EXPECT_EQ(back.activeRoom().underlays().size(), 1u) << file;
    }
}
