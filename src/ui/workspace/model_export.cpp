#include "ui/workspace/model_export.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "editor/editor_store.h"
#include "scene/gltf_export.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>

namespace kovela::ui {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ModelExport)
};
} // namespace

void exportModel(editor::EditorStore& store) {
    editor::WindowInterface* window = store.window();
    if (!window) return;
    std::string title = store.project().title();
    // A title is no file name yet: a slash would name a folder, an empty one a hidden file.
    std::replace(title.begin(), title.end(), '/', '-');
    if (title.empty()) title = QCoreApplication::translate("Defaults", "Neuer Aufbau").toStdString();
    auto location = window->chooseSaveLocation(title + ".glb", "glb");
    if (!location || location->empty()) return;

    scene::GltfExportOptions options;
    options.quality = store.quality();
    if (store.viewMode() == core::ViewMode::Building) {
        if (auto floor = store.buildingFloor())
            options.scope = {scene::GltfScope::Kind::Floor, "", *floor};
        else
            options.scope.kind = scene::GltfScope::Kind::Site;
    }
    try {
        core::writeFileAtomically(*location, scene::GltfExport::glb(store.project(), options));
    } catch (const core::PlanError& error) {
        store.setError(error.errorDescription());
        return;
    } catch (const std::exception& error) {
        store.setError(error.what());
        return;
    }
    store.setStatus(Text::tr("3-D-Modell (glTF) exportiert").toStdString());
}

} // namespace kovela::ui
