// Snapping to and tracing contours on an underlay's lines.
#include "core/underlay/underlay_index.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kovela::core;

namespace {

// A 10 × 8 hall (in millimetres, away from the origin as survey drawings are) with a 2 × 2
// column inside, a door line hanging off a wall, and a hidden furniture layer.
std::shared_ptr<UnderlayGeometry> hall() {
    auto g = std::make_shared<UnderlayGeometry>();
    g->originX = 500000;
    g->originY = 200000;
    UnderlayLayer walls{"Wände"};
    auto line = [&](UnderlayLayer& l, double x1, double y1, double x2, double y2) {
        l.segments.insert(l.segments.end(), {float(x1), float(y1), float(x2), float(y2)});
    };
    line(walls, 0, 0, 10000, 0);
    line(walls, 10000, 0, 10000, 8000);
    line(walls, 10000, 8000, 0, 8000);
    line(walls, 0, 8000, 0, 0);
    line(walls, 4000, 3000, 6000, 3000);
    line(walls, 6000, 3000, 6000, 5000);
    line(walls, 6000, 5000, 4000, 5000);
    line(walls, 4000, 5000, 4000, 3000);
    line(walls, 10000, 2000, 9000, 2500); // a door leaf into the hall
    UnderlayLayer furniture{"Möbel"};
    line(furniture, 1000, 1000, 2000, 1000);
    line(furniture, 2000, 1000, 2000, 2000);
    line(furniture, 2000, 2000, 1000, 1000);
    g->layers = {walls, furniture};
    return g;
}

constexpr double ox = 500000, oy = 200000;

} // namespace

TEST(UnderlayIndex, SnapsToEndpointsThenMidpointsThenNearestPoints) {
    UnderlayIndex index(hall(), {"Möbel"});
    EXPECT_EQ(index.segmentCount(), 9u);
    struct Case {
        double x, y;
        std::optional<UnderlaySnapKind> kind;
        double sx, sy;
    };
    const Case cases[] = {
        {ox + 10100, oy + 80, UnderlaySnapKind::Endpoint, ox + 10000, oy + 0},
        {ox + 5030, oy - 100, UnderlaySnapKind::Midpoint, ox + 5000, oy + 0},
        {ox + 2500, oy + 120, UnderlaySnapKind::Nearest, ox + 2500, oy + 0},
        {ox + 2500, oy + 400, std::nullopt, 0, 0},
        // The hidden layer's corner is not a target.
        {ox + 1000, oy + 1000, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        std::optional<UnderlaySnap> hit = index.snap(c.x, c.y, 150);
        ASSERT_EQ(hit.has_value(), c.kind.has_value()) << c.x << ", " << c.y;
        if (!hit) continue;
        EXPECT_EQ(hit->kind, *c.kind);
        EXPECT_NEAR(hit->point.x, c.sx, 1e-6);
        EXPECT_NEAR(hit->point.z, c.sy, 1e-6);
    }
}

TEST(UnderlayIndex, TracesTheSmallestClosedContourAroundAPoint) {
    UnderlayIndex index(hall(), {"Möbel"});
    auto area = [](const std::vector<Point2>& p) {
        double sum = 0;
        for (std::size_t i = 0; i < p.size(); ++i)
            sum += p[i].x * p[(i + 1) % p.size()].z - p[(i + 1) % p.size()].x * p[i].z;
        return sum / 2;
    };
    // In the hall, left of the column: the hall's walls, without the door leaf's spike.
    std::vector<Point2> outer = index.contourAround(ox + 1000, oy + 4000);
    ASSERT_EQ(outer.size(), 4u);
    EXPECT_NEAR(area(outer), 10000.0 * 8000, 1);
    // Right of the column, where a ray meets the door leaf first.
    EXPECT_EQ(index.contourAround(ox + 8000, oy + 2300).size(), 4u);
    // Inside the column.
    std::vector<Point2> column = index.contourAround(ox + 5000, oy + 4000);
    ASSERT_EQ(column.size(), 4u);
    EXPECT_NEAR(area(column), 2000.0 * 2000, 1);
    EXPECT_TRUE(index.contourAround(ox + 20000, oy + 4000).empty());
    EXPECT_TRUE(index.contourAround(ox - 100, oy + 4000).empty());
}

TEST(UnderlayQueries, PlacementScaleAndRotationCarryIntoRoomCoordinates) {
    auto index = std::make_shared<UnderlayIndex>(hall(), std::vector<std::string>{"Möbel"});
    Underlay u = Underlay::make("Halle", "dxf", "h", 0.001);
    // Put the hall's corner at the room's origin, turned a quarter.
    u.setX(-ox * 0.001);
    u.setZ(oy * 0.001);
    Point2 corner = u.toRoom(ox, oy);
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.z, 0, 1e-9);

    Extents e = UnderlayQueries::roomExtents(u, *index);
    EXPECT_NEAR(e.minX, 0, 1e-9);
    EXPECT_NEAR(e.maxX, 10, 1e-9);
    EXPECT_NEAR(e.minY, -8, 1e-9); // source y up is room z away from the viewer
    EXPECT_NEAR(e.maxY, 0, 1e-9);

    std::vector<PlacedUnderlay> placed{{u, index}};
    std::optional<UnderlaySnap> hit = UnderlayQueries::snap(placed, {10.1, -0.1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->kind, UnderlaySnapKind::Endpoint);
    EXPECT_NEAR(hit->point.x, 10, 1e-9);
    EXPECT_NEAR(hit->point.z, 0, 1e-9);
    EXPECT_FALSE(UnderlayQueries::snap(placed, {10.2, -0.2}));
    placed[0].underlay.setVisible(false);
    EXPECT_FALSE(UnderlayQueries::snap(placed, {10.1, -0.1}));
    placed[0].underlay.setVisible(true);

    std::vector<Point2> room = UnderlayQueries::contourAround(placed, {1, -4});
    ASSERT_EQ(room.size(), 4u);
    for (Point2 p : room) {
        EXPECT_TRUE(std::abs(p.x) < 1e-6 || std::abs(p.x - 10) < 1e-6);
        EXPECT_TRUE(std::abs(p.z) < 1e-6 || std::abs(p.z + 8) < 1e-6);
    }
}
