#pragma once

// The guest list's undoable operations on an open project. The rules live in core/guests; each
// operation here is one `perform` with its German label, so undo, the edited marker, the draft
// and validation stay the store's.

#include "core/guests/guest_csv.h"
#include "core/guests/guest_list.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kovela::editor {

class EditorStore;

namespace GuestOperations {

// "Gast hinzugefügt"; gives the guest a new identifier when it has none and returns it.
std::string addGuest(EditorStore& store, core::Guest guest);
// "Gast geändert": replaces the guest with the same identifier.
void updateGuest(EditorStore& store, const core::Guest& guest);
// "Gast gelöscht" / "n Gäste gelöscht".
void deleteGuests(EditorStore& store, const std::vector<std::string>& guestIDs);
// "Gast zugewiesen": to a seat (and the seat's table) or to a table of the plan; another guest
// on that seat gives it up. A place that is neither sets `error` and changes nothing.
bool assignGuest(EditorStore& store, const std::string& guestID, const std::string& objectID);
// "Zuweisung aufgehoben".
void unassignGuest(EditorStore& store, const std::string& guestID);
// "Automatisch platziert"; the status then says how many are left: "… · n Gäste ohne Platz".
// Returns the number of guests without a place.
std::size_t autoPlace(EditorStore& store);
// "n Gäste importiert" (the menus they name join "menus").
void importGuests(EditorStore& store, const core::GuestImport& import, bool keepDuplicates);

// The place a guest could take in the selection: the one selected seat or table, or none.
std::optional<std::string> selectedPlace(const EditorStore& store);

// The file read as a guest table for the preview; `error` is set and none returned when it
// cannot be read.
std::optional<core::GuestTable> readGuestFile(EditorStore& store, const std::filesystem::path& path);

} // namespace GuestOperations
} // namespace kovela::editor
