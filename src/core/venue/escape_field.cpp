/*
 * Rasterises a room contour into open and blocked cells and floods walking distances outwards from
 * the exit cells. The constructor opens the inside of the contour, blocking closes cells again,
 * the exit methods collect source cells, and solving fills the distance and step arrays that the
 * queries read. Order matters: exits take only cells open at that moment, so obstacles go in
 * first, and queries made before solving find nothing. A contour without area leaves the grid
 * empty, and the queries then answer unreachable or an empty path.
 */
#include "core/venue/escape_field.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kovela::core {

namespace {

struct Step {
    int dx, dz;
    float length;
};

// Straight, diagonal and knight steps: the directions of a 16-neighbourhood, each beside its
// opposite (index ^ 1).
constexpr int stepCount = 16;
const Step steps[stepCount] = {
    {1, 0, 1.f},         {-1, 0, 1.f},          {0, 1, 1.f},          {0, -1, 1.f},
    {1, 1, 1.41421356f}, {-1, -1, 1.41421356f}, {1, -1, 1.41421356f}, {-1, 1, 1.41421356f},
    {2, 1, 2.23606798f}, {-2, -1, 2.23606798f}, {2, -1, 2.23606798f}, {-2, 1, 2.23606798f},
    {1, 2, 2.23606798f}, {-1, -2, 2.23606798f}, {1, -2, 2.23606798f}, {-1, 2, 2.23606798f},
};

} // namespace

