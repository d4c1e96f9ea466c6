/*
 * Finds snap points and enclosing contours among the segments of the layers that are on and not
 * hidden. The constructor copies these segments and files their numbers in a uniform grid, so a
 * change of hidden layers needs a new index. snap reads only the grid cells near the query,
 * whereas contourAround leaves the grid aside and builds a graph of welded endpoints on each call.
 * Both work in source units; UnderlayQueries takes room points into each underlay's source
 * coordinates and the results back.
 */
#include "core/underlay/underlay_index.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace kovela::core {

namespace {
// Caps the number of cells the cell size is derived from; the grid itself can be slightly larger,
// since columns and rows are each rounded up.
constexpr std::size_t maxCells = 1u << 22;
constexpr std::size_t maxCellsPerSegment = 4096;

// Positive for a counter-clockwise loop with y up; the z member holds the source's y here. The
// triangle (0, 0), (1, 0), (1, 1) gives 0.5.
double signedArea(const std::vector<Point2>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point2& a = p[i];
        const Point2& b = p[(i + 1) % p.size()];
        sum += a.x * b.z - b.x * a.z;
    }
    return sum / 2;
}
} // namespace

UnderlayIndex::UnderlayIndex(std::shared_ptr<const UnderlayGeometry> geometry,
                             const std::vector<std::string>& hiddenLayers)
    : m_geometry(std::move(geometry)) {
    const UnderlayGeometry& g = *m_geometry;
    std::size_t total = 0;
    for (const UnderlayLayer& l : g.layers)
        if (l.on && std::find(hiddenLayers.begin(), hiddenLayers.end(), l.name) == hiddenLayers.end())
            total += l.segments.size();
    m_segments.reserve(total);
    for (const UnderlayLayer& l : g.layers) {
        if (!l.on || std::find(hiddenLayers.begin(), hiddenLayers.end(), l.name) != hiddenLayers.end())
            continue;
        // The bound i + 3 leaves out an incomplete group of coordinates at the end.
        for (std::size_t i = 0; i + 3 < l.segments.size(); i += 4) {
            double x1 = l.segments[i] + g.originX, y1 = l.segments[i + 1] + g.originY;
            double x2 = l.segments[i + 2] + g.originX, y2 = l.segments[i + 3] + g.originY;
            m_segments.insert(m_segments.end(), {x1, y1, x2, y2});
            m_extents.add(x1, y1);
            m_extents.add(x2, y2);
        }
    }
    std::size_t n = segmentCount();
    if (n == 0) {
        // Describes a single empty cell. Queries return before they use the cell size, which is
        // not set on this path.
        m_cellStart.assign(2, 0);
        return;
    }
    // About two segments per cell on an even spread.
    double w = std::max(m_extents.maxX - m_extents.minX, 1e-9),
           h = std::max(m_extents.maxY - m_extents.minY, 1e-9);
    // 1000 segments on 100 by 50 units aim at 500 cells of area 10, so a cell is about 3.16 wide
    // and the grid has 32 columns and 16 rows.
    double cells = std::clamp(static_cast<double>(n) / 2, 1.0, static_cast<double>(maxCells));
    m_cell = std::max(std::sqrt(w * h / cells), std::max(w, h) / 4096);
    m_columns = static_cast<int>(w / m_cell) + 1;
    m_rows = static_cast<int>(h / m_cell) + 1;
    std::size_t cellCount = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
    // Two passes over the segments: count per cell, then fill, so the buckets are one array.
    std::vector<std::uint32_t> counts(cellCount + 1, 0);
    // Both passes must visit the same cells for a segment, because the counts of the first size
    // the buckets filled by the second.
    auto cellsOf = [&](std::size_t s, auto&& f) {
        const double* p = &m_segments[4 * s];
        int c0 = static_cast<int>((std::min(p[0], p[2]) - m_extents.minX) / m_cell);
        int c1 = static_cast<int>((std::max(p[0], p[2]) - m_extents.minX) / m_cell);
        int r0 = static_cast<int>((std::min(p[1], p[3]) - m_extents.minY) / m_cell);
        int r1 = static_cast<int>((std::max(p[1], p[3]) - m_extents.minY) / m_cell);
        c1 = std::min(c1, m_columns - 1);
        r1 = std::min(r1, m_rows - 1);
        // A long diagonal visits only the cells along it, not its whole box.
        std::size_t visited = 0;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                double cx0 = m_extents.minX + c * m_cell, cy0 = m_extents.minY + r * m_cell;
                // Boxes one cell wide or high are taken whole. Past this test the endpoints
                // differ, so the length divided by below is not zero.
                if (c1 > c0 && r1 > r0) {
                    // distance of the cell centre from the line, against half the cell diagonal
                    double dx = p[2] - p[0], dy = p[3] - p[1];
                    double len = std::hypot(dx, dy);
                    double mx = cx0 + m_cell / 2 - p[0], my = cy0 + m_cell / 2 - p[1];
                    // Half the diagonal of a unit cell is about 0.7071; the slightly larger factor
                    // keeps a cell that the line just touches at a corner.
                    if (std::abs(mx * dy - my * dx) / len > m_cell * 0.7072) continue;
                }
                if (++visited > maxCellsPerSegment) return;
                f(static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) +
                  static_cast<std::size_t>(c));
            }
    };
    // Counting one place further on lets the running sum yield start offsets: counts of 2, 0 and 3
    // become 0, 2, 2, 5, and cell i owns the items from entry i up to entry i + 1.
    for (std::size_t s = 0; s < n; ++s)
        cellsOf(s, [&](std::size_t cell) { ++counts[cell + 1]; });
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    // Copied before the fill, which advances the entries of counts as write positions.
    m_cellStart = counts;
    m_cellItems.resize(counts.back());
    for (std::size_t s = 0; s < n; ++s)
        cellsOf(s, [&](std::size_t cell) { m_cellItems[counts[cell]++] = static_cast<std::uint32_t>(s); });
}

