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

// The top view's overlay "Rettungswege" of the active room: the five longest routes with their
// lengths, the exits in green with their widths, rows that break a rule in red.
void addEscapeRoutes(const core::Project& project, std::vector<scene::SceneMark>& marks,
                     std::vector<scene::SceneLabel>& labels);
// Guests' names at their seats (or beside their table) in the active room.
void addGuestNames(const core::Project& project, std::vector<scene::SceneLabel>& labels);

// Points the scene's shared caches at the program's resource folder and catalogue; call once at
// program start, before the first scene is built.
void configureSceneResources();

} // namespace kovela::ui
