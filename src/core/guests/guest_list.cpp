/*
 * Keeps a project's guests and menus in its JSON and works out from the plan's geometry which seat
 * belongs to which table. Guests are loaded as copies and written back as one whole array, so an
 * edit reaches the project only through setList. They point into the plan by seat and table id
 * alone, and unassignMissing clears the ids whose objects are gone. SeatingIndex takes a snapshot
 * of the rooms: it collects tables and seats, joins each seat to a table in reach, then settles
 * the labels. Lookups and catering counts read that snapshot, so it must be rebuilt after the plan
 * changes.
 */
#include "core/guests/guest_list.h"

#include "core/text_compare.h"
#include "core/translation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

namespace kovela::core {

namespace {

// Types a guest sits at; counters and buffets are surfaces too, but nobody is seated there.
const std::unordered_set<std::string_view>& tableTypes() {
    // Built on the first call and then shared. The views point at string literals, which live as
    // long as the program.
    static const std::unordered_set<std::string_view> types = {
        "tableround",     "tablesquare",        "banquet",       "beertable", "standinground",
        "standingsquare", "industrialbartable", "stainlesstable"};
    return types;
}

// Zero inside the footprint, otherwise the distance to the nearest edge. The corners must run
// around the outline in order, because edge i joins corner i to the next one and edge 3 closes
// back to corner 0.
double footprintDistance(Point2 p, const std::array<Point2, 4>& corners) {
    if (Geometry::contains(p, corners)) return 0;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < 4; ++i)
        best = std::min(best, Geometry::segmentDistance(p, corners[i], corners[(i + 1) % 4]));
    return best;
}

} // namespace

// A missing part leaves no stray space; with both parts empty the result is empty too.
std::string Guest::displayName() const {
    if (firstName.empty()) return lastName;
    if (lastName.empty()) return firstName;
    return firstName + " " + lastName;
}

// "Anna" and "Muster" become "Muster, Anna"; with only one part there is no comma.
std::string Guest::sortName() const {
    if (lastName.empty()) return firstName;
    if (firstName.empty()) return lastName;
    return lastName + ", " + firstName;
}

// Starts from the raw object the guest was read from, so keys this code does not know survive a
// load and save.
JSONObject Guest::json() const {
    JSONObject map = raw;
    auto put = [&](std::string_view key, const std::string& value) {
        // An empty field removes its key, otherwise the old value from raw would come back after a
        // guest's field was cleared.
        if (value.empty())
            map.erase(key);
        else
            map.set(key, value);
    };
    put("id", id);
    put("firstName", firstName);
    put("lastName", lastName);
    put("group", group);
    put("menu", menu);
    put("notes", notes);
    put("email", email);
    // The answer is written even when empty, as "offen", unlike the other fields.
    map.set("rsvp", rsvp.empty() ? std::string("offen") : rsvp);
    put("seatId", seatId);
    put("tableId", tableId);
    return map;
}

// Keeps the whole object in raw for json() to build on. The answer is normalised here, so "Yes" in
// the file becomes "ja" in memory.
Guest Guest::fromJSON(const JSONObject& map) {
    Guest g;
    g.raw = map;
    g.id = map.text("id", "");
    g.firstName = map.text("firstName", "");
    g.lastName = map.text("lastName", "");
    g.group = map.text("group", "");
    g.menu = map.text("menu", "");
    g.notes = map.text("notes", "");
    g.email = map.text("email", "");
    g.rsvp = Guests::normalizedRsvp(map.textView("rsvp", "offen"));
    g.seatId = map.text("seatId", "");
    g.tableId = map.text("tableId", "");
    return g;
}

