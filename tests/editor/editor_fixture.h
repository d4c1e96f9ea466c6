/*
 * Supplies the store tests with a scripted window, a small catalogue and a fixture that joins them
 * to an EditorStore. A test sets the answers it wants on FakeWindow, calls makeStore with a
 * project, runs an operation and then reads both the store and what the window recorded. Settings
 * and window belong to the fixture and stay when makeStore replaces the store, so preferences,
 * answers and recorded requests carry over within a test. The store receives plain pointers to
 * both, which is why they must outlive it.
 */
#pragma once

#include "core/project.h"
#include "editor/editor_store.h"
#include "project_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kovela::testing_support {

using namespace kovela::core;
using namespace kovela::editor;

// A window that remembers what the store asked of it, with an in-memory clipboard.
class FakeWindow : public WindowInterface {
public:
    void setDocumentEdited(bool edited) override { this->edited = edited; }
    void openNewWindow(const Project& project) override { opened.push_back(project); }
    std::optional<std::string> clipboardData(std::string_view format) override {
        auto found = clipboard.find(std::string(format));
        // An unknown format gives nullopt, whereas data stored as an empty text comes back as an
        // empty text.
        if (found == clipboard.end()) return std::nullopt;
        return found->second;
    }
    void setClipboardData(std::string_view format, const std::string& bytes) override {
        // Clearing first means the clipboard holds one format at a time: a new copy also removes
        // data of other formats.
        clipboard.clear();
        clipboard[std::string(format)] = bytes;
    }

    std::optional<std::filesystem::path> chooseSaveLocation(const std::string& proposedName,
                                                            const std::string& fileType) override {
        // The request is recorded before the answer is given, so a cancelled dialog is counted
        // too. An unset saveAnswer, the default, stands for cancelling.
        saveRequests.push_back({proposedName, fileType});
        return saveAnswer;
    }
    std::vector<std::filesystem::path> chooseFilesToOpen(const std::string& message, bool multiple) override {
        openRequests.push_back({message, multiple});
        // An empty list, the default, is the answer of a cancelled dialog.
        return openAnswer;
    }
    void setRepresentedFile(const std::filesystem::path& file) override { representedFile = file; }
    void noteRecentDocument(const std::filesystem::path& file) override { recentDocuments.push_back(file); }
    void projectOpened(const std::string& projectID, const std::filesystem::path& file) override {
        openedFiles.push_back({projectID, file});
    }
    std::optional<std::string> viewportPNG(bool highResolution) override {
        pictureRequests.push_back(highResolution);
        return picture;
    }
    std::optional<std::filesystem::path> chooseUnderlayFile() override {
        ++underlayFileRequests;
        return underlayFileAnswer;
    }
    std::optional<int> choosePdfPage(int pageCount) override {
        pageRequests.push_back(pageCount);
        return pageAnswer;
    }
    std::optional<std::filesystem::path> chooseModelFile() override {
        ++modelFileRequests;
        return modelFileAnswer;
    }
    std::optional<OwnModelChoice> confirmOwnModel(const ImportedModel& imported) override {
        // Keeps just the measured size of the import, not the model.
        confirmed.push_back(imported.measured);
        return ownModelAnswer;
    }
    std::optional<double> askCalibrationLength(double measured) override {
        lengthRequests.push_back(measured);
        return lengthAnswer;
    }

    bool edited = false;
    // Own-model dialogs: the answers and the measured sizes shown.
    std::optional<std::filesystem::path> modelFileAnswer;
    int modelFileRequests = 0;
    std::optional<OwnModelChoice> ownModelAnswer;
    std::vector<std::array<double, 3>> confirmed;
    std::vector<Project> opened;
    // Underlay dialogs: the answers and what was asked.
    std::optional<std::filesystem::path> underlayFileAnswer;
    int underlayFileRequests = 0;
    std::optional<int> pageAnswer;
    std::vector<int> pageRequests;
    std::optional<double> lengthAnswer;
    std::vector<double> lengthRequests;
    // Dialog answers the test sets, and what was asked.
    std::optional<std::filesystem::path> saveAnswer;
    std::vector<std::filesystem::path> openAnswer;
    std::vector<std::pair<std::string, std::string>> saveRequests;
    std::vector<std::pair<std::string, bool>> openRequests;
    std::optional<std::filesystem::path> representedFile;
    std::vector<std::filesystem::path> recentDocuments;
    std::vector<std::pair<std::string, std::filesystem::path>> openedFiles;
    std::optional<std::string> picture;
    std::vector<bool> pictureRequests;
    std::map<std::string, std::string> clipboard;
};

