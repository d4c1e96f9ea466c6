#pragma once

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// "3-D-Modell (glTF) …": what the window's 3-D view shows, in its quality, as a .glb file. The
// perspective and top views give the active room, the building view its floor or the whole site.
void exportModel(editor::EditorStore& store);

} // namespace kovela::ui