namespace Guests {

std::vector<Guest> list(const Project& project) {
    std::vector<Guest> result;
    const JSONValue& stored = project.raw()["guests"];
    if (!stored.isArray()) return result;
    JSONArray array = stored.array();
    result.reserve(array.size());
    // Entries that are not objects are dropped, and a later setList with this result removes them
    // from the project as well.
    for (const JSONValue& v : array)
        if (v.isObject()) result.push_back(Guest::fromJSON(v.object()));
    return result;
}

// Replaces the whole stored list. An empty list erases the key instead of storing an empty array.
void setList(Project& project, const std::vector<Guest>& guests) {
    if (guests.empty()) {
        project.raw().erase("guests");
        return;
    }
    JSONArray array;
    array.reserve(guests.size());
    for (const Guest& g : guests)
        array.push_back(g.json());
    project.raw().set("guests", JSONValue(std::move(array)));
}

// Looks only at the stored array and parses no guest, which makes it a cheap early exit for
// unassignMissing.
bool any(const Project& project) {
    const JSONValue& stored = project.raw()["guests"];
    return stored.isArray() && !stored.array().empty();
}

std::vector<std::string> menus(const Project& project) {
    std::vector<std::string> result;
    const JSONValue& stored = project.raw()["menus"];
    if (!stored.isArray()) return result;
    for (const JSONValue& v : stored.array())
        if (v.isString() && !v.string().empty()) result.emplace_back(v.string());
    return result;
}

void setMenus(Project& project, const std::vector<std::string>& menus) {
    if (menus.empty()) {
        project.raw().erase("menus");
        return;
    }
    JSONArray array;
    for (const std::string& m : menus)
        array.push_back(JSONValue(m));
    project.raw().set("menus", JSONValue(std::move(array)));
}

// Appends menus the guests use but the project does not list yet, in order of first appearance.
// The comparison is exact, so "Vegan" and "vegan" are two menus.
void addMenusOf(Project& project, const std::vector<Guest>& guests) {
    std::vector<std::string> known = menus(project);
    std::unordered_set<std::string> seen(known.begin(), known.end());
    bool added = false;
    for (const Guest& g : guests) {
        if (g.menu.empty() || seen.contains(g.menu)) continue;
        // Remembered at once, so a second guest with the same new menu does not add it again.
        seen.insert(g.menu);
        known.push_back(g.menu);
        added = true;
    }
    // Without a new menu the project is not written to at all.
    if (added) setMenus(project, known);
}

// Maps free text to "ja", "nein" or "offen": " Yes " gives "ja", while an empty or unknown text
// such as "vielleicht" gives "offen".
std::string normalizedRsvp(std::string_view text) {
    std::string t(trimmedText(text));
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of UTF-8 umlauts can be as plain char.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    static const char* const yes[] = {"ja", "j",    "yes",      "y",      "x",
                                      "1",  "true", "zugesagt", "zusage", "accepted"};
    static const char* const no[] = {"nein", "n", "no", "0", "false", "abgesagt", "absage", "declined"};
    for (const char* y : yes)
        if (t == y) return "ja";
    for (const char* n : no)
        if (t == n) return "nein";
    return "offen";
}

// Shortcut for use after an edit: when every room still shares its items with its counterpart in
// `before`, no object can have gone and the scan is skipped. A different number of rooms goes
// straight to the full scan.
std::size_t unassignMissing(Project& project, const Project& before) {
    if (!any(project)) return 0;
    const auto& now = project.rooms();
    const auto& old = before.rooms();
    if (now.size() == old.size()) {
        bool same = true;
        for (std::size_t i = 0; i < now.size() && same; ++i)
            same = now[i].sharesItemsWith(old[i]);
        if (same) return 0;
    }
    return unassignMissing(project);
}

// Clears seat and table ids that no object in any room carries, and returns the number of guests
// changed. A guest who loses both ids counts once.
std::size_t unassignMissing(Project& project) {
    if (!any(project)) return 0;
    std::vector<Guest> guests = list(project);
    // Views into the strings of `guests`, so neither the vector nor its ids may change while this
    // set is in use.
    std::unordered_set<std::string_view> wanted;
    for (const Guest& g : guests) {
        if (!g.seatId.empty()) wanted.insert(g.seatId);
        if (!g.tableId.empty()) wanted.insert(g.tableId);
    }
    if (wanted.empty()) return 0;
    std::unordered_set<std::string_view> present;
    for (const PlanRoom& room : project.rooms())
        for (const PlanObject& object : room.items()) {
            std::string_view id = object.raw().textView("id", "");
            if (wanted.contains(id)) present.insert(id);
        }
    // `present` takes only ids from `wanted`, so equal sizes mean that every reference still
    // resolves.
    if (present.size() == wanted.size()) return 0;
    // Copied into owned strings before the loop below clears guest ids, since the views in
    // `wanted` refer to those same strings.
    std::vector<std::string> gone;
    for (std::string_view id : wanted)
        if (!present.contains(id)) gone.emplace_back(id);
    std::unordered_set<std::string> missing(gone.begin(), gone.end());
    std::size_t changed = 0;
    for (Guest& g : guests) {
        bool lost = false;
        if (!g.seatId.empty() && missing.contains(g.seatId)) {
            g.seatId.clear();
            lost = true;
        }
        if (!g.tableId.empty() && missing.contains(g.tableId)) {
            g.tableId.clear();
            lost = true;
        }
        if (lost) ++changed;
    }
    if (changed) setList(project, guests);
    return changed;
}

} // namespace Guests

