// Drafts, versions and exports written by a store whose process is killed with SIGKILL at a
// random moment: each file is the complete old or new one, and no leftover is taken for a
// draft or a version.
#include "core/file_io.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/exports.h"
#include "editor_fixture.h"
#include "killed_write.h"

#include <QTemporaryDir>

#include <array>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::testing_support;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 40;

std::string contentOf(const fs::path& path) {
    return std::string(readFile(path, 1u << 30, "").view());
}

// Two projects of the same identifier, several megabytes each when written.
const std::array<Project, 2>& projects() {
    static const std::array<Project, 2> both = [] {
        std::array<Project, 2> result;
        for (int v : {0, 1}) {
            Project project("Absturz");
            project.setId("absturz");
            std::vector<PlanObject> items(14000 + 1000 * v);
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i].setId("O" + std::to_string(i));
                items[i].setType("foldchair");
                items[i].setX(static_cast<double>(i % 100) * 0.5 + 0.25 * v);
                items[i].setZ(static_cast<double>(i / 100) * 0.5);
            }
            project.mutableRooms()[0].setItems(std::move(items));
            result[v] = std::move(project);
        }
        return result;
    }();
    return both;
}

// A leftover temporary is hidden and lacks the ".json" extension, so that the draft list
// (files ending in exactly ".json") never shows it.
void expectLeftover(const fs::path& file, const std::string& target) {
    EXPECT_TRUE(file.filename().string().starts_with("." + target + ".tmp-")) << file;
    EXPECT_NE(file.extension(), ".json") << file;
}

class KilledStoreWrite : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_temp.isValid());
        AppResources::setStorageOverride(temp() / "Kovela");
        makeStore(projects()[0]);
        fs::create_directories(temp() / "export");
        window.saveAnswer = temp() / "export" / "plan.dxf";
    }
    void TearDown() override { AppResources::setStorageOverride(std::nullopt); }
    fs::path temp() const { return fs::path(m_temp.path().toStdString()); }

    // Has the store write the project `next`; throws when the store shows an error.
    void writeWith(const std::function<void(EditorStore&)>& operation) {
        store().setProject(projects()[next]);
        operation(store());
        if (store().error()) throw std::runtime_error(*store().error());
    }

    // For a file that each write replaces: it holds one of the two contents; leftovers are
    // checked and cleared.
    void checkReplaced(const fs::path& target, const std::array<std::string, 2>& contents) {
        std::string now = contentOf(target);
        EXPECT_TRUE(now == contents[0] || now == contents[1])
            << target << " holds neither version (" << now.size() << " bytes)";
        if (now == contents[next])
            ++replaced;
        else
            ++kept;
        for (const auto& entry : fs::directory_iterator(target.parent_path())) {
            if (entry.path() == target) continue;
            expectLeftover(entry.path(), target.filename().string());
            fs::remove(entry.path());
            ++leftovers;
        }
        next = now == contents[0] ? 1 : 0;
    }

    void expectKillsAllOverTheWrite() {
        RecordProperty("kept", kept);
        RecordProperty("replaced", replaced);
        RecordProperty("leftovers", leftovers);
        EXPECT_GT(kept, 0);
        EXPECT_GT(replaced, 0);
        EXPECT_GT(leftovers, 0);
    }

    int next = 1; // the project the next write writes
    int kept = 0, replaced = 0, leftovers = 0;

private:
    QTemporaryDir m_temp;
};

TEST_F(KilledStoreWrite, DraftIsTheOldOrTheNewProject) {
    const std::array<std::string, 2> contents{projects()[0].encoded(), projects()[1].encoded()};
    store().flushAutosave();
    fs::path draft = store().draftURL();
    KilledWrites(draft.parent_path(), draft.filename().string())
        .run(
            kKills, [&](int) { writeWith([](EditorStore& s) { s.flushAutosave(); }); },
            [&](int) { checkReplaced(draft, contents); });
    expectKillsAllOverTheWrite();
    // The draft opens as the project it holds.
    EXPECT_EQ(ProjectFiles::load(draft).encoded(), contentOf(draft));
}

