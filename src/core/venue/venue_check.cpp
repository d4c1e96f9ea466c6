/*
 * Checks a seating plan against numeric rules and returns a report with visitors, rows, exits,
 * escape routes and findings. run turns the room's objects into Items, sorts out which chairs
 * belong to tables, and builds rows from the rest. Later steps refer to items and rows by index,
 * so neither list may be reordered once those indices are stored. Each step reads what earlier
 * ones wrote: visitors set the exit width, row ends decide which way a seat empties, and the
 * distance field needs the blockers and exits. Findings are gathered on the way and handed over at
 * the end, only when the visitor count puts the room within the rules' scope.
 */
#include "core/venue/venue_check.h"

#include "core/translation.h"

#include "core/venue/escape_field.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace kovela::core::VenueCheck {

namespace {

using TypeSet = std::unordered_set<std::string_view>;

// Used for two decisions: a door of these types near the contour becomes an exit without being
// marked, and none of them blocks the floor, exit or not.
const TypeSet& doorTypes() {
    static const TypeSet set{"door",       "doubledoor",  "exhibitiondoor", "autoslidingdoor",
                             "archeddoor", "slidingdoor", "rollgate"};
    return set;
}

// Tables draw chairs within reach out of the row checks, count standing guests when no chair is
// credited to them, and are measured against each other.
const TypeSet& tableTypes() {
    static const TypeSet set{"banquet",       "beertable",      "tableround",        "tablesquare",
                             "standinground", "standingsquare", "industrialbartable"};
    return set;
}

// Seats that hold one visitor per full 0.50 m of their width.
const TypeSet& benchTypes() {
    // This set changes only how many places a seat counts for. Whether an object is a seat at all
    // is decided by Geometry::seats(), so a type listed only here would have no effect.
    static const TypeSet set{"parkbench", "beerbench", "loungebench", "sofa2", "sofa3", "palletsofa"};
    return set;
}

// Things one walks over or through: people, floor markings, wall openings.
const TypeSet& walkableTypes() {
    // Not blocking does not mean not counting: a wheelchairperson is still a wheelchair place and
    // a floorzone can still be a standing area.
    static const TypeSet set{"person",    "childperson", "wheelchairperson", "strollerperson",
                             "floorzone", "escapepath",  "cablepath",        "rug",
                             "roundrug",  "window",      "panoramicwindow",  "socket"};
    return set;
}

// A chair this close to a table's footprint belongs to the table.
constexpr double tableSeatReach = 0.6;
// Below this a row end faces no passage at all; from here up to the aisle width it is a narrow aisle.
constexpr double narrowestAisle = 0.6;
// How far beyond a row end the check looks for an aisle.
constexpr double aisleProbe = 3.0;
// Objects hung higher than this leave the floor free.
constexpr double headroom = 2.0;

// Each item has one kind. Seat is provisional until step 2 turns chairs at tables into TableSeat;
// only those that remain Seat form rows.
enum class Kind { Seat, TableSeat, Wheelchair, Table, Exit, Standing, Obstacle, Other };

// An Item owns neither the object nor the text behind id and type, so it must not outlive the
// room's objects. Ids are copied into strings before they go into the report.
struct Item {
    const PlanObject* object = nullptr;
    std::string_view id, type;
    Point2 center;
    double w = 0, d = 0, rot = 0;
    Kind kind = Kind::Other;
    // Independent of kind: a chair and a table both block, while an exit never does.
    bool blocks = false;
    std::array<Point2, 4> corners;
};

// Projects onto a row's axes: dot(c, u) is the position along the row, dot(c, v) the position
// across it. As u and v are unit vectors at right angles, u * a + v * b leads back to the room
// point.
double dot(Point2 a, Point2 b) {
    return a.x * b.x + a.z * b.z;
}

// A rule without a paragraph gets no suffix, so that no empty brackets end up in the text.
std::string paragraphSuffix(const VenueRules& rules, std::string_view id) {
    const std::string& p = rules.paragraph(id);
    return p.empty() ? std::string() : " (" + p + ")";
}

// Zero takes the plural form, as in "0 Rollstuhlplätze".
std::string plural(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// Between two separate convex shapes the shortest distance touches a corner of one of them, so
// testing corners against edges both ways is enough.
double polygonDistance(const std::array<Point2, 4>& a, const std::array<Point2, 4>& b) {
    // Needed because crossing shapes may have all corners far from the other's edges: two 4 x 1 m
    // bars laid as a cross would come out 1.5 m apart.
    if (Geometry::overlaps(a, b, 0)) return 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            best = std::min(best, Geometry::segmentDistance(a[i], b[j], b[(j + 1) % 4]));
            best = std::min(best, Geometry::segmentDistance(b[j], a[i], a[(i + 1) % 4]));
        }
    return best;
}

// Items by 2 m buckets of their bounds, for neighbour questions.
class Buckets {
public:
    explicit Buckets(double size) : m_size(size) {}
    // Enters the index in every cell its bounds touch: with 2 m cells, bounds from x = 1.9 to 2.1
    // fill columns 0 and 1. The loops stay finite because run drops objects with non-finite or
    // huge measures first.
    void add(std::uint32_t index, const std::array<Point2, 4>& corners) {
        auto [x0, z0, x1, z1] = bounds(corners);
        for (long i = key(x0); i <= key(x1); ++i)
            for (long j = key(z0); j <= key(z1); ++j)
                m_cells[pack(i, j)].push_back(index);
    }
    // Every index whose bounds may meet the box, possibly more than once.
    template <class F> void visit(double x0, double z0, double x1, double z1, F&& f) const {
        // Written as a negated comparison so that NaN bounds are turned away too. A box of 10 km
        // or more on a side visits nothing.
        if (!(x1 - x0 < 1e4 && z1 - z0 < 1e4)) return;
        for (long i = key(x0); i <= key(x1); ++i)
            for (long j = key(z0); j <= key(z1); ++j)
                if (auto found = m_cells.find(pack(i, j)); found != m_cells.end())
                    for (std::uint32_t index : found->second)
                        f(index);
    }
    // The order is min x, min z, max x, max z; callers unpack it by position.
    static std::array<double, 4> bounds(const std::array<Point2, 4>& c) {
        auto [x0, x1] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
        auto [z0, z1] = std::minmax({c[0].z, c[1].z, c[2].z, c[3].z});
        return {x0, z0, x1, z1};
    }

private:
    // Rounds down rather than towards zero, otherwise -0.5 and 0.5 would share cell 0 and that
    // cell would be twice as wide as the others.
    long key(double v) const { return long(std::floor(v / m_size)); }
    static std::uint64_t pack(long i, long j) {
        // The inner cast to 32 bits keeps a negative j from spreading its sign bits over the half
        // that holds i.
        return (std::uint64_t(std::uint32_t(i)) << 32) | std::uint32_t(j);
    }
    double m_size;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;
};

// The nearest crossing of the ray from p along dir with the contour; infinity when none.
double rayToContour(Point2 p, Point2 dir, const std::vector<Point2>& contour) {
    // Solves p + t * dir = a + s * e for each edge with cross products. dir must have length 1 for
    // t to be a distance in metres.
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < contour.size(); ++i) {
        Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
        Point2 e = b - a;
        double denom = dir.x * e.z - dir.z * e.x;
        // An edge parallel to the ray has no single crossing and would divide by zero. Its
        // neighbours at the corners still catch the ray.
        if (std::abs(denom) < 1e-12) continue;
        Point2 ap = a - p;
        double t = (ap.x * e.z - ap.z * e.x) / denom;
        double s = (ap.x * dir.z - ap.z * dir.x) / denom;
        // t must be positive, so a wall that p stands on does not count as a crossing. Both ends
        // of the edge are included; a hit on a corner is found twice, which a minimum tolerates.
        if (t > 1e-9 && s >= 0 && s <= 1) best = std::min(best, t);
    }
    return best;
}

