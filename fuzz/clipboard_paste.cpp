// Any bytes as the objects on the system clipboard: pasting them leaves a valid project.
#include "core/plan_error.h"
#include "core/supports.h"
#include "editor/editor_store.h"
#include "editor/headless_window.h"
#include "fuzz_check.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;

namespace {

// The literal has to be a JSON object, since its members become those of the plan object.
PlanObject object(const char* json) {
    return PlanObject(JSONValue::parse(json).object());
}

// One room with a stack, a group and a locked object, so that pasted identifiers can collide
// with objects that are already there.
Project smallProject() {
    Project project("Fuzz");
    PlanObject sub = object(R"({"id":"sub","type":"subwoofer","w":0.6,"h":0.6,"d":0.75,"x":1,"y":0,"z":1})");
    PlanObject speaker = object(R"({"id":"spk","type":"speaker","w":0.35,"h":0.6,"d":0.35,"x":1,"z":1})");
    // Runs before the list is built: the list takes copies, so attaching afterwards would leave
    // the copies without the result. The speaker's JSON gives no y of its own.
    Geometry::attach(speaker, sub);
    std::vector<PlanObject> items{
        sub,
        speaker,
        object(R"({"id":"t1","type":"tableround","w":0.8,"h":1.1,"d":0.8,"x":3,"y":0,"z":3,"groupId":"g"})"),
        object(
            R"({"id":"c1","type":"foldchair","w":0.45,"h":0.8,"d":0.5,"x":3.8,"y":0,"z":3,"groupId":"g"})"),
        object(R"({"id":"door","type":"door","w":1,"h":2.1,"d":0.1,"x":0,"y":0,"z":-5.9,"locked":true})"),
    };
    // Relies on a new project already having a room at index 0.
    project.mutableRooms()[0].setItems(std::move(items));
    try {
        // Checks the starting project on its own, so that a validation failure after pasting can
        // be put down to the paste.
        project.validate();
    } catch (const PlanError& error) {
        fuzz::fail(error.what());
    }
    return project;
}

// What the inputs share, built once on the first of them because it is costly and does not change.
// The member initialisers run before the constructor body, so the temporary folder and the project
// already exist when the body starts.
struct Environment {
    Environment() {
        // QCoreApplication keeps a reference to argc and uses argv as long as it lives, so both
        // are static rather than locals of the constructor.
        static int argc = 1;
        static char name[] = "fuzz_clipboard_paste";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
        fuzz::check(settingsDir.isValid(), "no temporary folder");
        // Never the user's preferences.
        settings = std::make_unique<QSettings>(settingsDir.filePath("prefs.ini"), QSettings::IniFormat);
        catalog = std::make_shared<const std::vector<CatalogEntry>>();
    }
    std::unique_ptr<QCoreApplication> app;
    QTemporaryDir settingsDir;
    std::unique_ptr<QSettings> settings;
    std::shared_ptr<const std::vector<CatalogEntry>> catalog;
    Project project = smallProject();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Environment* environment = new Environment; // lives until exit
    // A new window and store for each input, so no clipboard, selection or history carries over
    // from the one before. The window is declared first and therefore outlives the store that
    // points to it.
    HeadlessWindow window;
    window.setClipboardData(objectClipboardFormat, std::string(reinterpret_cast<const char*>(data), size));
    EditorStore store(environment->project, {{}, environment->settings.get(), environment->catalog});
    store.setWindow(&window);
    store.paste();
    // Holds whether the paste took the bytes or refused them: either way the project must still
    // validate.
    try {
        store.project().validate();
    } catch (const PlanError& error) {
        fuzz::fail(error.what());
    }
    // Every selected object exists.
    for (const std::string& id : store.selection()) {
        bool found = false;
        for (const PlanObject& o : store.project().activeRoom().items())
            found = found || o.id() == id;
        fuzz::check(found, "the selection names an object that is not in the room");
    }
    // One undo has to take back the whole paste. Where the paste changed nothing, the history is
    // still empty and undo must leave the project as it is.
    store.undo();
    fuzz::check(store.project() == environment->project, "undo does not restore the project");
    return 0;
}
