/*
 * Finds a place on the plan for each label, working greedily in input order, so an earlier label
 * takes space that a later one must then avoid. placeLabels first fills a grid with the obstacles,
 * then tries a fixed sequence of candidate places per label, going from the preferred one
 * outwards. A candidate counts only when it lies inside the bounds and hits no box in the grid,
 * and an accepted label joins the grid at once. The grid limits each overlap test to the boxes in
 * the cells that the candidate touches.
 */
#include "core/paper/labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kovela::core::paper {

namespace {

// A uniform grid over the bounds; each cell lists the boxes that touch it.
class Grid {
public:
    // The requested cell size only sets the number of columns and rows; the real size is then
    // recomputed so that they span the bounds exactly. With a width of 500 and a cell of 30,
    // ceil(16.67) gives 17 columns of about 29.4 points. The limit of 2048 per axis bounds the
    // memory for tiny cells.
    Grid(const Box& bounds, double cell) : m_bounds(bounds) {
        m_columns = std::clamp(static_cast<int>(std::ceil(bounds.width / cell)), 1, 2048);
        m_rows = std::clamp(static_cast<int>(std::ceil(bounds.height / cell)), 1, 2048);
        m_cellX = bounds.width / m_columns;
        m_cellY = bounds.height / m_rows;
        // Bounds without extent would give a cell size of 0, and range divides by it.
        if (!(m_cellX > 0)) m_cellX = 1;
        if (!(m_cellY > 0)) m_cellY = 1;
        m_cells.resize(static_cast<std::size_t>(m_columns) * m_rows);
    }

    // The callback returns false at the first hit, which ends the walk early. A box listed in
    // several cells may be tested more than once, which does not alter the answer.
    bool free(const Box& box) const {
        bool result = true;
        visit(box, [&](const std::vector<std::uint32_t>& cell) {
            for (std::uint32_t i : cell)
                if (m_boxes[i].intersects(box)) return result = false;
            return true;
        });
        return result;
    }

    // Cells store positions in m_boxes rather than pointers, so they stay valid when that vector
    // reallocates.
    void add(const Box& box) {
        auto index = static_cast<std::uint32_t>(m_boxes.size());
        m_boxes.push_back(box);
        visit(box, [&](std::vector<std::uint32_t>& cell) {
            cell.push_back(index);
            return true;
        });
    }

private:
    template <typename Cells, typename F>
    static bool visitIn(Cells& cells, int c0, int c1, int r0, int r1, int columns, F&& f) {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (!f(cells[static_cast<std::size_t>(r) * columns + c])) return false;
        return true;
    }
    template <typename F>
    void visit(const Box& box, F&& f) const {
        auto [c0, c1, r0, r1] = range(box);
        visitIn(m_cells, c0, c1, r0, r1, m_columns, f);
    }
    template <typename F>
    void visit(const Box& box, F&& f) {
        auto [c0, c1, r0, r1] = range(box);
        visitIn(m_cells, c0, c1, r0, r1, m_columns, f);
    }
    // Boxes beyond the bounds are clamped into the border cells. Since the mapping never reverses
    // order, two boxes that overlap still share at least one cell, even outside the bounds.
    std::array<int, 4> range(const Box& box) const {
        auto column = [&](double x) {
            return std::clamp(static_cast<int>(std::floor((x - m_bounds.x) / m_cellX)), 0, m_columns - 1);
        };
        auto row = [&](double y) {
            return std::clamp(static_cast<int>(std::floor((y - m_bounds.y) / m_cellY)), 0, m_rows - 1);
        };
        return {column(box.x), column(box.right()), row(box.y), row(box.top())};
    }

    Box m_bounds;
    int m_columns = 1, m_rows = 1;
    double m_cellX = 1, m_cellY = 1;
    std::vector<std::vector<std::uint32_t>> m_cells;
    std::vector<Box> m_boxes;
};

bool finiteBox(const Box& b) {
    return std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.width) && std::isfinite(b.height);
}

} // namespace

std::vector<PlacedLabel> placeLabels(std::span<const LabelRequest> labels, const LabelArea& area) {
    std::vector<PlacedLabel> result(labels.size());
    if (labels.empty()) return result;
    double typical = 0;
    for (const LabelRequest& l : labels)
        typical = std::max(typical, std::isfinite(l.size.height) ? l.size.height : 0.0);
    // The cell size follows the tallest label: a height of 8 gives cells of 24 points, and the
    // minimum of 4 covers labels without a usable height.
    Grid grid(area.bounds, std::max(4.0, 3 * typical));
    for (const Box& obstacle : area.obstacles)
        if (finiteBox(obstacle)) grid.add(obstacle);

    constexpr double gap = 1;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelRequest& l = labels[i];
        PlacedLabel& placed = result[i];
        placed.x = l.x;
        placed.y = l.y;
        Box preferred{l.x, l.y, l.size.width, l.size.height};
        if (!finiteBox(preferred) || !finiteBox(l.object)) {
            placed.leftOut = true;
            continue;
        }
        double w = l.size.width, h = l.size.height;
        const Box& o = l.object;
        double cx = o.x + o.width / 2, cy = o.y + o.height / 2;
        // Tests a place and reserves it in one step. On failure nothing changes, so placed keeps
        // the preferred place it was given above.
        auto tryAt = [&](double x, double y, bool leader) {
            Box box{x, y, w, h};
            if (!area.bounds.contains(box) || !grid.free(box)) return false;
            grid.add(box);
            placed.x = x;
            placed.y = y;
            placed.leader = leader;
            return true;
        };
        if (tryAt(l.x, l.y, false)) continue;
        // The middle of the object is tried only when the text fits within the object in both
        // directions.
        if (w <= o.width && h <= o.height && tryAt(cx - w / 2, cy - h / 2, false)) continue;
        // Around the object: right, left, above, below, then the corners.
        const double near[8][2] = {{o.right() + gap, cy - h / 2}, {o.x - gap - w, cy - h / 2},
                                   {cx - w / 2, o.top() + gap},   {cx - w / 2, o.y - gap - h},
                                   {o.right() + gap, o.top() + gap}, {o.x - gap - w, o.top() + gap},
                                   {o.right() + gap, o.y - gap - h}, {o.x - gap - w, o.y - gap - h}};
        bool done = false;
        for (const auto& p : near)
            if ((done = tryAt(p[0], p[1], false))) break;
        if (done) continue;
        // Further out, with a leader line back to the object.
        for (double ring : {1.5, 3.0, 5.0}) {
            // The distance scales with the text height. With h = 8, w = 40 and ring 1.5, dy is 12
            // and dx is 32; the w / 2 terms leave a gap of 12 points on the right and on the left
            // as well.
            double dx = ring * h + w / 2, dy = ring * h;
            const double far[8][2] = {{o.right() + dx - w / 2, cy - h / 2}, {o.x - dx - w / 2, cy - h / 2},
                                      {cx - w / 2, o.top() + dy},           {cx - w / 2, o.y - dy - h},
                                      {o.right() + dx - w / 2, o.top() + dy}, {o.x - dx - w / 2, o.top() + dy},
                                      {o.right() + dx - w / 2, o.y - dy - h}, {o.x - dx - w / 2, o.y - dy - h}};
            for (const auto& p : far)
                if ((done = tryAt(p[0], p[1], true))) break;
            if (done) break;
        }
        // A label left out is not added to the grid, so it takes no space from later ones.
        if (!done) placed.leftOut = true;
    }
    return result;
}

} // namespace kovela::core::paper
