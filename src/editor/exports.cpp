// Exports of the open project: choose a location, write the bytes atomically, report.
// JSON, material CSV, DXF plan, PDF build-up plan and PNG picture.
#include "editor/exports.h"

#include "core/audit.h"
#include "core/file_io.h"
#include "core/plan_error.h"
#include "editor/app_resources.h"
#include "editor/editor_store.h"
#include "editor/escape_plan.h"
#include "editor/pdf_export_settings.h"
#include "editor/pdf_plan.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace kovela::editor {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Exports)
};
} // namespace

// Having no window or cancelling the dialog ends the export silently, with neither status nor
// error. The content is made only once a location is known, so a cancelled export costs no
// rendering.
void exportFile(EditorStore& store, const std::string& suffix, const std::string& fileType,
                const std::function<std::string()>& content, const std::string& status) {
    WindowInterface* window = store.window();
    if (!window) return;
    std::string title = store.project().title();
    // A title is no file name yet: a slash would name a folder, an empty one a hidden file.
    std::replace(title.begin(), title.end(), '/', '-');
    if (title.empty()) title = QCoreApplication::translate("Defaults", "Neuer Aufbau").toStdString();
    std::optional<std::filesystem::path> location = window->chooseSaveLocation(title + suffix, fileType);
    if (!location || location->empty()) return;
    try {
        // The content is complete before the write begins, so an exception from it leaves an
        // existing file at the location untouched.
        core::writeFileAtomically(*location, content());
    } catch (const core::PlanError& error) {
        store.setError(error.errorDescription());
        return;
    } catch (const std::exception& error) {
        store.setError(error.what());
        return;
    }
    store.setStatus(status);
}

// Capturing this is enough here and in the exports below, since exportFile calls the function
// before it returns.
void EditorStore::exportJSON() {
    exportFile(
        *this, ".json", "json", [this] { return project().encoded(); },
        Text::tr("Projekt als JSON exportiert").toStdString());
}

// Counts the materials of all rooms, while the escape plan shows the active room only.
void EditorStore::exportMaterials() {
    exportFile(
        *this, "-Material.csv", "csv",
        [this] { return core::Audit::materialCSV(core::Audit::materialRows(project().rooms())); },
        Text::tr("Materialliste exportiert").toStdString());
}

void EditorStore::exportDXF() {
    exportFile(
        *this, ".dxf", "dxf", [this] { return core::dxfString(project()); },
        Text::tr("DXF in Millimetern exportiert").toStdString());
}

void EditorStore::exportPDF() {
    exportPDF(PdfExportSettings::remembered(settings()));
}

// The options are copied into the function and fitted to the project only when the content is
// made.
void EditorStore::exportPDF(const PlanPdfOptions& options) {
    exportFile(
        *this, "-Aufbauplan.pdf", "pdf",
        [this, options] {
            return Exports::pdfData(project(), AppResources::version(),
                                    PdfExportSettings::forProject(options, settings(), project()));
        },
        Text::tr("Aufbauplan als PDF exportiert").toStdString());
}

void EditorStore::exportEscapePlan() {
    exportFile(
        *this, "-Rettungswegeplan.pdf", "pdf",
        [this] {
            // The rule set is looked up inside the function, so that a missing file or set reaches
            // exportFile's handlers and becomes the store's error.
            return Exports::escapePlanPdf(project(), Exports::projectVenueRules(project()),
                                          AppResources::version());
        },
        Text::tr("Bestuhlungs- und Rettungswegeplan exportiert").toStdString());
}

void EditorStore::exportImage() {
    exportFile(
        *this, ".png", "png",
        [this] {
            // The window exists here, because exportFile returns before calling this when there is
            // none. Only Studio quality passes true.
            std::optional<std::string> png = window()->viewportPNG(quality() == core::RenderQuality::Studio);
            // Throwing keeps an empty picture from being written as a file and reported as
            // exported.
            if (!png || png->empty())
                throw core::PlanError(Text::tr("Die Ansicht ist noch nicht bereit.").toStdString());
            return std::move(*png);
        },
        "PNG exportiert");
}

} // namespace kovela::editor
