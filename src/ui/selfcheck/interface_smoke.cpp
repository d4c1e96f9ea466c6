/*
 * Exercises the editor once from end to end: it takes a picture, places and duplicates an object,
 * saves, reopens and exports the project, and writes a report. All of it happens in one pass
 * inside run(), with no timed steps.
 */
#include "ui/selfcheck/interface_smoke.h"

#include <QCoreApplication>

#include "core/file_io.h"
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/exports.h"
#include "scene/model_library.h"
#include "ui/selfcheck/self_check.h"
#include "ui/viewport/plan_scene_view.h"

namespace kovela::ui::InterfaceSmoke {

namespace fs = std::filesystem;

// True when the reopened file holds as many objects as the store. The folder is created outside
// the try because the error handler writes into it; an exception from that call goes to the
// caller.
bool run(editor::EditorStore& store, const fs::path& output) {
    SelfCheck::createFolder(output);
    try {
        PlanSceneView* view = SelfCheck::viewportOf(&store);
        // Without a viewport the run goes on: the picture is left out and "nativeMetalView"
        // becomes false, but the result does not depend on either.
        if (view) {
            if (std::optional<QByteArray> picture = view->pngData(false))
                SelfCheck::writeDirect(output / "native-scene.png",
                                       std::string_view(picture->constData(), std::size_t(picture->size())));
        }
        const std::size_t initialObjects = store.project().objectCount();

        // Uses the first matching entry only. If place() and paste() add one object each, undo()
        // removes the pasted one and redo() restores it, so 5 objects at the start become 7.
        for (const core::CatalogEntry& entry : store.catalog()) {
            if (entry.type != "cagebar") continue;
            store.startPlacement(entry);
            store.place(core::Point2{0, 3});
            store.copy();
            store.paste();
            store.undo();
            store.redo();
            break;
        }

        const std::string& version = editor::AppResources::version();
        const fs::path saved = output / "smoke.kovela";
        core::ProjectFiles::save(store.project(), saved, version);
        const core::Project reopened = core::ProjectFiles::load(saved);
        SelfCheck::writeDirect(output / "plan.pdf", editor::Exports::pdfData(store.project(), version));
        core::writeFileAtomically(output / "plan.dxf", core::dxfString(store.project()));

        // Counted after the edits, from the same project that was saved, so it can be compared
        // with the reopened one.
        const std::size_t finalObjects = store.project().objectCount();
        SelfCheck::writeReport(output / "result.json",
                               core::JSONObject{
                                   {"version", version},
                                   {"initialObjects", initialObjects},
                                   {"finalObjects", finalObjects},
                                   {"reopenedObjects", reopened.objectCount()},
                                   {"catalog", store.catalog().size()},
                                   {"templates", editor::AppResources::templates().size()},
                                   {"nativeMetalView", view && SelfCheck::drawsNatively(*view)},
                                   {"resourcesInsideApp", editor::AppResources::resourcesInsideApp()},
                                   {"loadedModels", scene::ModelLibrary::shared().templates().size()},
                               });
        store.setStatus(
            QCoreApplication::translate("SelfCheck", "Nativer Prüfablauf erfolgreich abgeschlossen")
                .toStdString());
        return finalObjects == reopened.objectCount();
    } catch (const std::exception& failure) {
        // A standard exception from any step above ends up here, so files written before it stay
        // in the folder beside the error.
        SelfCheck::writeError(output, failure.what());
        return false;
    }
}

} // namespace kovela::ui::InterfaceSmoke
