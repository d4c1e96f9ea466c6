#pragma once

#include "scene/scene_inputs.h"

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The scene's inputs as the store holds them now; cheap: the project shares its storage.
scene::SceneInputs sceneInputs(const editor::EditorStore& store);

// The visible underlays of `rooms` with their decoded sources (decoded once, then cached).
std::vector<scene::SceneUnderlay> sceneUnderlays(const editor::EditorStore& store,
                                                 const std::vector<core::PlanRoom>& rooms);

// Points the scene's shared caches at the program's resource folder and catalogue; call once at
// program start, before the first scene is built.
void configureSceneResources();

} // namespace kovela::ui
