#include "scene_inputs_from_store.h"

#include "app_resources.h"
#include "editor_store.h"
#include "scene_resources.h"

namespace kovela {

SceneInputs sceneInputs(const EditorStore& store) {
    SceneInputs inputs;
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
    SceneResources::configure({AppResources::root(), AppResources::catalog()});
}

} // namespace kovela
