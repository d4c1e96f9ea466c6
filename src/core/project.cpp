/*
 * Turns a plan document between JSON bytes and a list of rooms, and checks that the result keeps
 * the limits of the format. decode() parses the bytes, moves the rooms out of the root map into
 * their own list, settles the active room and ends with validate(), so a project it returns has
 * passed every check. After an edit, validateChange() tries a short comparison with an earlier
 * valid state and runs the full validation when that gives no clear yes. json() goes the other
 * way: it joins the root map and the room list again and leaves out attachments nothing refers to.
 */
#include "core/project.h"
#include "core/translation.h"

#include "core/json_io.h"
#include "core/plan_error.h"
#include "core/uuid.h"

#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace kovela::core {

// The room is built first because the root map needs its identifier, which has to be read before
// the room is moved into the list. The project identifier is held twice, in m_id and in the map,
// and both must stay equal.
Project::Project(std::string_view title) : m_id(newUUID()) {
    PlanRoom room("Raum 1", 16, 12, 4);
    m_raw = JSONObject{{"title", title}, {"activeRoomId", room.id()}, {"schemaVersion", 1}, {"nativeProjectId", m_id}};
    m_rooms = SharedList<PlanRoom>({std::move(room)});
}

// Without the member the first room counts as active. A stored identifier is returned as it
// stands, even when no room carries it.
std::string Project::activeRoomID() const {
    if (!m_raw.contains("activeRoomId")) return rooms().empty() ? std::string() : rooms().front().id();
    return m_raw.text("activeRoomId", "");
}

std::size_t Project::activeIndex() const {
    std::string active = activeRoomID();
    const auto& list = rooms();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].raw().textView("id", "") == active) return i;
    // Reached when no room matches, so a stale identifier selects the first room. An empty list
    // gives 0 as well, so check that there is a room before indexing with the result.
    return 0;
}

// The set sorts and removes duplicates: rooms on floors 1, 0 and 1 give 0, 1.
std::vector<int> Project::floorIndices() const {
    std::set<int> floors;
    for (const PlanRoom& room : rooms()) floors.insert(room.floorIndex());
    return {floors.begin(), floors.end()};
}

// No floor given means the rooms of every floor. The result holds copies, so changing them does
// not change the project.
std::vector<PlanRoom> Project::roomsOnFloor(std::optional<int> floor) const {
    std::vector<PlanRoom> result;
    for (const PlanRoom& room : rooms())
        if (!floor || room.floorIndex() == *floor) result.push_back(room);
    return result;
}

// Adds the rises of the occupied floors below the room's own. With rises of 3 on floor -1 and 4 on
// floor 0, a room on floor 1 lies at 7 and one on floor -1 at 0. A floor number without rooms adds
// nothing, and when rooms of one floor disagree, the last in the list decides.
double Project::floorElevation(const PlanRoom& room) const {
    std::map<int, double> rises;
    for (const PlanRoom& r : rooms()) rises[r.floorIndex()] = r.raw()["floor"].object().num("rise", 4);
    double sum = 0;
    int own = room.floorIndex();
    for (const auto& [index, rise] : rises)
        if (index < own) sum += rise;
    return sum;
}

std::size_t Project::objectCount() const {
    std::size_t count = 0;
    for (const PlanRoom& room : rooms()) count += room.items().size();
    return count;
}

// ---------------------------------------------------------------------------------------------
// Decoding

Project Project::decode(std::string_view bytes) { return decode(bytes.data(), bytes.size(), bytes.size()); }