// A small catalogue with the types the editor's operations need.
inline std::shared_ptr<const std::vector<CatalogEntry>> testCatalog() {
    auto entry = [](const char* type, const char* name, double w, double h, double d) {
        // Every entry gets the same colour and the same last text, even loudspeakers. The tests
        // still find those under Technik, so that category does not come from this text.
        return CatalogEntry{type, name, w, h, d, "#808080", "furniture"};
    };
    return std::make_shared<const std::vector<CatalogEntry>>(std::vector<CatalogEntry>{
        entry("foldchair", "Klappstuhl", 0.45, 0.8, 0.5),
        entry("tableround", "Stehtisch rund", 0.8, 1.1, 0.8),
        entry("sofa3", "Sofa dreisitzig", 2.1, 0.8, 0.9), entry("person", "Person", 0.5, 1.75, 0.3),
        entry("truss", "Traverse F34", 2, 0.29, 0.29), entry("plate", "Bodenplatte", 0.6, 0.01, 0.6),
        entry("door", "Tür", 1, 2.1, 0.1), entry("speaker", "Lautsprecher", 0.35, 0.6, 0.35),
        entry("subwoofer", "Subwoofer", 0.6, 0.6, 0.75), entry("mhspot", "Moving Head Spot", 0.4, 0.6, 0.35),
        entry("stage", "Bühnenpodest", 2, 0.4, 1)});
}

// A store over a project, with its own preferences in a temporary folder and a fake window.
class StoreFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this one first, since makeStore hands the
    // settings created here to the store.
    void SetUp() override {
        ASSERT_TRUE(m_settingsDir.isValid());
        m_settings = std::make_unique<QSettings>(m_settingsDir.filePath("prefs.ini"), QSettings::IniFormat);
    }

    // Makes (or remakes) the store; `arguments` are the process arguments it sees.
    EditorStore& makeStore(Project project, QStringList arguments = {}) {
        // The old store goes before the new one is built; otherwise two stores would work on the
        // same settings for a moment. References from an earlier makeStore or store() call are
        // invalid afterwards.
        m_store.reset();
        m_store = std::make_unique<EditorStore>(
            std::move(project), EditorStore::Environment{arguments, m_settings.get(), testCatalog()});
        // The window is attached after construction, so the store's constructor runs without it.
        m_store->setWindow(&window);
        return *m_store;
    }

public:
    // A project with one 16 × 12 room holding the given objects (JSON object texts).
    static Project projectWith(std::initializer_list<const char*> objects) {
        Project project("Test");
        std::vector<PlanObject> items;
        for (const char* json : objects)
            items.emplace_back(JSONValue::parse(json).object());
        project.mutableRooms()[0].setItems(std::move(items));
        return project;
    }

protected:
    // Valid only after makeStore, because m_store is empty until then.
    EditorStore& store() { return *m_store; }
    QSettings& settings() { return *m_settings; }
    // Looks in the active room alone and gives nullptr for an unknown id. Do not keep the pointer
    // across a change to the room's items.
    const PlanObject* item(const std::string& id) {
        for (const PlanObject& o : store().project().activeRoom().items())
            if (o.id() == id) return &o;
        return nullptr;
    }

    // Members are destroyed in reverse order, so this one, declared before m_store, outlives the
    // store that points to it.
    FakeWindow window;

private:
    // Keep this order: on destruction the store goes first, then the settings it uses, then the
    // folder with their file.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<EditorStore> m_store;
};

} // namespace kovela::testing_support
