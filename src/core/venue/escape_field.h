#pragma once

#include "core/geometry.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace kovela::core {

// A footprint a walker must keep clear of: a turned rectangle widened by `clearance`.
struct FieldObstacle {
    Point2 center;
    double w = 0, d = 0, rotation = 0, clearance = 0;
};

// The walking distance to the nearest exit over a grid of the room: cells inside the contour
// and outside every widened footprint are walkable, and a multi-source Dijkstra search with
// 16 neighbours (straight, diagonal and knight steps, at most 2.7 % longer than the straight
// line) spreads outwards from the exits' cells.
//
// Chosen over a visibility graph by measuring both in bench/venue (CPU time, seated halls with
// six exits): the graph over the widened footprints' corners needs 0.29 s for 250 seats, 1.4 s
// for 500 and 5.8 s for 1,000 (four corners per seat, every pair tested for sight: quadratic),
// while this field needs 3 ms for 1,000 seats and 15 ms for 5,000 (linear in the floor area) and
// gives every place its distance at once; row passages of 0.4 m stay open at 0.1 m cells.
class EscapeField {
public:
    static constexpr float unreachable = std::numeric_limits<float>::infinity();

    // A grid over the contour's bounds with square cells of `cell` metres, grown so that the
    // grid stays below `maxCells`.
    EscapeField(const std::vector<Point2>& contour, double cell, std::size_t maxCells = 4'000'000);

    void block(const FieldObstacle& obstacle);
    // The walkable cells within `reach` of the turned rectangle become exit cells.
    void addExit(Point2 center, double w, double d, double rotation, double reach);
    // The walkable cells that `wide` (a grid of the same size) leaves walkable become exit cells.
    void addExitsWhereFree(const std::vector<std::uint8_t>& wide);
    // Spreads the distances; false when the time limit cut it short.
    bool solve(double timeLimitSeconds);

    // The walking distance from `p`: from the nearest walkable cell within `searchRadius`, or
    // unreachable.
    double distance(Point2 p, double searchRadius) const;
    // The way from `p` to an exit as a polyline with its corners only; empty when unreachable.
    std::vector<Point2> path(Point2 p, double searchRadius) const;

    const std::vector<std::uint8_t>& blocked() const { return m_blocked; }
    double cell() const { return m_cell; }
    std::size_t columns() const { return m_nx; }
    std::size_t rowsCount() const { return m_nz; }
    bool hasExits() const { return !m_sources.empty(); }

private:
    Point2 centerOf(std::size_t index) const {
        return {m_minX + (double(index % m_nx) + 0.5) * m_cell,
                m_minZ + (double(index / m_nx) + 0.5) * m_cell};
    }
    // The best walkable, reached cell near p and its extra distance, or npos.
    std::size_t nearestCell(Point2 p, double searchRadius, double& extra) const;

    double m_minX = 0, m_minZ = 0, m_cell = 0.1;
    std::size_t m_nx = 0, m_nz = 0;
    std::vector<std::uint8_t> m_blocked;
    std::vector<float> m_distance;
    std::vector<std::uint8_t> m_step; // the neighbour the shortest way continues to; 255 at exits
    std::vector<std::uint32_t> m_sources;
};

} // namespace kovela::core