Project Project::decode(const char* data, std::size_t size, std::size_t capacity) {
    // Tested before parsing, so an oversized file is refused without building its tree.
    if (size > maxDocumentBytes)
        throw PlanError(translate("Project", "Die Projektdatei ist größer als 200 MB."));
    JSONValue root = parseProjectJSON(data, size, capacity);
    if (!root.isObject()) throw PlanError(translate("Project", "Die Datei enthält kein Kovela-Projekt."));
    JSONObject map = root.object();
    // Lets go of the parsed tree, so that `map` no longer shares its storage with it when members
    // are erased and set below.
    root = JSONValue();

    Project project;
    const JSONValue* givenID = map.find("nativeProjectId");
    // A file without the member gets a new identifier each time it is decoded, until it has been
    // saved once.
    project.m_id = givenID ? std::string(givenID->string()) : newUUID();

    std::vector<PlanRoom> rooms;
    JSONArray roomArray = map["rooms"].array();
    // A filled "rooms" list wins over "room" and "items" at the root. An empty or absent list
    // falls through to that pair, which becomes a single room.
    if (!roomArray.empty()) {
        rooms.reserve(roomArray.size());
        for (const JSONValue& element : roomArray) rooms.emplace_back(element.object());
    } else if (map.contains("room") && map.contains("items")) {
        rooms.emplace_back(JSONObject{{"id", "room-1"},
                                      {"name", "Raum 1"},
                                      {"room", map["room"]},
                                      {"items", map["items"]},
                                      {"position", JSONObject()}});
    } else {
        throw PlanError(translate("Project", "Raum- und Objektdaten fehlen."));
    }
    roomArray = JSONArray();
    // The room list is now the one source for these three members; json() writes them anew from
    // it.
    map.erase("rooms");
    map.erase("room");
    map.erase("items");
    // Mirrored as in a new project, so that a decoded project equals its encoding decoded again.
    map.set("nativeProjectId", project.m_id);
    project.m_raw = std::move(map);
    project.m_rooms = SharedList<PlanRoom>(std::move(rooms));

    // Must come after the rooms are in place, because activeRoomID() falls back to the first of
    // them. Both branches above leave at least one room, so front() is valid here.
    std::string active = project.activeRoomID();
    bool found = false;
    for (const PlanRoom& room : project.rooms()) found = found || room.raw().textView("id", "") == active;
    // Stored also when it was found, since encoding always writes it.
    project.setActiveRoomID(found ? active : project.rooms().front().id());

    project.validate();
    return project;
}

// ---------------------------------------------------------------------------------------------
// Validation