// Uses capacities, as reserved space is held too. The shared source geometry is not included.
std::size_t UnderlayIndex::memoryBytes() const {
    return sizeof *this + m_segments.capacity() * sizeof(double) +
           (m_cellStart.capacity() + m_cellItems.capacity()) * sizeof(std::uint32_t);
}

// Calls f once per cell a segment is filed in, so f can get the same segment several times and
// must tolerate that.
template <class F>
void UnderlayIndex::visitCells(double minX, double minY, double maxX, double maxY, F&& f) const {
    if (m_cellItems.empty()) return;
    // Clamped as doubles first: a query far outside the drawing must not overflow an int.
    auto cell = [&](double v, double origin, int count) {
        // The bounds -1 and count lie just outside the grid, so a box wholly beside the drawing
        // gives an empty range instead of the border cells.
        return static_cast<int>(
            std::clamp(std::floor((v - origin) / m_cell), -1.0, static_cast<double>(count)));
    };
    int c0 = std::max(0, cell(minX, m_extents.minX, m_columns));
    int c1 = std::min(m_columns - 1, cell(maxX, m_extents.minX, m_columns));
    int r0 = std::max(0, cell(minY, m_extents.minY, m_rows));
    int r1 = std::min(m_rows - 1, cell(maxY, m_extents.minY, m_rows));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            std::size_t cell = static_cast<std::size_t>(r) * static_cast<std::size_t>(m_columns) +
                               static_cast<std::size_t>(c);
            for (std::uint32_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i)
                f(m_cellItems[i]);
        }
}

std::optional<UnderlaySnap> UnderlayIndex::snap(double x, double y, double radius) const {
    std::optional<UnderlaySnap> best;
    auto offer = [&](double px, double py, UnderlaySnapKind kind) {
        double d = std::hypot(px - x, py - y);
        if (d > radius) return;
        // The smaller kind value wins even when it is farther away; distance only decides within
        // one kind. Strict comparisons make repeated offers of the same segment harmless.
        if (!best || kind < best->kind || (kind == best->kind && d < best->distance))
            best = UnderlaySnap{{px, py}, d, kind};
    };
    // The square covers more than the circle; offer discards what lies beyond the radius.
    visitCells(x - radius, y - radius, x + radius, y + radius, [&](std::uint32_t s) {
        const double* p = &m_segments[4 * static_cast<std::size_t>(s)];
        offer(p[0], p[1], UnderlaySnapKind::Endpoint);
        offer(p[2], p[3], UnderlaySnapKind::Endpoint);
        offer((p[0] + p[2]) / 2, (p[1] + p[3]) / 2, UnderlaySnapKind::Midpoint);
        double dx = p[2] - p[0], dy = p[3] - p[1], len2 = dx * dx + dy * dy;
        // Position of the closest point along the segment, held between its ends: for (0, 0) to
        // (10, 0) and the query (12, 1), 1.2 becomes 1. A segment without length uses its first
        // endpoint.
        double t = len2 > 0 ? std::clamp(((x - p[0]) * dx + (y - p[1]) * dy) / len2, 0.0, 1.0) : 0;
        offer(p[0] + t * dx, p[1] + t * dy, UnderlaySnapKind::Nearest);
    });
    return best;
}

