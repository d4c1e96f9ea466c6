#pragma once

// The project's guest list ("guests") and menu names ("menus"), and where guests can sit.
// Guests refer to seats and tables by object identifier, so they follow a seat that moves;
// a reference to an object that is gone is cleared, never the guest.

#include "core/geometry.h"
#include "core/json_value.h"
#include "core/project.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kovela::core {

// One entry of "guests"; members this version does not know stay in `raw`.
struct Guest {
    JSONObject raw;
    std::string id, firstName, lastName, group, menu, notes, email;
    std::string rsvp = "offen"; // "ja", "nein", "offen"
    std::string seatId, tableId;

    // "Vorname Nachname", whichever parts there are.
    std::string displayName() const;
    // "Nachname, Vorname" for alphabetical lists.
    std::string sortName() const;
    bool assigned() const { return !seatId.empty() || !tableId.empty(); }
    bool declined() const { return rsvp == "nein"; }

    JSONObject json() const;
    static Guest fromJSON(const JSONObject& map);

    friend bool operator==(const Guest& a, const Guest& b) { return a.json() == b.json(); }
};

namespace Guests {

// The stored guests in order; entries that are not maps are skipped.
std::vector<Guest> list(const Project& project);
// Writes the list; an empty list removes the member.
void setList(Project& project, const std::vector<Guest>& guests);
bool any(const Project& project);
std::vector<std::string> menus(const Project& project);
void setMenus(Project& project, const std::vector<std::string>& menus);
// Adds the guests' menus that "menus" does not name yet, in the order they first appear.
void addMenusOf(Project& project, const std::vector<Guest>& guests);

// "ja", "nein" or "offen" for the many ways a list says yes or no.
std::string normalizedRsvp(std::string_view text);

// After an edit of `before` into `project`: guests whose seat or table no longer exists lose
// that reference (they stay in the list). Nothing is scanned when no room's objects changed.
// Returns how many guests lost a reference.
std::size_t unassignMissing(Project& project, const Project& before);
std::size_t unassignMissing(Project& project);

} // namespace Guests

// Whether guests can be seated at the object as at a table.
bool isGuestTable(const PlanObject& object);

// The seats and tables of a project as guests see them: which table a seat belongs to (its
// centre within reach of the table's footprint), which row a free-standing seat is in, and the
// labels a list prints.
class SeatingIndex {
public:
    struct Seat {
        std::size_t room = 0, item = 0; // where the object is
        std::string id;
        std::string label;     // "seatNumber", else the place at its table, else ""
        std::size_t place = 0; // the label is made up ("Platz n"): n, else 0
        std::string tableId;   // empty when it belongs to no table
        std::string rowKey;    // seats of one row share it (free-standing seats only)
        Point2 center;         // room coordinates
    };
    struct Table {
        std::size_t room = 0, item = 0;
        std::string id;
        std::string label;      // the stored name when no other table has it, else numberedTable(number)
        bool numbered = false;  // the label is made up: "Tisch n"
        std::size_t number = 0; // n: the place in plan order, from 1
        Point2 center;
        std::vector<std::size_t> seats; // indices into seats(), in plan order
    };

    // A seat belongs to the nearest table whose footprint is at most this far from its centre.
    static constexpr double tableReach = 0.9;

    explicit SeatingIndex(const Project& project);

    // The labels made up for a table without a name of its own and for a place at a table, in
    // the interface's language ("Tisch 3", "Table 3"); never stored.
    static std::string numberedTable(std::size_t number);
    static std::string numberedSeat(std::size_t place);
    // Every form such a label takes in any language (German and English), for reading lists
    // prepared in either.
    static std::vector<std::string> numberedTableForms(std::string_view number);
    static std::vector<std::string> numberedSeatForms(std::string_view place);

    const std::vector<Seat>& seats() const { return m_seats; }
    const std::vector<Table>& tables() const { return m_tables; }
    const Seat* seat(std::string_view id) const;
    const Table* table(std::string_view id) const;
    // The guest's table: its own, or the one of its seat; none when it has neither.
    const Table* tableOf(const Guest& guest) const;
    // The table's label for a guest, "" when none.
    std::string tableLabel(const Guest& guest) const;
    std::string seatLabel(const Guest& guest) const;

private:
    void nameTables();

    std::vector<Seat> m_seats;
    std::vector<Table> m_tables;
    std::unordered_map<std::string, std::size_t> m_seatIndex, m_tableIndex;
};

// Counts of guests per menu and table for the kitchen; declined guests are left out.
struct CateringRow {
    std::string table; // "ohne Tisch" for guests without one
    std::string menu;  // "ohne Menü" for guests without one
    std::size_t count = 0;
};
std::vector<CateringRow> cateringCounts(const std::vector<Guest>& guests, const SeatingIndex& index);

} // namespace kovela::core
