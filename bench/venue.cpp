// The assembly-venue check of seated halls (targets: 5,000 seats ≤ 100 ms median, 20,000 seats
// ≤ 1 s, the check after moving one seat ≤ 50 ms), and the two ways of searching escape routes
// measured against each other on smaller halls.
#include "core/venue/escape_field.h"
#include "core/venue/venue_check.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>

using namespace kovela;
using namespace kovela::core;

namespace {

// The rule book is read on the first call and kept for the whole run, so the returned reference
// stays valid. The first entry is used, so the book must hold at least one.
const VenueRules& rules() {
    static const std::vector<VenueRules> book = VenueRuleBook::load(
        std::filesystem::path(KOVELA_SOURCE_DIR) / "resources/KovelaResources/venue-rules.json");
    return book.front();
}

// Blocks of 20 seats × 25 rows behind each other with 1.5 m aisles around them, as many
// blocks across as deep (roughly), and six 2.4 m exits, three in each side wall.
PlanRoom seatedHall(int seats) {
    // Seats are counted in whole blocks of 500, with at least one block. 5,000 seats give 10
    // blocks, 5 across (the root of 20, rounded up) and 2 deep. 250 seats give one block that is
    // filled only halfway.
    const int perBlock = 20 * 25;
    int blocks = std::max(1, seats / perBlock);
    int across = std::max(1, int(std::ceil(std::sqrt(blocks * 2.0))));
    int deep = (blocks + across - 1) / across;
    // Seats stand 0.55 m apart and rows 0.95 m. Taking off the last gap leaves 10.9 m by 23.3 m
    // per block. Five blocks by two then make a hall of 63.5 m by 55.1 m, which includes 4 m of
    // extra depth at the stage end.
    const double blockW = 20 * 0.55 - 0.1, blockD = 25 * 0.95 - 0.45, aisle = 1.5;
    double w = across * (blockW + aisle) + aisle, d = deep * (blockD + aisle) + aisle + 4;
    JSONArray items;
    int n = 0;
    // The running number is shared by all types, so ids stay unique: after foldchair4999 follow
    // stage5000 and door5001.
    auto add = [&](std::string_view type, double x, double z, double ow, double od, double rot) {
        items.push_back(JSONObject{{"id", std::string(type) + std::to_string(n++)},
                                   {"type", type},
                                   {"x", x},
                                   {"z", z},
                                   {"w", ow},
                                   {"d", od},
                                   {"h", 1.0},
                                   {"rot", rot}});
    };
    int placed = 0;
    for (int b = 0; b < blocks && placed < seats; ++b) {
        // The room's origin is its middle, so positions start from minus half its size. With 5
        // blocks across, block 7 stands in column 2 of row 1, both counted from 0.
        double left = -w / 2 + aisle + (b % across) * (blockW + aisle);
        double top = -d / 2 + 4 + aisle + (b / across) * (blockD + aisle);
        for (int r = 0; r < 25; ++r)
            for (int s = 0; s < 20 && placed < seats; ++s, ++placed)
                add("foldchair", left + 0.225 + s * 0.55, top + 0.25 + r * 0.95, 0.45, 0.5, 0);
    }
    add("stage", 0, -d / 2 + 1.5, w / 2, 3, 0);
    // The quarter turn lays the 2.4 m width of a door along the side wall.
    for (double side : {-1.0, 1.0})
        for (double z : {-d / 3, 0.0, d / 3})
            add("door", side * w / 2, z, 2.4, 0.12, 90);
    JSONObject data{{"w", w}, {"d", d}, {"h", 8.0}};
    return PlanRoom(JSONObject{{"id", "R"}, {"name", "Halle"}, {"room", data}, {"items", items}});
}

// The hall is built before the loop, so only the check is timed. The report outlives the loop, and
// the counters describe its last run.
void VenueCheckHall(benchmark::State& state) {
    PlanRoom room = seatedHall(int(state.range(0)));
    VenueReport report;
    for (auto _ : state)
        report = VenueCheck::run(room, rules());
    state.counters["seats"] = report.seats;
    state.counters["rows"] = double(report.rows.size());
    state.counters["findings"] = double(report.findings.size());
    state.counters["longestRoute"] = report.longestRoute;
}
BENCHMARK(VenueCheckHall)
    ->Arg(5000)
    ->Arg(20000)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// An edit in the editor makes a new room value with one seat moved; the check runs on that.
void VenueCheckAfterMovingOneSeat(benchmark::State& state) {
    PlanRoom room = seatedHall(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // The hall adds its seats before the stage and doors, so the first 400 items are seats at
        // the sizes used here. Successive passes take successive seats and alternate between -0.05
        // m and +0.05 m. The move is timed together with the check.
        PlanObject& seat = room.mutableItems()[std::size_t(step) % 400];
        seat.setX(seat.x() + (step++ % 2 ? 0.05 : -0.05));
        benchmark::DoNotOptimize(VenueCheck::run(room, rules()));
    }
}
BENCHMARK(VenueCheckAfterMovingOneSeat)
    ->Arg(5000)
    ->Arg(20000)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// --- The alternative: a visibility graph over the widened footprints' corners. ---

struct Quad {
    // The corners go round the rectangle in order; crosses() relies on c[1] and c[3] both being
    // neighbours of c[0].
    std::array<Point2, 4> c;
};

double cross(Point2 a, Point2 b) {
    return a.x * b.z - a.z * b.x;
}

// Whether the open segment pq passes through the quad's interior (separating axes).
bool crosses(Point2 p, Point2 q, const Quad& quad) {
    Point2 dir = q - p;
    // The normal of the segment and two edges of the quad. In a rectangle the edges are also the
    // normals of the other sides, so these three axes are enough.
    Point2 axes[3] = {{-dir.z, dir.x}, quad.c[1] - quad.c[0], quad.c[3] - quad.c[0]};
    for (Point2 axis : axes) {
        double s0 = p.x * axis.x + p.z * axis.z, s1 = q.x * axis.x + q.z * axis.z;
        double lo = std::min(s0, s1), hi = std::max(s0, s1);
        double qlo = 1e300, qhi = -1e300;
        for (Point2 c : quad.c) {
            double v = c.x * axis.x + c.z * axis.z;
            qlo = std::min(qlo, v), qhi = std::max(qhi, v);
        }
        double eps = 1e-9 * (std::abs(qhi) + 1);
        // One axis on which the ranges do not overlap proves the two apart. Touching counts as
        // apart, so a route may run along an edge or past a corner. If p equals q, the first axis
        // is zero and the result is false.
        if (hi <= qlo + eps || lo >= qhi - eps) return false;
    }
    return true;
}

// Shortest distances from every corner to the exits, on the graph of mutually visible corners.
double visibilityGraphRoutes(const PlanRoom& room) {
    std::vector<Quad> quads;
    std::vector<Point2> nodes;
    std::vector<int> exits;
    for (const PlanObject& o : room.items()) {
        if (o.type() == "door") {
            // A door becomes a single node at its middle and a start of the search, and it does
            // not block sight.
            exits.push_back(int(nodes.size()));
            nodes.push_back(o.center());
            continue;
        }
        // Seats keep their true size, while other objects grow by the body clearance on each side.
        // The nodes lie another 0.01 m out on each side, so a route around a corner does not begin
        // inside its own obstacle.
        double r = o.isSeat() ? 0 : VenueCheck::bodyClearance;
        Quad quad{footprintOf(o.x(), o.z(), o.w() + 2 * r, o.d() + 2 * r, o.rotation())};
        quads.push_back(quad);
        // Nodes just outside the corners.
        for (Point2 p : footprintOf(o.x(), o.z(), o.w() + 2 * r + 0.02, o.d() + 2 * r + 0.02, o.rotation()))
            nodes.push_back(p);
    }
    // Obstacles by 2 m buckets.
    std::map<std::pair<int, int>, std::vector<int>> buckets;
    // A quad is entered in every bucket its bounding box touches: x from 1.5 to 4.2 covers buckets
    // 0, 1 and 2. The floor keeps negative coordinates apart, where plain truncation would put
    // -0.5 and 0.5 into the same bucket.
    for (int i = 0; i < int(quads.size()); ++i) {
        auto [x0, x1] = std::minmax({quads[i].c[0].x, quads[i].c[1].x, quads[i].c[2].x, quads[i].c[3].x});
        auto [z0, z1] = std::minmax({quads[i].c[0].z, quads[i].c[1].z, quads[i].c[2].z, quads[i].c[3].z});
        for (int bx = int(std::floor(x0 / 2)); bx <= int(std::floor(x1 / 2)); ++bx)
            for (int bz = int(std::floor(z0 / 2)); bz <= int(std::floor(z1 / 2)); ++bz)
                buckets[{bx, bz}].push_back(i);
    }
    auto visible = [&](Point2 p, Point2 q) {
        double len = p.distance(q);
        // Samples lie at most 1 m apart: 3.4 m gives 4 steps of 0.85 m. Looking at the
        // neighbouring buckets as well covers at least 2 m around each sample, so no obstacle on
        // the line is missed. Steps is at least 1, which keeps the division valid for equal
        // points.
        int steps = int(len / 1.0) + 1;
        std::vector<int> seen;
        for (int s = 0; s <= steps; ++s) {
            Point2 m{p.x + (q.x - p.x) * s / steps, p.z + (q.z - p.z) * s / steps};
            for (int dx = -1; dx <= 1; ++dx)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto found = buckets.find({int(std::floor(m.x / 2)) + dx, int(std::floor(m.z / 2)) + dz});
                    if (found == buckets.end()) continue;
                    for (int i : found->second)
                        if (crosses(p, q, quads[i])) return false;
                }
        }
        return true;
    };
    std::vector<std::vector<std::pair<int, float>>> edges(nodes.size());
    // Each pair is tested once and entered in both directions. 250 seats, the stage and six doors
    // give 1,010 nodes and 509,545 pairs, while 1,000 seats already give about 8 million.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (std::size_t j = i + 1; j < nodes.size(); ++j)
            if (visible(nodes[i], nodes[j])) {
                float len = float(nodes[i].distance(nodes[j]));
                edges[i].push_back({int(j), len});
                edges[j].push_back({int(i), len});
            }
    std::vector<float> dist(nodes.size(), 1e30f);
    std::priority_queue<std::pair<float, int>, std::vector<std::pair<float, int>>, std::greater<>> open;
    // Dijkstra's search starts from all exits at distance 0, so each node ends with the way to its
    // nearest exit.
    for (int e : exits)
        dist[std::size_t(e)] = 0, open.push({0.f, e});
    while (!open.empty()) {
        auto [dd, n] = open.top();
        open.pop();
        // A node is pushed again when a shorter way is found, and its older entries stay in the
        // queue. They are recognised by their larger distance and skipped.
        if (dd > dist[std::size_t(n)]) continue;
        for (auto [m, len] : edges[std::size_t(n)])
            if (dd + len < dist[std::size_t(m)]) dist[std::size_t(m)] = dd + len, open.push({dd + len, m});
    }
    float longest = 0;
    // Nodes that no exit reaches still hold 1e30 and are left out of the maximum.
    for (float v : dist)
        if (v < 1e29f) longest = std::max(longest, v);
    return longest;
}

void RoutesVisibilityGraph(benchmark::State& state) {
    PlanRoom room = seatedHall(int(state.range(0)));
    double longest = 0;
    for (auto _ : state)
        longest = visibilityGraphRoutes(room);
    state.counters["longest"] = longest;
}
BENCHMARK(RoutesVisibilityGraph)->Arg(250)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void RoutesDistanceField(benchmark::State& state) {
    PlanRoom room = seatedHall(int(state.range(0)));
    for (auto _ : state) {
        // The field is made anew in each pass, so the time covers filling it as well as solving
        // it, just as the graph is rebuilt in every run. All obstacles and exits must be entered
        // before solve().
        EscapeField field(room.points(), VenueCheck::fieldCell);
        for (const PlanObject& o : room.items())
            if (o.type() != "door")
                field.block(
                    {o.center(), o.w(), o.d(), o.rotation(), o.isSeat() ? 0 : VenueCheck::bodyClearance});
            else
                field.addExit(o.center(), o.w(), o.d(), o.rotation(), 0.35);
        field.solve(10);
    }
}
BENCHMARK(RoutesDistanceField)->Arg(250)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
