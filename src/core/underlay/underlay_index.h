#pragma once

#include "core/geometry.h"
#include "core/underlay/underlay.h"
#include "core/underlay/underlay_geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovela::core {

enum class UnderlaySnapKind { Endpoint, Midpoint, Nearest };

// A snap target on an underlay, in the coordinates the query was asked in.
struct UnderlaySnap {
    Point2 point;
    double distance = 0;
    UnderlaySnapKind kind = UnderlaySnapKind::Nearest;
};

// The line segments of an underlay's visible layers, bucketed in a uniform grid for snapping
// and traced into closed contours. Works in source units; built once per geometry and set of
// hidden layers, it never changes.
class UnderlayIndex {
public:
    UnderlayIndex(std::shared_ptr<const UnderlayGeometry> geometry,
                  const std::vector<std::string>& hiddenLayers);

    std::size_t segmentCount() const { return m_segments.size() / 4; }
    // Endpoints before midpoints before the nearest point on a line, each within `radius`.
    std::optional<UnderlaySnap> snap(double x, double y, double radius) const;
    // The smallest closed contour around (x, y), counter-clockwise, without its closing point;
    // empty when the point lies in no closed contour.
    std::vector<Point2> contourAround(double x, double y) const;
    std::size_t memoryBytes() const;
    // Extents of the visible segments in source units.
    Extents extents() const { return m_extents; }

private:
    std::shared_ptr<const UnderlayGeometry> m_geometry;
    std::vector<double> m_segments; // absolute source coordinates, x1 y1 x2 y2
    Extents m_extents;
    double m_cell = 1;
    int m_columns = 1, m_rows = 1;
    std::vector<std::uint32_t> m_cellStart; // m_columns * m_rows + 1 offsets into m_cellItems
    std::vector<std::uint32_t> m_cellItems;

    template <class F> void visitCells(double minX, double minY, double maxX, double maxY, F&& f) const;
};

// Underlay placement and geometry together: what a room-level query needs of one underlay.
struct PlacedUnderlay {
    Underlay underlay;
    std::shared_ptr<const UnderlayIndex> index;
};

namespace UnderlayQueries {

// Extents of an underlay's visible geometry in room coordinates after placement, scale and
// rotation: minX, minZ, maxX, maxZ in `Extents` (y holds z).
Extents roomExtents(const Underlay& underlay, const UnderlayIndex& index);

// The best snap target within `radius` metres of a room point over all visible underlays.
std::optional<UnderlaySnap> snap(const std::vector<PlacedUnderlay>& underlays, Point2 roomPoint,
                                 double radius = 0.15);

// The closed contour around a room point on the topmost visible underlay that has one, in
// room coordinates; empty when there is none.
std::vector<Point2> contourAround(const std::vector<PlacedUnderlay>& underlays, Point2 roomPoint);

} // namespace UnderlayQueries
} // namespace kovela::core
