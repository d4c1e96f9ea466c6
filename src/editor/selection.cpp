// Selection, clipboard, groups and locks of the active room.
#include "editor_store.h"

#include "plan_error.h"
#include "supports.h"
#include "uuid.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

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
                   : Geometry::selectionClosure({*id}, project().activeRoom().items(), true);
    IdSet selection = m_view.selection;
    if (extend) {
        if (selection.contains(*id))
            for (const std::string& t : target)
                selection.erase(t);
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
    for (const PlanObject& o : project().activeRoom().items())
        all.insert(o.id());
    std::optional<std::string> focus;
    if (!all.empty()) focus = *all.begin();
    setSelection(std::move(all));
    setFocusedObjectID(focus);
}

IdSet EditorStore::editableSelection() const {
    IdSet result;
    if (m_view.selection.empty()) return result;
    const PlanRoom& room = project().activeRoom();
    const auto& items = room.items();
    const ItemIndex& index = *activeRoomIndex().index;
    for (const std::string& id : m_view.selection) {
        long position = index.find(id);
        if (position >= 0 &&
            !Geometry::isProtected(items[static_cast<std::size_t>(position)], items, index, room))
            result.insert(id);
    }
    return result;
}

namespace {

std::vector<PlanObject>& activeItems(Project& project) {
    return project.mutableRooms().at(project.activeIndex()).mutableItems();
}

// The payload of the system clipboard, or none when a number cannot be written.
std::optional<std::string> payloadOf(const std::vector<PlanObject>& objects) {
    JSONArray array;
    array.reserve(objects.size());
    for (const PlanObject& o : objects)
        array.push_back(JSONValue(o.raw()));
    try {
        return JSONValue(std::move(array)).sorted();
    } catch (const PlanError&) {
        return std::nullopt;
    }
}

// Objects read from the system clipboard; none when the bytes are not a list of objects with
// distinct identifiers, since copies of such a list could not keep their stacks apart.
std::optional<std::vector<PlanObject>> readPayload(const std::string& bytes) {
    JSONValue value;
    try {
        value = JSONValue::parse(bytes);
    } catch (const JSONSyntaxError&) {
        return std::nullopt;
    }
    if (!value.isArray()) return std::nullopt;
    JSONArray array = value.array();
    std::vector<PlanObject> objects;
    objects.reserve(array.size());
    std::unordered_set<std::string_view> ids;
    for (const JSONValue& element : array) {
        if (!element.isObject()) return std::nullopt;
        objects.emplace_back(element.object());
    }
    for (const PlanObject& o : objects) {
        // An object without identifier gets a fresh one and cannot be referred to.
        std::string_view id = o.raw().textView("id", "");
        if (!id.empty() && !ids.insert(id).second) return std::nullopt;
    }
    return objects;
}

// Appends offset copies of the objects to the active room and selects them.
void insertCopies(EditorStore& store, const std::vector<PlanObject>& objects) {
    if (objects.empty()) return;
    std::vector<PlanObject> copies = Geometry::copy(objects, true);
    for (PlanObject& c : copies) {
        c.setX(c.x() + 0.5);
        c.setZ(c.z() + 0.5);
        c.setLocked(false);
        c.raw().erase("connectionId");
    }
    Project before = store.project();
    store.perform("Objekte eingefügt", [&](Project& project) {
        std::vector<PlanObject>& items = activeItems(project);
        items.insert(items.end(), copies.begin(), copies.end());
    });
    // A paste that failed validation must not select objects that do not exist.
    if (store.project() == before) return;
    IdSet ids;
    for (const PlanObject& c : copies)
        ids.insert(c.id());
    store.setSelection(std::move(ids));
    store.setFocusedObjectID(copies.front().id());
}

} // namespace

void EditorStore::copy() {
    const std::vector<PlanObject>& items = project().activeRoom().items();
    std::set<std::string> closure = Geometry::selectionClosure(
        std::set<std::string>(m_view.selection.begin(), m_view.selection.end()), items, true);
    std::vector<PlanObject> objects;
    for (const PlanObject& o : items)
        if (closure.contains(o.id())) objects.push_back(o);
    m_clipboard = std::move(objects);
    if (m_window)
        if (std::optional<std::string> payload = payloadOf(m_clipboard))
            m_window->setClipboardData(objectClipboardFormat, *payload);
    setStatus(std::to_string(m_clipboard.size()) + " Objekte kopiert");
}

void EditorStore::paste() {
    if (m_window)
        if (std::optional<std::string> bytes = m_window->clipboardData(objectClipboardFormat))
            if (std::optional<std::vector<PlanObject>> objects = readPayload(*bytes))
                m_clipboard = std::move(*objects);
    insertCopies(*this, m_clipboard);
}

void EditorStore::cut() {
    copy();
    deleteSelection();
}

void EditorStore::duplicate() {
    copy();
    // When the payload could not be written the system clipboard still holds older objects,
    // and pasting from it would duplicate those instead of the selection.
    if (m_window && !payloadOf(m_clipboard))
        insertCopies(*this, m_clipboard);
    else
        paste();
}

void EditorStore::deleteSelection() {
    IdSet ids = editableSelection();
    if (ids.empty()) return;
    Project before = project();
    perform("Auswahl gelöscht", [&](Project& project) {
        std::vector<PlanObject>& items = activeItems(project);
        std::unordered_map<std::string, PlanObject> removed;
        std::vector<PlanObject> remaining;
        remaining.reserve(items.size());
        for (PlanObject& o : items) {
            std::string id = o.id();
            if (ids.contains(id))
                removed.emplace(std::move(id), std::move(o));
            else
                remaining.push_back(std::move(o));
        }
        for (PlanObject& o : remaining) {
            std::optional<std::string> supportID = o.supportID();
            if (!supportID || !ids.contains(*supportID)) continue;
            o.raw().erase("supportId");
            std::string type = o.type();
            const PlanObject& support = removed.at(*supportID);
            if ((type == "speaker" || type == "fullrange") && support.type() == "subwoofer") {
                // The speaker moves down onto the next subwoofer of the same stack.
                const PlanObject* next = nullptr;
                for (const PlanObject& candidate : remaining) {
                    if (candidate.type() != "subwoofer") continue;
                    if (std::hypot(candidate.x() - o.x(), candidate.z() - o.z()) >= 0.3) continue;
                    if (!next || candidate.y() + candidate.h() > next->y() + next->h()) next = &candidate;
                }
                if (next) {
                    Geometry::attach(o, *next);
                    continue;
                }
            }
            o.setY(0);
            o.raw().erase("personPose");
        }
        Geometry::syncSupports(remaining);
        items = std::move(remaining);
    });
    // A deletion that failed validation keeps the selection for another try.
    if (project() == before) return;
    setSelection({});
    setFocusedObjectID(std::nullopt);
}

void EditorStore::group() {
    IdSet ids = editableSelection();
    if (ids.size() < 2) return;
    std::string groupID = newUUID();
    perform("Auswahl gruppiert", [&](Project& project) {
        for (PlanObject& o : activeItems(project))
            if (ids.contains(o.id())) o.setGroupID(groupID);
    });
}

void EditorStore::ungroup() {
    IdSet ids = editableSelection();
    perform("Gruppe aufgelöst", [&](Project& project) {
        for (PlanObject& o : activeItems(project))
            if (ids.contains(o.id())) o.raw().erase("groupId");
    });
}

void EditorStore::lockSelection() {
    perform("Objektsperre geändert", [&](Project& project) {
        for (PlanObject& o : activeItems(project))
            if (m_view.selection.contains(o.id())) o.setLocked(!o.locked());
    });
}

} // namespace kovela