// A row in its own axes: a runs along u and b across it along v, both measured from the room's
// origin. Such values can be compared only between rows of one cluster, which share u and v.
struct RowWork {
    std::vector<std::uint32_t> seats; // item indices in row order
    Point2 u, v;                      // along the row, across it
    // b is the mean over the seats, aStart and aEnd are the outer edges of the first and last
    // seat, and depth is that of the deepest seat.
    double b = 0, aStart = 0, aEnd = 0, depth = 0, minPitch = 0;
    int cluster = 0;
    // Places, not objects: a row of two benches for four has a count of 8.
    int count = 0;
    // Metres of free floor beyond each end, from 0 up to aisleProbe; the cap means "at least that
    // much", not an exact width.
    double freeStart = 0, freeEnd = 0;
};

// A possible entry in the list of longest routes. from is the place itself, walkFrom the point
// where the search in the field begins; walkRadius must be the radius its distance was asked with,
// so that path starts from the same cell.
struct Candidate {
    double length = 0;
    Point2 from;
    std::optional<Point2> via;
    Point2 walkFrom;
    double walkRadius = 0;
    std::string objectID;
};

// Collects findings per rule and limits how many are listed. It keeps a reference to the rules,
// which must outlive it.
class Findings {
public:
    explicit Findings(const VenueRules& rules) : m_rules(rules) {}
    void add(std::string_view rule, std::string text, std::vector<std::string> ids) {
        std::size_t& n = m_counts[std::string(rule)];
        // Counting goes on past the cap so that take can tell how many were left out: with a cap
        // of 3, five calls list three findings and report 2 more.
        if (++n > findingCapPerRule) return;
        m_list.push_back({std::string(rule), m_rules.paragraph(rule),
                          std::move(text) + paragraphSuffix(m_rules, rule), std::move(ids)});
    }
    std::vector<VenueFinding> take() {
        // The map is ordered by rule id, so these closing lines come in a fixed order. They carry
        // no object ids.
        for (auto& [rule, n] : m_counts)
            if (n > findingCapPerRule)
                m_list.push_back({rule,
                                  m_rules.paragraph(rule),
                                  withArgs(translate("VenueCheck", "%1 weitere Befunde dieser Regel"),
                                           {std::to_string(n - findingCapPerRule)}),
                                  {}});
        // Moves the list out, so call this once, after the last add.
        return std::move(m_list);
    }

private:
    const VenueRules& m_rules;
    std::vector<VenueFinding> m_list;
    std::map<std::string, std::size_t> m_counts;
};

} // namespace

std::string decimal(double value, int decimals) {
    return shownNumber(value, decimals);
}

