// Catalogue filter state, favourites, the planning check and the light count.
#include "editor/editor_store.h"

#include "core/fixture_lighting.h"
#include "core/model/custom_catalog.h"
#include "core/text_compare.h"
#include "editor/language.h"

#include <QCoreApplication>
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kovela::editor {

namespace {

// The project's own models with the group "Eigene Modelle" each is listed in.
std::vector<std::pair<core::CatalogEntry, core::CatalogGroup>> ownEntries(const core::Project& project) {
    std::vector<std::pair<core::CatalogEntry, core::CatalogGroup>> out;
    // Each model gets a group of its own, made from its category and type under the one shared
    // title. catalogGroupCount recognises these groups by that title, so the two places have to
    // agree on it.
    for (const core::CustomModel& m : core::CustomCatalog::of(project))
        out.emplace_back(m.entry, core::CatalogGroup(m.category, std::string(core::CustomCatalog::groupTitle),
                                                     m.entry.type));
    return out;
}

// In the English interface a search finds an entry by its English name as well as by its own.
core::CatalogEntry searchable(const core::CatalogEntry& entry) {
    // Other interface languages search the stored name alone, so the entry goes back as it is.
    if (currentLanguage() != Language::English) return entry;
    core::CatalogEntry copy = entry;
    // The shown name is added, not swapped in: an entry stored as "Stuhl" and shown as "Chair" is
    // searched as "Stuhl Chair". The copy serves matching only; the caller lists the original
    // entry, whose name must stay as stored.
    copy.name += " " + shownName(entry.name);
    return copy;
}

} // namespace

// Filters the program's entries and then the project's own models by the chosen category, group,
// search text and favourites, and sorts both together at the end.
std::vector<core::CatalogEntry> EditorStore::visibleCatalog() const {
    std::vector<core::CatalogEntry> result;
    for (const core::CatalogEntry& entry : catalog())
        if (core::CatalogTaxonomy::matches(searchable(entry), catalogCategory(), m_view.catalogGroupID,
                                           m_view.search, m_favorites))
            result.push_back(entry);
    // An own model is matched against the group that was made for it, which is handed over
    // directly.
    for (const auto& [entry, group] : ownEntries(project()))
        if (core::CatalogTaxonomy::matchesIn(&group, entry, catalogCategory(), m_view.catalogGroupID,
                                             m_view.search, m_favorites))
            result.push_back(entry);
    result = core::sortedByName(std::move(result));
    // The list is read in the shown names' order.
    if (currentLanguage() == Language::English)
        std::stable_sort(result.begin(), result.end(),
                         [](const core::CatalogEntry& a, const core::CatalogEntry& b) {
                             // Equal names have to give false, as std::stable_sort needs a strict
                             // order. Entries with the same shown name then keep the order
                             // sortedByName gave them.
                             return core::localizedCompare(shownName(a.name), shownName(b.name)) < 0;
                         });
    return result;
}

// Picks groups by category or favourites only. The search text and the chosen group play no part,
// so a group stays listed even when its catalogGroupCount is 0.
std::vector<core::CatalogGroup> EditorStore::catalogGroups() const {
    bool all = m_view.catalogCategory == CatalogCategory::All;
    bool favourites = m_view.catalogCategory == CatalogCategory::Favorites;
    std::vector<core::CatalogGroup> result;
    for (const core::CatalogGroup& group : core::CatalogTaxonomy::groups()) {
        if (!all && !favourites && group.category() != catalogCategory()) continue;
        // Favourites are stored as types, so one favourite type is enough to keep a group,
        // whatever its category. A group without types is left out here, because none_of is true
        // for an empty range.
        if (favourites && std::none_of(group.types().begin(), group.types().end(),
                                       [&](const std::string& type) { return m_favorites.contains(type); }))
            continue;
        result.push_back(group);
    }
    // The project's own groups follow the program's and pass the same two tests.
    for (const core::CatalogGroup& group : core::CustomCatalog::groups(project())) {
        if (!all && !favourites && group.category() != catalogCategory()) continue;
        if (favourites && std::none_of(group.types().begin(), group.types().end(),
                                       [&](const std::string& type) { return m_favorites.contains(type); }))
            continue;
        result.push_back(group);
    }
    return result;
}

// Counts what visibleCatalog would list if this group were the chosen one: group.id() stands in
// for the chosen group, while the category, search text and favourites stay as they are.
int EditorStore::catalogGroupCount(const core::CatalogGroup& group) const {
    if (group.title() == core::CustomCatalog::groupTitle) {
        int n = 0;
        // A match adds 1 and a miss 0, as the bool is converted to a number.
        for (const auto& [entry, own] : ownEntries(project()))
            n += core::CatalogTaxonomy::matchesIn(&own, entry, catalogCategory(), group.id(), m_view.search,
                                                  m_favorites);
        return n;
    }
    return static_cast<int>(
        std::count_if(catalog().begin(), catalog().end(), [&](const core::CatalogEntry& entry) {
            return core::CatalogTaxonomy::matches(searchable(entry), catalogCategory(), group.id(),
                                                  m_view.search, m_favorites);
        }));
}

void EditorStore::toggleFavorite(const std::string& type) {
    core::FavoriteSet next = m_favorites;
    // erase reports whether the type was there; only when it was not is it inserted, which makes
    // this a toggle.
    if (!next.erase(type)) next.insert(type);
    // The list for the settings is filled before `next` is moved into setFavorites, since nothing
    // can be read from it afterwards. The constructor reads the same "favorites" key.
    QStringList stored;
    for (const std::string& t : next)
        stored.append(QString::fromStdString(t));
    setFavorites(std::move(next));
    settings().setValue("favorites", stored);
}

void EditorStore::resetCatalog() {
    setCatalogCategory(text(CatalogCategory::All));
    setCatalogGroupID("");
    setSearch("");
}

// The check has to run first, because the status text takes its number from m_findings.
void EditorStore::runAudit() {
    refreshAudit();
    setSelectedTool(text(PlanningTool::Check));
    setSheet(core::SheetKind::Tools);
    setStatus(QCoreApplication::translate("EditorStore", "%n Hinweise – geometrische Planungsprüfung",
                                          nullptr, int(m_findings.size()))
                  .toStdString());
}

// Without rooms there is no active room to check, so the findings are simply emptied. They
// describe the project at this moment; changed() clears them at the next edit.
void EditorStore::refreshAudit() {
    setFindings(project().rooms().empty() ? std::vector<core::Finding>{}
                                          : core::Audit::run(project().activeRoom()));
}

// Counts the visible objects that give off light, not their emitters: a fixture with three
// emitters adds 1.
int EditorStore::visibleLightCount() const {
    if (project().rooms().empty()) return 0;
    const std::vector<core::PlanObject>& items = project().activeRoom().items();
    // A fixture looks up only two objects of its room: the truss it hangs from (any truss with its
    // "supportId") and its aim target (the first object with the "targetId" of its "lightAim").
    // Handing it just those, in room order, gives the same emitters without a scan of the room
    // per light.
    std::unordered_map<std::string_view, std::size_t> firstWithID, firstTrussWithID;
    // The maps are keyed by string views, so the items must not change while they are in use.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const core::JSONObject& raw = items[i].raw();
        std::string_view id = raw.textView("id", "");
        // try_emplace keeps the first index of a repeated identifier. Trusses need their own map:
        // if item 0 is a chair "a" and item 3 a truss "a", an aim at "a" finds 0 but a support "a"
        // finds 3.
        firstWithID.try_emplace(id, i);
        if (raw.textView("type", "custom") == "truss") firstTrussWithID.try_emplace(id, i);
    }
    int count = 0;
    std::vector<std::size_t> picked;
    std::vector<core::PlanObject> lookups;
    for (const core::PlanObject& object : items) {
        if (object.hidden()) continue;
        const core::JSONObject& raw = object.raw();
        picked.clear();
        if (auto truss = firstTrussWithID.find(raw.textView("supportId", ""));
            truss != firstTrussWithID.end())
            picked.push_back(truss->second);
        if (const core::JSONValue* aim = raw.find("lightAim")) {
            core::JSONObject aimMap = aim->object();
            if (auto target = firstWithID.find(aimMap.textView("targetId", "")); target != firstWithID.end())
                picked.push_back(target->second);
        }
        // Sorting restores room order and puts equal indices side by side, which std::unique
        // relies on. Truss 5 and target 2 become 2, 5; a truss that is also the target, 4 and 4,
        // is handed over once.
        std::sort(picked.begin(), picked.end());
        picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
        lookups.clear();
        for (std::size_t i : picked)
            lookups.push_back(items[i]);
        if (!core::FixtureLighting::emitters(object, lookups).empty()) ++count;
    }
    return count;
}

} // namespace kovela::editor
