#pragma once

#include "core/audit.h"
#include "core/catalog.h"
#include "core/project.h"
#include "core/render_quality.h"
#include "core/view_mode.h"
#include "editor/document_state.h"
#include "editor/underlay/underlay_state.h"
#include "editor/undo_history.h"
#include "editor/view_state.h"
#include "editor/window_interface.h"

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kovela::editor {

class DraftWriter;
struct PlanPdfOptions;

// The format of objects on the system clipboard.
inline constexpr std::string_view objectClipboardFormat = "org.kovela.objects";

// What a store takes from its surroundings, so that tests can give their own.
struct EditorEnvironment {
    QStringList arguments;                                    // the process arguments: self-check flags
    QSettings* settings = nullptr;                            // none: QSettings("Kovela", "Kovela")
    std::shared_ptr<const std::vector<core::CatalogEntry>> catalog; // the program's catalogue
};

// The state of one editor window and every operation on its project. It is the only thing that
// notifies: each observed field has a signal that fires on every assignment, also when the
// value stays the same. Views read it freely and change the document only through it. It keeps
// its state in parts of its own (the document, the view, the undo history) and tells the views
// when it changes one of them.
class EditorStore : public QObject {
    Q_OBJECT

public:
    using Environment = EditorEnvironment;

    explicit EditorStore(core::Project project, Environment environment = {}, QObject* parent = nullptr);
    ~EditorStore() override;

    // --- Fields -------------------------------------------------------------------------------
    const QUuid& id() const { return m_id; }
    const core::Project& project() const { return m_document.project(); }
    const IdSet& selection() const { return m_view.selection; }
    const std::optional<std::string>& focusedObjectID() const { return m_view.focusedObjectID; }
    const std::optional<core::CatalogEntry>& pending() const { return m_view.pending; }
    const std::string& search() const { return m_view.search; }
    const std::string& catalogCategory() const { return text(m_view.catalogCategory); }
    const std::string& catalogGroupID() const { return m_view.catalogGroupID; }
    std::optional<int> buildingFloor() const { return m_view.buildingFloor; }
    core::ViewMode viewMode() const { return m_view.viewMode; }
    bool showGrid() const { return m_view.showGrid; }
    bool showWalls() const { return m_view.showWalls; }
    bool showLabels() const { return m_view.showLabels; }
    // The top view's overlay "Rettungswege": the venue check's longest routes, exits and rows.
    bool showEscapeRoutes() const { return m_view.showEscapeRoutes; }
    bool snap() const { return m_view.snap; }
    bool ambient() const { return m_view.ambient; }
    core::RenderQuality quality() const { return m_view.quality; }
    bool haze() const { return m_view.haze; }
    double hazeDensity() const { return m_view.hazeDensity; }
    bool showCatalog() const { return m_view.showCatalog; }
    bool showInspector() const { return m_view.showInspector; }
    const std::string& status() const { return m_status; }
    std::optional<core::SheetKind> sheet() const { return m_view.sheet; }
    const std::vector<core::Finding>& findings() const { return m_findings; }
    const std::string& selectedTool() const { return text(m_view.selectedTool); }
    long renderRevision() const { return m_renderRevision; }
    long fitRevision() const { return m_fitRevision; }
    const std::optional<std::filesystem::path>& currentURL() const { return m_document.currentURL(); }
    bool dirty() const { return m_document.dirty(); }
    const core::FavoriteSet& favorites() const { return m_favorites; }
    const std::optional<std::string>& error() const { return m_error; }
    const std::vector<HistoryState>& history() const { return m_undo.history(); }
    const std::vector<HistoryState>& future() const { return m_undo.future(); }
    const std::vector<core::PlanObject>& clipboard() const { return m_clipboard; }
    const std::optional<core::Project>& dragInitial() const { return m_undo.dragInitial(); }
    const std::vector<core::CatalogEntry>& catalog() const;

    void setProject(core::Project project);
    void setSelection(IdSet selection);
    void setFocusedObjectID(std::optional<std::string> id);
    void setPending(std::optional<core::CatalogEntry> entry);
    void setSearch(std::string text);
    // A text that names no category keeps the one chosen.
    void setCatalogCategory(std::string category);
    void setCatalogGroupID(std::string groupID);
    void setViewMode(core::ViewMode mode);
    void setShowGrid(bool on);
    void setShowWalls(bool on);
    void setShowLabels(bool on);
    void setShowEscapeRoutes(bool on);
    void setSnap(bool on);
    void setAmbient(bool on);               // also stored as a preference
    void setQuality(core::RenderQuality quality); // also stored as a preference
    void setHaze(bool on);                  // also stored as a preference
    void setHazeDensity(double density);    // also stored as a preference
    void setShowCatalog(bool on);
    void setShowInspector(bool on);
    void setStatus(std::string text);
    void setSheet(std::optional<core::SheetKind> sheet);
    void setFindings(std::vector<core::Finding> findings);
    // A text that names no tool keeps the one chosen.
    void setSelectedTool(std::string tool);
    void setCurrentURL(std::optional<std::filesystem::path> url);
    void setDirty(bool dirty);
    void setError(std::optional<std::string> message);
    // Asks the 3-D view to frame its camera again (fitRevision + 1).
    void requestFit() { setFitRevision(m_fitRevision + 1); }
    // Asks the 3-D view to build its scene again (renderRevision + 1).
    void requestRender() { setRenderRevision(m_renderRevision + 1); }

    // The window this store belongs to; none when it is gone. Not owned.
    void setWindow(WindowInterface* window) { m_window = window; }
    WindowInterface* window() const { return m_window; }

    // --- Undoable changes ---------------------------------------------------------------------
    // Runs the mutation on a copy; records it unless it changes nothing or fails validation.
    void perform(const std::string& label, const std::function<void(core::Project&)>& mutation);
    // Bookkeeping after every recorded change.
    void changed(const std::string& label);
    void undo();
    void redo();

    // A chooser that shows its value live (a colour dialog) changes the document through the
    // ordinary operations between beginPreview and endPreview. Ending it leaves one undo entry
    // for all of them, named after the last; cancelled, the document, its history, the edited
    // marker and the status are put back as they were.
    void beginPreview();
    void endPreview(bool commit);
    bool previewing() const { return m_undo.previewing(); }

    bool detail() const { return m_view.quality != core::RenderQuality::Work; }
    void setDetail(bool on) { setQuality(on ? core::RenderQuality::Detail : core::RenderQuality::Work); }
    // The floor chosen for the building view, or "Alle Etagen".
    std::string floorTitle() const;
    // Stores "display." + key unless this is a self-check run.
    void saveDisplayPreference(const QString& key, const QVariant& value);
    bool isSelfCheckRun() const { return m_selfCheck; }

    // --- Selection, clipboard, groups, locks --------------------------------------------------
    void select(const std::optional<std::string>& id, bool extend, bool individual);
    void selectAll();
    // The selected objects of the active room that may be edited.
    IdSet editableSelection() const;
    void copy();
    void paste();
    void cut();
    void duplicate();
    void deleteSelection();
    void group();
    void ungroup();
    void lockSelection();

    // --- Placement, dragging, snapping, rotation ----------------------------------------------
    void startPlacement(const core::CatalogEntry& entry);
    void place(core::Point2 point);
    void beginDrag();
    void previewMove(double dx, double dz, bool bypass);
    void finishDrag(bool cancel);
    void applySnap(core::PlanObject& object, const IdSet& excluding) const;
    void rotate(double angle);
    // One arrow-key step: a drag of its own with snapping bypassed, one undo entry.
    void nudge(double dx, double dz);
    // Esc in the plan: ends a placement and cancels a drag.
    void cancelInteraction();

    // --- Venue underlays ("Hallenpläne"): the rules live in core/underlay and editor/underlay --
    UnderlayState& underlays() const { return m_underlays; }
    // Reads the file and adds it as an underlay of the active room; false with `error` set
    // when the file cannot be used.
    bool importUnderlay(const std::filesystem::path& path, const UnderlayImportOptions& options = {});
    // Ablage → "Hallenplan importieren …": asks the window for the file (and a PDF's page).
    void chooseUnderlay();
    void setUnderlay(const std::string& underlayID, const std::string& key, const core::JSONValue& value);
    // Clicks on the plan that go to an underlay tool instead of selecting: two points for
    // "Kalibrieren", one inside a contour for "Raum aus Hallenplan". Escape cancels.
    using UnderlayPick = editor::UnderlayPick;
    void beginUnderlayPick(UnderlayPick kind, const std::string& underlayID = {});
    UnderlayPick underlayPick() const { return m_underlays.pick().kind; }
    // A click at a room point while a pick is pending; false when none is.
    bool pickUnderlayPoint(core::Point2 roomPoint);
    // Sets the scale from two room points on the underlay and the true distance between them.
    void calibrateUnderlay(const std::string& underlayID, core::Point2 a, core::Point2 b, double distance);
    void removeUnderlay(const std::string& underlayID);
    // Sets the active room's contour to the closed underlay contour around a room point.
    bool roomFromUnderlay(core::Point2 point);

    // --- Rooms, floors, seating, properties, templates ----------------------------------------
    void addRoom();
    void duplicateRoom();
    void addFloor();
    void setRoom(const std::string& roomID);
    void setBuildingFloor(std::optional<int> floor);
    void setRoomValue(const std::string& key, const core::JSONValue& value);
    void setTitle(const std::string& title);
    void setObject(const std::string& key, const core::JSONValue& value);
    void seating(int rows, int columns, double gap, double aisle);
    void createTemplate(const core::JSONValue& templateValue);

    // --- Own models ("Eigene Modelle"): the rules live in core/model and editor/model ----------
    // Adds a converted model to the project's catalogue; false with `error` set when refused.
    bool addOwnModel(const ImportedModel& imported, const OwnModelChoice& choice);
    // Ablage → "Eigenes Modell importieren …": the file, the conversion, the dialog.
    void chooseOwnModel();

    // --- Catalogue, planning check, lights ----------------------------------------------------
    std::vector<core::CatalogEntry> visibleCatalog() const;
    std::vector<core::CatalogGroup> catalogGroups() const;
    int catalogGroupCount(const core::CatalogGroup& group) const;
    void toggleFavorite(const std::string& type);
    void resetCatalog();
    // Checks the active room, opens the tools sheet on the check and says how much it found.
    void runAudit();
    // The tools sheet's own button: checks again without touching status or sheet.
    void refreshAudit();
    int visibleLightCount() const;

    // --- Files, drafts and versions -------------------------------------------------------------
    // Storage + "Drafts/" + a file-name form of the project identifier + ".json".
    std::filesystem::path draftURL() const;
    // Writes the draft now, on this thread.
    void flushAutosave();
    // Starts writing the draft now on the draft thread, in place of a pending autosave.
    void writeDraftNow();
    // Waits until the drafts written on the draft thread are on disk (their results still
    // arrive through the event loop).
    void waitForDrafts();
    // Saves to the project's file; asks for one when `as` is true or there is none.
    void save(bool as);
    // Opens chosen project files in new windows, or merges them into this project.
    void openFile(bool merge);
    void load(const std::filesystem::path& url, bool merge);
    void snapshotVersion(const std::string& name);
    void restoreVersion(const std::filesystem::path& url);

    // --- Exports ----------------------------------------------------------------------------------
    void exportJSON();
    void exportMaterials();
    void exportDXF();
    // The seating and escape-route plan of the active room as a PDF.
    void exportEscapePlan();
    // The application's settings as this window reads and writes them (a temporary file in tests):
    // the display options, the PDF export's choices, the planner's name.
    QSettings& settings() const { return *m_settings; }
    // The setup plan with the choices the user left last (`PdfExportSettings`), or with these.
    void exportPDF();
    void exportPDF(const PlanPdfOptions& options);
    void exportImage();

    // The identifier index and support plan of the active room's objects. They are worked out
    // once and kept while the objects keep their identifiers and supports in place.
    using RoomIndex = DocumentState::RoomIndex;
    const RoomIndex& activeRoomIndex() const { return m_document.activeRoomIndex(); }

signals:
    void projectChanged();
    void selectionChanged();
    void focusedObjectIDChanged();
    void pendingChanged();
    void searchChanged();
    void catalogCategoryChanged();
    void catalogGroupIDChanged();
    void buildingFloorChanged();
    void viewModeChanged();
    void showGridChanged();
    void showWallsChanged();
    void showLabelsChanged();
    void showEscapeRoutesChanged();
    void snapChanged();
    void ambientChanged();
    void qualityChanged();
    void hazeChanged();
    void hazeDensityChanged();
    void showCatalogChanged();
    void showInspectorChanged();
    void statusChanged();
    void sheetChanged();
    void findingsChanged();
    void selectedToolChanged();
    void renderRevisionChanged();
    void fitRevisionChanged();
    void currentURLChanged();
    void dirtyChanged();
    void favoritesChanged();
    void errorChanged();
    void historyChanged();
    void futureChanged();

protected:
    // Schedules the draft write one second after the last change.
    void scheduleAutosave();
    // The timer of scheduleAutosave calls it: writes the draft on the draft thread.
    virtual void writeDraft();
    void draftWritten(const std::optional<std::string>& error);

    void setRenderRevision(long revision);
    void setFitRevision(long revision);
    void setFavorites(core::FavoriteSet favorites);
    // After a change that kept every identifier and support of the active room in place, the
    // index made for `before` holds for the room as it is now.
    void keepRoomIndex(const core::PlanRoom& before) { m_document.keepRoomIndex(before); }
    QTimer& autosaveTimer() { return m_autosaveTimer; }

private:
    // Tells the views of both stacks, in this order, after UndoHistory changed them.
    void historyAndFutureChanged();

    QUuid m_id;
    DocumentState m_document;
    ViewState m_view;
    UndoHistory m_undo;
    std::string m_status = "Lokal bereit";
    std::vector<core::Finding> m_findings;
    long m_renderRevision = 0;
    long m_fitRevision = 0;
    core::FavoriteSet m_favorites;
    std::optional<std::string> m_error;
    WindowInterface* m_window = nullptr;
    std::vector<core::PlanObject> m_clipboard;

    std::unique_ptr<QSettings> m_ownSettings;
    QSettings* m_settings = nullptr;
    std::shared_ptr<const std::vector<core::CatalogEntry>> m_catalog;
    bool m_selfCheck = false;
    QTimer m_autosaveTimer;
    std::unique_ptr<DraftWriter> m_draftWriter;
    mutable UnderlayState m_underlays;
};

} // namespace kovela::editor