// An object without a type reads as "" and is therefore no table.
bool isGuestTable(const PlanObject& object) {
    return tableTypes().contains(object.raw().textView("type", ""));
}

// Works room by room: first collect all tables and seats, then match them, so a seat listed before
// its table still finds it.
SeatingIndex::SeatingIndex(const Project& project) {
    const auto& rooms = project.rooms();
    std::size_t tableNumber = 0;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const auto& items = rooms[r].items();
        std::vector<std::size_t> roomTables;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const PlanObject& o = items[i];
            if (isGuestTable(o)) {
                // Counts on across rooms and includes tables with their own name, so a number is
                // unique in the plan.
                ++tableNumber;
                Table t;
                t.room = r;
                t.item = i;
                t.id = o.id();
                std::string name = o.raw().text("name", "");
                t.label = name; // made "Tisch n" below when empty or shared
                t.number = tableNumber;
                t.center = o.center();
                // emplace keeps the first entry, so when an id occurs twice the lookup finds the
                // earlier table.
                m_tableIndex.emplace(t.id, m_tables.size());
                roomTables.push_back(m_tables.size());
                m_tables.push_back(std::move(t));
            } else if (o.isSeat()) {
                Seat s;
                s.room = r;
                s.item = i;
                s.id = o.id();
                s.label = o.raw().text("seatNumber", "");
                s.center = o.center();
                m_seatIndex.emplace(s.id, m_seats.size());
                m_seats.push_back(std::move(s));
            }
        }
        // Footprints once per table; a seat joins the nearest one in reach.
        std::vector<std::array<Point2, 4>> corners;
        std::vector<std::array<double, 4>> boxes; // minX, minZ, maxX, maxZ widened by the reach
        // `corners` and `boxes` run parallel to `roomTables`: index k means the same table in all
        // three.
        for (std::size_t t : roomTables) {
            corners.push_back(items[m_tables[t].item].footprint());
            double minX = std::numeric_limits<double>::infinity(), minZ = minX, maxX = -minX, maxZ = -minX;
            for (Point2 p : corners.back()) {
                minX = std::min(minX, p.x);
                minZ = std::min(minZ, p.z);
                maxX = std::max(maxX, p.x);
                maxZ = std::max(maxZ, p.z);
            }
            boxes.push_back({minX - tableReach, minZ - tableReach, maxX + tableReach, maxZ + tableReach});
        }
        for (std::size_t s = 0; s < m_seats.size(); ++s) {
            Seat& seat = m_seats[s];
            // m_seats also holds the seats of earlier rooms, which are already matched.
            if (seat.room != r) continue;
            // Starting at the reach makes it the upper limit: a seat exactly that far away still
            // joins.
            double best = tableReach;
            std::size_t bestTable = roomTables.size();
            for (std::size_t k = 0; k < roomTables.size(); ++k) {
                const auto& b = boxes[k];
                Point2 c = seat.center;
                // Cheap rejection before the exact distance; the widened box leaves out no table
                // within reach.
                if (c.x < b[0] || c.z < b[1] || c.x > b[2] || c.z > b[3]) continue;
                double d = footprintDistance(c, corners[k]);
                // With equal distances the later table in the room wins.
                if (d <= best) {
                    best = d;
                    bestTable = k;
                }
            }
            if (bestTable < roomTables.size()) {
                Table& table = m_tables[roomTables[bestTable]];
                seat.tableId = table.id;
                table.seats.push_back(s);
                if (seat.label.empty()) {
                    // Counts all seats joined so far, labelled ones included: after two seats with
                    // their own labels, an unlabelled third becomes "Platz 3".
                    seat.place = table.seats.size();
                    seat.label = numberedSeat(seat.place);
                }
            } else {
                const PlanObject& o = items[seat.item];
                std::string group = o.raw().text("groupId", "");
                std::string row;
                std::size_t dash = seat.label.find('-');
                if (dash != std::string::npos)
                    row = "n" + seat.label.substr(0, dash);
                else
                    row = "z" + std::to_string(std::llround(seat.center.z * 20)); // 5 cm bands
                // Seats without a table are grouped by room, group and row. "A-12" gives row "nA";
                // without a dash, z = 1.02 gives "z20" and 1.03 gives "z21". The letter keeps a
                // label such as "20-3" apart from band 20.
                seat.rowKey = std::to_string(r) + "|" + group + "|" + row;
            }
        }
    }
    // Only after the last room, because a name may be shared between rooms.
    nameTables();
}

