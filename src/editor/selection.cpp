// Selection, clipboard, groups and locks of the active room.
#include "editor/editor_store.h"

#include "core/plan_error.h"
#include "core/supports.h"
#include "core/uuid.h"

#include <QCoreApplication>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace kovela::editor {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Selection)
};
} // namespace

void EditorStore::select(const std::optional<std::string>& id, bool extend, bool individual) {
    // Any selection attempt drops the pending state first, even one that hits no object.
    setPending(std::nullopt);
    if (!id) {
        // Extending with no object keeps the selection, so a miss while adding objects does not
        // lose it.
        if (extend) return;
        setSelection({});
        setFocusedObjectID(std::nullopt);
        return;
    }
    std::set<std::string> target =
        individual ? std::set<std::string>{*id}
                   : core::Geometry::selectionClosure({*id}, project().activeRoom().items(), true);
    IdSet selection = m_view.selection;
    if (extend) {
        // The given id alone decides the direction: if it is selected, its whole closure leaves
        // the selection, otherwise the whole closure joins. With a closure of a and b and only b
        // selected, extending by a gives both.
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
    for (const core::PlanObject& o : project().activeRoom().items())
        all.insert(o.id());
    std::optional<std::string> focus;
    // Read before the set is moved into setSelection below.
    if (!all.empty()) focus = *all.begin();
    setSelection(std::move(all));
    setFocusedObjectID(focus);
}

IdSet EditorStore::editableSelection() const {
    IdSet result;
    // Returns before the active room is asked for, so an empty selection needs neither a room nor
    // its index.
    if (m_view.selection.empty()) return result;
    const core::PlanRoom& room = project().activeRoom();
    const auto& items = room.items();
    const core::ItemIndex& index = *activeRoomIndex().index;
    for (const std::string& id : m_view.selection) {
        long position = index.find(id);
        // The selection can hold ids that are no longer in the plan, which find reports as
        // negative. Those and protected objects are left out, so callers may change whatever is
        // returned.
        if (position >= 0 &&
            !core::Geometry::isProtected(items[static_cast<std::size_t>(position)], items, index, room))
            result.insert(id);
    }
    return result;
}

namespace {

// Gives direct access to the active room's list inside a perform change, so nothing has to be set
// back afterwards. at() throws when the active index names no room.
std::vector<core::PlanObject>& activeItems(core::Project& project) {
    return project.mutableRooms().at(project.activeIndex()).mutableItems();
}

// The payload of the system clipboard, or none when a number cannot be written.
std::optional<std::string> payloadOf(const std::vector<core::PlanObject>& objects) {
    core::JSONArray array;
    array.reserve(objects.size());
    for (const core::PlanObject& o : objects)
        array.push_back(core::JSONValue(o.raw()));
    try {
        return core::JSONValue(std::move(array)).sorted();
    } catch (const core::PlanError&) {
        return std::nullopt;
    }
}

// Objects read from the system clipboard; none when the bytes are not a list of objects with
// distinct identifiers, since copies of such a list could not keep their stacks apart.
std::optional<std::vector<core::PlanObject>> readPayload(const std::string& bytes) {
    core::JSONValue value;
    try {
        value = core::JSONValue::parse(bytes);
    } catch (const core::JSONSyntaxError&) {
        return std::nullopt;
    }
    if (!value.isArray()) return std::nullopt;
    core::JSONArray array = value.array();
    std::vector<core::PlanObject> objects;
    objects.reserve(array.size());
    // Holds views into the texts of the objects, not copies.
    std::unordered_set<std::string_view> ids;
    for (const core::JSONValue& element : array) {
        // One element that is not an object rejects the whole list; nothing is taken in part.
        if (!element.isObject()) return std::nullopt;
        objects.emplace_back(element.object());
    }
    // Runs only after the list is complete, because growing or moving it could invalidate the
    // views kept in the set.
    for (const core::PlanObject& o : objects) {
        // An object without identifier gets a fresh one and cannot be referred to.
        std::string_view id = o.raw().textView("id", "");
        if (!id.empty() && !ids.insert(id).second) return std::nullopt;
    }
    return objects;
}

// Appends offset copies of the objects to the active room and selects them.
void insertCopies(EditorStore& store, const std::vector<core::PlanObject>& objects) {
    if (objects.empty()) return;
    std::vector<core::PlanObject> copies = core::Geometry::copy(objects, true);
    // The shift keeps a copy from covering its original. It is applied to the copies alone, so an
    // object copied at x = 2 lands at 2.5 on every paste. Copies are unlocked and lose
    // "connectionId", which would otherwise tie them to the original's connection.
    for (core::PlanObject& c : copies) {
        c.setX(c.x() + 0.5);
        c.setZ(c.z() + 0.5);
        c.setLocked(false);
        c.raw().erase("connectionId");
    }
    // Kept for the comparison below, which is how a rejected change is noticed.
    core::Project before = store.project();
    store.perform(Text::tr("Objekte eingefügt").toStdString(), [&](core::Project& project) {
        std::vector<core::PlanObject>& items = activeItems(project);
        items.insert(items.end(), copies.begin(), copies.end());
    });
    // A paste that failed validation must not select objects that do not exist.
    if (store.project() == before) return;
    IdSet ids;
    for (const core::PlanObject& c : copies)
        ids.insert(c.id());
    store.setSelection(std::move(ids));
    store.setFocusedObjectID(copies.front().id());
}

} // namespace

void EditorStore::copy() {
    const std::vector<core::PlanObject>& items = project().activeRoom().items();
    // The closure adds the objects that belong to the selected ones, so the clipboard can hold
    // more than the selection itself.
    std::set<std::string> closure = core::Geometry::selectionClosure(
        std::set<std::string>(m_view.selection.begin(), m_view.selection.end()), items, true);
    std::vector<core::PlanObject> objects;
    // Walks the room's list, not the id set, so the clipboard keeps the room order.
    for (const core::PlanObject& o : items)
        if (closure.contains(o.id())) objects.push_back(o);
    m_clipboard = std::move(objects);
    // The internal clipboard is already filled here, so copying works without a window. If no
    // payload can be written, the system clipboard is left as it was.
    if (m_window)
        if (std::optional<std::string> payload = payloadOf(m_clipboard))
            m_window->setClipboardData(objectClipboardFormat, *payload);
    setStatus(Text::tr("%n Objekte kopiert", nullptr, int(m_clipboard.size())).toStdString());
}

void EditorStore::paste() {
    // A readable system clipboard wins and replaces the internal one, which lets objects from
    // elsewhere be pasted. If there is no window, no data or an unreadable payload, the last
    // internal copy is inserted.
    if (m_window)
        if (std::optional<std::string> bytes = m_window->clipboardData(objectClipboardFormat))
            if (std::optional<std::vector<core::PlanObject>> objects = readPayload(*bytes))
                m_clipboard = std::move(*objects);
    insertCopies(*this, m_clipboard);
}

void EditorStore::cut() {
    // Has to come first, since a successful deletion clears the selection. copy takes protected
    // objects too, while deleteSelection leaves them in the plan.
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
    // Compared after perform to see whether the deletion took effect.
    core::Project before = project();
    perform(Text::tr("Auswahl gelöscht").toStdString(), [&](core::Project& project) {
        std::vector<core::PlanObject>& items = activeItems(project);
        // The deleted objects are kept until the end of the change because the type of a lost
        // support is still asked for below.
        std::unordered_map<std::string, core::PlanObject> removed;
        std::vector<core::PlanObject> remaining;
        remaining.reserve(items.size());
        // The objects are moved out, so the room's list is unusable until it is refilled at the
        // end. Splitting first also means that a new support is sought only among objects that
        // stay.
        for (core::PlanObject& o : items) {
            std::string id = o.id();
            if (ids.contains(id))
                removed.emplace(std::move(id), std::move(o));
            else
                remaining.push_back(std::move(o));
        }
        for (core::PlanObject& o : remaining) {
            std::optional<std::string> supportID = o.supportID();
            // Objects without a support, or whose support stays, need no new place.
            if (!supportID || !ids.contains(*supportID)) continue;
            o.raw().erase("supportId");
            std::string type = o.type();
            // Cannot miss: the deleted ids come from editableSelection, which returns only ids
            // found in the active room.
            const core::PlanObject& support = removed.at(*supportID);
            if ((type == "speaker" || type == "fullrange") && support.type() == "subwoofer") {
                // The speaker moves down onto the next subwoofer of the same stack.
                const core::PlanObject* next = nullptr;
                for (const core::PlanObject& candidate : remaining) {
                    if (candidate.type() != "subwoofer") continue;
                    // Only subwoofers less than 0.3 away in plan count as the same stack; height
                    // plays no part in this test.
                    if (std::hypot(candidate.x() - o.x(), candidate.z() - o.z()) >= 0.3) continue;
                    // Keeps the one with the highest top: between tops at 0.6 and 1.2 the speaker
                    // goes onto the second. On a tie the earlier one in the list stays.
                    if (!next || candidate.y() + candidate.h() > next->y() + next->h()) next = &candidate;
                }
                if (next) {
                    core::Geometry::attach(o, *next);
                    continue;
                }
            }
            // No other support was found, so the object drops to the floor and loses the pose it
            // had on the deleted one.
            o.setY(0);
            o.raw().erase("personPose");
        }
        // Runs after all objects have their new support or height, so that stacks on top of a
        // lowered object are brought in line with it.
        core::Geometry::syncSupports(remaining);
        items = std::move(remaining);
    });
    // A deletion that failed validation keeps the selection for another try.
    if (project() == before) return;
    setSelection({});
    setFocusedObjectID(std::nullopt);
}

void EditorStore::group() {
    IdSet ids = editableSelection();
    // Counts editable objects only: two selected objects of which one is protected form no group.
    if (ids.size() < 2) return;
    std::string groupID = core::newUUID();
    perform(Text::tr("Auswahl gruppiert").toStdString(), [&](core::Project& project) {
        // Overwrites an earlier group id, so an object belongs to one group at a time and groups
        // do not nest.
        for (core::PlanObject& o : activeItems(project))
            if (ids.contains(o.id())) o.setGroupID(groupID);
    });
}

void EditorStore::ungroup() {
    IdSet ids = editableSelection();
    perform(Text::tr("Gruppe aufgelöst").toStdString(), [&](core::Project& project) {
        // Only the editable part of the selection leaves its group; members outside it keep their
        // "groupId".
        for (core::PlanObject& o : activeItems(project))
            if (ids.contains(o.id())) o.raw().erase("groupId");
    });
}

void EditorStore::lockSelection() {
    perform(Text::tr("Objektsperre geändert").toStdString(), [&](core::Project& project) {
        // Uses the selection itself, not editableSelection, so protected objects are reached as
        // well. Each lock is flipped on its own: with one locked and one free object selected, the
        // two swap states.
        for (core::PlanObject& o : activeItems(project))
            if (m_view.selection.contains(o.id())) o.setLocked(!o.locked());
    });
}

} // namespace kovela::editor
