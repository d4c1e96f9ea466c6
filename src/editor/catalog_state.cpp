// Catalogue filter state, favourites, the planning check and the light count.
#include "editor_store.h"

#include "fixture_lighting.h"

#include <algorithm>

namespace kovela {

std::vector<CatalogEntry> EditorStore::visibleCatalog() const {
    std::vector<CatalogEntry> result;
    for (const CatalogEntry& entry : catalog())
        if (CatalogTaxonomy::matches(entry, m_catalogCategory, m_catalogGroupID, m_search, m_favorites))
            result.push_back(entry);
    return sortedByName(std::move(result));
}

std::vector<CatalogGroup> EditorStore::catalogGroups() const {
    bool all = m_catalogCategory == "Alle";
    bool favourites = m_catalogCategory == "Favoriten";
    std::vector<CatalogGroup> result;
    for (const CatalogGroup& group : CatalogTaxonomy::groups()) {
        if (!all && !favourites && group.category() != m_catalogCategory) continue;
        if (favourites && std::none_of(group.types().begin(), group.types().end(),
                                       [&](const std::string& type) { return m_favorites.contains(type); }))
            continue;
        result.push_back(group);
    }
    return result;
}

int EditorStore::catalogGroupCount(const CatalogGroup& group) const {
    return static_cast<int>(std::count_if(catalog().begin(), catalog().end(), [&](const CatalogEntry& entry) {
        return CatalogTaxonomy::matches(entry, m_catalogCategory, group.id(), m_search, m_favorites);
    }));
}

void EditorStore::toggleFavorite(const std::string& type) {
    FavoriteSet next = m_favorites;
    if (!next.erase(type)) next.insert(type);
    QStringList stored;
    for (const std::string& t : next)
        stored.append(QString::fromStdString(t));
    setFavorites(std::move(next));
    settings().setValue("favorites", stored);
}

void EditorStore::resetCatalog() {
    setCatalogCategory("Alle");
    setCatalogGroupID("");
    setSearch("");
}

void EditorStore::runAudit() {
    refreshAudit();
    setSelectedTool("Prüfung");
    setSheet(SheetKind::Tools);
    setStatus(std::to_string(m_findings.size()) + " Hinweise – geometrische Planungsprüfung");
}

void EditorStore::refreshAudit() {
    setFindings(m_project.rooms().empty() ? std::vector<Finding>{} : Audit::run(m_project.activeRoom()));
}

int EditorStore::visibleLightCount() const {
    if (m_project.rooms().empty()) return 0;
    const auto& items = m_project.activeRoom().items();
    return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const PlanObject& object) {
        return !object.hidden() && !FixtureLighting::emitters(object, items).empty();
    }));
}

} // namespace kovela