void SeatingIndex::nameTables() {
    // A name several tables share (the catalogue's "Bankett rund") tells no guest where to go.
    std::unordered_map<std::string, std::size_t> uses;
    // All names are counted before any is replaced. With two tables called "Bankett rund", both
    // get their number, not just the second.
    for (const Table& t : m_tables)
        ++uses[t.label];
    for (Table& t : m_tables)
        if (t.label.empty() || uses[t.label] > 1) {
            t.label = numberedTable(t.number);
            t.numbered = true;
        }
}

namespace {

// The words of the made-up labels: German, the source language, and English. A list written in
// one language is read in the other.
constexpr std::array<std::string_view, 2> tableWords{"Tisch", "Table"};
constexpr std::array<std::string_view, 2> seatWords{"Platz", "Seat"};

// Number "4" gives "Tisch 4" and "Table 4". The words have to match the wording of numberedTable
// and numberedSeat, or made-up labels are no longer recognised.
std::vector<std::string> formsOf(const std::array<std::string_view, 2>& words, std::string_view number) {
    std::vector<std::string> forms;
    for (std::string_view word : words)
        forms.push_back(std::string(word) + " " + std::string(number));
    return forms;
}

} // namespace

std::string SeatingIndex::numberedTable(std::size_t number) {
    return withArgs(translate("SeatingIndex", "Tisch %1"), {std::to_string(number)});
}

std::string SeatingIndex::numberedSeat(std::size_t place) {
    return withArgs(translate("SeatingIndex", "Platz %1"), {std::to_string(place)});
}

std::vector<std::string> SeatingIndex::numberedTableForms(std::string_view number) {
    return formsOf(tableWords, number);
}

std::vector<std::string> SeatingIndex::numberedSeatForms(std::string_view place) {
    return formsOf(seatWords, place);
}

// Null for an unknown id. The pointer leads into the index's own vector and must not outlive it.
const SeatingIndex::Seat* SeatingIndex::seat(std::string_view id) const {
    auto it = m_seatIndex.find(std::string(id));
    return it == m_seatIndex.end() ? nullptr : &m_seats[it->second];
}

const SeatingIndex::Table* SeatingIndex::table(std::string_view id) const {
    auto it = m_tableIndex.find(std::string(id));
    return it == m_tableIndex.end() ? nullptr : &m_tables[it->second];
}

// The guest's own table id comes first. If it is empty or unknown, the table joined to the guest's
// seat is used; a seat out of reach of any table gives null.
const SeatingIndex::Table* SeatingIndex::tableOf(const Guest& guest) const {
    if (!guest.tableId.empty())
        if (const Table* t = table(guest.tableId)) return t;
    if (!guest.seatId.empty())
        if (const Seat* s = seat(guest.seatId); s && !s->tableId.empty()) return table(s->tableId);
    return nullptr;
}

std::string SeatingIndex::tableLabel(const Guest& guest) const {
    const Table* t = tableOf(guest);
    return t ? t->label : std::string();
}

// Empty for a guest without a known seat, but also for a seat that has neither a seat number nor a
// table.
std::string SeatingIndex::seatLabel(const Guest& guest) const {
    const Seat* s = guest.seatId.empty() ? nullptr : seat(guest.seatId);
    return s ? s->label : std::string();
}

// Counts guests per table and menu, leaving out those who declined.
std::vector<CateringRow> cateringCounts(const std::vector<Guest>& guests, const SeatingIndex& index) {
    // Tables in plan order, "ohne Tisch" last; menus by name within a table.
    std::map<std::pair<std::size_t, std::string>, CateringRow> rows;
    for (const Guest& g : guests) {
        if (g.declined()) continue;
        const SeatingIndex::Table* t = index.tableOf(g);
        // The table's position in the index serves as the sort key. Guests without a table get the
        // position one past the last, which puts them at the end.
        std::size_t order = t ? static_cast<std::size_t>(t - index.tables().data()) : index.tables().size();
        std::string menu = g.menu.empty() ? translate("GuestList", "ohne Menü") : g.menu;
        // Keyed by position and not by label, so the rows of two tables never merge. The menu in
        // the key already has its "ohne Menü" replacement and sorts among the other names.
        CateringRow& row = rows[{order, menu}];
        row.table = t ? t->label : translate("GuestList", "ohne Tisch");
        row.menu = menu;
        ++row.count;
    }
    std::vector<CateringRow> result;
    result.reserve(rows.size());
    for (auto& [key, row] : rows)
        result.push_back(std::move(row));
    return result;
}

} // namespace kovela::core
