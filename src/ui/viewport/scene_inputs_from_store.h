#pragma once

#include "scene_inputs.h"

namespace kovela {

class EditorStore;

// The scene's inputs as the store holds them now; cheap: the project shares its storage.
SceneInputs sceneInputs(const EditorStore& store);

// Points the scene's shared caches at the program's resource folder and catalogue; call once at
// program start, before the first scene is built.
void configureSceneResources();

} // namespace kovela
