// The store's underlay operations: thin, undoable, German history labels.
#include "core/plan_error.h"

#include "core/underlay/underlay_edits.h"
#include "core/underlay/underlay_index.h"
#include "editor/editor_store.h"
#include <QCoreApplication>

namespace kovela::editor {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(UnderlayOperations)
};
} // namespace

namespace {
constexpr const char* kImported = "Hallenplan importiert";
constexpr const char* kChanged = "Hallenplan geändert";
constexpr const char* kCalibrated = "Hallenplan kalibriert";
constexpr const char* kRemoved = "Hallenplan entfernt";
constexpr const char* kRoomFrom = "Raum aus Hallenplan";
} // namespace

// Without a room this returns false and sets no error; chooseUnderlay reports that case
// beforehand. It catches std::exception rather than PlanError, as reading can also throw a
// FileError.
bool EditorStore::importUnderlay(const std::filesystem::path& path, const UnderlayImportOptions& options) {
    if (project().rooms().empty()) return false;
    try {
        ImportedUnderlay imported = UnderlayImport::read(path, options);
        std::string roomID = project().activeRoom().id();
        // Done before the edit, so the decoded source is cached by the time the underlay is in the
        // project. The move empties imported.source, but the edit needs just the underlay and the
        // file.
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

// Asks for a file, then for a page if a PDF has several, and imports. Cancelling either question
// ends it with no change and no error.
void EditorStore::chooseUnderlay() {
    if (!m_window) return;
    if (project().rooms().empty()) {
        setError(Text::tr("Ein Hallenplan gehört zu einem Raum: lege zuerst einen Raum an.").toStdString());
        return;
    }
    std::optional<std::filesystem::path> file = m_window->chooseUnderlayFile();
    if (!file) return;
    UnderlayImportOptions options;
    // No bytes are read yet, so the name alone decides whether to ask for a page.
    if (UnderlayImport::formatOf({}, *file) == "pdf") {
        int pages = UnderlayImport::pdfPageCount(*file);
        // A count of 0 means the PDF could not be read; it goes on to the import, whose error
        // tells the reason.
        if (pages > 1) {
            std::optional<int> page = m_window->choosePdfPage(pages);
            if (!page) return;
            options.page = *page;
        }
    }
    importUnderlay(*file, options);
}

// A PlanError from the edit becomes the store's error; other exceptions pass on to the caller.
// Calibrating and removing do the same.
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

void EditorStore::beginUnderlayPick(UnderlayPick kind, const std::string& underlayID) {
    UnderlayPickState& pick = m_underlays.pick();
    // Replaces the whole state, so a point left from an unfinished pick is dropped. Without a room
    // the kind becomes None, and no prompt is shown.
    pick = {project().rooms().empty() ? UnderlayPick::None : kind, underlayID, {}};
    if (pick.kind == UnderlayPick::Calibrate)
        setStatus(
            Text::tr("Kalibrieren: ersten Punkt auf dem Hallenplan anklicken (Esc bricht ab)").toStdString());
    else if (pick.kind == UnderlayPick::RoomContour)
        setStatus(
            Text::tr(
                "Raum aus Hallenplan: in eine geschlossene Fläche des Hallenplans klicken (Esc bricht ab)")
                .toStdString());
}

// Returns true when the tool has used up the click, even if it ended in an error, and false when
// no tool is running or there is no room.
bool EditorStore::pickUnderlayPoint(core::Point2 roomPoint) {
    UnderlayPickState& pick = m_underlays.pick();
    if (pick.kind == UnderlayPick::None || project().rooms().empty()) return false;
    if (pick.kind == UnderlayPick::RoomContour) {
        // The tool ends before the contour is sought, so after a miss it has to be started again.
        pick = {};
        setStatus(Text::tr("Bereit").toStdString());
        roomFromUnderlay(roomPoint);
        return true;
    }
    // Calibration points land on the plan's corners and lines where one is near.
    const core::PlanRoom& room = project().activeRoom();
    if (auto snapped = core::UnderlayQueries::snap(m_underlays.placed(project(), room), roomPoint))
        roomPoint = snapped->point;
    // The first click is stored and the tool waits; the second completes the pair.
    pick.points.push_back(roomPoint);
    if (pick.points.size() < 2) {
        setStatus(Text::tr("Kalibrieren: zweiten Punkt anklicken (Esc bricht ab)").toStdString());
        return true;
    }
    // Copied out first, because `pick` is a reference to the stored state and the reset below
    // clears its points and ID.
    const core::Point2 a = pick.points[0], b = pick.points[1];
    const std::string underlayID = pick.underlayID;
    pick = {};
    setStatus(Text::tr("Bereit").toStdString());
    // Two clicks apart on screen can still meet here, when both snap to the same corner. A length
    // of zero gives nothing to calibrate by.
    if (a.distance(b) < 1e-6) {
        setError(
            Text::tr("Die beiden Punkte liegen aufeinander: klicke zwei verschiedene Punkte.").toStdString());
        return true;
    }
    // The dialog is given the length as it measures now: points (0, 0) and (3, 4) give 5. Without
    // a window or an answer the plan stays as it is.
    std::optional<double> length = m_window ? m_window->askCalibrationLength(a.distance(b)) : std::nullopt;
    if (length) calibrateUnderlay(underlayID, a, b, *length);
    return true;
}

// `a` and `b` are points in the room; `distance` is the length the user entered for them, not the
// measured one.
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

// The decoded source stays cached in m_underlays, so undoing the removal need not decode the file
// again.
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
    // Sought before perform, so a click outside a closed area leaves no history entry.
    std::vector<core::Point2> contour =
        core::UnderlayQueries::contourAround(m_underlays.placed(project(), room), point);
    if (contour.empty()) {
        setError(
            Text::tr("An dieser Stelle umschließt der Hallenplan keine geschlossene Fläche.").toStdString());
        return false;
    }
    // Kept as a string of its own, since `room` refers into the project that the edit changes.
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