namespace {

bool within(double value, double limit) { return std::abs(value) <= limit; } // false for NaN
// Zero, negative numbers and NaN fail, the limit itself passes: for 500, both 0.01 and 500 are
// accepted.
bool positiveAtMost(double value, double limit) { return value > 0 && value <= limit; }

std::string roomName(const PlanRoom& room) { return room.raw().text("name", "Raum"); }

std::string objectName(const PlanObject& object) {
    return object.raw().text("name", object.raw().textView("type", "custom"));
}

// What validation reads of one object. The two views point into the object's JSON map, so they
// hold only while that object is neither changed nor destroyed. The defaults must match the
// fallbacks in PlanObject, or validation would judge other values than the program uses.
struct ObjectNumbers {
    std::string_view id;
    std::string_view supportId;
    double x = 0, y = 0, z = 0, rot = 0, w = 1, h = 1, d = 1;
};

// One pass over the sorted members picks out what validation reads.
ObjectNumbers readNumbers(const JSONObject& raw) {
    ObjectNumbers n;
    for (const auto& member : raw) {
        std::string_view key = member.key();
        const JSONValue& v = member.value();
        if (key.size() == 1) {
            // A member of the wrong type keeps its default: a "w" given as text counts as 1.
            if (!v.isNumber()) continue;
            switch (key[0]) {
            case 'x': n.x = v.number(); break;
            case 'y': n.y = v.number(); break;
            case 'z': n.z = v.number(); break;
            case 'w': n.w = v.number(); break;
            case 'h': n.h = v.number(); break;
            case 'd': n.d = v.number(); break;
            default: break;
            }
        } else if (key == "id") {
            n.id = v.string();
        } else if (key == "rot") {
            if (v.isNumber()) n.rot = v.number();
        } else if (key == "supportId") {
            n.supportId = v.string();
        }
    }
    return n;
}

struct Location {
    std::uint32_t room;
    std::uint32_t item;
};

// Checks 2.1 to 2.3 of a room: identifier, sizes, object count, floor, position, contour.
void checkRoomFrame(const PlanRoom& room) {
    // The fallbacks 16, 12 and 4 are those of PlanRoom, so a room without sizes passes with the
    // values its accessors return.
    JSONObject data = room.data();
    if (room.raw().textView("id", "").empty() || !positiveAtMost(data.num("w", 16), 500) ||
        !positiveAtMost(data.num("d", 12), 500) || !positiveAtMost(data.num("h", 4), 500) ||
        room.items().size() > 20000)
        throw PlanError(withArgs(translate("Project", "Ungültige Raumgröße oder zu viele Objekte in %1."),
                                 {roomName(room)}));

    JSONObject floor = room.raw()["floor"].object();
    const JSONValue& index = floor["index"];
    const JSONValue& rise = floor["rise"];
    const JSONValue& rot = room.raw()["position"]["rot"];
    Point2 position = room.position();
    // Floor index, rise and rotation are tested only when they are numbers; otherwise they are
    // passed over. The position is always tested, and within() also rejects NaN there.
    if ((index.isNumber() && !within(index.number(), 100)) || (rise.isNumber() && !within(rise.number(), 500)) ||
        !within(position.x, 10000) || !within(position.z, 10000) || (rot.isNumber() && !std::isfinite(rot.number())))
        throw PlanError(translate("Project", "Ungültige Geschoss- oder Gebäudedaten."));

    if (!Geometry::validPolygon(room.points()))
        throw PlanError(
            withArgs(translate("Project", "Die Raumkontur in %1 überschneidet sich oder ist ungültig."),
                     {roomName(room)}));
}

void checkMeasures(const ObjectNumbers& n, const PlanObject& object) {
    // For y and rot this is the only test: they must be finite but have no range.
    bool finite = std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && std::isfinite(n.rot) &&
                  std::isfinite(n.w) && std::isfinite(n.h) && std::isfinite(n.d);
    if (!finite || !positiveAtMost(n.w, 500) || !positiveAtMost(n.h, 500) || !positiveAtMost(n.d, 500) ||
        !within(n.x, 10000) || !within(n.z, 10000))
        throw PlanError(withArgs(translate("Project", "Ungültige Maße an %1."), {objectName(object)}));
}

// Check 2.5: no support chain of the room returns to itself. `find` gives the position in this
// room of the object with an identifier, or -1.
template <class Find>
void checkSupportCycles(const std::vector<PlanObject>& items, const std::vector<ObjectNumbers>& numbers, Find find) {
    // 0 unvisited, 1 in the current chain, 2 cleared.
    std::vector<std::uint8_t> state(items.size(), 0);
    std::vector<std::uint32_t> chain;
    // Follows the supports from each object not yet cleared. With A on B, B on C and C on A, the
    // walk from A marks all three with 1, meets A again and throws. An object that supports itself
    // is caught the same way on its second step. Since a cleared object ends a walk, no object is
    // marked twice and the work grows linearly with the room.
    for (std::uint32_t start = 0; start < items.size(); ++start) {
        if (state[start] == 2) continue;
        chain.clear();
        std::uint32_t current = start;
        while (true) {
            if (state[current] == 2) break;
            if (state[current] == 1)
                throw PlanError(withArgs(translate("Project", "Zyklische Trägerverbindung an %1."),
                                         {objectName(items[start])}));
            state[current] = 1;
            chain.push_back(current);
            std::string_view next = numbers[current].supportId;
            if (next.empty()) break;
            long found = find(next);
            // A support that is not in this room ends the chain without an error.
            if (found < 0) break;
            current = static_cast<std::uint32_t>(found);
        }
        // Cleared only after the walk has ended; clearing earlier would hide a cycle, because
        // state 2 stops the search.
        for (std::uint32_t c : chain) state[c] = 2;
    }
}

void checkRoomIDs(const std::vector<PlanRoom>& list) {
    if (list.empty() || list.size() > 100)
        throw PlanError(translate("Project", "Räume fehlen oder besitzen doppelte Kennungen."));
    std::unordered_set<std::string_view> roomIDs;
    for (const PlanRoom& room : list)
        if (!roomIDs.insert(room.raw().textView("id", "")).second)
            throw PlanError(translate("Project", "Räume fehlen oder besitzen doppelte Kennungen."));
}

} // namespace

