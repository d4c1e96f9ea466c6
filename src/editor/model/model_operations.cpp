// The store's own-model operations: the conversion in the background, then the dialog and one
// undoable step with a German label.
#include "core/model/custom_catalog.h"
#include "core/plan_error.h"
#include "editor/editor_store.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <algorithm>

namespace kovela::editor {

namespace {
constexpr const char* kImported = "Eigenes Modell importiert";
} // namespace

// Returns true only when the project has changed. A failure is shown through setError instead of
// being thrown, and an unknown category is refused before the undoable step begins.
bool EditorStore::addOwnModel(const ImportedModel& imported, const OwnModelChoice& choice) {
    try {
        const auto& categories = core::CatalogTaxonomy::categories();
        if (std::find(categories.begin(), categories.end(), choice.category) == categories.end())
            throw core::PlanError("Unbekannte Kategorie „" + choice.category + "“.");
        core::CustomModel model = ModelImport::entry(imported, choice.name, choice.category, choice.size);
        // Entry and both attachments go in within one step, so that a single undo takes them out
        // together.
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

// Leads from the file choice through the conversion to the dialog and addOwnModel. Ended
// conversions can still be children until deleteLater takes effect, so running() decides whether
// another is in the way.
void EditorStore::chooseOwnModel() {
    if (!m_window) return;
    // One at a time: results arriving in turn would open dialog upon dialog.
    for (ModelConversion* other : findChildren<ModelConversion*>(Qt::FindDirectChildrenOnly))
        if (other->running()) {
            setError(QCoreApplication::translate("ModelOperations",
                                                 "Das Modell „%1“ wird noch umgewandelt. Ein weiteres "
                                                 "Modell kann erst danach importiert werden.")
                         .arg(QFile::decodeName(other->file().filename().c_str()))
                         .toStdString());
            return;
        }
    std::optional<std::filesystem::path> file = m_window->chooseModelFile();
    if (!file) return;
    ModelConversion* conversion = nullptr;
    try {
        // The store owns it: destroyed with the store, the conversion kills its child unheard.
        conversion = new ModelConversion(*file, ModelImport::defaultOptions(), this);
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return;
    }
    // Kept so that the passing message can give way to the earlier one.
    const std::string before = status();
    const std::string working =
        QCoreApplication::translate("ModelOperations", "Modell „%1“ wird umgewandelt …")
            .arg(QFile::decodeName(file->filename().c_str()))
            .toStdString();
    setStatus(working);
    // Connecting only now misses nothing, as the signal comes from the event loop even when the
    // start failed.
    connect(conversion, &ModelConversion::finished, this, [this, conversion, before, working] {
        // The conversion is still emitting its signal, so it is deleted later and stays usable for
        // take() below.
        conversion->deleteLater();
        // A status set by something else in the meantime is left standing.
        if (status() == working) setStatus(before);
        // The window closed meanwhile: there is nobody to ask.
        if (!m_window) return;
        try {
            // Throws when the conversion failed; the handler below shows the message.
            ImportedModel imported = conversion->take();
            // The store may be destroyed while the dialog is open; the pointer is then null and no
            // member may be touched.
            QPointer<EditorStore> alive(this);
            std::optional<OwnModelChoice> choice = m_window->confirmOwnModel(imported);
            if (alive && choice) addOwnModel(imported, *choice);
        } catch (const std::exception& failure) {
            setError(std::string(failure.what()));
        }
    });
}

} // namespace kovela::editor
