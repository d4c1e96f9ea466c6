#include "selfcheck/interface_smoke.h"

#include "app_resources.h"
#include "editor_store.h"
#include "exports.h"
#include "file_io.h"
#include "model_library.h"
#include "project_files.h"
#include "selfcheck/self_check.h"
#include "viewport/plan_scene_view.h"

namespace kovela::InterfaceSmoke {

namespace fs = std::filesystem;

bool run(EditorStore& store, const fs::path& output) {
    SelfCheck::createFolder(output);
    try {
        PlanSceneView* view = SelfCheck::viewportOf(&store);
        if (view) {
            if (std::optional<QByteArray> picture = view->pngData(false))
                SelfCheck::writeDirect(output / "native-scene.png",
                                       std::string_view(picture->constData(), std::size_t(picture->size())));
        }
        const std::size_t initialObjects = store.project().objectCount();

        for (const CatalogEntry& entry : store.catalog()) {
            if (entry.type != "cagebar") continue;
            store.startPlacement(entry);
            store.place(Point2{0, 3});
            store.copy();
            store.paste();
            store.undo();
            store.redo();
            break;
        }

        const std::string& version = AppResources::version();
        const fs::path saved = output / "smoke.kovela";
        ProjectFiles::save(store.project(), saved, version);
        const Project reopened = ProjectFiles::load(saved);
        SelfCheck::writeDirect(output / "plan.pdf", Exports::pdfData(store.project(), version));
        writeFileAtomically(output / "plan.dxf", Exports::dxfString(store.project()));

        const std::size_t finalObjects = store.project().objectCount();
        SelfCheck::writeReport(output / "result.json",
                               JSONObject{
                                   {"version", version},
                                   {"initialObjects", initialObjects},
                                   {"finalObjects", finalObjects},
                                   {"reopenedObjects", reopened.objectCount()},
                                   {"catalog", store.catalog().size()},
                                   {"templates", AppResources::templates().size()},
                                   {"nativeMetalView", view && SelfCheck::drawsNatively(*view)},
                                   {"resourcesInsideApp", AppResources::resourcesInsideApp()},
                                   {"loadedModels", ModelLibrary::shared().templates().size()},
                               });
        store.setStatus("Nativer Prüfablauf erfolgreich abgeschlossen");
        return finalObjects == reopened.objectCount();
    } catch (const std::exception& failure) {
        SelfCheck::writeError(output, failure.what());
        return false;
    }
}

} // namespace kovela::InterfaceSmoke