// Looks for the face of the line graph that surrounds the point, by tracing the faces beside edges
// to its right, and returns an empty list if none fits. Vertices arise only from segment
// endpoints, so lines that merely cross are not joined there.
std::vector<Point2> UnderlayIndex::contourAround(double x, double y) const {
    std::size_t n = segmentCount();
    if (n == 0) return {};
    // Weld endpoints that lie closer than a millionth of the drawing's size.
    double eps = std::max({m_extents.maxX - m_extents.minX, m_extents.maxY - m_extents.minY, 1e-6}) * 1e-7;
    std::map<std::pair<long long, long long>, std::uint32_t> ids;
    std::vector<Point2> vertices;
    auto vertex = [&](double px, double py) {
        // Endpoints that round to the same multiples of eps become one vertex, placed at the first
        // of them. For a drawing 100 units wide eps is 0.00001, so 5.000001 and 5.000002 share the
        // key 500000.
        auto key = std::make_pair(std::llround(px / eps), std::llround(py / eps));
        auto [it, added] = ids.try_emplace(key, static_cast<std::uint32_t>(vertices.size()));
        if (added) vertices.push_back({px, py});
        return it->second;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(n);
    for (std::size_t s = 0; s < n; ++s) {
        const double* p = &m_segments[4 * s];
        std::uint32_t a = vertex(p[0], p[1]), b = vertex(p[2], p[3]);
        // A segment whose ends were welded together has no direction to sort by.
        if (a != b) edges.emplace_back(a, b);
    }
    // Outgoing neighbours of every vertex, by angle.
    std::vector<std::vector<std::uint32_t>> around(vertices.size());
    // Entered both ways because a face can run along either side of an edge; trace relies on
    // finding the way back in the list.
    for (auto [a, b] : edges) {
        around[a].push_back(b);
        around[b].push_back(a);
    }
    auto angle = [&](std::uint32_t from, std::uint32_t to) {
        return std::atan2(vertices[to].z - vertices[from].z, vertices[to].x - vertices[from].x);
    };
    for (std::uint32_t v = 0; v < around.size(); ++v) {
        auto& list = around[v];
        std::sort(list.begin(), list.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return angle(v, a) < angle(v, b); });
        // Lines drawn twice list a neighbour repeatedly; sorting has put the copies side by side
        // for unique.
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    // The face left of u→v: at v, turn to the neighbour just clockwise of u.
    auto trace = [&](std::uint32_t u, std::uint32_t v) {
        std::vector<std::uint32_t> loop{u};
        std::uint32_t start = u, first = v;
        // There are two directed edges per edge, so a closed walk ends within this bound.
        for (std::size_t guard = 0; guard <= 2 * edges.size() + 2; ++guard) {
            const auto& list = around[v];
            auto at = std::find(list.begin(), list.end(), u);
            // The list runs counter-clockwise, so the entry before u is the next one clockwise,
            // wrapping at the front. At a dangling end u is the only entry and the walk turns
            // back.
            std::uint32_t w = at == list.begin() ? list.back() : *(at - 1);
            // The walk is closed only when its first directed edge comes up again; meeting the
            // start vertex alone is not enough, as a face can touch a vertex more than once.
            if (v == start && w == first) return loop;
            loop.push_back(v);
            u = v;
            v = w;
        }
        return std::vector<std::uint32_t>{};
    };
    // Crossings of a ray from the point toward +x, nearest first.
    std::vector<std::pair<double, std::size_t>> crossings;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        Point2 a = vertices[edges[e].first], b = vertices[edges[e].second];
        // An end exactly at y counts as below: with y at 2, an edge from 2 to 5 is crossed and one
        // from 2 to 0 is not, so a line passing through a vertex counts once. Horizontal edges
        // drop out, which keeps the division below from a zero divisor.
        if ((a.z > y) == (b.z > y)) continue;
        double cx = a.x + (y - a.z) * (b.x - a.x) / (b.z - a.z);
        if (cx >= x) crossings.emplace_back(cx - x, e);
    }
    std::sort(crossings.begin(), crossings.end());
    // The nearest edge may belong to a separate object inside the wanted face. Its outer side
    // fails the area test, so farther edges are tried, up to 64.
    for (std::size_t k = 0; k < crossings.size() && k < 64; ++k) {
        auto [a, b] = edges[crossings[k].second];
        Point2 pa = vertices[a], pb = vertices[b];
        // The cross product tells on which side of a→b the point lies. trace follows the face on
        // the left, so the edge is reversed for a point on the right.
        bool left = (pb.x - pa.x) * (y - pa.z) - (pb.z - pa.z) * (x - pa.x) > 0;
        std::vector<std::uint32_t> loop = left ? trace(a, b) : trace(b, a);
        if (loop.size() < 3) continue;
        // Spikes of dangling lines walk out and back; drop them.
        std::vector<std::uint32_t> clean;
        // On 1, 2, 3, 2, 4 the second 2 equals the entry before last, so 3 is popped and 1, 2, 4
        // remains. Longer spikes shrink the same way, step by step.
        for (std::uint32_t v : loop) {
            if (clean.size() >= 2 && clean[clean.size() - 2] == v)
                clean.pop_back();
            else
                clean.push_back(v);
        }
        std::vector<Point2> polygon;
        for (std::uint32_t v : clean)
            polygon.push_back(vertices[v]);
        // The face must be bounded (counter-clockwise in y-up coordinates) and hold the point.
        if (polygon.size() < 3 || signedArea(polygon) <= 0 || !Geometry::contains({x, y}, polygon)) continue;
        return polygon;
    }
    return {};
}

