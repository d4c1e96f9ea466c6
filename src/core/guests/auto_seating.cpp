/*
 * Hands free seats to guests who have none. Seats are grouped into units, one for each table that
 * has seats and one for each row of seats without a table. The steps must run in this order: seats
 * already held are marked, guests with only a table get a chair there, then groups are placed and
 * single guests last. `taken` is shared by all steps, while `byFree`, which ranks units by free
 * seats, is built after the first two because they do not update it.
 */
#include "core/guests/auto_seating.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace kovela::core {

namespace {

// A table or a row: the seats a group can share, in the order they are handed out.
struct Unit {
    std::vector<std::size_t> seats; // indices into SeatingIndex::seats()
    std::size_t next = 0;           // seats before it are taken or skipped
    // Counted once the guests with a table are seated. From then on it has to equal the number
    // stored for this unit in `byFree`.
    std::size_t free = 0;
};

} // namespace

AutoSeatingResult autoSeat(const Project& project, std::vector<Guest> guests) {
    SeatingIndex index(project);
    const auto& seats = index.seats();

    std::vector<Unit> units;
    std::vector<std::size_t> unitOfSeat(seats.size(), 0);
    std::unordered_map<std::string, std::size_t> unitOfTable;
    for (const SeatingIndex::Table& t : index.tables()) {
        if (t.seats.empty()) continue;
        // The unit is pushed a few lines further down, so the current size is the index it will
        // get.
        unitOfTable.emplace(t.id, units.size());
        for (std::size_t s : t.seats)
            unitOfSeat[s] = units.size();
        units.push_back({t.seats, 0, 0});
    }
    {
        std::unordered_map<std::string, std::size_t> unitOfRow;
        for (std::size_t s = 0; s < seats.size(); ++s) {
            if (!seats[s].tableId.empty()) continue;
            auto [it, added] = unitOfRow.emplace(seats[s].rowKey, units.size());
            if (added) units.push_back({});
            units[it->second].seats.push_back(s);
            unitOfSeat[s] = it->second;
        }
        // Along the row from left to right, plan order among equals.
        for (auto& [key, u] : unitOfRow)
            std::stable_sort(units[u].seats.begin(), units[u].seats.end(), [&](std::size_t a, std::size_t b) {
                return seats[a].center.x < seats[b].center.x;
            });
    }

    std::vector<bool> taken(seats.size(), false);
    // The keys are views of the ids held by `index`, which lives until the function returns.
    std::unordered_map<std::string_view, std::size_t> seatByID;
    seatByID.reserve(seats.size());
    for (std::size_t s = 0; s < seats.size(); ++s)
        seatByID.emplace(seats[s].id, s);

    // Kept places first; references to what is no seat or table are dropped.
    for (Guest& g : guests) {
        if (!g.seatId.empty()) {
            auto it = seatByID.find(g.seatId);
            // If two guests claim one seat, the earlier in the list keeps it. The other loses only
            // the seat, and a valid table still earns them a chair in the next step.
            if (it == seatByID.end() || taken[it->second])
                g.seatId.clear();
            else
                taken[it->second] = true;
        }
        if (!g.tableId.empty() && !index.table(g.tableId)) g.tableId.clear();
    }
    auto take = [&](Guest& g, std::size_t s) {
        taken[s] = true;
        g.seatId = seats[s].id;
        g.tableId = seats[s].tableId;
    };
    // `next` only moves forward, which works because no seat is freed during a run.
    auto nextFree = [&](Unit& u) -> std::optional<std::size_t> {
        while (u.next < u.seats.size() && taken[u.seats[u.next]])
            ++u.next;
        if (u.next == u.seats.size()) return std::nullopt;
        return u.seats[u.next];
    };
    std::size_t placed = 0;
    // A guest given a table without a seat gets a chair at that table.
    for (Guest& g : guests) {
        if (!g.seatId.empty() || g.tableId.empty() || g.declined()) continue;
        auto unit = unitOfTable.find(g.tableId);
        // A table without seats has no unit; the guest then keeps the table alone.
        if (unit == unitOfTable.end()) continue;
        if (auto s = nextFree(units[unit->second])) {
            take(g, *s);
            ++placed;
        }
    }
    for (Unit& u : units)
        u.free = static_cast<std::size_t>(
            std::count_if(u.seats.begin(), u.seats.end(), [&](std::size_t s) { return !taken[s]; }));

    std::set<std::pair<std::size_t, std::size_t>> byFree; // (free seats, unit)
    for (std::size_t u = 0; u < units.size(); ++u)
        if (units[u].free > 0) byFree.insert({units[u].free, u});
    auto seatGuest = [&](Guest& g, std::size_t u) {
        Unit& unit = units[u];
        std::optional<std::size_t> s = nextFree(unit);
        if (!s) return false;
        // The entry has to go before `free` changes, as the old count is part of its key: unit 2
        // with 4 free seats moves from {4, 2} to {3, 2}. At 0 it stays out of the set.
        byFree.erase({unit.free, u});
        take(g, *s);
        if (--unit.free > 0) byFree.insert({unit.free, u});
        ++placed;
        return true;
    };

    // Groups in order of size, then of first appearance; where members sit already.
    std::vector<std::string> order;
    std::unordered_map<std::string, std::vector<std::size_t>> waiting;
    std::unordered_map<std::string, std::map<std::size_t, std::size_t>> sitting; // group → unit → members
    std::vector<std::size_t> singles;
    for (std::size_t i = 0; i < guests.size(); ++i) {
        Guest& g = guests[i];
        if (g.group.empty()) {
            if (!g.assigned() && !g.declined()) singles.push_back(i);
            continue;
        }
        if (!waiting.contains(g.group)) {
            order.push_back(g.group);
            // Creates the entry even when nobody in the group is waiting, so that the group is
            // listed in `order` only once.
            waiting[g.group];
        }
        if (!g.seatId.empty())
            ++sitting[g.group][unitOfSeat[seatByID.at(g.seatId)]];
        else if (!g.assigned() && !g.declined())
            waiting[g.group].push_back(i);
    }
    // Size here means members still waiting, not the whole group.
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        return waiting[a].size() > waiting[b].size();
    });
    for (const std::string& name : order) {
        std::vector<std::size_t>& members = waiting[name];
        std::size_t done = 0;
        if (auto it = sitting.find(name); it != sitting.end()) {
            // The unit holding most of the group, the first of them in plan order.
            std::size_t best = it->second.begin()->first, most = 0;
            for (auto [u, count] : it->second)
                if (count > most) {
                    best = u;
                    most = count;
                }
            while (done < members.size() && seatGuest(guests[members[done]], best))
                ++done;
        }
        while (done < members.size() && !byFree.empty()) {
            std::size_t need = members.size() - done;
            // Finds the smallest unit that holds everyone left, else the one with the most free
            // seats. With 4, 6 and 10 free, a group of 5 goes to the 6; a group of 12 fills the 10
            // and sends the other 2 to the 4.
            auto fit = byFree.lower_bound({need, 0});
            std::size_t u = fit != byFree.end() ? fit->second : std::prev(byFree.end())->second;
            // A unit in `byFree` has a free seat, so each pass seats at least one guest and the
            // outer loop ends.
            while (done < members.size() && seatGuest(guests[members[done]], u))
                ++done;
        }
    }
    // Carried over between guests, since a unit found full stays full.
    std::size_t unit = 0;
    for (std::size_t i : singles) {
        while (unit < units.size() && !seatGuest(guests[i], unit))
            ++unit;
        if (unit == units.size()) break;
    }

    AutoSeatingResult result;
    result.placed = placed;
    result.unplaced = static_cast<std::size_t>(std::count_if(
        guests.begin(), guests.end(), [](const Guest& g) { return !g.assigned() && !g.declined(); }));
    // Moves the list away, so it has to follow the count above.
    result.guests = std::move(guests);
    return result;
}

} // namespace kovela::core
