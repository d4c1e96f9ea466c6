// Selection, clipboard, groups and locks of the active room.
#include "editor_store.h"

#include "supports.h"

namespace kovela {

void EditorStore::select(const std::optional<std::string>& id, bool extend, bool individual) {
    setPending(std::nullopt);
    if (!id) {
        if (extend) return;
        setSelection({});
        setFocusedObjectID(std::nullopt);
        return;
    }
    std::set<std::string> target =
        individual ? std::set<std::string>{*id}
                   : Geometry::selectionClosure({*id}, m_project.activeRoom().items(), true);
    IdSet selection = m_selection;
    if (extend) {
        if (selection.contains(*id))
            for (const std::string& t : target) selection.erase(t);
        else
            selection.insert(target.begin(), target.end());
    } else {
        selection = IdSet(target.begin(), target.end());
    }
    setSelection(std::move(selection));
    setFocusedObjectID(*id);
}

void EditorStore::selectAll() {
    IdSet all;
    for (const PlanObject& o : m_project.activeRoom().items()) all.insert(o.id());
    std::optional<std::string> focus;
    if (!all.empty()) focus = *all.begin();
    setSelection(std::move(all));
    setFocusedObjectID(focus);
}

IdSet EditorStore::editableSelection() const {
    IdSet result;
    if (m_selection.empty()) return result;
    const PlanRoom& room = m_project.activeRoom();
    const auto& items = room.items();
    ItemIndex index(items);
    for (const PlanObject& o : items) {
        std::string id = o.id();
        if (m_selection.contains(id) && !Geometry::isProtected(o, items, index, room)) result.insert(std::move(id));
    }
    return result;
}

} // namespace kovela
