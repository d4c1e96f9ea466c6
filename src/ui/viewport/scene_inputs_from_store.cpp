#include "ui/viewport/scene_inputs_from_store.h"

#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "scene/scene_resources.h"

namespace kovela::ui {

scene::SceneInputs sceneInputs(const editor::EditorStore& store) {
    scene::SceneInputs inputs;
    inputs.project = store.project();
    inputs.viewMode = store.viewMode();
    inputs.buildingFloor = store.buildingFloor();
    inputs.showGrid = store.showGrid();
    inputs.showWalls = store.showWalls();
    inputs.ambient = store.ambient();
    inputs.quality = store.quality();
    inputs.haze = store.haze();
    inputs.hazeDensity = store.hazeDensity();
    inputs.selection = store.selection();
    inputs.renderRevision = store.renderRevision();
    inputs.fitRevision = store.fitRevision();
    return inputs;
}

void configureSceneResources() {
    scene::SceneResources::configure({editor::AppResources::root(), editor::AppResources::catalog()});
}

} // namespace kovela::ui