// timeLimitSeconds applies to each distance search on its own; a room with table seats runs two of
// them, so the whole call may take longer than the limit.
VenueReport run(const PlanRoom& room, const VenueRules& rules, double timeLimitSeconds) {
    VenueReport report;
    report.room = room.id();
    report.rules = rules.name();
    Findings findings(rules);
    const bool outdoor = room.outdoor();
    const std::vector<Point2> contour = room.points();
    // An invalid contour does not end the check: doors are then exits only when marked, row ends
    // are measured against objects alone, and the route search is skipped.
    const bool contourValid = Geometry::validPolygon(contour);
    if (!contourValid)
        report.messages.push_back(
            translate("VenueCheck", "Die Raumkontur ist ungültig (schneidet sich selbst oder ist entartet); "
                                    "Ausgänge und Rettungswege werden nicht ermittelt."));

    // 1. What each object is.
    const auto& objects = room.items();
    // Skipped objects leave no gap, so an index into items is not an index into objects. All later
    // steps use item indices.
    std::vector<Item> items;
    items.reserve(objects.size());
    int skipped = 0;
    for (const PlanObject& o : objects) {
        const JSONObject& raw = o.raw();
        Item it;
        it.object = &o;
        it.id = raw.textView("id", "");
        it.type = raw.textView("type", "custom");
        it.center = {raw.num("x", 0), raw.num("z", 0)};
        it.w = raw.num("w", 1), it.d = raw.num("d", 1), it.rot = raw.num("rot", 0);
        double y = raw.num("y", 0), h = raw.num("h", 1);
        // The limits keep later bucket loops and conversions to int in range: a standing area just
        // under 10 km square at 2 guests per square metre gives about 200 million, which still
        // fits.
        bool finite = std::isfinite(it.center.x) && std::isfinite(it.center.z) && std::isfinite(it.w) &&
                      std::isfinite(it.d) && std::isfinite(it.rot) && std::isfinite(y) && std::isfinite(h) &&
                      it.w >= 0 && it.d >= 0 && it.w < 1e4 && it.d < 1e4 && std::abs(it.center.x) < 1e6 &&
                      std::abs(it.center.z) < 1e6;
        if (!finite) {
            // The first 20 are named one by one; with 23 skipped objects, a single line after the
            // loop accounts for the other 3.
            if (++skipped <= 20)
                report.messages.push_back(withArgs(
                    translate("VenueCheck", "„%1“ hat ungültige Maße oder Lage und bleibt unberücksichtigt."),
                    {o.name()}));
            continue;
        }
        it.corners = footprintOf(it.center.x, it.center.z, it.w, it.d, it.rot);
        const JSONValue* exitMark = raw.find("emergencyExit");
        // The mark has three states: true forces an exit, false rules out detection by position,
        // and a missing or non-boolean value leaves the decision to the door's type and place.
        bool markedExit = exitMark && exitMark->isBool() && exitMark->boolean();
        bool markedNoExit = exitMark && exitMark->isBool() && !exitMark->boolean();
        // The mark outranks everything else, so a marked object of any type is an exit and is not
        // counted as a seat or table.
        if (markedExit) {
            it.kind = Kind::Exit;
        } else if (!markedNoExit && doorTypes().contains(it.type) && contourValid) {
            // Measured from the door's centre, not its footprint, to the nearest wall.
            double nearest = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < contour.size(); ++i)
                nearest = std::min(nearest, Geometry::segmentDistance(it.center, contour[i],
                                                                      contour[(i + 1) % contour.size()]));
            // A door farther inside, such as one in a partition 1 m from the wall, leads to no
            // exit and stays Other.
            if (nearest <= 0.3) it.kind = Kind::Exit;
        }
        // The empty branch keeps an exit from being given another kind by its type.
        if (it.kind == Kind::Exit) {
        } else if (Geometry::seats().contains(it.type)) {
            it.kind = Kind::Seat;
        } else if (it.type == "wheelchairperson") {
            it.kind = Kind::Wheelchair;
        } else if (tableTypes().contains(it.type)) {
            it.kind = Kind::Table;
        } else if (it.type == "floorzone" && raw.flag("standing", false)) {
            it.kind = Kind::Standing;
        }
        // Anything up to 3 cm high can be stepped over, except a restrictedzone, which closes the
        // floor even when drawn flat.
        bool flat = h <= 0.03 && it.type != "restrictedzone";
        // All conditions must hold: a lamp hung at y = 2.5 leaves the floor free, and so does an
        // object without width or depth. The result feeds both the aisle probe and the route
        // search.
        it.blocks = it.kind != Kind::Exit && !walkableTypes().contains(it.type) &&
                    !doorTypes().contains(it.type) && y < headroom && !flat && it.w > 0 && it.d > 0;
        items.push_back(it);
    }
    if (skipped > 20)
        report.messages.push_back(
            withArgs(translate("VenueCheck", "%1 weitere Objekte mit ungültigen Maßen."),
                     {std::to_string(skipped - 20)}));

    // Tables have their own grid so that questions about tables do not wade through every chair.
    // Both are filled after classification, as they depend on blocks and kind.
    Buckets blockers(2.0), tables(2.0);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (items[i].blocks) blockers.add(i, items[i].corners);
        if (items[i].kind == Kind::Table) tables.add(i, items[i].corners);
    }

    // 2. Chairs at tables are table seats; tables without chairs hold standing guests.
    std::vector<bool> tableSeated(items.size(), false);
    // The grid gives only candidates within the widened bounds; polygonDistance then decides
    // between the turned footprints. The first table found within reach takes the chair.
    for (Item& it : items) {
        if (it.kind != Kind::Seat) continue;
        auto [x0, z0, x1, z1] = Buckets::bounds(it.corners);
        bool atTable = false;
        tables.visit(x0 - tableSeatReach, z0 - tableSeatReach, x1 + tableSeatReach, z1 + tableSeatReach,
                     [&](std::uint32_t t) {
                         if (!atTable && polygonDistance(it.corners, items[t].corners) <= tableSeatReach) {
                             atTable = true;
                             tableSeated[t] = true;
                         }
                     });
        // Takes the chair out of step 4, so it gets no row, pitch or aisle check; its route is
        // checked from its own place instead.
        if (atTable) it.kind = Kind::TableSeat;
    }

    // 3. Visitors.
    auto seatsOf = [](const Item& it) {
        if (!benchTypes().contains(it.type)) return 1;
        // A 2.2 m bench holds 4, and a 0.4 m one still holds 1. The small addition keeps a width
        // such as 1.5 m from falling to 2 places through rounding errors.
        return std::max(1, int(std::floor(it.w / 0.5 + 1e-9)));
    };
    double standingRate = rules.number("visitors", "standingPerSquareMetre", 2);
    double tableRate = rules.number("visitors", "tablePerSquareMetre", 1);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Kind::Seat || it.kind == Kind::TableSeat) {
            report.seats += seatsOf(it);
        } else if (it.kind == Kind::Wheelchair) {
            ++report.wheelchairPlaces;
        } else if (it.kind == Kind::Standing) {
            // Rounded down for each zone, not over the total: 3 x 2.5 m at 2 guests per square
            // metre gives 15.
            report.visitors += int(std::floor(it.w * it.d * standingRate + 1e-9));
        } else if (it.kind == Kind::Table && !tableSeated[i]) {
            // Guests stand around a table without chairs: its footprint and half a metre around it.
            report.visitors += int(std::floor((it.w + 1) * (it.d + 1) * tableRate + 1e-9));
        }
    }
    // Only from here on is the visitor count complete. The required exit width and the scope
    // decision rely on it, so they must come later.
    report.visitors += report.seats + report.wheelchairPlaces;

    // 4. Rows of seats.
    std::vector<RowWork> rows;
    {
        std::vector<std::uint32_t> seats;
        for (std::uint32_t i = 0; i < items.size(); ++i)
            if (items[i].kind == Kind::Seat) seats.push_back(i);
        // fmod keeps the sign, so a turn of -90° comes out as -90 and is lifted to 270. The result
        // lies from 0 up to 360.
        auto angle = [&](std::uint32_t i) {
            double a = std::fmod(items[i].rot, 360.0);
            return a < 0 ? a + 360 : a;
        };
        std::sort(seats.begin(), seats.end(), [&](auto a, auto b) { return angle(a) < angle(b); });
        // Turns are a circle: seats at 359° and 1° stand in one row. The list starts after the
        // widest gap between neighbouring turns, and turns past 360° count on from there.
        std::vector<double> turn(seats.size());
        if (!seats.empty()) {
            std::size_t first = 0;
            // Starts with the gap across 0°, between the last and the first turn. If no other gap
            // is wider, first stays 0 and no turn is lifted.
            double widest = angle(seats.front()) + 360 - angle(seats.back());
            for (std::size_t k = 1; k < seats.size(); ++k)
                if (double gap = angle(seats[k]) - angle(seats[k - 1]); gap > widest) widest = gap, first = k;
            std::rotate(seats.begin(), seats.begin() + long(first), seats.end());
            // Turns of 1°, 3° and 359° have their widest gap before 359, so the list becomes 359,
            // 361, 363: ascending without a jump, as the grouping below needs.
            for (std::size_t k = 0; k < seats.size(); ++k)
                turn[k] = angle(seats[k]) + (k + first >= seats.size() ? 360.0 : 0.0);
        }
        int cluster = 0;
        for (std::size_t start = 0; start < seats.size(); ++cluster) {
            double reference = turn[start];
            std::size_t stop = start;
            // The 5° are measured from the group's first turn, not from neighbour to neighbour, so
            // a gentle curve cannot chain into one group: 0°, 3° and 6° split into {0, 3} and {6}.
            // Chairs facing the opposite way also form their own group.
            while (stop < seats.size() && turn[stop] - reference <= 5.0)
                ++stop;
            // The row's direction is the middle of its seats' turns, not its first seat's.
            double sum = 0;
            for (std::size_t k = start; k < stop; ++k)
                sum += turn[k];
            // Works across 0° because the turns were lifted: 359, 361 and 363 average to 361, the
            // same direction as 1°, where the raw values would give 121.
            double middle = sum / double(stop - start);
            Point2 u = Point2{1, 0}.rotated(middle), v = Point2{0, 1}.rotated(middle);
            std::vector<std::uint32_t> group(seats.begin() + long(start), seats.begin() + long(stop));
            // First ordered across the rows, so that each line of seats is a consecutive stretch
            // of the group.
            std::sort(group.begin(), group.end(),
                      [&](auto a, auto b) { return dot(items[a].center, v) < dot(items[b].center, v); });
            for (std::size_t ls = 0; ls < group.size();) {
                double firstB = dot(items[group[ls]].center, v);
                std::size_t le = ls;
                // Measured from the line's first seat: offsets of 0 and 0.10 m share a line, 0.20
                // m starts the next one.
                while (le < group.size() && dot(items[group[le]].center, v) - firstB <= 0.15)
                    ++le;
                std::vector<std::uint32_t> line(group.begin() + long(ls), group.begin() + long(le));
                // Reordered along the row, which the pitch between neighbours and the first and
                // last seat depend on.
                std::sort(line.begin(), line.end(),
                          [&](auto a, auto b) { return dot(items[a].center, u) < dot(items[b].center, u); });
                for (std::size_t rs = 0; rs < line.size();) {
                    RowWork row;
                    row.u = u, row.v = v, row.cluster = cluster;
                    row.minPitch = std::numeric_limits<double>::infinity();
                    row.seats.push_back(line[rs]);
                    std::size_t re = rs + 1;
                    for (; re < line.size(); ++re) {
                        const Item& prev = items[line[re - 1]];
                        const Item& next = items[line[re]];
                        double pitch = dot(next.center, u) - dot(prev.center, u);
                        // The free space between two footprints, taking w as the extent along the
                        // row.
                        double gap = pitch - (prev.w + next.w) / 2;
                        // A gap wider than the narrower seat is a passage and ends the row: 0.5 m
                        // chairs at a pitch of 0.9 m (gap 0.4) stay together, at 1.1 m (gap 0.6)
                        // they are two rows.
                        if (gap > std::min(prev.w, next.w) + 1e-9) break;
                        row.minPitch = std::min(row.minPitch, pitch);
                        row.seats.push_back(line[re]);
                    }
                    double sumB = 0;
                    for (std::uint32_t s : row.seats) {
                        sumB += dot(items[s].center, v);
                        row.depth = std::max(row.depth, items[s].d);
                        row.count += seatsOf(items[s]);
                    }
                    row.b = sumB / double(row.seats.size());
                    const Item& first = items[row.seats.front()];
                    const Item& last = items[row.seats.back()];
                    row.aStart = dot(first.center, u) - first.w / 2;
                    row.aEnd = dot(last.center, u) + last.w / 2;
                    // A lone seat has no neighbour to measure a pitch to, so its own width stands
                    // in. Left at infinity, it would pass the seat width check however narrow it
                    // was.
                    if (row.seats.size() == 1) row.minPitch = first.w;
                    rows.push_back(std::move(row));
                    // The seat that broke the row off becomes the first of the next one.
                    rs = re;
                }
                ls = le;
            }
            start = stop;
        }
    }

    // 5. The free way beyond each end of a row: an aisle, a narrow one, or none.
    std::vector<int> rowOf(items.size(), -1);
    // Items in no row keep -1. The probe below uses this to ignore the row's own seats while still
    // treating other rows as obstacles.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::uint32_t s : rows[r].seats)
            rowOf[s] = int(r);
    // Pushes a strip outwards from the row end at a and returns how far it gets before a wall or a
    // blocker, at most aisleProbe. sign is -1 at the start and 1 at the end of the row.
    auto freeBeyond = [&](const RowWork& row, int r, double a, double sign) {
        Point2 dir{row.u.x * sign, row.u.z * sign};
        Point2 end{row.u.x * a + row.v.x * row.b, row.u.z * a + row.v.z * row.b};
        // The strip is 80 % as deep as the row, so that an object barely overlapping the row's
        // edge does not close the aisle: 0.5 m deep seats give 0.2 m to either side.
        double half = row.depth / 2 * 0.8;
        double best = aisleProbe;
        if (contourValid) {
            // A row end outside the room faces no floor, so no aisle is assumed there.
            if (!Geometry::contains(end, contour)) return 0.0;
            // Three rays, through the middle and both edges of the strip, because a slanted wall
            // may be nearest at one side. The shortest counts.
            for (double off : {-half, 0.0, half}) {
                Point2 p{end.x + row.v.x * off, end.z + row.v.z * off};
                best = std::min(best, rayToContour(p, dir, contour));
            }
        }
        Point2 far{end.x + dir.x * aisleProbe, end.z + dir.z * aisleProbe};
        double reach = half + 0.1;
        blockers.visit(std::min(end.x, far.x) - reach, std::min(end.z, far.z) - reach,
                       std::max(end.x, far.x) + reach, std::max(end.z, far.z) + reach, [&](std::uint32_t k) {
                           // A seat turned slightly against the row's mean direction can reach
                           // past the row end and would otherwise block its own aisle.
                           if (rowOf[k] == r) return;
                           double a0 = 1e9, a1 = -1e9, b0 = 1e9, b1 = -1e9;
                           for (Point2 c : items[k].corners) {
                               Point2 q = c - end;
                               // In the strip's own frame the corners give a range along and
                               // across it. For an object turned against the row this range is
                               // larger than its footprint, so the free way may come out shorter,
                               // not longer.
                               double along = dot(q, dir), across = dot(q, row.v);
                               a0 = std::min(a0, along), a1 = std::max(a1, along);
                               b0 = std::min(b0, across), b1 = std::max(b1, across);
                           }
                           // Passes over objects beside the strip or behind the row end. The
                           // centimetre lets an object touch the end without counting.
                           if (b1 <= -half || b0 >= half || a1 <= 0.01) return;
                           // A column standing 0.8 to 1.2 m beyond the end leaves 0.8 m. An object
                           // that begins before the end and reaches past it leaves 0.
                           best = std::min(best, std::max(a0, 0.0));
                       });
        return best;
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].freeStart = freeBeyond(rows[r], int(r), rows[r].aStart, -1);
        rows[r].freeEnd = freeBeyond(rows[r], int(r), rows[r].aEnd, 1);
    }

    // 6. Blocks: rows of one turn behind each other with less than an aisle between them.
    const double aisleMin = rules.number("aisleWidth", "min", 1.2);
    // A union-find over the rows: each row starts as its own block, and joining two rows joins
    // everything already attached to them.
    std::vector<int> parent(rows.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Shortens the chain to the root on the way back. It is a std::function because a plain lambda
    // cannot call itself by name.
    std::function<int(int)> root = [&](int x) { return parent[x] == x ? x : parent[x] = root(parent[x]); };
    std::vector<std::size_t> byDepth(rows.size());
    std::iota(byDepth.begin(), byDepth.end(), 0);
    // Rows of one cluster become neighbours in order of their b, so the search behind a row can
    // stop early.
    std::sort(byDepth.begin(), byDepth.end(), [&](auto a, auto b) {
        return rows[a].cluster != rows[b].cluster ? rows[a].cluster < rows[b].cluster : rows[a].b < rows[b].b;
    });
    const double rowGapMin = rules.number("rowGap", "min", 0.4);
    std::vector<bool> offending(rows.size(), false);
    auto seatIDs = [&](const RowWork& row) {
        std::vector<std::string> ids;
        for (std::uint32_t s : row.seats)
            ids.emplace_back(items[s].id);
        return ids;
    };
    for (std::size_t x = 0; x < byDepth.size(); ++x) {
        const RowWork& a = rows[byDepth[x]];
        double nearestGap = std::numeric_limits<double>::infinity();
        std::size_t nearest = 0;
        for (std::size_t y = x + 1; y < byDepth.size(); ++y) {
            const RowWork& b = rows[byDepth[y]];
            // Later rows lie only farther back, so the search ends here. The extra metre allows
            // for a later row that is deeper and therefore begins nearer.
            if (b.cluster != a.cluster || b.b - a.b > (a.depth + b.depth) / 2 + aisleMin + 1) break;
            double overlap = std::min(a.aEnd, b.aEnd) - std::max(a.aStart, b.aStart);
            // Rows that share 5 cm or less of their length stand beside each other rather than one
            // behind the other.
            if (overlap <= 0.05) continue;
            double gap = b.b - a.b - (a.depth + b.depth) / 2;
            // Rows that overlap in depth are not compared, and a gap of a full aisle separates
            // blocks.
            if (gap < -0.01 || gap >= aisleMin) continue;
            // Every row closer than an aisle is joined, not just the nearest, so a wide row ties
            // together all the shorter ones behind it.
            parent[root(int(byDepth[x]))] = root(int(byDepth[y]));
            if (gap < nearestGap) nearestGap = gap, nearest = byDepth[y];
        }
        // Two rows 0.5 m deep with centres 0.8 m apart leave 0.3 m: less than 0.4, so this is a
        // finding, and less than an aisle, so they also share a block. Only the nearest row behind
        // is reported, and since the search looks in one direction no pair comes up twice.
        if (nearestGap < rowGapMin - 1e-9) {
            std::vector<std::string> ids = seatIDs(a);
            std::vector<std::string> more = seatIDs(rows[nearest]);
            ids.insert(ids.end(), more.begin(), more.end());
            findings.add(
                "rowGap",
                withArgs(translate("VenueCheck", "Durchgang zwischen zwei Reihen %1 m, mindestens %2 m"),
                         {decimal(nearestGap, 2), decimal(rowGapMin, 2)}),
                std::move(ids));
            offending[byDepth[x]] = offending[nearest] = true;
        }
    }
    std::unordered_map<int, std::vector<std::size_t>> blocks;
    for (std::size_t r = 0; r < rows.size(); ++r)
        blocks[root(int(r))].push_back(r);
    int blockNumber = 0;
    const int rowsMax = int(rules.number("rowsPerBlock", "max", 30));
    std::vector<int> blockOf(rows.size());
    // Block numbers follow the map's iteration order, which is unspecified. They tell blocks apart
    // but say nothing about their place in the room.
    for (auto& [key, members] : blocks) {
        for (std::size_t r : members)
            blockOf[r] = blockNumber;
        ++blockNumber;
        if (int(members.size()) > rowsMax) {
            std::vector<std::string> ids;
            for (std::size_t r : members)
                for (const std::string& id : seatIDs(rows[r]))
                    ids.push_back(id);
            findings.add("rowsPerBlock",
                         withArgs(translate("VenueCheck", "Block mit %1 Reihen, zulässig %2"),
                                  {std::to_string(members.size()), std::to_string(rowsMax)}),
                         std::move(ids));
        }
    }

    // 7. Seats per row, seat width and aisle widths.
    const double seatWidthMin = rules.number("seatWidth", "min", 0.5);
    const int oneAisle =
        int(rules.number("seatsPerRow", outdoor ? "oneAisleOutdoor" : "oneAisle", outdoor ? 20 : 10));
    const int twoAisles =
        int(rules.number("seatsPerRow", outdoor ? "twoAislesOutdoor" : "twoAisles", outdoor ? 40 : 20));
    // Narrow aisles by block and side, so that one aisle is one finding.
    std::map<std::pair<int, int>, std::pair<double, std::vector<std::string>>> narrow;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RowWork& row = rows[r];
        // An end with between 0.6 m and the required aisle width counts as open for the seat limit
        // and is reported separately as a narrow aisle.
        bool openStart = row.freeStart >= narrowestAisle, openEnd = row.freeEnd >= narrowestAisle;
        int open = int(openStart) + int(openEnd);
        std::string n = std::to_string(row.count);
        // Without an open end the length does not matter; even a single seat is a finding.
        if (open == 0) {
            findings.add("seatsPerRow",
                         withArgs(row.count == 1 ? translate("VenueCheck", "Reihe mit %1 Platz ohne Gang")
                                                 : translate("VenueCheck", "Reihe mit %1 Plätzen ohne Gang"),
                                  {n}),
                         seatIDs(row));
            // Marks the row for the report. Narrow aisles and oversized blocks produce findings
            // but do not set this flag.
            offending[r] = true;
        } else if (open == 1 && row.count > oneAisle) {
            // With limits of 10 and 20, a row of 12 is too long with one open end and allowed with
            // two.
            findings.add("seatsPerRow",
                         withArgs(translate("VenueCheck", "Reihe mit %1 Plätzen bis zum Gang, zulässig %2"),
                                  {n, std::to_string(oneAisle)}),
                         seatIDs(row));
            offending[r] = true;
        } else if (open == 2 && row.count > twoAisles) {
            findings.add(
                "seatsPerRow",
                withArgs(translate("VenueCheck", "Reihe mit %1 Plätzen zwischen zwei Gängen, zulässig %2"),
                         {n, std::to_string(twoAisles)}),
                seatIDs(row));
            offending[r] = true;
        }
        // The smallest centre distance in the row decides, so one pair pushed together is enough:
        // chairs 0.5 m wide at a pitch of 0.45 m fail a minimum of 0.5 m.
        if (row.minPitch < seatWidthMin - 1e-9) {
            findings.add("seatWidth",
                         withArgs(translate("VenueCheck", "Sitzplatzbreite %1 m, mindestens %2 m"),
                                  {decimal(row.minPitch, 2), decimal(seatWidthMin, 2)}),
                         seatIDs(row));
            offending[r] = true;
        }
        for (auto [side, free, isOpen] :
             {std::tuple{0, row.freeStart, openStart}, std::tuple{1, row.freeEnd, openEnd}}) {
            if (!isOpen || free >= aisleMin - 1e-9) continue;
            auto& entry = narrow[{blockOf[r], side}];
            // The map creates a new entry with width 0, which would beat every real width; the
            // empty id list shows that no width has been stored yet.
            if (entry.second.empty() || free < entry.first) entry.first = free;
            // Names the seat next to the aisle for each row, while the text gives the narrowest
            // width on that side of the block.
            entry.second.emplace_back(items[side == 0 ? row.seats.front() : row.seats.back()].id);
        }
    }
    for (auto& [key, entry] : narrow)
        findings.add("aisleWidth",
                     withArgs(translate("VenueCheck", "Gang %1 m breit, mindestens %2 m"),
                              {decimal(entry.first, 2), decimal(aisleMin, 2)}),
                     std::move(entry.second));

    // 8. Tables apart from each other.
    const double tableGap = rules.number("tableDistance", "min", 1.5);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != Kind::Table) continue;
        auto [x0, z0, x1, z1] = Buckets::bounds(items[i].corners);
        std::unordered_set<std::uint32_t> seen;
        tables.visit(x0 - tableGap, z0 - tableGap, x1 + tableGap, z1 + tableGap, [&](std::uint32_t j) {
            // The grid can hand over the same table several times, and each pair would turn up
            // from both sides. Taking only larger indices, each once, gives one finding per pair.
            if (j <= i || !seen.insert(j).second) return;
            double gap = polygonDistance(items[i].corners, items[j].corners);
            // Tables that touch are one long table.
            if (gap > 0.05 && gap < tableGap - 1e-9)
                findings.add(
                    "tableDistance",
                    withArgs(translate("VenueCheck", "Tische %1 m voneinander entfernt, mindestens %2 m"),
                             {decimal(gap, 2), decimal(tableGap, 2)}),
                    {std::string(items[i].id), std::string(items[j].id)});
        });
    }

    // 9. Exits.
    const double exitMin = rules.number("exitWidth", "min", 1.2);
    for (const Item& it : items) {
        if (it.kind != Kind::Exit) continue;
        // Exits are recorded whatever their width; a narrow one gives a finding and still adds to
        // the total.
        report.exits.push_back({std::string(it.id), it.center, it.w});
        report.exitWidth += it.w;
        if (it.w < exitMin - 1e-9)
            findings.add("exitWidth",
                         withArgs(translate("VenueCheck", "Ausgang „%1“ %2 m breit, mindestens %3 m"),
                                  {it.object->name(), decimal(it.w, 2), decimal(exitMin, 2)}),
                         {std::string(it.id)});
    }
    {
        double per =
            rules.number("exitWidth", outdoor ? "perVisitorsOutdoor" : "perVisitors", outdoor ? 600 : 200);
        double width = rules.number("exitWidth", "width", 1.2), step = rules.number("exitWidth", "step", 0.6);
        // A rate of zero visitors asks for no width rather than dividing by zero.
        double raw = per > 0 ? report.visitors / per * width : 0;
        // Rounds up to whole steps: 450 visitors at 1.2 m per 200 need 2.7 m, which is 4.5 steps
        // of 0.6 m and becomes 3.0 m. The small subtraction keeps an exact multiple from gaining a
        // step through rounding errors.
        double rounded = step > 0 ? std::ceil(raw / step - 1e-9) * step : raw;
        // A small room still needs one exit of minimum width: 50 visitors come to 0.6 m after
        // rounding and are raised to 1.2 m.
        report.requiredExitWidth = std::max(exitMin, rounded);
    }
    const int exitsNeeded = int(rules.number("exitCount", "min", 2));
    std::vector<std::string> exitIDs;
    for (const VenueExit& e : report.exits)
        exitIDs.push_back(e.objectID);
    if (int(report.exits.size()) < exitsNeeded)
        findings.add("exitCount",
                     withArgs(translate("VenueCheck", "%1, erforderlich %2"),
                              {report.exits.empty()
                                   ? translate("VenueCheck", "Kein Ausgang")
                                   : plural(int(report.exits.size()), translate("VenueCheck", "Ausgang"),
                                            translate("VenueCheck", "Ausgänge")),
                               std::to_string(exitsNeeded)}),
                     exitIDs);
    // Separate from the count: two exits of 1.2 m satisfy a minimum of two but fall short of 3.0 m
    // for 450 visitors.
    if (report.exitWidth < report.requiredExitWidth - 1e-9)
        findings.add("exitWidth",
                     withArgs(translate("VenueCheck",
                                        "Ausgänge zusammen %1 m breit, erforderlich %2 m für %3 Besucher"),
                              {decimal(report.exitWidth, 2), decimal(report.requiredExitWidth, 2),
                               std::to_string(report.visitors)}),
                     exitIDs);

    // 10. Wheelchair places.
    if (report.seats > 0) {
        // The larger of the fixed minimum and the share, rounded up: at 1 %, 350 seats need 4
        // places, while 120 seats come to 2. Table seats are included in the seat count.
        int needed = std::max(
            int(rules.number("wheelchairPlaces", "min", 2)),
            int(std::ceil(report.seats * rules.number("wheelchairPlaces", "percent", 1) / 100 - 1e-9)));
        if (report.wheelchairPlaces < needed)
            findings.add("wheelchairPlaces",
                         withArgs(translate("VenueCheck", "%1 für %2 Sitzplätze, erforderlich %3"),
                                  {plural(report.wheelchairPlaces, translate("VenueCheck", "Rollstuhlplatz"),
                                          translate("VenueCheck", "Rollstuhlplätze")),
                                   std::to_string(report.seats), std::to_string(needed)}),
                         {});
    }

    // 11. Escape routes.
    {
        double height = room.h();
        double limit = rules.number("routeLength", "max", 30);
        double base = rules.number("routeLength", "baseHeight", 5),
               step = rules.number("routeLength", "heightStep", 2.5);
        // High rooms allow longer routes, counted in full height steps: at 10 m, (10 - 5) / 2.5
        // gives 2 steps and 30 + 2 * 5 = 40 m; at 9.9 m it is one step and 35 m. Outdoors the base
        // limit stands.
        if (!outdoor && std::isfinite(height) && height > base && step > 0)
            limit += rules.number("routeLength", "lengthStep", 5) * std::floor((height - base) / step + 1e-9);
        report.routeLimit = std::min(limit, rules.number("routeLength", "maxLength", 60));
    }
    if (contourValid && !report.exits.empty()) {
        EscapeField field(contour, fieldCell);
        std::vector<FieldObstacle> obstacles;
        for (const Item& it : items) {
            if (!it.blocks) continue;
            bool seat = it.kind == Kind::Seat || it.kind == Kind::TableSeat;
            // Chairs keep their own footprint only: the passages between rows stay walkable.
            obstacles.push_back({it.center, it.w, it.d, it.rot, seat ? 0.0 : bodyClearance});
        }
        // Blocking has to come before the exits, since addExit takes only cells that are still
        // walkable, and both have to come before solve.
        for (const FieldObstacle& o : obstacles)
            field.block(o);
        // The reach matters for a door standing in the wall: cells outside the contour are not
        // walkable, so the exit must extend to the floor in front of it.
        for (const Item& it : items)
            if (it.kind == Kind::Exit) field.addExit(it.center, it.w, it.d, it.rot, 0.35);
        bool complete = field.solve(timeLimitSeconds);
        // A search cut short gives no reliable lengths, so all route and table-to-aisle results
        // are left out instead of being judged on partial distances.
        if (!complete) {
            report.messages.push_back(withArgs(
                translate("VenueCheck",
                          "Die Suche der Rettungswege wurde nach %1 s abgebrochen; die Weglängen fehlen."),
                {decimal(timeLimitSeconds, 0)}));
        } else {
            const double limit = report.routeLimit;
            std::vector<Candidate> candidates;
            // Unreachable places have an infinite length and are reported under their own text, so
            // they must not count as too long as well.
            auto tooLong = [&](double length) { return std::isfinite(length) && length > limit + 1e-9; };
            // Rows: along the row to the nearer open end, then the field.
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const RowWork& row = rows[r];
                // The point lies 0.15 m past the row's outer edge, so that the walk starts beside
                // the end seat's blocked footprint and not on it.
                auto endPoint = [&](double a, double sign) {
                    return Point2{row.u.x * (a + sign * 0.15) + row.v.x * row.b,
                                  row.u.z * (a + sign * 0.15) + row.v.z * row.b};
                };
                Point2 startPoint = endPoint(row.aStart, -1), endPointValue = endPoint(row.aEnd, 1);
                // One pair of queries serves the whole row; each seat then adds only its own way
                // along the row.
                double viaStart = field.distance(startPoint, 0.6),
                       viaEnd = field.distance(endPointValue, 0.6);
                bool openStart = row.freeStart >= narrowestAisle, openEnd = row.freeEnd >= narrowestAisle;
                std::vector<std::string> far, lost;
                double worst = 0;
                Candidate best;
                best.length = -1;
                for (std::uint32_t s : row.seats) {
                    double a = dot(items[s].center, row.u);
                    double toStart = a - row.aStart, toEnd = row.aEnd - a;
                    bool useStart;
                    // With exactly one open end every seat uses it, even if the other is nearer.
                    // With both or neither open the nearer end counts, and for a seat in the very
                    // middle the shorter total.
                    if (openStart != openEnd)
                        useStart = openStart;
                    else if (std::abs(toStart - toEnd) > 1e-6)
                        useStart = toStart < toEnd;
                    else
                        useStart = toStart + viaStart <= toEnd + viaEnd;
                    // A seat centre 2 m from the row's start, with 12 m from there to the exit,
                    // has 2 + 0.15 + 12 = 14.15 m.
                    double length = useStart ? toStart + 0.15 + viaStart : toEnd + 0.15 + viaEnd;
                    if (!std::isfinite(length)) {
                        lost.emplace_back(items[s].id);
                        continue;
                    }
                    if (tooLong(length)) far.emplace_back(items[s].id), worst = std::max(worst, length);
                    if (length > best.length)
                        best = {length,
                                items[s].center,
                                useStart ? startPoint : endPointValue,
                                useStart ? startPoint : endPointValue,
                                0.6,
                                std::string(items[s].id)};
                }
                // A row offers only its worst seat, so that one bad row does not fill the whole
                // list of longest routes. The length is still -1 when no seat found a way out.
                if (best.length >= 0) candidates.push_back(best);
                if (!far.empty()) {
                    findings.add("routeLength",
                                 withArgs(translate("VenueCheck", "Rettungsweg %1 m, zulässig %2 m"),
                                          {decimal(worst, 1), decimal(limit, 0)}),
                                 std::move(far));
                    offending[r] = true;
                }
                if (!lost.empty()) {
                    findings.add("routeLength", translate("VenueCheck", "Kein Rettungsweg zu einem Ausgang"),
                                 std::move(lost));
                    offending[r] = true;
                }
            }
            // Table seats and wheelchair places: straight into the field.
            std::vector<std::string> far, lost, farFromAisle;
            double worst = 0;
            for (const Item& it : items) {
                if (it.kind != Kind::TableSeat && it.kind != Kind::Wheelchair) continue;
                // A chair's centre usually lies on its own blocked footprint; the radius lets the
                // search start from walkable floor nearby.
                double length = field.distance(it.center, 0.8);
                if (!std::isfinite(length)) {
                    lost.emplace_back(it.id);
                    continue;
                }
                if (tooLong(length)) far.emplace_back(it.id), worst = std::max(worst, length);
                // Each of these places is a candidate of its own, unlike the seats of a row.
                candidates.push_back({length, it.center, std::nullopt, it.center, 0.8, std::string(it.id)});
            }
            if (!far.empty())
                findings.add("routeLength",
                             withArgs(translate("VenueCheck", "Rettungsweg %1 m, zulässig %2 m"),
                                      {decimal(worst, 1), decimal(limit, 0)}),
                             std::move(far));
            if (!lost.empty())
                findings.add("routeLength", translate("VenueCheck", "Kein Rettungsweg zu einem Ausgang"),
                             std::move(lost));
            // Standing zones: a point per square metre.
            for (const Item& it : items) {
                if (it.kind != Kind::Standing) continue;
                double zoneWorst = 0;
                bool unreachable = false;
                Candidate best;
                best.length = -1;
                // Rounding up keeps the sample patches at 1 m a side or less: a 4.5 x 2 m zone
                // gets 5 x 2 points, each in the middle of a 0.9 x 1 m patch.
                int nx = std::max(1, int(std::ceil(it.w))), nz = std::max(1, int(std::ceil(it.d)));
                // Computed as double so that the product cannot overflow. Zones beyond a million
                // points take no part in the route check.
                if (double(nx) * nz > 1e6) continue;
                for (int i = 0; i < nx; ++i)
                    for (int j = 0; j < nz; ++j) {
                        // Laid out around the zone's centre before turning: with 4.5 m and 5
                        // points, the first lies at -2.25 + 0.45 = -1.8 m.
                        Point2 local{-it.w / 2 + (i + 0.5) * it.w / nx, -it.d / 2 + (j + 0.5) * it.d / nz};
                        Point2 p = it.center + local.rotated(it.rot);
                        double length = field.distance(p, 0.6);
                        if (!std::isfinite(length)) {
                            // A zone can be partly cut off: the points that do reach an exit still
                            // give a length, so it may get both findings.
                            unreachable = true;
                            continue;
                        }
                        zoneWorst = std::max(zoneWorst, length);
                        if (length > best.length)
                            best = {length, p, std::nullopt, p, 0.6, std::string(it.id)};
                    }
                if (best.length >= 0) candidates.push_back(best);
                if (tooLong(zoneWorst))
                    findings.add(
                        "routeLength",
                        withArgs(translate("VenueCheck",
                                           "Rettungsweg von der Stehplatzfläche %1 m, zulässig %2 m"),
                                 {decimal(zoneWorst, 1), decimal(limit, 0)}),
                        {std::string(it.id)});
                if (unreachable)
                    findings.add("routeLength",
                                 translate("VenueCheck",
                                           "Teile der Stehplatzfläche ohne Rettungsweg zu einem Ausgang"),
                                 {std::string(it.id)});
            }
            // All candidates have finite lengths, since unreachable places were left out, so the
            // ordering is well defined and the first is the longest.
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.length > b.length; });
            if (!candidates.empty()) report.longestRoute = candidates.front().length;
            for (std::size_t k = 0; k < candidates.size() && k < 5; ++k) {
                const Candidate& c = candidates[k];
                EscapeRoute route;
                route.length = c.length;
                route.objectID = c.objectID;
                // The polyline begins at the place itself, which for a row seat adds the stretch
                // along the row. The length is the candidate's and is not measured again from
                // these points.
                route.points.push_back(c.from);
                for (const Point2& p : field.path(c.walkFrom, c.walkRadius))
                    route.points.push_back(p);
                report.longestRoutes.push_back(std::move(route));
            }

            // 12. From a table seat to an aisle: the nearest place with 0.6 m free on every side.
            bool anyTableSeat = std::any_of(items.begin(), items.end(),
                                            [](const Item& it) { return it.kind == Kind::TableSeat; });
            if (anyTableSeat) {
                // A point with half an aisle's width free all round lies in an aisle: 0.6 m for an
                // aisle of 1.2 m.
                const double half = aisleMin / 2;
                EscapeField wide(contour, fieldCell);
                // Here chairs are widened too, unlike in the route search. What stays walkable is
                // wide enough to be an aisle.
                for (const FieldObstacle& o : obstacles)
                    wide.block({o.center, o.w, o.d, o.rotation, half});
                for (std::size_t i = 0; i < contour.size(); ++i) {
                    Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
                    Point2 e = b - a;
                    double turn = std::atan2(-e.z, e.x) * 180 / M_PI;
                    // Walls become rectangles without depth, turned along their edge and widened
                    // like any obstacle: a wall from (0, 0) to (4, 0) closes a strip 0.6 m deep
                    // along it.
                    wide.block({{(a.x + b.x) / 2, (a.z + b.z) / 2}, std::hypot(e.x, e.z), 0, turn, half});
                }
                // A second field with the ordinary obstacles measures the walk, because passages
                // between tables may be narrower than an aisle. Contour and cell size must match
                // those of wide, as addExitsWhereFree expects a grid of the same size.
                EscapeField toAisle(contour, fieldCell);
                for (const FieldObstacle& o : obstacles)
                    toAisle.block(o);
                toAisle.addExitsWhereFree(wide.blocked());
                const double tableMax = rules.number("tableToAisle", "max", 10);
                double worstTable = 0;
                if (toAisle.solve(timeLimitSeconds)) {
                    for (const Item& it : items) {
                        if (it.kind != Kind::TableSeat) continue;
                        double length = toAisle.distance(it.center, 0.8);
                        // Only finite distances are judged, so a seat with no aisle within reach
                        // is passed over here.
                        if (std::isfinite(length) && length > tableMax + 1e-9)
                            farFromAisle.emplace_back(it.id), worstTable = std::max(worstTable, length);
                    }
                }
                if (!farFromAisle.empty())
                    findings.add(
                        "tableToAisle",
                        withArgs(translate("VenueCheck", "Weg vom Tischplatz zum Gang %1 m, zulässig %2 m"),
                                 {decimal(worstTable, 1), decimal(tableMax, 0)}),
                        std::move(farFromAisle));
            }
        }
    }

    // 13. Scope.
    double threshold =
        outdoor ? rules.number("scope", "outdoorVisitors", 1000) : rules.number("scope", "visitors", 200);
    // The count must exceed the threshold: with a threshold of 200, exactly 200 visitors stay
    // outside the scope.
    report.applies = report.visitors > threshold;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SeatRow out;
        const RowWork& row = rows[r];
        for (std::uint32_t s : row.seats) {
            out.objectIDs.emplace_back(items[s].id);
            out.seatCenters.push_back(items[s].center);
        }
        // Leads from the row's axes back to room coordinates, on the row's middle line at the
        // outer edge of the end seat.
        out.start = {row.u.x * row.aStart + row.v.x * row.b, row.u.z * row.aStart + row.v.z * row.b};
        out.end = {row.u.x * row.aEnd + row.v.x * row.b, row.u.z * row.aEnd + row.v.z * row.b};
        out.openStart = row.freeStart >= narrowestAisle;
        out.openEnd = row.freeEnd >= narrowestAisle;
        out.seats = row.count;
        out.block = blockOf.empty() ? -1 : blockOf[r];
        // Rows are listed in any case, but marked only when the rules apply, in step with the
        // findings.
        out.offending = report.applies && offending[r];
        report.rows.push_back(std::move(out));
    }
    // Out of scope the findings stay empty, while counts, exits, rows and routes are still filled
    // in.
    if (report.applies) report.findings = findings.take();
    return report;
}

} // namespace kovela::core::VenueCheck