TEST_F(KilledStoreWrite, ExportIsTheOldOrTheNewPlan) {
    const std::array<std::string, 2> contents{dxfString(projects()[0]), dxfString(projects()[1])};
    store().exportDXF();
    ASSERT_FALSE(store().error()) << *store().error();
    fs::path plan = *window.saveAnswer;
    KilledWrites(plan.parent_path(), plan.filename().string())
        .run(
            kKills, [&](int) { writeWith([](EditorStore& s) { s.exportDXF(); }); },
            [&](int) { checkReplaced(plan, contents); });
    expectKillsAllOverTheWrite();
}

// Each version is a new file: after a kill it is complete or absent.
TEST_F(KilledStoreWrite, VersionIsCompleteOrAbsent) {
    fs::path folder = AppResources::versionsFolder(projects()[0].id());
    fs::create_directories(folder);
    auto check = [&](int) {
        bool written = false;
        for (const auto& entry : fs::directory_iterator(folder)) {
            fs::path file = entry.path();
            if (file.filename().string().starts_with(".")) {
                EXPECT_NE(file.extension(), ".json") << file;
                ++leftovers;
            } else {
                Project version = ProjectFiles::load(file);
                EXPECT_TRUE(version.rooms() == projects()[next].rooms()) << file;
                EXPECT_EQ(version.raw().text("nativeVersionName", ""), "Stand " + std::to_string(next));
                written = true;
            }
            fs::remove(file);
        }
        if (written)
            ++replaced;
        else
            ++kept;
        next = 1 - next;
    };
    KilledWrites(folder, std::nullopt)
        .run(
            kKills,
            [&](int) {
                writeWith([this](EditorStore& s) { s.snapshotVersion("Stand " + std::to_string(next)); });
            },
            check);
    expectKillsAllOverTheWrite();
}

// --- Files in the draft and version folders that are no drafts or versions ---------------------

class ForeignFiles : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ASSERT_TRUE(m_temp.isValid());
        AppResources::setStorageOverride(fs::path(m_temp.path().toStdString()));
        makeStore(projectWith({R"({"id": "A", "type": "foldchair", "x": 1})"}));
    }
    void TearDown() override { AppResources::setStorageOverride(std::nullopt); }

private:
    QTemporaryDir m_temp;
};

struct Foreign {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Opened as a draft or restored as a version, each fails with a message and changes nothing;
// a pipe would otherwise hold the window until something writes to it.
TEST_F(ForeignFiles, AreNeverOpenedOrRestored) {
    const std::string draft = store().project().encoded();
    const Foreign cases[] = {
        {".entwurf.json.tmp-a1b2c3",
         [&](const fs::path& p) { std::ofstream(p, std::ios::binary) << draft.substr(0, draft.size() / 2); }},
        {"leer.json", [](const fs::path& p) { std::ofstream(p, std::ios::binary).flush(); }},
        {"ordner.json", [](const fs::path& p) { fs::create_directories(p / "inhalt"); }},
        {"rohr.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    fs::path versions = AppResources::versionsFolder(store().project().id());
    fs::create_directories(versions);
    for (const fs::path& folder : {AppResources::storage() / "Drafts", versions}) {
        for (const Foreign& c : cases) {
            SCOPED_TRACE(folder.filename().string() + "/" + c.name);
            fs::path file = folder / c.name;
            c.make(file);
            Project before = store().project();
            std::size_t changes = store().history().size();

            store().setError(std::nullopt);
            store().load(file, false);
            EXPECT_TRUE(store().error());
            EXPECT_TRUE(window.opened.empty());

            store().setError(std::nullopt);
            store().restoreVersion(file);
            EXPECT_TRUE(store().error());
            EXPECT_EQ(store().project(), before);
            EXPECT_EQ(store().history().size(), changes);
            fs::remove_all(file);
            EXPECT_TRUE(fs::is_empty(versions)) << "a version was written";
        }
    }
}

} // namespace