void Project::validate() const {
    const auto& list = rooms();
    checkRoomIDs(list);

    // Spans all rooms, so the same object identifier in two rooms is a duplicate.
    std::unordered_map<std::string_view, Location> seen;
    seen.reserve(objectCount());
    std::vector<ObjectNumbers> numbers;
    for (std::uint32_t r = 0; r < list.size(); ++r) {
        const PlanRoom& room = list[r];
        const auto& items = room.items();
        checkRoomFrame(room);
        numbers.clear();
        numbers.reserve(items.size());
        for (std::uint32_t i = 0; i < items.size(); ++i) {
            const ObjectNumbers& n = numbers.emplace_back(readNumbers(items[i].raw()));
            if (n.id.empty() || !seen.emplace(n.id, Location{r, i}).second)
                throw PlanError(translate("Project", "Eine Objektkennung fehlt oder ist doppelt."));
            checkMeasures(n, items[i]);
        }
        checkSupportCycles(items, numbers, [&](std::string_view id) -> long {
            // Supports count only within a room: if "b" in room 1 names "a" in room 0, the result
            // is -1 and the chain ends there.
            auto found = seen.find(id);
            return found == seen.end() || found->second.room != r ? -1 : static_cast<long>(found->second.item);
        });
    }
}

namespace {

// Whether `next`, which differs from the valid `previous` only in objects that kept their
// place and identifier, passes every check. False when a check fails or the change is of
// another kind; the full validation then gives the answer and its message.
bool passesChangedParts(const Project& next, const Project& previous) {
    const auto& rooms = next.rooms();
    const auto& before = previous.rooms();
    if (rooms.size() != before.size()) return false;
    bool roomsChanged = false;
    for (std::size_t r = 0; r < rooms.size(); ++r)
        roomsChanged = roomsChanged || !rooms[r].raw().sharesStorageWith(before[r].raw());
    try {
        if (roomsChanged) checkRoomIDs(rooms);
        for (std::size_t r = 0; r < rooms.size(); ++r) {
            const PlanRoom& room = rooms[r];
            const PlanRoom& old = before[r];
            // Shared storage means equal content, so a room that shares both its map and its
            // objects with the valid state needs no check.
            if (room.raw().sharesStorageWith(old.raw()) && room.sharesItemsWith(old)) continue;
            const auto& items = room.items();
            const auto& oldItems = old.items();
            if (items.size() != oldItems.size()) return false;
            checkRoomFrame(room);
            bool supportsChanged = false;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].raw().sharesStorageWith(oldItems[i].raw())) continue;
                ObjectNumbers n = readNumbers(items[i].raw());
                ObjectNumbers o = readNumbers(oldItems[i].raw());
                // Equal identifiers at equal places carry uniqueness over from the valid state,
                // which saves building the project-wide table.
                if (n.id.empty() || n.id != o.id) return false;
                checkMeasures(n, items[i]);
                supportsChanged = supportsChanged || n.supportId != o.supportId;
            }
            // Identifiers are unchanged at this point, so a new cycle needs a changed support.
            // Merely moving an object skips this part.
            if (supportsChanged) {
                std::vector<ObjectNumbers> numbers;
                numbers.reserve(items.size());
                std::unordered_map<std::string_view, long> index;
                index.reserve(items.size());
                for (std::size_t i = 0; i < items.size(); ++i) {
                    numbers.push_back(readNumbers(items[i].raw()));
                    index.emplace(numbers.back().id, static_cast<long>(i));
                }
                checkSupportCycles(items, numbers, [&](std::string_view id) -> long {
                    auto found = index.find(id);
                    return found == index.end() ? -1 : found->second;
                });
            }
        }
    } catch (const PlanError&) {
        // The message is dropped on purpose: the full validation throws its own, so the user sees
        // the same text on either path.
        return false;
    }
    return true;
}

} // namespace

