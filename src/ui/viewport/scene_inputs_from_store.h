#pragma once

#include "scene/scene_inputs.h"

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The scene's inputs as the store holds them now; cheap: the project shares its storage.
scene::SceneInputs sceneInputs(const editor::EditorStore& store);

// Points the scene's shared caches at the program's resource folder and catalogue; call once at
// program start, before the first scene is built.
void configureSceneResources();

} // namespace kovela::ui
