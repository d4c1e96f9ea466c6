/*
 * Shows the trade-fair template view by view, checks each view against the document, then checks
 * that the project survives saving and loading. run() sets the display options and hands the list
 * from steps() to a CampusRun. Its record() puts the counts from expected() beside those of the
 * scene coordinator, and finish() has passed() judge the records together with the reopened file.
 * List and verdict are tied: passed() wants exactly seven records, so a project that yields more
 * or fewer steps fails.
 */
#include "ui/selfcheck/campus_smoke.h"

#include <QCoreApplication>

#include "core/file_io.h"
#include "core/json_io.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/exports.h"
#include "ui/viewport/plan_scene_view.h"

namespace kovela::ui::CampusSmoke {

namespace fs = std::filesystem;
using Step = SelfCheck::ScriptedRun::Step;

namespace {

class CampusRun : public SelfCheck::ScriptedRun {
public:
    using ScriptedRun::ScriptedRun;

protected:
    // The expected counts come from the document and the editor's current view, the rendered ones
    // from the coordinator, so neither side is derived from the other. The wait stands before both
    // rendered counts; taken earlier, they could miss what is still being built.
    core::JSONValue record(const Step& step, PlanSceneView& view) override {
        editor::EditorStore& editor = *store();
        scene::SceneCoordinator& coordinator = view.coordinator();
        const core::Project& project = editor.project();
        const Expected want = expected(project, editor.viewMode(), editor.buildingFloor());
        coordinator.waitForBuilding();
        const std::size_t renderedObjects = coordinator.shownObjectCount();

        // Room steps change the active room; that alone is no change of the document.
        core::Project compared = project;
        // The copy gets the starting active room back, or loses the key when the start had none,
        // because a leftover key alone would set it apart from the starting bytes.
        if (starting().raw().contains("activeRoomId"))
            compared.setActiveRoomID(starting().raw().textView("activeRoomId", ""));
        else
            compared.raw().erase("activeRoomId");

        return core::JSONObject{
            {"name", step.name},
            {"expectedRooms", want.rooms},
            {"renderedRooms", coordinator.shownRoot()->children().size()},
            {"renderedObjects", renderedObjects},
            {"expectedObjects", want.objects},
            {"metal", SelfCheck::drawsNatively(view)},
            {"unchanged", SelfCheck::unchanged(compared, startingBytes())},
        };
    }

    // Saving and both exports use starting() and not the store's project, so the files do not
    // depend on which room the last step left active.
    bool finish() override {
        const std::string& version = editor::AppResources::version();
        const fs::path saved = output() / "Messe-Komplett.kovela";
        core::ProjectFiles::save(starting(), saved, version);
        core::Project reopenedProject = core::ProjectFiles::load(saved);
        SelfCheck::writeDirect(output() / "Messe-Aufbauplan.pdf",
                               editor::Exports::pdfData(starting(), version));
        core::writeFileAtomically(output() / "Messe-Gelaende.dxf", core::dxfString(starting()));

        // Compares the whole JSON and not just counts, so one value lost in the file is enough to
        // fail the run.
        const bool reopened = reopenedProject.json() == starting().json();
        const bool verdict = passed(records(), reopened);
        core::JSONArray steps;
        for (const core::JSONValue& record : records())
            steps.push_back(record);
        SelfCheck::writeReport(output() / "campus-result.json",
                               core::JSONObject{
                                   {"version", version},
                                   {"rooms", starting().rooms().size()},
                                   {"objects", starting().objectCount()},
                                   {"templates", editor::AppResources::templates().size()},
                                   {"reopened", reopened},
                                   {"steps", std::move(steps)},
                                   {"passed", verdict},
                               });

        if (editor::EditorStore* editor = store()) {
            editor->setProject(starting());
            editor->setViewMode(core::ViewMode::Building);
            editor->setBuildingFloor(std::nullopt);
            // Also when the check failed: the report tells.
            editor->setStatus(
                QCoreApplication::translate("SelfCheck", "Messevorlage erfolgreich geprüft").toStdString());
        }
        return verdict;
    }

