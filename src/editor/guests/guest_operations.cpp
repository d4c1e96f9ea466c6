/*
 * Turns guest edits into undoable steps on the store's project. The operations that write go
 * through changeGuests, which reads the whole list, lets a callback alter it and writes the whole
 * list back inside one perform call. Whatever needs the project as it was before the edit, such as
 * the seat lookup, the import count or the automatic seating, is worked out ahead of that call.
 * Outcomes reach the user through the step's label and the store's error or status text, and the
 * caller through return values.
 */
#include "editor/guests/guest_operations.h"

#include "core/guests/auto_seating.h"
#include "core/plan_error.h"
#include "core/uuid.h"
#include "editor/editor_store.h"

#include <QCoreApplication>
#include <algorithm>
#include <set>

namespace kovela::editor::GuestOperations {

namespace {

using core::Guest;

// Runs `change` on the project's guest list inside one undoable step.
template <class Change> void changeGuests(EditorStore& store, const std::string& label, Change change) {
    // The lambda holds change by reference, so it counts on perform running it before returning.
    store.perform(label, [&](core::Project& project) {
        std::vector<Guest> guests = core::Guests::list(project);
        // The callback edits a local vector; the project sees none of it until setList writes it
        // back.
        change(project, guests);
        core::Guests::setList(project, guests);
        // Runs after every kind of edit, so a menu named by an added or changed guest reaches the
        // project in the same undo step.
        core::Guests::addMenusOf(project, guests);
    });
}

} // namespace

std::string addGuest(EditorStore& store, Guest guest) {
    // The id is set before the callback copies the guest, so the stored guest and the returned id
    // agree. An id the caller supplies is kept.
    if (guest.id.empty()) guest.id = core::newUUID();
    changeGuests(store, QCoreApplication::translate("GuestOperations", "Gast hinzugefügt").toStdString(),
                 [&](core::Project&, std::vector<Guest>& guests) { guests.push_back(guest); });
    return guest.id;
}

void updateGuest(EditorStore& store, const Guest& guest) {
    changeGuests(store, QCoreApplication::translate("GuestOperations", "Gast geändert").toStdString(),
                 [&](core::Project&, std::vector<Guest>& guests) {
                     // An id that matches no guest leaves the list as it was.
                     for (Guest& g : guests)
                         if (g.id == guest.id) g = guest;
                 });
}

void deleteGuests(EditorStore& store, const std::vector<std::string>& guestIDs) {
    // The set drops repeated ids, so a, a, b is counted as 2 in the label.
    std::set<std::string> ids(guestIDs.begin(), guestIDs.end());
    std::string label =
        QCoreApplication::translate("GuestOperations", "%n Gäste gelöscht", nullptr, int(ids.size()))
            .toStdString();
    changeGuests(store, label, [&](core::Project&, std::vector<Guest>& guests) {
        std::erase_if(guests, [&](const Guest& g) { return ids.contains(g.id); });
    });
}

bool assignGuest(EditorStore& store, const std::string& guestID, const std::string& objectID) {
    // Must outlive the callback below, which still reads the seat and table found through it.
    core::SeatingIndex index(store.project());
    const core::SeatingIndex::Seat* seat = index.seat(objectID);
    const core::SeatingIndex::Table* table = index.table(objectID);
    // Refused before changeGuests is called, so a wrong target leaves no undo step.
    if (!seat && !table) {
        store.setError(QCoreApplication::translate(
                           "GuestOperations", "Gäste können nur Sitzplätzen und Tischen zugewiesen werden.")
                           .toStdString());
        return false;
    }
    changeGuests(store, QCoreApplication::translate("GuestOperations", "Gast zugewiesen").toStdString(),
                 [&](core::Project&, std::vector<Guest>& guests) {
                     for (Guest& g : guests) {
                         if (g.id == guestID) {
                             // A seat wins over a table. Choosing a table empties seatId, so a
                             // guest who had a seat gives it up, and nobody else is moved.
                             g.seatId = seat ? seat->id : std::string();
                             g.tableId = seat ? seat->tableId : table->id;
                         } else if (seat && g.seatId == seat->id) {
                             g.seatId.clear(); // one guest per seat: the one there gives it up
                             g.tableId.clear();
                         }
                     }
                 });
    return true;
}

void unassignGuest(EditorStore& store, const std::string& guestID) {
    changeGuests(store, QCoreApplication::translate("GuestOperations", "Zuweisung aufgehoben").toStdString(),
                 [&](core::Project&, std::vector<Guest>& guests) {
                     for (Guest& g : guests)
                         if (g.id == guestID) {
                             g.seatId.clear();
                             g.tableId.clear();
                         }
                 });
}

std::size_t autoPlace(EditorStore& store) {
    core::AutoSeatingResult result = core::autoSeat(store.project(), core::Guests::list(store.project()));
    // The callback moves result.guests away, so it is good for a single run; result.unplaced stays
    // readable for the status and the return value.
    changeGuests(store, QCoreApplication::translate("GuestOperations", "Automatisch platziert").toStdString(),
                 [&](core::Project&, std::vector<Guest>& guests) { guests = std::move(result.guests); });
    store.setStatus(QCoreApplication::translate("GuestOperations",
                                                "Automatisch platziert · %n Gäste ohne Platz", nullptr,
                                                int(result.unplaced))
                        .toStdString());
    return result.unplaced;
}

void importGuests(EditorStore& store, const core::GuestImport& import, bool keepDuplicates) {
    std::vector<Guest> existing = core::Guests::list(store.project());
    std::vector<Guest> merged = core::GuestCsv::merged(existing, import, keepDuplicates);
    // Taken before merged is moved from: 40 guests growing to 45 gives 5. The subtraction is
    // unsigned and relies on merged being no shorter than existing.
    std::size_t added = merged.size() - existing.size();
    std::string label =
        QCoreApplication::translate("GuestOperations", "%n Gäste importiert", nullptr, int(added))
            .toStdString();
    changeGuests(store, label,
                 [&](core::Project&, std::vector<Guest>& guests) { guests = std::move(merged); });
}

std::optional<std::string> selectedPlace(const EditorStore& store) {
    if (store.selection().size() != 1) return std::nullopt;
    const std::string& id = *store.selection().begin();
    core::SeatingIndex index(store.project());
    if (index.seat(id) || index.table(id)) return id;
    return std::nullopt;
}

std::optional<core::GuestTable> readGuestFile(EditorStore& store, const std::filesystem::path& path) {
    try {
        return core::GuestCsv::readFile(path);
    } catch (const std::exception& error) {
        // The exception stops here; callers see an empty optional and the store holds the reason.
        store.setError(std::string(error.what()));
        return std::nullopt;
    }
}

} // namespace kovela::editor::GuestOperations
