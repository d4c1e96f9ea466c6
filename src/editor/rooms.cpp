// Rooms, floors, seating, object and room properties, templates.
#include "editor/editor_store.h"

#include "core/geometry.h"
#include "core/supports.h"
#include "core/uuid.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <exception>

namespace kovela::editor {

namespace {
// The context of this file's texts in the translation.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(Rooms)
};
} // namespace

namespace {

// Counted in code points, not bytes.
constexpr std::size_t kTitleLength = 150;
constexpr long kSeatLimit = 2000;
// Distance between the centres of neighbouring seats in a row, before the aisle is added.
constexpr double kSeatPitch = 0.58;

// Byte length of the first `count` code points; lead bytes are counted, so a sequence is never cut.
std::size_t prefixBytes(const std::string& text, std::size_t count) {
    // Counts sequence starts and returns the offset of the first one beyond the limit. For "aöb"
    // with count 2, "a" starts at 0, "ö" at 1 and "b" at 3, so the result is 3 and both bytes of
    // "ö" are kept. A shorter text gives its full size.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the bit pattern 10xxxxxx.
        bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (continuation) continue;
        if (seen == count) return i;
        ++seen;
    }
    return text.size();
}

// Members whose change moves an object relative to its support, so that setObject has to renew the
// stored offset.
bool movesOnSupport(const std::string& key) {
    return key == "x" || key == "z" || key == "rot" || key == "y";
}

} // namespace

void EditorStore::addRoom() {
    perform(Text::tr("Raum hinzugefügt").toStdString(), [](core::Project& project) {
        // Taken before the new room is appended: with two rooms present, the third is numbered 3
        // and placed at x = 40.
        std::size_t n = project.rooms().size();
        core::PlanRoom room(QCoreApplication::translate("Defaults", "Raum %1").arg(n + 1).toStdString(), 16,
                            12, 4);
        room.raw().set("position",
                       core::JSONObject{{"x", 20.0 * static_cast<double>(n)}, {"z", 0}, {"rot", 0}});
        // The id is read before the room is moved into the list, since a moved-from room can no
        // longer be relied on for it.
        std::string id = room.id();
        project.mutableRooms().push_back(std::move(room));
        project.setActiveRoomID(id);
    });
    setSelection({});
    setFitRevision(fitRevision() + 1);
}

void EditorStore::duplicateRoom() {
    if (project().rooms().empty()) return;
    perform(Text::tr("Raum dupliziert").toStdString(), [](core::Project& project) {
        const core::PlanRoom& source = project.activeRoom();
        // The raw object is copied whole, so members not replaced below, such as the floor, stay
        // those of the source.
        core::PlanRoom copy(source.raw());
        copy.raw().set("id", core::newUUID());
        copy.raw().set("name", source.name() + " Kopie");
        std::vector<core::PlanObject> items = core::Geometry::copy(source.items(), true);
        // Without this, a copied object would carry the same "connectionId" as its original.
        for (core::PlanObject& item : items)
            item.raw().erase("connectionId");
        copy.setItems(std::move(items));
        std::string id = copy.id();
        // The source is not read after this point, because appending can move the rooms it may
        // refer to.
        project.mutableRooms().push_back(std::move(copy));
        project.setActiveRoomID(id);
    });
    setSelection({});
    setFitRevision(fitRevision() + 1);
}

void EditorStore::addFloor() {
    perform(Text::tr("Geschoss hinzugefügt").toStdString(), [](core::Project& project) {
        int top = 0;
        if (!project.rooms().empty()) {
            // Starts from a real room instead of 0, so a building with floors -3 and -2 gets -1
            // next. Gaps are not filled: 0 and 2 lead to 3. Without rooms the new index is 1.
            top = project.rooms().front().floorIndex();
            for (const core::PlanRoom& room : project.rooms())
                top = std::max(top, room.floorIndex());
        }
        int index = top + 1;
        core::PlanRoom room(QCoreApplication::translate("Defaults", "Neuer Raum").toStdString(), 16, 12, 4);
        room.raw().set("floor", core::JSONObject{{"id", core::newUUID()},
                                                 {"name", std::to_string(index) + ". Obergeschoss"},
                                                 {"index", index},
                                                 {"rise", 4}});
        std::string id = room.id();
        project.mutableRooms().push_back(std::move(room));
        project.setActiveRoomID(id);
    });
    setSelection({});
    setFitRevision(fitRevision() + 1);
}

