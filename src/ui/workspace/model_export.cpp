/*
 * Exports the store's project as a binary glTF file, with the extent of the export taken from the
 * current view mode.
 */
#include "ui/workspace/model_export.h"

#include "editor/editor_store.h"
#include "editor/exports.h"
#include "scene/gltf_export.h"

#include <QCoreApplication>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ModelExport)
};
} // namespace

void exportModel(editor::EditorStore& store) {
    scene::GltfExportOptions options;
    options.quality = store.quality();
    // Other view modes keep the default scope. In the building view a chosen floor limits the
    // export to it; with none chosen, the whole site is written.
    if (store.viewMode() == core::ViewMode::Building) {
        if (auto floor = store.buildingFloor())
            options.scope = {scene::GltfScope::Kind::Floor, "", *floor};
        else
            options.scope.kind = scene::GltfScope::Kind::Site;
    }
    editor::exportFile(
        store, ".glb", "glb", [&] { return scene::GltfExport::glb(store.project(), options); },
        Text::tr("3-D-Modell (glTF) exportiert").toStdString());
}

} // namespace kovela::ui
