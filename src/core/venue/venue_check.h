#pragma once

#include "core/translation.h"

#include "core/geometry.h"
#include "core/plan_room.h"
#include "core/venue/venue_rules.h"

#include <string>
#include <vector>

namespace kovela::core {

// One breach of a venue rule, with the objects it concerns.
struct VenueFinding {
    std::string rule;
    std::string paragraph;
    std::string text;
    std::vector<std::string> objectIDs;
};

// A door or marked object that counts as an exit.
struct VenueExit {
    std::string objectID;
    Point2 center;
    double width = 0;
};

// Seats side by side: same turn, centres on one line, no gap wider than a seat.
struct SeatRow {
    std::vector<std::string> objectIDs;
    std::vector<Point2> seatCenters; // in row order
    Point2 start, end;               // the ends of the row's centre line at the footprints' outer edges
    bool openStart = false, openEnd = false;
    int seats = 0;
    int block = -1;
    bool offending = false;
};

// The way from one visitor place to its nearest exit.
struct EscapeRoute {
    std::vector<Point2> points; // from the place to the exit
    double length = 0;
    std::string objectID; // the seat, or empty for a standing-zone point
};

// What the assembly-venue check found in one room.
struct VenueReport {
    std::string room;
    std::string rules;
    bool applies = false;
    int visitors = 0;
    int seats = 0;
    int wheelchairPlaces = 0;
    double exitWidth = 0;
    double requiredExitWidth = 0;
    double longestRoute = 0; // 0 when no place reaches an exit
    double routeLimit = 0;
    std::vector<VenueExit> exits;
    std::vector<SeatRow> rows;
    std::vector<EscapeRoute> longestRoutes; // at most five, longest first
    std::vector<VenueFinding> findings;     // empty when the regulation does not apply
    std::vector<std::string> messages;      // input the check had to pass over
};

namespace VenueCheck {

inline constexpr std::string_view disclaimer = KOVELA_TRANSLATE_NOOP(
    "VenueCheck", "Planungshilfe – ersetzt keine Prüfung durch die zuständige Behörde.");

// At most this many findings of one rule; the last one says how many more there were.
inline constexpr std::size_t findingCapPerRule = 50;

// Grid cell edge of the escape-route distance field (grows for very large rooms).
inline constexpr double fieldCell = 0.1;
// Half a body width: how far a walker keeps from an object's footprint.
inline constexpr double bodyClearance = 0.25;

// The check of `room` against `rules`. Never throws on odd input: what it could not use is
// named in `messages`. The route search gives up after `timeLimitSeconds`.
VenueReport run(const PlanRoom& room, const VenueRules& rules, double timeLimitSeconds = 10);

// German numbers as the findings write them: "1,20".
std::string decimal(double value, int decimals);

} // namespace VenueCheck
} // namespace kovela::core