    std::string noViewportMessage() const override {
        return QCoreApplication::translate("SelfCheck", "Native Ansicht fehlt").toStdString();
    }
    std::string noPictureMessage() const override {
        return QCoreApplication::translate("SelfCheck", "Bild fehlt").toStdString();
    }
};

// A room step: the first room whose name holds `part`, shown in perspective.
void addRoomStep(std::vector<Step>& steps, const core::Project& project, const char* name,
                 std::string_view part) {
    // A case-sensitive substring search that stops at the first hit. Without a hit no step is
    // added, and the shorter list shows in the record count that passed() tests.
    for (const core::PlanRoom& room : project.rooms()) {
        if (room.name().find(part) == std::string::npos) continue;
        const std::string id = room.raw().text("id", "");
        // The id is captured by value because the step runs after this loop and its room reference
        // are gone.
        steps.push_back({name, [id](editor::EditorStore& editor) {
                             editor.setRoom(id);
                             editor.setViewMode(core::ViewMode::Perspective);
                         }});
        return;
    }
}

} // namespace

// Only the first entry with the id is tried: if its state does not decode, the answer is none and
// later entries are not looked at. The state is written back to text because decode() works on
// bytes.
std::optional<core::Project> example(const std::vector<core::JSONValue>& templates) {
    for (const core::JSONValue& entry : templates) {
        const core::JSONValue& id = entry["id"];
        if (!id.isString() || id.string() != "messe-komplett") continue;
        try {
            std::string bytes;
            core::writeSorted(entry["state"], bytes);
            return core::Project::decode(bytes);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<core::Project> example() {
    return example(editor::AppResources::templates());
}

// One campus step, one per floor index and up to three room steps. With three floors and all three
// rooms that is 1 + 3 + 3 = 7, the count passed() asks for.
std::vector<Step> steps(const core::Project& project) {
    std::vector<Step> list;
    list.push_back({"campus", [](editor::EditorStore& editor) {
                        editor.setViewMode(core::ViewMode::Building);
                        editor.setBuildingFloor(std::nullopt);
                    }});
    for (int floor : project.floorIndices())
        list.push_back({"floor-" + std::to_string(floor), [floor](editor::EditorStore& editor) {
                            editor.setViewMode(core::ViewMode::Building);
                            editor.setBuildingFloor(floor);
                        }});
    addRoomStep(list, project, "foyer", "Foyer,");
    addRoomStep(list, project, "arrival", "Straße,");
    addRoomStep(list, project, "hall-a", "Halle A");
    return list;
}

// In the building view the rooms of the chosen floor are added up: two rooms with 4 and 6 items
// give 2 rooms and 10 objects. Any other mode counts as one room, the active one; without rooms
// the objects are 0 and activeRoom() is not called.
Expected expected(const core::Project& project, core::ViewMode mode, std::optional<int> buildingFloor) {
    Expected want;
    if (mode == core::ViewMode::Building) {
        for (const core::PlanRoom& room : project.roomsOnFloor(buildingFloor)) {
            ++want.rooms;
            want.objects += room.items().size();
        }
    } else {
        want.rooms = 1;
        want.objects = project.rooms().empty() ? 0 : project.activeRoom().items().size();
    }
    return want;
}

bool passed(const std::vector<core::JSONValue>& records, bool reopened) {
    if (records.size() != 7 || !reopened) return false;
    for (const core::JSONValue& record : records) {
        using SelfCheck::boolean, SelfCheck::number;
        if (!boolean(record, "metal") || !boolean(record, "unchanged")) return false;
        if (number(record, "expectedRooms") != number(record, "renderedRooms")) return false;
        if (number(record, "expectedObjects") != number(record, "renderedObjects")) return false;
    }
    return true;
}

void run(editor::EditorStore& store, const fs::path& output, SelfCheck::ScriptedRun::Done done) {
    auto* check = new CampusRun(store, output, delayMilliseconds, std::move(done));
    // Set once before the first step. No step sets them again, so the steps vary only room, floor
    // and view mode.
    store.setQuality(core::RenderQuality::Detail);
    store.setShowWalls(true);
    store.setAmbient(false);
    store.setShowGrid(false);
    check->start(steps(store.project()));
}

} // namespace kovela::ui::CampusSmoke
