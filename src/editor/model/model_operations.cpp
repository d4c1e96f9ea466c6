// The store's own-model operations: the import, one undoable step with a German label.
#include "core/model/custom_catalog.h"
#include "core/plan_error.h"
#include "editor/editor_store.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>

namespace kovela::editor {

namespace {
constexpr const char* kImported = "Eigenes Modell importiert";
} // namespace

bool EditorStore::addOwnModel(const ImportedModel& imported, const OwnModelChoice& choice) {
    try {
        const auto& categories = core::CatalogTaxonomy::categories();
        if (std::find(categories.begin(), categories.end(), choice.category) == categories.end())
            throw core::PlanError("Unbekannte Kategorie „" + choice.category + "“.");
        core::CustomModel model = ModelImport::entry(imported, choice.name, choice.category, choice.size);
        perform(kImported, [&](core::Project& p) {
            core::CustomCatalog::add(p, model, imported.converted, imported.original);
        });
        setStatus("Eigenes Modell „" + choice.name + "“ im Katalog unter „" + choice.category + " / " +
                  std::string(core::CustomCatalog::groupTitle) + "“");
        return true;
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return false;
    }
}

void EditorStore::chooseOwnModel() {
    if (!m_window) return;
    std::optional<std::filesystem::path> file = m_window->chooseModelFile();
    if (!file) return;
    try {
        ImportedModel imported = [&] {
            // The conversion runs in its own process; the window waits for it, at most the limit.
            bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
            if (cursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            struct Restore {
                bool on;
                ~Restore() {
                    if (on) QGuiApplication::restoreOverrideCursor();
                }
            } restore{cursor};
            return ModelImport::convert(*file, ModelImport::defaultOptions());
        }();
        std::optional<OwnModelChoice> choice = m_window->confirmOwnModel(imported);
        if (choice) addOwnModel(imported, *choice);
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
    }
}

} // namespace kovela::editor
