#include "editor_store.h"

#include "app_resources.h"
#include "draft_writer.h"
#include "plan_error.h"

#include <QVariant>

namespace kovela {

namespace {

constexpr int kHistoryLimit = 50;

bool selfCheckArguments(const QStringList& arguments) {
    return arguments.contains("--ui-smoke") || arguments.contains("--display-smoke") ||
           arguments.contains("--campus-smoke");
}

} // namespace

EditorStore::EditorStore(Project project, Environment environment, QObject* parent)
    : QObject(parent), m_id(QUuid::createUuid()), m_project(std::move(project)),
      m_catalog(environment.catalog ? std::move(environment.catalog) : AppResources::catalog()) {
    if (environment.settings) {
        m_settings = environment.settings;
    } else {
        m_ownSettings = std::make_unique<QSettings>("Kovela", "Kovela");
        m_settings = m_ownSettings.get();
    }
    m_selfCheck = selfCheckArguments(environment.arguments);
    m_autosaveTimer.setSingleShot(true);
    m_autosaveTimer.setInterval(1000);
    connect(&m_autosaveTimer, &QTimer::timeout, this, [this] { writeDraft(); });

    // Preferences: initial values are not written back.
    QSettings& s = *m_settings;
    m_ambient = s.value("display.ambient", false).toBool();
    QVariant haze = s.value("display.haze");
    m_haze = haze.typeId() == QMetaType::Bool ? haze.toBool() : true;
    QVariant density = s.value("display.hazeDensity");
    bool isNumber = density.typeId() == QMetaType::Double || density.typeId() == QMetaType::Int ||
                    density.typeId() == QMetaType::LongLong || density.typeId() == QMetaType::Float;
    m_hazeDensity = isNumber ? density.toDouble() : 0.6;
    for (const QString& type : s.value("favorites").toStringList()) m_favorites.insert(type.toStdString());

    if (m_project.raw().textView("initialView", "") == "building") m_viewMode = ViewMode::Building;

    std::optional<RenderQuality> stored = renderQualityFromRaw(s.value("display.quality").toString().toStdString());
    QVariant olderDetail = s.value("display.detail");
    if (stored)
        m_quality = *stored;
    else if (olderDetail.typeId() == QMetaType::Bool)
        m_quality = olderDetail.toBool() ? RenderQuality::Detail : RenderQuality::Work;
    else
        m_quality = m_project.objectCount() <= 150 ? RenderQuality::Studio : RenderQuality::Detail;

    if (environment.arguments.contains("--campus-smoke")) setQuality(RenderQuality::Detail);
    if (m_selfCheck) {
        setAmbient(false);
        setQuality(RenderQuality::Work);
        setHaze(true);
        setHazeDensity(0.6);
    }
}

EditorStore::~EditorStore() {
    // Whatever draft is on its way is finished before the store goes.
    m_draftWriter.reset();
}

const std::vector<CatalogEntry>& EditorStore::catalog() const {
    static const std::vector<CatalogEntry> none;
    return m_catalog ? *m_catalog : none;
}

// --- Field assignments: every assignment notifies ------------------------------------------

void EditorStore::setProject(Project project) {
    m_project = std::move(project);
    emit projectChanged();
}
void EditorStore::setSelection(IdSet selection) {
    m_selection = std::move(selection);
    emit selectionChanged();
}
void EditorStore::setFocusedObjectID(std::optional<std::string> id) {
    m_focusedObjectID = std::move(id);
    emit focusedObjectIDChanged();
}
void EditorStore::setPending(std::optional<CatalogEntry> entry) {
    m_pending = std::move(entry);
    emit pendingChanged();
}
void EditorStore::setSearch(std::string text) {
    m_search = std::move(text);
    emit searchChanged();
}
void EditorStore::setCatalogCategory(std::string category) {
    m_catalogCategory = std::move(category);
    emit catalogCategoryChanged();
}
void EditorStore::setCatalogGroupID(std::string groupID) {
    m_catalogGroupID = std::move(groupID);
    emit catalogGroupIDChanged();
}
void EditorStore::setViewMode(ViewMode mode) {
    m_viewMode = mode;
    emit viewModeChanged();
}
void EditorStore::setShowGrid(bool on) {
    m_showGrid = on;
    emit showGridChanged();
}
void EditorStore::setShowWalls(bool on) {
    m_showWalls = on;
    emit showWallsChanged();
}
void EditorStore::setShowLabels(bool on) {
    m_showLabels = on;
    emit showLabelsChanged();
}
void EditorStore::setSnap(bool on) {
    m_snap = on;
    emit snapChanged();
}
void EditorStore::setAmbient(bool on) {
    m_ambient = on;
    emit ambientChanged();
    saveDisplayPreference("ambient", on);
}
void EditorStore::setQuality(RenderQuality quality) {
    m_quality = quality;
    emit qualityChanged();
    saveDisplayPreference("quality", QString::fromUtf8(profile(quality).rawValue.data(),
                                                       static_cast<qsizetype>(profile(quality).rawValue.size())));
}
void EditorStore::setHaze(bool on) {
    m_haze = on;
    emit hazeChanged();
    saveDisplayPreference("haze", on);
}
void EditorStore::setHazeDensity(double density) {
    m_hazeDensity = density;
    emit hazeDensityChanged();
    saveDisplayPreference("hazeDensity", density);
}
void EditorStore::setShowCatalog(bool on) {
    m_showCatalog = on;
    emit showCatalogChanged();
}
void EditorStore::setShowInspector(bool on) {
    m_showInspector = on;
    emit showInspectorChanged();
}
void EditorStore::setStatus(std::string text) {
    m_status = std::move(text);
    emit statusChanged();
}
void EditorStore::setSheet(std::optional<SheetKind> sheet) {
    m_sheet = sheet;
    emit sheetChanged();
}
void EditorStore::setFindings(std::vector<Finding> findings) {
    m_findings = std::move(findings);
    emit findingsChanged();
}
void EditorStore::setSelectedTool(std::string tool) {
    m_selectedTool = std::move(tool);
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
    m_currentURL = std::move(url);
    emit currentURLChanged();
}
void EditorStore::setDirty(bool dirty) {
    m_dirty = dirty;
    emit dirtyChanged();
}
void EditorStore::setFavorites(FavoriteSet favorites) {
    m_favorites = std::move(favorites);
    emit favoritesChanged();
}
void EditorStore::setError(std::optional<std::string> message) {
    m_error = std::move(message);
    emit errorChanged();
}
void EditorStore::setHistory(std::vector<HistoryState> history) {
    m_history = std::move(history);
    emit historyChanged();
}
void EditorStore::setFuture(std::vector<HistoryState> future) {
    m_future = std::move(future);
    emit futureChanged();
}

void EditorStore::saveDisplayPreference(const QString& key, const QVariant& value) {
    if (m_selfCheck) return;
    m_settings->setValue("display." + key, value);
}

std::string EditorStore::floorTitle() const {
    if (m_buildingFloor)
        for (const PlanRoom& room : m_project.rooms())
            if (room.floorIndex() == *m_buildingFloor) return room.floorName();
    return "Alle Etagen";
}

// --- The change cycle -------------------------------------------------------------------------

void EditorStore::validateChange(const Project& next, const Project& old) const {
    if (m_validated && *m_validated == old && m_validated->rooms().size() == old.rooms().size()) {
        next.validateChange(old);
    } else {
        next.validate();
    }
    m_validated = next;
}

void EditorStore::perform(const std::string& label, const std::function<void(Project&)>& mutation) {
    Project old = m_project;
    Project working = m_project;
    mutation(working);
    if (working == old) return;
    try {
        validateChange(working, old);
    } catch (const PlanError& error) {
        setError(std::string(error.what()));
        return;
    }
    m_history.push_back({std::move(old), label});
    if (m_history.size() > kHistoryLimit) m_history.erase(m_history.begin());
    emit historyChanged();
    setFuture({});
    setProject(std::move(working));
    changed(label);
}

void EditorStore::changed(const std::string& label) {
    if (m_preview) m_preview->label = label;
    setDirty(true);
    setStatus(label);
    setRenderRevision(m_renderRevision + 1);
    setFindings({});
    if (m_window) m_window->setDocumentEdited(true);
    scheduleAutosave();
}

void EditorStore::beginPreview() {
    if (m_preview) return;
    m_preview = PreviewStart{m_project, m_history, m_future, m_dirty, m_status, std::nullopt};
}

void EditorStore::endPreview(bool commit) {
    if (!m_preview) return;
    PreviewStart start = std::move(*m_preview);
    m_preview.reset();
    if (!start.label) return; // nothing changed
    // Previewed away and back counts as cancelled: nothing to undo.
    if (commit && !(m_project == start.project)) {
        std::vector<HistoryState> history = std::move(start.history);
        history.push_back({std::move(start.project), *start.label});
        if (history.size() > kHistoryLimit) history.erase(history.begin());
        setHistory(std::move(history));
        setFuture({});
        return;
    }
    setProject(std::move(start.project));
    setHistory(std::move(start.history));
    setFuture(std::move(start.future));
    setRenderRevision(m_renderRevision + 1);
    setDirty(start.dirty);
    if (m_window) m_window->setDocumentEdited(start.dirty);
    setStatus(std::move(start.status));
    // The draft follows the document back.
    scheduleAutosave();
}

void EditorStore::undo() {
    if (m_history.empty()) return;
    HistoryState entry = std::move(m_history.back());
    m_history.pop_back();
    emit historyChanged();
    m_future.push_back({m_project, entry.label});
    emit futureChanged();
    setProject(std::move(entry.project));
    setSelection({});
    setFocusedObjectID(std::nullopt);
    changed("Rückgängig: " + entry.label);
}

void EditorStore::redo() {
    if (m_future.empty()) return;
    HistoryState entry = std::move(m_future.back());
    m_future.pop_back();
    emit futureChanged();
    m_history.push_back({m_project, entry.label});
    emit historyChanged();
    setProject(std::move(entry.project));
    setSelection({});
    setFocusedObjectID(std::nullopt);
    changed("Wiederhergestellt: " + entry.label);
}

void EditorStore::scheduleAutosave() { m_autosaveTimer.start(); }

const EditorStore::RoomIndex& EditorStore::activeRoomIndex() const {
    const PlanRoom& room = m_project.activeRoom();
    if (!m_roomIndex || !m_roomIndex->room.sharesItemsWith(room)) {
        m_roomIndex = RoomIndex{room, std::make_shared<const ItemIndex>(room.items()),
                                std::make_shared<const SupportPlan>(room.items())};
    }
    return *m_roomIndex;
}

void EditorStore::keepRoomIndex(const PlanRoom& before) {
    if (!m_roomIndex || !m_roomIndex->room.sharesItemsWith(before)) return;
    const PlanRoom& now = m_project.activeRoom();
    if (now.items().size() == before.items().size()) m_roomIndex->room = now;
}

} // namespace kovela
