// The store's underlay operations: thin, undoable, German history labels.
#include "core/plan_error.h"
#include "core/underlay/underlay_edits.h"
#include "editor/editor_store.h"

namespace kovela::editor {

namespace {
constexpr const char* kImported = "Hallenplan importiert";
constexpr const char* kChanged = "Hallenplan geändert";
constexpr const char* kCalibrated = "Hallenplan kalibriert";
constexpr const char* kRemoved = "Hallenplan entfernt";
constexpr const char* kRoomFrom = "Raum aus Hallenplan";
} // namespace

bool EditorStore::importUnderlay(const std::filesystem::path& path, const UnderlayImportOptions& options) {
    if (project().rooms().empty()) return false;
    try {
        ImportedUnderlay imported = UnderlayImport::read(path, options);
        std::string roomID = project().activeRoom().id();
        m_underlays.remember(imported.underlay, std::make_shared<UnderlaySource>(std::move(imported.source)));
        perform(kImported, [&](core::Project& p) {
            core::UnderlayEdits::add(p, roomID, imported.underlay, imported.file);
        });
        return true;
    } catch (const std::exception& failure) {
        setError(std::string(failure.what()));
        return false;
    }
}

void EditorStore::setUnderlay(const std::string& underlayID, const std::string& key,
                              const core::JSONValue& value) {
    if (project().rooms().empty()) return;
    std::string roomID = project().activeRoom().id();
    try {
        perform(kChanged,
                [&](core::Project& p) { core::UnderlayEdits::set(p, roomID, underlayID, key, value); });
    } catch (const core::PlanError& failure) {
        setError(std::string(failure.what()));
    }
}

void EditorStore::calibrateUnderlay(const std::string& underlayID, core::Point2 a, core::Point2 b,
                                    double distance) {
    if (project().rooms().empty()) return;
    std::string roomID = project().activeRoom().id();
    try {
        perform(kCalibrated, [&](core::Project& p) {
            core::UnderlayEdits::calibrate(p, roomID, underlayID, a, b, distance);
        });
    } catch (const core::PlanError& failure) {
        setError(std::string(failure.what()));
    }
}

void EditorStore::removeUnderlay(const std::string& underlayID) {
    if (project().rooms().empty()) return;
    std::string roomID = project().activeRoom().id();
    try {
        perform(kRemoved, [&](core::Project& p) { core::UnderlayEdits::remove(p, roomID, underlayID); });
    } catch (const core::PlanError& failure) {
        setError(std::string(failure.what()));
    }
}

bool EditorStore::roomFromUnderlay(core::Point2 point) {
    if (project().rooms().empty()) return false;
    const core::PlanRoom& room = project().activeRoom();
    std::vector<core::Point2> contour =
        core::UnderlayQueries::contourAround(m_underlays.placed(project(), room), point);
    if (contour.empty()) {
        setError("An dieser Stelle umschließt der Hallenplan keine geschlossene Fläche.");
        return false;
    }
    std::string roomID = room.id();
    try {
        perform(kRoomFrom,
                [&](core::Project& p) { core::UnderlayEdits::setRoomContour(p, roomID, contour); });
    } catch (const core::PlanError& failure) {
        setError(std::string(failure.what()));
        return false;
    }
    return true;
}

} // namespace kovela::editor
