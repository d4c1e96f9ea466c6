/*
 * Builds the input for guest and seating tests: a project with one furnished room, put together as
 * JSON text and then parsed, and guest records filled from plain strings. The two halves meet only
 * through identifiers, since a guest's seat and table are stored as given, without a check against
 * any project. A test that places a guest therefore has to spell the ids as the room does, for
 * example "a1" for a chair and "ta" for its table.
 */
#pragma once

#include "core/guests/guest_list.h"
#include "core/json_value.h"
#include "core/project.h"

#include <string>
#include <vector>

namespace kovela::testing_support {

using namespace kovela::core;

// A banquet room: "Tisch A" (round, named) with four chairs a1…a4, an unnamed square table
// with two chairs b1, b2 ("Tisch 2"), a row of five numbered chairs r1…r5 (1-1 … 1-5) and a
// row of three (2-1 … 2-3), 14 seats in all, and a lamp that seats nobody.
inline Project banquetProject() {
    std::string items = R"([
        {"id": "ta", "type": "tableround", "name": "Tisch A", "x": -5, "z": 0, "w": 1.6, "d": 1.6, "h": 0.75},
        {"id": "a1", "type": "foldchair", "x": -6.1, "z": 0, "w": 0.45, "d": 0.5},
        {"id": "a2", "type": "foldchair", "x": -3.9, "z": 0, "w": 0.45, "d": 0.5},
        {"id": "a3", "type": "foldchair", "x": -5, "z": -1.1, "w": 0.45, "d": 0.5},
        {"id": "a4", "type": "foldchair", "x": -5, "z": 1.1, "w": 0.45, "d": 0.5},
        {"id": "tb", "type": "tablesquare", "x": 5, "z": 0, "w": 0.8, "d": 0.8, "h": 0.75},
        {"id": "b1", "type": "foldchair", "x": 4.2, "z": 0, "w": 0.45, "d": 0.5},
        {"id": "b2", "type": "foldchair", "x": 5.8, "z": 0, "w": 0.45, "d": 0.5},
        {"id": "lamp", "type": "floorlamp", "x": 8, "z": -5, "w": 0.4, "d": 0.4})";
    // The array is still open here, so each chair brings its own leading comma. With c from 1 to
    // 5, x runs from -2 to 2, which centres the row on x = 0.
    for (int c = 1; c <= 5; ++c)
        items += R"(, {"id": "r)" + std::to_string(c) + R"(", "type": "foldchair", "groupId": "R1", "x": )" +
                 std::to_string(c - 3) + R"(, "z": 4, "w": 0.45, "d": 0.5, "seatNumber": "1-)" +
                 std::to_string(c) + "\"}";
    for (int c = 1; c <= 3; ++c)
        items += R"(, {"id": "s)" + std::to_string(c) + R"(", "type": "foldchair", "groupId": "R1", "x": )" +
                 std::to_string(c - 2) + R"(, "z": 5, "w": 0.45, "d": 0.5, "seatNumber": "2-)" +
                 std::to_string(c) + "\"}";
    // Closes the array only after both loops, as the text is not valid JSON before that.
    items += "]";
    Project project("Gala");
    PlanRoom room(
        JSONValue::parse(R"({"id": "saal", "name": "Saal", "room": {"w": 20, "d": 12, "h": 4}, "items": )" +
                         items + "}")
            .object());
    // Replaces the whole room list, so whatever rooms a new project has are gone and "saal" is the
    // only id left to activate.
    project.mutableRooms() = {room};
    project.setActiveRoomID("saal");
    return project;
}

inline Guest guest(std::string id, std::string first, std::string last, std::string group = {},
                   std::string seat = {}, std::string table = {}) {
    Guest g;
    g.id = std::move(id);
    g.firstName = std::move(first);
    g.lastName = std::move(last);
    g.group = std::move(group);
    g.seatId = std::move(seat);
    g.tableId = std::move(table);
    return g;
}

} // namespace kovela::testing_support