void EditorStore::setRoom(const std::string& roomID) {
    const auto& rooms = project().rooms();
    bool known = std::any_of(rooms.begin(), rooms.end(), [&](const core::PlanRoom& room) {
        return room.raw().textView("id", "") == roomID;
    });
    // An unknown id is ignored before anything is reset, so the selection and findings of the
    // current room survive.
    if (!known) return;
    // The active room is part of the document but not an edit: no history, dirty unchanged.
    core::Project next = project();
    next.setActiveRoomID(roomID);
    setProject(std::move(next));
    // Selection, focus, pending state and findings belong to the room being left and must not
    // carry over to the next one.
    setSelection({});
    setFocusedObjectID(std::nullopt);
    setPending(std::nullopt);
    setFindings({});
    setFitRevision(fitRevision() + 1);
    // This path does not go through perform, so it asks for the autosave itself.
    scheduleAutosave();
}

void EditorStore::setBuildingFloor(std::optional<int> floor) {
    // The view state is written directly, so the signal has to be sent here. It is sent even when
    // the floor stays the same.
    m_view.buildingFloor = floor;
    emit buildingFloorChanged();
    setSelection({});
    setFocusedObjectID(std::nullopt);
    setFitRevision(fitRevision() + 1);
}

void EditorStore::setRoomValue(const std::string& key, const core::JSONValue& value) {
    if (project().rooms().empty()) return;
    perform(Text::tr("Raum geändert").toStdString(), [&](core::Project& project) {
        core::PlanRoom room = project.activeRoom();
        if (key == "name") {
            // A value that is not a string gives an empty name.
            room.setName(value.isString() ? value.string() : std::string_view());
        } else {
            // Other keys go into the room's data, not its raw object. The data is a copy and takes
            // effect only once it is set back on the room, and the room on the project.
            core::JSONObject data = room.data();
            data.set(key, value);
            room.setData(std::move(data));
        }
        project.setActiveRoom(std::move(room));
    });
}

void EditorStore::setTitle(const std::string& title) {
    std::string shortened = title.substr(0, prefixBytes(title, kTitleLength));
    perform(Text::tr("Projekt umbenannt").toStdString(),
            [&](core::Project& project) { project.setTitle(shortened); });
}

void EditorStore::setObject(const std::string& key, const core::JSONValue& value) {
    IdSet ids = editableSelection();
    // Nothing to edit: syncSupports alone must not turn into an undo entry.
    if (ids.empty()) return;
    // Other members leave identifiers and supports where they are: the room's plan holds.
    bool keepsStructure = key != "id" && key != "supportId";
    // The index and plan describe the room before the edit. Their positions stay valid inside the
    // change because setting a member neither adds, removes nor reorders objects.
    RoomIndex cached = activeRoomIndex();
    // A copy of the earlier room, needed after perform to tell keepRoomIndex which state the index
    // was made for.
    core::PlanRoom before = project().activeRoom();
    perform(Text::tr("Eigenschaften geändert").toStdString(), [&](core::Project& project) {
        core::PlanRoom room = project.activeRoom();
        std::vector<core::PlanObject> items = room.items();
        std::vector<std::size_t> edited;
        // Turns ids into list positions and skips those the index does not know. Sorting then
        // makes the edits run in room order instead of the order of the id set.
        for (const std::string& id : ids) {
            long position = cached.index->find(id);
            if (position >= 0) edited.push_back(static_cast<std::size_t>(position));
        }
        std::sort(edited.begin(), edited.end());
        for (std::size_t i : edited)
            items[i].raw().set(key, value);
        // Offsets are taken once every edited object holds its value, so an edited object ends
        // where the value says even when its support was edited too and comes later in the list.
        if (movesOnSupport(key)) {
            const core::ItemIndex& index = *cached.index;
            for (std::size_t i : edited) {
                core::PlanObject& item = items[i];
                std::optional<std::string> supportID = item.supportID();
                if (!supportID) continue;
                long position = index.find(*supportID);
                if (position < 0) continue;
                const core::PlanObject& support = items[static_cast<std::size_t>(position)];
                // Starts from the stored offset, so its members that are not set below are kept,
                // such as the height when only x changes.
                core::JSONObject offset = item.raw()["supportOffset"].object();
                // Turns the distance back by the support's rotation, giving the offset in the
                // support's own axes. For a support at 90° and an object 1 further along x, t is
                // -90°, so the offset becomes x = 0, z = 1.
                double t = -support.rotation() * M_PI / 180;
                double dx = item.x() - support.x(), dz = item.z() - support.z();
                offset.set("x", dx * std::cos(t) + dz * std::sin(t));
                offset.set("z", dz * std::cos(t) - dx * std::sin(t));
                offset.set("rot", item.rotation() - support.rotation());
                if (key == "y") {
                    std::string type = item.type();
                    // Height above the top of the support: an object at y 1.5 on a support at y 0
                    // with height 0.6 has a rise of 0.9.
                    double rise = item.y() - support.y() - support.h();
                    // A speaker on a subwoofer keeps this gap as its pole height, which cannot be
                    // negative. Other pairs store it in the offset, where a negative value is
                    // allowed.
                    if (support.type() == "subwoofer" && (type == "speaker" || type == "fullrange"))
                        item.raw().set("poleHeight", std::max(rise, 0.0));
                    else
                        offset.set("y", rise);
                }
                item.raw().set("supportOffset", core::JSONValue(std::move(offset)));
            }
        }
        // Has to follow the offsets written above. The cached plan fits only while ids and
        // supports are unchanged; after an edit of "id" or "supportId" the supports are worked out
        // anew from the items.
        if (keepsStructure)
            cached.plan->apply(items);
        else
            core::Geometry::syncSupports(items);
        room.setItems(std::move(items));
        project.setActiveRoom(std::move(room));
    });
    if (keepsStructure) keepRoomIndex(before);
}