namespace UnderlayQueries {

// All four corners are converted because, after a rotation, any of them can be an extreme. The
// result encloses the turned box and can be larger than the drawing itself. An empty index gives
// empty extents.
Extents roomExtents(const Underlay& underlay, const UnderlayIndex& index) {
    Extents source = index.extents(), out;
    if (source.empty()) return out;
    for (auto [sx, sy] : {std::pair{source.minX, source.minY},
                          {source.maxX, source.minY},
                          {source.minX, source.maxY},
                          {source.maxX, source.maxY}}) {
        Point2 p = underlay.toRoom(sx, sy);
        out.add(p.x, p.z);
    }
    return out;
}

std::optional<UnderlaySnap> snap(const std::vector<PlacedUnderlay>& underlays, Point2 roomPoint,
                                 double radius) {
    std::optional<UnderlaySnap> best;
    for (const PlacedUnderlay& placed : underlays) {
        if (!placed.underlay.visible() || !placed.index || placed.underlay.scale() <= 0) continue;
        Point2 s = placed.underlay.toSource(roomPoint);
        // The radius is in metres and the index expects source units: 0.1 at scale 0.001 becomes
        // 100.
        std::optional<UnderlaySnap> hit = placed.index->snap(s.x, s.z, radius / placed.underlay.scale());
        if (!hit) continue;
        hit->point = placed.underlay.toRoom(hit->point.x, hit->point.z);
        // Measured again in the room, so that hits from underlays with different scales can be
        // compared.
        hit->distance = hit->point.distance(roomPoint);
        if (!best || hit->kind < best->kind || (hit->kind == best->kind && hit->distance < best->distance))
            best = hit;
    }
    return best;
}

std::vector<Point2> contourAround(const std::vector<PlacedUnderlay>& underlays, Point2 roomPoint) {
    // Goes from the back of the list, so of several underlays with a contour here the last one
    // supplies it.
    for (auto it = underlays.rbegin(); it != underlays.rend(); ++it) {
        if (!it->underlay.visible() || !it->index || it->underlay.scale() <= 0) continue;
        Point2 s = it->underlay.toSource(roomPoint);
        std::vector<Point2> loop = it->index->contourAround(s.x, s.z);
        if (loop.empty()) continue;
        std::vector<Point2> out;
        out.reserve(loop.size());
        for (Point2 p : loop)
            out.push_back(it->underlay.toRoom(p.x, p.z));
        // Flipping y made the loop clockwise in room coordinates; keep the source's turn.
        std::reverse(out.begin(), out.end());
        return out;
    }
    return {};
}

} // namespace UnderlayQueries
} // namespace kovela::core
