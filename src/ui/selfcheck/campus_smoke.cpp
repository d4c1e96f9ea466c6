#include "selfcheck/campus_smoke.h"

#include "app_resources.h"
#include "editor_store.h"
#include "exports.h"
#include "file_io.h"
#include "json_io.h"
#include "project_files.h"
#include "viewport/plan_scene_view.h"

namespace kovela::CampusSmoke {

namespace fs = std::filesystem;
using Step = SelfCheck::ScriptedRun::Step;

namespace {

class CampusRun : public SelfCheck::ScriptedRun {
public:
    using ScriptedRun::ScriptedRun;

protected:
    JSONValue record(const Step& step, PlanSceneView& view) override {
        EditorStore& editor = *store();
        SceneCoordinator& coordinator = view.coordinator();
        const Project& project = editor.project();
        const Expected want = expected(project, editor.viewMode(), editor.buildingFloor());
        const std::size_t renderedObjects = coordinator.roomRoot()->findWithPrefix("object:").size();

        // Room steps change the active room; that alone is no change of the document.
        Project compared = project;
        if (starting().raw().contains("activeRoomId"))
            compared.setActiveRoomID(starting().raw().textView("activeRoomId", ""));
        else
            compared.raw().erase("activeRoomId");

        return JSONObject{
            {"name", step.name},
            {"expectedRooms", want.rooms},
            {"renderedRooms", coordinator.roomRoot()->children().size()},
            {"renderedObjects", renderedObjects},
            {"expectedObjects", want.objects},
            {"metal", SelfCheck::drawsNatively(view)},
            {"unchanged", SelfCheck::unchanged(compared, startingBytes())},
        };
    }

    bool finish() override {
        const std::string& version = AppResources::version();
        const fs::path saved = output() / "Messe-Komplett.kovela";
        ProjectFiles::save(starting(), saved, version);
        Project reopenedProject = ProjectFiles::load(saved);
        SelfCheck::writeDirect(output() / "Messe-Aufbauplan.pdf", Exports::pdfData(starting(), version));
        writeFileAtomically(output() / "Messe-Gelaende.dxf", Exports::dxfString(starting()));

        const bool reopened = reopenedProject.json() == starting().json();
        const bool verdict = passed(records(), reopened);
        JSONArray steps;
        for (const JSONValue& record : records()) steps.push_back(record);
        SelfCheck::writeReport(output() / "campus-result.json",
                               JSONObject{
                                   {"version", version},
                                   {"rooms", starting().rooms().size()},
                                   {"objects", starting().objectCount()},
                                   {"templates", AppResources::templates().size()},
                                   {"reopened", reopened},
                                   {"steps", std::move(steps)},
                                   {"passed", verdict},
                               });

        if (EditorStore* editor = store()) {
            editor->setProject(starting());
            editor->setViewMode(ViewMode::Building);
            editor->setBuildingFloor(std::nullopt);
            // Also when the check failed: the report tells.
            editor->setStatus("Messevorlage erfolgreich geprüft");
        }
        return verdict;
    }

    std::string noViewportMessage() const override { return "Native Ansicht fehlt"; }
    std::string noPictureMessage() const override { return "Bild fehlt"; }
};

// A room step: the first room whose name holds `part`, shown in perspective.
void addRoomStep(std::vector<Step>& steps, const Project& project, const char* name, std::string_view part) {
    for (const PlanRoom& room : project.rooms()) {
        if (room.name().find(part) == std::string::npos) continue;
        const std::string id = room.raw().text("id", "");
        steps.push_back({name, [id](EditorStore& editor) {
                             editor.setRoom(id);
                             editor.setViewMode(ViewMode::Perspective);
                         }});
        return;
    }
}

} // namespace

std::optional<Project> example(const std::vector<JSONValue>& templates) {
    for (const JSONValue& entry : templates) {
        const JSONValue& id = entry["id"];
        if (!id.isString() || id.string() != "messe-komplett") continue;
        try {
            std::string bytes;
            writeSorted(entry["state"], bytes);
            return Project::decode(bytes);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Project> example() {
    return example(AppResources::templates());
}

std::vector<Step> steps(const Project& project) {
    std::vector<Step> list;
    list.push_back({"campus", [](EditorStore& editor) {
                        editor.setViewMode(ViewMode::Building);
                        editor.setBuildingFloor(std::nullopt);
                    }});
    for (int floor : project.floorIndices())
        list.push_back({"floor-" + std::to_string(floor), [floor](EditorStore& editor) {
                            editor.setViewMode(ViewMode::Building);
                            editor.setBuildingFloor(floor);
                        }});
    addRoomStep(list, project, "foyer", "Foyer,");
    addRoomStep(list, project, "arrival", "Straße,");
    addRoomStep(list, project, "hall-a", "Halle A");
    return list;
}

Expected expected(const Project& project, ViewMode mode, std::optional<int> buildingFloor) {
    Expected want;
    if (mode == ViewMode::Building) {
        for (const PlanRoom& room : project.roomsOnFloor(buildingFloor)) {
            ++want.rooms;
            want.objects += room.items().size();
        }
    } else {
        want.rooms = 1;
        want.objects = project.rooms().empty() ? 0 : project.activeRoom().items().size();
    }
    return want;
}

bool passed(const std::vector<JSONValue>& records, bool reopened) {
    if (records.size() != 7 || !reopened) return false;
    for (const JSONValue& record : records) {
        using SelfCheck::boolean, SelfCheck::number;
        if (!boolean(record, "metal") || !boolean(record, "unchanged")) return false;
        if (number(record, "expectedRooms") != number(record, "renderedRooms")) return false;
        if (number(record, "expectedObjects") != number(record, "renderedObjects")) return false;
    }
    return true;
}

void run(EditorStore& store, const fs::path& output, SelfCheck::ScriptedRun::Done done) {
    auto* check = new CampusRun(store, output, delayMilliseconds, std::move(done));
    store.setQuality(RenderQuality::Detail);
    store.setShowWalls(true);
    store.setAmbient(false);
    store.setShowGrid(false);
    check->start(steps(store.project()));
}

} // namespace kovela::CampusSmoke