void EditorStore::seating(int rows, int columns, double gap, double aisle) {
    // The limit includes its end: 40 rows of 50 seats make 2000 and pass, 40 rows of 51 do not.
    if (rows < 1 || columns < 1 || static_cast<long>(rows) * columns > kSeatLimit) return;
    if (project().rooms().empty()) return;
    const auto& entries = catalog();
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [](const core::CatalogEntry& e) { return e.type == "foldchair"; });
    if (entry == entries.end()) return;

    std::string group = core::newUUID();
    std::vector<core::Point2> contour = project().activeRoom().points();
    std::vector<core::PlanObject> seats;
    seats.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    // With an odd number of columns the extra seat goes to the right of the aisle: 5 columns give
    // 2 and 3.
    int half = columns / 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            core::PlanObject seat = entry->instance();
            // Centres the row on x = 0 and pushes both halves apart by half the aisle. Four
            // columns with an aisle of 1 stand at -1.37, -0.79, 0.79 and 1.37, so the middle pair
            // is one pitch plus the aisle apart.
            seat.setX((c < half ? -0.5 : 0.5) * aisle + kSeatPitch * (c - (columns - 1) / 2.0));
            // Rows are centred on z = 0: three rows with a gap of 1 stand at -1, 0 and 1.
            seat.setZ(gap * (r - (rows - 1) / 2.0));
            seat.setRotation(180);
            seat.setGroupID(group);
            // Row and column count from 1, so r = 1 and c = 2 give "2-3".
            seat.raw().set("seatNumber", std::to_string(r + 1) + "-" + std::to_string(c + 1));
            for (core::Point2 corner : seat.footprint()) {
                // A single corner outside the contour ends the whole call. The project is first
                // changed after the loops, so no partial block is left behind.
                if (!core::Geometry::contains(corner, contour)) {
                    setError(
                        Text::tr("Die Bestuhlung passt mit diesen Maßen nicht in den Raum.").toStdString());
                    return;
                }
            }
            seats.push_back(std::move(seat));
        }
    }
    // All seats are added in one perform call, so the block is one change. The product was limited
    // above and fits an int.
    perform(Text::tr("%n Sitzplätze erstellt", nullptr, rows * columns).toStdString(),
            [&](core::Project& project) {
                core::PlanRoom room = project.activeRoom();
                std::vector<core::PlanObject> items = room.items();
                items.insert(items.end(), seats.begin(), seats.end());
                room.setItems(std::move(items));
                project.setActiveRoom(std::move(room));
            });
    setSelection({});
}

void EditorStore::createTemplate(const core::JSONValue& templateValue) {
    core::Project project;
    try {
        // The state is written out as text and read back by decode, so a template with unusable
        // contents ends in the catch below instead of opening a window.
        project = core::Project::decode(templateValue["state"].sorted());
    } catch (const std::exception&) {
        setError(Text::tr("Vorlage ist ungültig.").toStdString());
        return;
    }
    // A fresh id keeps projects made from the same template distinct.
    project.setId(core::newUUID());
    // The project goes to a new window and the current one is left alone. Without a window nothing
    // is opened.
    if (window()) window()->openNewWindow(project);
}

} // namespace kovela::editor
