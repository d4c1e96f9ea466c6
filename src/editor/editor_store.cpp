/*
 * Keeps the state of an editor window and signals its views when a field is assigned. An edit goes
 * through perform, which changes a copy, validates it, records the old project for undo and only
 * then installs the new one. undo, redo and a cancelled preview put another project in place
 * without validating it again. perform, undo and redo finish in changed, which marks the document
 * as edited, asks for a new 3-D scene, clears the findings and restarts the autosave timer. The
 * constructor has to settle whether this is a self-check run before it calls a setter that stores
 * a preference.
 */
#include "editor/editor_store.h"

#include "core/guests/guest_list.h"
#include "core/model/custom_catalog.h"
#include "core/plan_error.h"
#include "editor/app_resources.h"
#include "editor/draft_writer.h"

#include <QCoreApplication>
#include <QVariant>

namespace kovela::editor {

namespace {

// Only a whole argument that equals one of the flags counts. The result ends up in m_selfCheck,
// which stops display preferences from being stored.
bool selfCheckArguments(const QStringList& arguments) {
    return arguments.contains("--ui-smoke") || arguments.contains("--display-smoke") ||
           arguments.contains("--campus-smoke");
}

} // namespace

// `project` is moved into m_document here, so the body has to read m_document.project() instead. A
// catalogue given by the environment wins over the one in the program's resources.
EditorStore::EditorStore(core::Project project, Environment environment, QObject* parent)
    : QObject(parent), m_id(QUuid::createUuid()), m_document(std::move(project)),
      m_catalog(environment.catalog ? std::move(environment.catalog) : AppResources::catalog()) {
    // Settings handed in stay the caller's and have to outlive the store. Otherwise m_ownSettings
    // owns the object and m_settings only points to it, so the rest of the class uses m_settings
    // in both cases.
    if (environment.settings) {
        m_settings = environment.settings;
    } else {
        m_ownSettings = std::make_unique<QSettings>("Kovela", "Kovela");
        m_settings = m_ownSettings.get();
    }
    m_status = QCoreApplication::translate("EditorStore", "Lokal bereit").toStdString();
    // Has to come before the setters further down, because saveDisplayPreference reads it.
    m_selfCheck = selfCheckArguments(environment.arguments);
    m_autosaveTimer.setSingleShot(true);
    m_autosaveTimer.setInterval(1000);
    connect(&m_autosaveTimer, &QTimer::timeout, this, [this] { writeDraft(); });

    // Preferences: initial values are not written back.
    QSettings& s = *m_settings;
    m_view.ambient = s.value("display.ambient", false).toBool();
    QVariant haze = s.value("display.haze");
    m_view.haze = haze.typeId() == QMetaType::Bool ? haze.toBool() : true;
    QVariant density = s.value("display.hazeDensity");
    bool isNumber = density.typeId() == QMetaType::Double || density.typeId() == QMetaType::Int ||
                    density.typeId() == QMetaType::LongLong || density.typeId() == QMetaType::Float;
    m_view.hazeDensity = isNumber ? density.toDouble() : 0.6;
    for (const QString& type : s.value("favorites").toStringList())
        m_favorites.insert(type.toStdString());
    // A damaged own model is drawn as its box; the window says so when it opens.
    if (std::vector<std::string> damaged = core::CustomCatalog::damaged(m_document.project()); !damaged.empty())
        m_status = damaged.front() +
                   (damaged.size() > 1 ? " (" + std::to_string(damaged.size() - 1) + " weitere beschädigt)" : "");

    // This choice comes from the project, not from the settings; with other text or none, the
    // default view mode stays.
    if (m_document.project().raw().textView("initialView", "") == "building")
        m_view.viewMode = core::ViewMode::Building;

    // Three sources in falling order: the stored quality, the older on/off detail setting, then
    // the size of the project. With neither setting, 150 objects still open in Studio and 151 open
    // in Detail.
    std::optional<core::RenderQuality> stored =
        core::renderQualityFromRaw(s.value("display.quality").toString().toStdString());
    QVariant olderDetail = s.value("display.detail");
    if (stored)
        m_view.quality = *stored;
    else if (olderDetail.typeId() == QMetaType::Bool)
        m_view.quality = olderDetail.toBool() ? core::RenderQuality::Detail : core::RenderQuality::Work;
    else
        m_view.quality = m_document.project().objectCount() <= 150 ? core::RenderQuality::Studio
                                                                   : core::RenderQuality::Detail;

    if (environment.arguments.contains("--campus-smoke")) setQuality(core::RenderQuality::Detail);
    // A self-check gets fixed display values whatever the settings hold. The setters can be used
    // because m_selfCheck already keeps them from writing to the settings.
    if (m_selfCheck) {
        setAmbient(false);
        setQuality(core::RenderQuality::Work);
        setHaze(true);
        setHazeDensity(0.6);
    }
}

EditorStore::~EditorStore() {
    // Whatever draft is on its way is finished before the store goes.
    m_draftWriter.reset();
}

const std::vector<core::CatalogEntry>& EditorStore::catalog() const {
    // A static empty list gives the returned reference something lasting to refer to when there is
    // no catalogue.
    static const std::vector<core::CatalogEntry> none;
    return m_catalog ? *m_catalog : none;
}

// --- Field assignments: every assignment notifies ------------------------------------------

void EditorStore::setProject(core::Project project) {
    // Replaces the project and nothing more: validation, the undo entry, the edited marker and the
    // autosave are up to the caller, as in perform.
    m_document.setProject(std::move(project));
    emit projectChanged();
}
void EditorStore::setSelection(IdSet selection) {
    m_view.selection = std::move(selection);
    emit selectionChanged();
}
void EditorStore::setFocusedObjectID(std::optional<std::string> id) {
    m_view.focusedObjectID = std::move(id);
    emit focusedObjectIDChanged();
}
void EditorStore::setPending(std::optional<core::CatalogEntry> entry) {
    m_view.pending = std::move(entry);
    emit pendingChanged();
}
void EditorStore::setSearch(std::string text) {
    m_view.search = std::move(text);
    emit searchChanged();
}
void EditorStore::setCatalogCategory(std::string category) {
    if (std::optional<CatalogCategory> chosen = catalogCategoryFromText(category))
        m_view.catalogCategory = *chosen;
    emit catalogCategoryChanged();
}
void EditorStore::setCatalogGroupID(std::string groupID) {
    m_view.catalogGroupID = std::move(groupID);
    emit catalogGroupIDChanged();
}
void EditorStore::setViewMode(core::ViewMode mode) {
    m_view.viewMode = mode;
    emit viewModeChanged();
}
void EditorStore::setShowGrid(bool on) {
    m_view.showGrid = on;
    emit showGridChanged();
}
void EditorStore::setShowWalls(bool on) {
    m_view.showWalls = on;
    emit showWallsChanged();
}
void EditorStore::setShowLabels(bool on) {
    m_view.showLabels = on;
    emit showLabelsChanged();
}
void EditorStore::setShowEscapeRoutes(bool on) {
    m_view.showEscapeRoutes = on;
    emit showEscapeRoutesChanged();
}
void EditorStore::setSnap(bool on) {
    m_view.snap = on;
    emit snapChanged();
}
void EditorStore::setAmbient(bool on) {
    m_view.ambient = on;
    emit ambientChanged();
    saveDisplayPreference("ambient", on);
}
void EditorStore::setQuality(core::RenderQuality quality) {
    m_view.quality = quality;
    emit qualityChanged();
    // The length is passed along, so the raw value need not end in a zero byte. The constructor
    // turns the same text back into a quality with renderQualityFromRaw.
    saveDisplayPreference("quality",
                          QString::fromUtf8(core::profile(quality).rawValue.data(),
                                            static_cast<qsizetype>(core::profile(quality).rawValue.size())));
}
void EditorStore::setHaze(bool on) {
    m_view.haze = on;
    emit hazeChanged();
    saveDisplayPreference("haze", on);
}
void EditorStore::setHazeDensity(double density) {
    m_view.hazeDensity = density;
    emit hazeDensityChanged();
    saveDisplayPreference("hazeDensity", density);
}
void EditorStore::setShowCatalog(bool on) {
    m_view.showCatalog = on;
    emit showCatalogChanged();
}
void EditorStore::setShowInspector(bool on) {
    m_view.showInspector = on;
    emit showInspectorChanged();
}
void EditorStore::setStatus(std::string text) {
    m_status = std::move(text);
    emit statusChanged();
}
void EditorStore::setSheet(std::optional<core::SheetKind> sheet) {
    m_view.sheet = sheet;
    emit sheetChanged();
}
void EditorStore::setFindings(std::vector<core::Finding> findings) {
    m_findings = std::move(findings);
    emit findingsChanged();
}
void EditorStore::setSelectedTool(std::string tool) {
    if (std::optional<PlanningTool> chosen = planningToolFromText(tool)) m_view.selectedTool = *chosen;
    emit selectedToolChanged();
}
void EditorStore::setRenderRevision(long revision) {
    m_renderRevision = revision;
    emit renderRevisionChanged();
}
void EditorStore::setFitRevision(long revision) {
    m_fitRevision = revision;
    emit fitRevisionChanged();
}
void EditorStore::setCurrentURL(std::optional<std::filesystem::path> url) {
    m_document.setCurrentURL(std::move(url));
    emit currentURLChanged();
}
void EditorStore::setDirty(bool dirty) {
    m_document.setDirty(dirty);
    emit dirtyChanged();
}
void EditorStore::setFavorites(core::FavoriteSet favorites) {
    m_favorites = std::move(favorites);
    emit favoritesChanged();
}
void EditorStore::setError(std::optional<std::string> message) {
    m_error = std::move(message);
    emit errorChanged();
}
void EditorStore::historyAndFutureChanged() {
    emit historyChanged();
    emit futureChanged();
}

void EditorStore::saveDisplayPreference(const QString& key, const QVariant& value) {
    if (m_selfCheck) return;
    // The key "haze" becomes "display.haze", the name under which the constructor reads it.
    m_settings->setValue("display." + key, value);
}

std::string EditorStore::floorTitle() const {
    // The first room on the chosen floor gives the title. A floor number that no room has falls
    // through to "Alle Etagen", just like no choice at all.
    if (m_view.buildingFloor)
        for (const core::PlanRoom& room : project().rooms())
            if (room.floorIndex() == *m_view.buildingFloor) return room.floorName();
    return QCoreApplication::translate("EditorStore", "Alle Etagen").toStdString();
}

// --- The change cycle -------------------------------------------------------------------------

void EditorStore::perform(const std::string& label, const std::function<void(core::Project&)>& mutation) {
    // `old` serves the comparison, the validation and the undo entry, while the mutation sees only
    // `working`. If the mutation throws, the document is still untouched.
    core::Project old = project();
    core::Project working = project();
    mutation(working);
    // Guests of a seat or table that is gone lose the place, not their entry; undo brings both back.
    core::Guests::unassignMissing(working, old);
    // Compared after the guests are sorted out, so that their changes count too. An edit without
    // effect leaves no undo entry, no edited marker and no autosave.
    if (working == old) return;
    try {
        // Runs before any member of the store changes, so a refused edit leaves project and
        // history as they were and only sets the error. Exceptions other than PlanError pass on to
        // the caller.
        m_document.validateChange(working, old);
    } catch (const core::PlanError& error) {
        setError(std::string(error.what()));
        return;
    }
    // `old` is given away only now that validation no longer needs it. The history signals go out
    // before setProject, so a view that answers them still sees the previous project.
    m_undo.record(std::move(old), label);
    historyAndFutureChanged();
    setProject(std::move(working));
    changed(label);
}

// The shared last step of perform, undo and redo. It expects the new project to be in place
// already and does not touch the undo stacks beyond noting the label for a running preview.
void EditorStore::changed(const std::string& label) {
    // endPreview takes a missing label to mean that nothing changed, so a change during a preview
    // has to be noted here.
    m_undo.notePreviewChange(label);
    setDirty(true);
    setStatus(label);
    setRenderRevision(m_renderRevision + 1);
    // The findings belong to the project before this change, so they are dropped until the check
    // runs again.
    setFindings({});
    if (m_window) m_window->setDocumentEdited(true);
    scheduleAutosave();
}

void EditorStore::beginPreview() {
    // Project, edited marker and status are kept together, because endPreview puts back all three
    // on cancelling.
    m_undo.beginPreview(project(), dirty(), m_status);
}

void EditorStore::endPreview(bool commit) {
    std::optional<UndoHistory::PreviewStart> start = m_undo.endPreview();
    if (!start || !start->label) return; // nothing changed
    // Previewed away and back counts as cancelled: nothing to undo.
    if (commit && !(project() == start->project)) {
        // The document already shows the final value, so only the history changes and no
        // projectChanged is needed.
        m_undo.keepPreview(std::move(*start));
        historyAndFutureChanged();
        return;
    }
    // The project is moved out of `start` here, so the lines after it can rely only on the other
    // fields. changed() is not used on this path, as it would mark the document as edited and
    // replace the status that is being restored.
    setProject(std::move(start->project));
    m_undo.restorePreview(*start);
    historyAndFutureChanged();
    setRenderRevision(m_renderRevision + 1);
    setDirty(start->dirty);
    if (m_window) m_window->setDocumentEdited(start->dirty);
    setStatus(std::move(start->status));
    // The draft follows the document back.
    scheduleAutosave();
}

void EditorStore::undo() {
    std::optional<HistoryState> entry = m_undo.undo(project());
    if (!entry) return;
    historyAndFutureChanged();
    setProject(std::move(entry->project));
    // The selected and focused identifiers may name objects that the restored project does not
    // have, so both are cleared.
    setSelection({});
    setFocusedObjectID(std::nullopt);
    // changed() sets the edited marker in every case, so undoing back to the saved state still
    // counts as an edit and gets a draft.
    changed(QCoreApplication::translate("EditorStore", "Rückgängig: %1")
                .arg(QString::fromStdString(entry->label))
                .toStdString());
}

void EditorStore::redo() {
    std::optional<HistoryState> entry = m_undo.redo(project());
    if (!entry) return;
    // The redo stack changed first.
    emit futureChanged();
    emit historyChanged();
    // As in undo, the project goes in before the selection is cleared and changed() comes last.
    setProject(std::move(entry->project));
    setSelection({});
    setFocusedObjectID(std::nullopt);
    changed(QCoreApplication::translate("EditorStore", "Wiederhergestellt: %1")
                .arg(QString::fromStdString(entry->label))
                .toStdString());
}

void EditorStore::scheduleAutosave() {
    // Starting a running timer begins its 1000 ms anew. Changes at 0, 400 and 900 ms therefore
    // lead to a single draft, at about 1900 ms.
    m_autosaveTimer.start();
}

} // namespace kovela::editor