// `previousValid` must itself have passed validation, since unchanged parts are taken over from it
// unchecked.
void Project::validateChange(const Project& previousValid) const {
    if (!passesChangedParts(*this, previousValid)) validate();
}

// ---------------------------------------------------------------------------------------------
// Attachments

std::string Project::addAttachment(const Attachment& file) {
    // Holds the files while the member is erased; the set further down has to put them back.
    JSONObject map = attachments();
    m_raw.erase("attachments"); // so the map below is changed in place
    std::string hash = Attachments::add(map, file);
    m_raw.set("attachments", JSONValue(std::move(map)));
    return hash;
}

// Names may repeat in the result. A new kind of reference to an attachment must be added here, or
// json() drops its file on saving.
std::vector<std::string> Project::usedAttachments() const {
    std::vector<std::string> used;
    for (const PlanRoom& room : rooms())
        for (const JSONValue& u : room.data()["underlays"].array())
            if (u["attachment"].isString()) used.emplace_back(u["attachment"].string());
    auto model = [&](const JSONValue& entry) {
        if (entry["model"].isString()) used.emplace_back(entry["model"].string());
        if (entry["original"].isString()) used.emplace_back(entry["original"].string());
    };
    // The catalog may be a list or a map of entries; the loop that does not fit its form finds
    // nothing.
    const JSONValue& custom = m_raw["customCatalog"];
    for (const JSONValue& entry : custom.array())
        model(entry);
    for (const auto& member : custom.object())
        model(member.value());
    return used;
}

// ---------------------------------------------------------------------------------------------
// Encoding

JSONValue Project::json() const {
    const auto& list = rooms();
    if (list.empty()) throw PlanError(translate("Project", "Räume fehlen oder besitzen doppelte Kennungen."));
    // Works on a copy, so the project itself keeps its unused attachments.
    JSONObject root = m_raw;
    root.set("nativeProjectId", m_id);
    if (const JSONValue* files = root.find("attachments"); files && files->isObject()) {
        JSONObject kept = Attachments::kept(files->object(), usedAttachments());
        if (kept.size() != files->object().size()) root.set("attachments", JSONValue(std::move(kept)));
    }
    JSONArray roomArray;
    roomArray.reserve(list.size());
    for (const PlanRoom& room : list) roomArray.push_back(JSONValue(room.json()));
    root.set("rooms", JSONValue(std::move(roomArray)));
    root.set("activeRoomId", activeRoomID());
    // The active room is written a second time at the root, in the form decode() accepts when
    // "rooms" is empty.
    const PlanRoom& active = activeRoom();
    const JSONValue& data = active.raw()["room"];
    root.set("room", data.isObject() ? data : JSONValue(JSONObject()));
    JSONArray items;
    items.reserve(active.items().size());
    for (const PlanObject& item : active.items()) items.push_back(JSONValue(item.raw()));
    root.set("items", JSONValue(std::move(items)));
    return JSONValue(std::move(root));
}

// Does not validate; json() itself checks only that there is a room.
std::string Project::encoded() const {
    std::string out;
    writeSorted(json(), out);
    return out;
}

} // namespace kovela::core