EscapeField::EscapeField(const std::vector<Point2>& contour, double cell, std::size_t maxCells) {
    if (contour.size() < 3) return;
    double minX = contour[0].x, maxX = minX, minZ = contour[0].z, maxZ = minZ;
    for (const Point2& p : contour) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    double spanX = maxX - minX, spanZ = maxZ - minZ;
    // Written as negated comparisons so that a NaN span also ends here with an empty grid.
    if (!(spanX > 0) || !(spanZ > 0) || !std::isfinite(spanX * spanZ)) return;
    // A large room gets coarser cells instead of more of them, and the 1 % is slack for the margin
    // cells. With 4,000,000 cells allowed, 400 m by 400 m asks for 0.2 * 1.01 = 0.202 m, which
    // gives 1986 by 1986 = 3,944,196 cells.
    cell = std::max(cell, std::sqrt(spanX * spanZ / double(maxCells)) * 1.01);
    m_cell = cell;
    // Two blocked cells of margin on every side: no step of the search leaves the grid.
    m_minX = minX - 2 * cell, m_minZ = minZ - 2 * cell;
    m_nx = std::size_t(std::ceil(spanX / cell)) + 5;
    m_nz = std::size_t(std::ceil(spanZ / cell)) + 5;
    m_blocked.assign(m_nx * m_nz, 1);

    // Scan lines through the cell centres open the cells inside the contour (even-odd rule).
    std::vector<double> crossings;
    for (std::size_t j = 0; j < m_nz; ++j) {
        double z = m_minZ + (double(j) + 0.5) * cell;
        crossings.clear();
        for (std::size_t i = 0; i < contour.size(); ++i) {
            Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
            // The half-open test counts a corner lying exactly on the scan line for one side only,
            // which keeps the crossings paired. It also skips level edges, so the division below
            // never has a zero divisor.
            if ((a.z <= z) == (b.z <= z)) continue;
            crossings.push_back(a.x + (z - a.z) / (b.z - a.z) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Subtracting 0.5 converts a coordinate into the index whose centre lies there. With
            // 0.1 m cells and a contour from 0 to 1 m, the grid starts at -0.2, the crossings map
            // to 1.5 and 11.5, and cells 2 to 11 open.
            auto from = std::max<double>(0, std::ceil((crossings[k] - m_minX) / cell - 0.5));
            auto to =
                std::min<double>(double(m_nx) - 1, std::floor((crossings[k + 1] - m_minX) / cell - 0.5));
            for (auto i = std::size_t(from); double(i) <= to; ++i)
                m_blocked[j * m_nx + i] = 0;
        }
    }
}

void EscapeField::block(const FieldObstacle& o) {
    if (m_blocked.empty()) return;
    double hw = o.w / 2, hd = o.d / 2, r = o.clearance;
    // The half diagonal of the widened rectangle bounds it at any rotation, so the index range
    // below needs no turned corners. An obstacle beside the grid yields an empty range.
    double reach = std::hypot(hw + r, hd + r);
    auto lo = [&](double v, double min) { return std::max(0.0, std::floor((v - min) / m_cell - 0.5)); };
    double i0 = lo(o.center.x - reach, m_minX), j0 = lo(o.center.z - reach, m_minZ);
    double i1 = std::min(double(m_nx) - 1, std::ceil((o.center.x + reach - m_minX) / m_cell));
    double j1 = std::min(double(m_nz) - 1, std::ceil((o.center.z + reach - m_minZ) / m_cell));
    double t = -o.rotation * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
    for (auto j = std::size_t(j0); double(j) <= j1; ++j) {
        double pz = m_minZ + (double(j) + 0.5) * m_cell - o.center.z;
        for (auto i = std::size_t(i0); double(i) <= i1; ++i) {
            double px = m_minX + (double(i) + 0.5) * m_cell - o.center.x;
            // The cell centre in the footprint's own axes (Point2::rotated by -rotation).
            double lx = std::abs(px * c + pz * s), lz = std::abs(pz * c - px * s);
            double ox = std::max(lx - hw, 0.0), oz = std::max(lz - hd, 0.0);
            // Measures how far the centre lies outside the rectangle, which rounds the widened
            // corners. For a 0.5 m square with 0.3 m clearance, a centre at (0.45, 0.45) gives
            // 0.04 + 0.04 = 0.08, within 0.09, and is blocked; one at (0.5, 0.5) gives 0.125 and
            // stays open.
            if (ox * ox + oz * oz <= r * r) m_blocked[j * m_nx + i] = 1;
        }
    }
}

void EscapeField::addExit(Point2 center, double w, double d, double rotation, double reach) {
    if (m_blocked.empty()) return;
    double hw = w / 2, hd = d / 2;
    double extent = std::hypot(hw + reach, hd + reach);
    if (!std::isfinite(extent)) return;
    double t = -rotation * M_PI / 180.0, c = std::cos(t), s = std::sin(t);
    double i0 = std::max(0.0, std::floor((center.x - extent - m_minX) / m_cell));
    double j0 = std::max(0.0, std::floor((center.z - extent - m_minZ) / m_cell));
    double i1 = std::min(double(m_nx) - 1, std::ceil((center.x + extent - m_minX) / m_cell));
    double j1 = std::min(double(m_nz) - 1, std::ceil((center.z + extent - m_minZ) / m_cell));
    for (auto j = std::size_t(j0); double(j) <= j1; ++j) {
        double pz = m_minZ + (double(j) + 0.5) * m_cell - center.z;
        for (auto i = std::size_t(i0); double(i) <= i1; ++i) {
            double px = m_minX + (double(i) + 0.5) * m_cell - center.x;
            if (m_blocked[j * m_nx + i]) continue;
            double lx = std::abs(px * c + pz * s), lz = std::abs(pz * c - px * s);
            double ox = std::max(lx - hw, 0.0), oz = std::max(lz - hd, 0.0);
            // Overlapping exits may add a cell twice. That costs one more queue entry, which
            // solve() skips once the cell is settled.
            if (ox * ox + oz * oz <= reach * reach) m_sources.push_back(std::uint32_t(j * m_nx + i));
        }
    }
}

void EscapeField::addExitsWhereFree(const std::vector<std::uint8_t>& wide) {
    // Only the sizes are compared. The cells match one to one when both grids come from the same
    // contour and cell size, which the caller has to ensure.
    if (wide.size() != m_blocked.size()) return;
    for (std::size_t i = 0; i < wide.size(); ++i)
        if (!wide[i] && !m_blocked[i]) m_sources.push_back(std::uint32_t(i));
}

// Starts from fresh arrays, so it can run again after more exits were added. When it returns
// false, the distances reached so far stay in place and the queries would still read them, so the
// caller must discard the result.
bool EscapeField::solve(double timeLimitSeconds) {
    m_distance.assign(m_blocked.size(), unreachable);
    m_step.assign(m_blocked.size(), 255);
    if (m_blocked.empty()) return true;
    const long nx = long(m_nx);
    // Per step: its index offset and the cells it passes beside, which must be walkable too
    // (no cutting of corners).
    struct Move {
        long offset;
        long beside[2];
        int besideCount;
        float length;
    };
    Move moves[stepCount];
    for (int k = 0; k < stepCount; ++k) {
        const Step& st = steps[k];
        Move& m = moves[k];
        m.offset = st.dz * nx + st.dx;
        m.length = st.length * float(m_cell);
        m.besideCount = 0;
        if (std::abs(st.dx) == 1 && std::abs(st.dz) == 1) {
            m.beside[0] = st.dx, m.beside[1] = st.dz * nx, m.besideCount = 2;
        } else if (std::abs(st.dx) == 2) {
            // A knight step passes between two cells: (2, 1) goes beside (1, 0) and (1, 1), and
            // both must be open.
            m.beside[0] = st.dx / 2, m.beside[1] = st.dx / 2 + st.dz * nx, m.besideCount = 2;
        } else if (std::abs(st.dz) == 2) {
            m.beside[0] = st.dz / 2 * nx, m.beside[1] = st.dx + st.dz / 2 * nx, m.besideCount = 2;
        }
    }
    // A bucket queue one cell long per bucket: every step is at least one cell long, so cells in
    // the same bucket cannot shorten each other's way and the order inside a bucket does not
    // matter (exact, and without a heap's logarithm). Steps reach at most three buckets ahead.
    constexpr std::size_t ring = 4;
    std::vector<std::uint32_t> buckets[ring];
    const float perBucket = 1.0f / float(m_cell);
    for (std::uint32_t s : m_sources) {
        m_distance[s] = 0;
        buckets[0].push_back(s);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeLimitSeconds);
    std::size_t pops = 0, pending = m_sources.size();
    std::vector<std::uint32_t> current;
    std::vector<std::uint8_t> settled(m_blocked.size(), 0);
    // The count covers queued entries, duplicates included, so the loop passes over empty buckets
    // and ends once nothing is waiting. Without sources it never starts and each cell stays
    // unreachable.
    for (std::size_t bucket = 0; pending > 0; ++bucket) {
        current.swap(buckets[bucket % ring]);
        buckets[bucket % ring].clear();
        pending -= current.size();
        for (std::uint32_t index : current) {
            // A cell queued again with a shorter way is settled from its first (earliest) bucket.
            if (settled[index]) continue;
            settled[index] = 1;
            float dist = m_distance[index];
            // The clock is read once per 65,536 settled cells to keep the loop cheap, so a search
            // that settles fewer is never cut short.
            if ((++pops & 0xFFFF) == 0 && std::chrono::steady_clock::now() > deadline) return false;
            for (int k = 0; k < stepCount; ++k) {
                const Move& m = moves[k];
                std::size_t n = std::size_t(long(index) + m.offset);
                if (m_blocked[n]) continue;
                if (m.besideCount && (m_blocked[std::size_t(long(index) + m.beside[0])] ||
                                      m_blocked[std::size_t(long(index) + m.beside[1])]))
                    continue;
                float candidate = dist + m.length;
                if (candidate < m_distance[n]) {
                    m_distance[n] = candidate;
                    m_step[n] = std::uint8_t(k ^ 1); // every step's opposite sits beside it in the table
                    // Rounding must never put a cell back into the bucket being emptied.
                    std::size_t target = std::max(bucket + 1, std::size_t(candidate * perBucket));
                    buckets[target % ring].push_back(std::uint32_t(n));
                    ++pending;
                }
            }
        }
        current.clear();
    }
    return true;
}

// Picks the cell with the smallest sum of walking distance and straight offset, which need not be
// the closest one. This lets a point on a blocked cell, such as a seat, step onto open floor.
// `extra` is written only when a cell is found.
std::size_t EscapeField::nearestCell(Point2 p, double searchRadius, double& extra) const {
    if (m_distance.empty() || !std::isfinite(p.x) || !std::isfinite(p.z)) return std::size_t(-1);
    double fi = (p.x - m_minX) / m_cell - 0.5, fj = (p.z - m_minZ) / m_cell - 0.5;
    double span = std::ceil(searchRadius / m_cell);
    double i0 = std::max(0.0, std::floor(fi - span)), i1 = std::min(double(m_nx) - 1, std::ceil(fi + span));
    double j0 = std::max(0.0, std::floor(fj - span)), j1 = std::min(double(m_nz) - 1, std::ceil(fj + span));
    std::size_t best = std::size_t(-1);
    double bestTotal = std::numeric_limits<double>::infinity();
    for (double j = j0; j <= j1; ++j)
        for (double i = i0; i <= i1; ++i) {
            std::size_t index = std::size_t(j) * m_nx + std::size_t(i);
            if (m_blocked[index] || m_distance[index] == unreachable) continue;
            double offset = p.distance(centerOf(index));
            // Trims the corners of the square search window. The slack of one cell allows centres
            // up to 0.7 m away for a radius of 0.6 m and 0.1 m cells.
            if (offset > searchRadius + m_cell) continue;
            double total = m_distance[index] + offset;
            if (total < bestTotal) bestTotal = total, best = index, extra = offset;
        }
    return best;
}

double EscapeField::distance(Point2 p, double searchRadius) const {
    double extra = 0;
    std::size_t index = nearestCell(p, searchRadius, extra);
    if (index == std::size_t(-1)) return unreachable;
    return m_distance[index] + extra;
}

std::vector<Point2> EscapeField::path(Point2 p, double searchRadius) const {
    double extra = 0;
    std::size_t index = nearestCell(p, searchRadius, extra);
    if (index == std::size_t(-1)) return {};
    std::vector<Point2> points{p};
    int lastStep = -1;
    // Each step leads to a cell nearer to an exit; the guard bounds the walk by the number of
    // cells.
    for (std::size_t guard = 0; guard < m_blocked.size(); ++guard) {
        int step = m_step[index];
        if (step == 255) break;
        // Only the corners: a cell where the direction changes.
        if (step != lastStep) points.push_back(centerOf(index));
        lastStep = step;
        index = std::size_t(long(index) + steps[step].dz * long(m_nx) + steps[step].dx);
    }
    points.push_back(centerOf(index));
    return points;
}

} // namespace kovela::core
