#pragma once

#include "core/guests/guest_list.h"

#include <cstddef>
#include <vector>

namespace kovela::core {

struct AutoSeatingResult {
    std::vector<Guest> guests;
    std::size_t placed = 0;   // guests given a seat by this run
    std::size_t unplaced = 0; // guests (not declined) still without seat or table
};

// Seats guests without a place: each group at one table or in one row where one has room
// (the tightest that fits, so large blocks stay free for large groups), larger groups first,
// guests without a group last in plan order. Guests who already have a seat or table keep it,
// and a group some of whose members sit somewhere fills that table or row first. Declined
// guests get no seat. The same inputs always give the same seats.
AutoSeatingResult autoSeat(const Project& project, std::vector<Guest> guests);

} // namespace kovela::core
