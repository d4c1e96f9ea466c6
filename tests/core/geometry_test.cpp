/*
 * Pins the plan geometry on shapes small enough to work out by hand: points, type sets, area,
 * distance to a segment, point in polygon, contour validity and overlap with a gap. Most groups
 * are tables: a case struct holds the inputs and the expected result, INSTANTIATE_TEST_SUITE_P
 * feeds its rows to one TEST_P body, and a lambda turns the case name into the test name. Some
 * builders and polygon constants serve several tables, so changing one can shift expectations
 * elsewhere.
 */
#include "core/geometry.h"

#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;

namespace {

using testing_support::PrintTo;

// NaN compares false with everything, so a contour check written only as "reject if too small"
// would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

::testing::AssertionResult near(Point2 actual, Point2 expected, double tolerance = 1e-12) {
    // The tolerance is absolute and applies to x and z separately. Rotation needs it, because the
    // cosine of 90 degrees comes out as about 6e-17 instead of 0. A NaN coordinate fails here,
    // since its comparison is false.
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.z << ")";
}

// Corners run along x first and then along z, and the first is not repeated: the closing edge is
// implied. square(0, 0, 2) gives (0, 0), (2, 0), (2, 2), (0, 2).
Polygon square(double x0, double z0, double side) {
    return {{x0, z0}, {x0 + side, z0}, {x0 + side, z0 + side}, {x0, z0 + side}};
}

// Corners evenly spaced on a circle about the origin. With 200 corners and radius 10 an edge is 2
// * 10 * sin(pi / 200), about 0.314 long, so the validity rows built from it turn on the number of
// points, not on short edges.
Polygon regular(std::size_t corners, double radius) {
    Polygon result;
    for (std::size_t i = 0; i < corners; ++i) {
        // The index stops before a full turn, so the last point does not repeat the first, which
        // would make a closing edge of zero length.
        double t = 2 * M_PI * static_cast<double>(i) / static_cast<double>(corners);
        result.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// Point2

struct RotationCase {
    // Becomes the last part of the test name, so it must be unique within its table and hold no
    // blanks or dashes, which GoogleTest refuses.
    std::string name;
    Point2 point;
    double degrees;
    Point2 expected;
};

class GeometryPointRotation : public ::testing::TestWithParam<RotationCase> {};

// The rows fit x' = x cos t + z sin t and z' = z cos t - x sin t. For (1, 1) by 45 degrees that is
// x' = 2 * 0.7071 = 1.4142 and z' = 0.
TEST_P(GeometryPointRotation, TurnsAboutTheOrigin) {
    const RotationCase& c = GetParam();
    EXPECT_TRUE(near(c.point.rotated(c.degrees), c.expected));
}

// The z axis points towards the viewer, so a positive angle turns x towards -z.
INSTANTIATE_TEST_SUITE_P(, GeometryPointRotation,
                         ::testing::Values(RotationCase{"XBy90", {1, 0}, 90, {0, -1}},
                                           RotationCase{"XByMinus90", {1, 0}, -90, {0, 1}},
                                           RotationCase{"ZBy90", {0, 1}, 90, {1, 0}},
                                           RotationCase{"By180", {2, -3}, 180, {-2, 3}},
                                           RotationCase{"FullTurn", {2, -3}, 360, {2, -3}},
                                           RotationCase{"By45", {1, 1}, 45, {std::sqrt(2.0), 0}},
                                           RotationCase{"Zero", {4, 5}, 0, {4, 5}}),
                         [](const auto& info) { return info.param.name; });

TEST(GeometryPoint, ArithmeticAndDistance) {
    Point2 a{1, 2}, b{4, 6};
    EXPECT_EQ(a + b, (Point2{5, 8}));
    EXPECT_EQ(b - a, (Point2{3, 4}));
    EXPECT_DOUBLE_EQ(a.distance(b), 5);
    EXPECT_DOUBLE_EQ(b.distance(a), 5);
    EXPECT_DOUBLE_EQ(a.distance(a), 0);
}

// One unequal pair differs only in z, one only in x, and (2, 1) has the same numbers swapped,
// which a comparison of sums would miss.
TEST(GeometryPoint, EqualOnlyWhenBothFieldsAreEqual) {
    EXPECT_EQ((Point2{1, 2}), (Point2{1, 2}));
    EXPECT_NE((Point2{1, 2}), (Point2{1, 3}));
    EXPECT_NE((Point2{1, 2}), (Point2{0, 2}));
    EXPECT_NE((Point2{1, 2}), (Point2{2, 1}));
}

// ---------------------------------------------------------------------------------------------
// Type sets

TEST(GeometryTypeSets, HoldExactlyTheKnownTypes) {
    // Equal size and every expected name present together prove that the sets match, but only
    // while a list holds no name twice. A type added to one of the sets must be added here too, or
    // the size check fails.
    const std::vector<const char*> surfaces{
        "bar",         "cagebar",       "tableround",      "tablesquare",   "standinground",
        "standingsquare", "banquet",    "beertable",       "stainlesstable", "sideboard",
        "sideboardwide", "djtable",     "receptiondesk",   "coffeetable",   "sidetable",
        "shelflow",    "productplinth", "industrialbartable", "djbooth"};
    const std::vector<const char*> seats{"foldchair",   "crossback",      "sofa2",         "sofa3",
                                         "armchair",    "cinemaseat",     "officechair",   "executivechair",
                                         "parkbench",   "beerbench",      "loungebench",   "industrialhigh",
                                         "industriallow", "pouf",         "deckchair",     "palletsofa",
                                         "beanbag"};
    const std::vector<const char*> lights{"standspot", "batteryled", "floorlamp", "arclamp",    "streetlamp",
                                          "stringwarm", "stringcold", "stringedison", "ledstrip", "ledbar",
                                          "ledpar",    "fresnel",    "profile",   "mhspot",     "mhwash",
                                          "mhbeam",    "blinder",    "strobe",    "laser",      "mobilefloodmast"};
    struct Set {
        const char* name;
        const Geometry::TypeSet& actual;
        const std::vector<const char*>& expected;
    };
    for (const Set& set : {Set{"surfaces", Geometry::surfaces(), surfaces}, Set{"seats", Geometry::seats(), seats},
                           Set{"lights", Geometry::lights(), lights}}) {
        // The size check does not say which set it failed for; the trace adds the name.
        SCOPED_TRACE(set.name);
        EXPECT_EQ(set.actual.size(), set.expected.size());
        for (const char* type : set.expected) EXPECT_TRUE(set.actual.contains(type)) << type;
    }
}

// Lookups take the whole string as it stands: no prefix match, no trimming, no change of case.
TEST(GeometryTypeSets, CompareExactlyAndCaseSensitively) {
    EXPECT_TRUE(Geometry::surfaces().contains("shelflow"));
    EXPECT_FALSE(Geometry::surfaces().contains("shelfhigh"));
    EXPECT_FALSE(Geometry::surfaces().contains("Bar"));
    EXPECT_FALSE(Geometry::surfaces().contains("bar "));
    // "stage" and "subwoofer" are surfaces only through PlanObject::isSurface.
    EXPECT_FALSE(Geometry::surfaces().contains("stage"));
    EXPECT_FALSE(Geometry::surfaces().contains("subwoofer"));
    EXPECT_FALSE(Geometry::seats().contains("Pouf"));
    EXPECT_FALSE(Geometry::lights().contains(""));
}

// ---------------------------------------------------------------------------------------------
// Area

struct AreaCase {
    std::string name;
    Polygon polygon;
    double expected;
};

class GeometryArea : public ::testing::TestWithParam<AreaCase> {};

// The closing edge is part of the sum, and the sign that comes with the direction is dropped: the
// 2 by 3 rectangle listed clockwise still gives 6.
TEST_P(GeometryArea, IsTheShoelaceArea) { EXPECT_DOUBLE_EQ(Geometry::area(GetParam().polygon), GetParam().expected); }

// Fewer than three points enclose nothing and give 0. The L is a 10 by 8 rectangle without a 5 by
// 4 quarter: 80 - 20 = 60.
INSTANTIATE_TEST_SUITE_P(
    , GeometryArea,
    ::testing::Values(AreaCase{"Empty", {}, 0}, AreaCase{"OnePoint", {{1, 1}}, 0},
                      AreaCase{"TwoPoints", {{0, 0}, {5, 5}}, 0}, AreaCase{"UnitSquare", square(0, 0, 1), 1},
                      AreaCase{"OffsetSquare", square(-7, 3, 2), 4},
                      AreaCase{"Clockwise", {{0, 0}, {0, 3}, {2, 3}, {2, 0}}, 6},
                      AreaCase{"Triangle", {{0, 0}, {4, 0}, {0, 3}}, 6},
                      AreaCase{"Collinear", {{0, 0}, {1, 1}, {2, 2}}, 0},
                      AreaCase{"LContour", {{-5, -4}, {5, -4}, {5, 0}, {0, 0}, {0, 4}, {-5, 4}}, 60}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Segment distance

struct SegmentCase {
    std::string name;
    Point2 p, a, b;
    double expected;
};

class GeometrySegmentDistance : public ::testing::TestWithParam<SegmentCase> {};

// Past an end the distance goes to that end, not to the endless line: (-3, 4) is 4 from the line
// but 5 from the segment's start. When both ends coincide, an unguarded projection would divide 0
// by 0; the expected answer is the plain distance between two points.
TEST_P(GeometrySegmentDistance, MeasuresToTheClosedSegment) {
    const SegmentCase& c = GetParam();
    EXPECT_NEAR(Geometry::segmentDistance(c.p, c.a, c.b), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(, GeometrySegmentDistance,
                         ::testing::Values(SegmentCase{"AboveTheMiddle", {2, 3}, {0, 0}, {4, 0}, 3},
                                           SegmentCase{"OnTheSegment", {1, 0}, {0, 0}, {4, 0}, 0},
                                           SegmentCase{"BeyondStart", {-3, 4}, {0, 0}, {4, 0}, 5},
                                           SegmentCase{"BeyondEnd", {7, 4}, {0, 0}, {4, 0}, 5},
                                           SegmentCase{"OnTheLineButPastTheEnd", {6, 0}, {0, 0}, {4, 0}, 2},
                                           SegmentCase{"Diagonal", {0, 2}, {0, 0}, {2, 2}, std::sqrt(2.0)},
                                           SegmentCase{"ZeroLength", {4, 5}, {1, 1}, {1, 1}, 5}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Point in polygon

struct ContainsCase {
    std::string name;
    Polygon polygon;
    Point2 point;
    bool expected;
};

class GeometryContains : public ::testing::TestWithParam<ContainsCase> {};

// A point is inside when a ray from it crosses the outline an odd number of times, or when it is
// close enough to an edge. The rows bracket that tolerance: 0.000005 outside still counts as
// inside, 0.00002 does not.
TEST_P(GeometryContains, UsesEvenOddWithATolerantBoundary) {
    const ContainsCase& c = GetParam();
    EXPECT_EQ(Geometry::contains(c.point, c.polygon), c.expected);
}

const Polygon kSquare = square(0, 0, 2);
// The quarter with positive x and z is cut away, so (3, 2) is within the bounding box but outside
// the outline.
const Polygon kLShape{{-5, -4}, {5, -4}, {5, 0}, {0, 0}, {0, 4}, {-5, 4}};
// Left and right corners lie at z = 0, so a horizontal ray at that height runs through vertices.
// From (-0.5, 0) it meets one; counting both edges that join there would give an even number and
// so "outside".
const Polygon kDiamond{{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Two points enclose nothing, so even (1, 0), which lies exactly between them, is not contained in
// spite of the boundary tolerance. (-1, 2) is level with the square's edge at z = 2, where a ray
// runs along the edge instead of crossing it.
INSTANTIATE_TEST_SUITE_P(
    , GeometryContains,
    ::testing::Values(ContainsCase{"Centre", kSquare, {1, 1}, true},
                      ContainsCase{"Outside", kSquare, {3, 1}, false},
                      ContainsCase{"OnAnEdge", kSquare, {2, 1}, true},
                      ContainsCase{"OnTheFirstEdge", kSquare, {1, 0}, true},
                      // Only the boundary tolerance puts a point on a right-hand edge inside; here that
                      // edge is the one from the last point back to the first.
                      ContainsCase{"OnTheClosingEdge", {{2, 2}, {0, 2}, {0, 0}, {2, 0}}, {2, 1}, true},
                      ContainsCase{"OnACorner", kSquare, {2, 2}, true},
                      ContainsCase{"WithinToleranceOutside", kSquare, {2.000005, 1}, true},
                      ContainsCase{"TwiceToleranceOutside", kSquare, {2.00002, 1}, false},
                      ContainsCase{"TwiceToleranceBelow", kSquare, {1, -0.00002}, false},
                      ContainsCase{"LowerArmOfL", kLShape, {4, -2}, true},
                      ContainsCase{"LeftArmOfL", kLShape, {-2, 3}, true},
                      ContainsCase{"CutAwayQuarterOfL", kLShape, {3, 2}, false},
                      // Horizontal rays through vertices must count each crossing once.
                      ContainsCase{"RayThroughVertexInside", kDiamond, {-0.5, 0}, true},
                      ContainsCase{"RayThroughTwoVerticesOutside", kDiamond, {-2, 0}, false},
                      ContainsCase{"RayAlongHorizontalEdge", kSquare, {-1, 2}, false},
                      ContainsCase{"TwoPoints", {{0, 0}, {2, 0}}, {1, 0}, false},
                      ContainsCase{"Empty", {}, {0, 0}, false}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Room contour validity

struct ValidCase {
    std::string name;
    Polygon polygon;
    bool expected;
};

class GeometryValidPolygon : public ::testing::TestWithParam<ValidCase> {};

// A contour has to pass several independent rules, so a rejecting row is most useful when it
// breaks just one; otherwise another check could hide the loss of the one it is meant for.
TEST_P(GeometryValidPolygon, AcceptsOnlyUsableContours) {
    EXPECT_EQ(Geometry::validPolygon(GetParam().polygon), GetParam().expected);
}

// The edge limit lies between 0.0005, which is refused, and 0.0015, which is accepted, and holds
// for the closing edge as well. The area must exceed 0.01: 0.1001 squared is about 0.01002. The
// bow tie's shoelace area is 1, so an area check alone would accept it.
INSTANTIATE_TEST_SUITE_P(
    , GeometryValidPolygon,
    ::testing::Values(
        ValidCase{"Square", square(0, 0, 4), true},
        ValidCase{"Clockwise", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, true},
        ValidCase{"LContour", kLShape, true},
        ValidCase{"TwoPoints", {{0, 0}, {4, 0}}, false},
        // 0.25 × 0.04 is 0.01 exactly in doubles; a 0.1 square rounds to just above it.
        ValidCase{"AreaExactlyMinimum", {{0, 0}, {0.25, 0}, {0.25, 0.04}, {0, 0.04}}, false},
        ValidCase{"AreaJustAboveMinimum", square(0, 0, 0.1001), true},
        ValidCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        // Lopsided so that its area is not 0 and only the crossing rejects it.
        ValidCase{"BowTie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}, false},
        // Edge 3 cuts edge 0; they are not neighbours and neither is the closing edge.
        ValidCase{"FarEdgesCross", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, -1}}, false},
        // Edge 4 (the closing edge) cuts edge 1.
        ValidCase{"ClosingEdgeCrosses", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {5, 2}}, false},
        // Two triangles meeting at (3, 0), which lies on the first edge: touching, not crossing.
        ValidCase{"PointTouchesFarEdge", {{0, 0}, {6, 0}, {6, 4}, {3, 0}, {0, 4}}, true},
        ValidCase{"TwoHundredPoints", regular(200, 10), true},
        ValidCase{"TwoHundredOnePoints", regular(201, 10), false},
        ValidCase{"ShortEdge", {{0, 0}, {1, 0}, {1, 1}, {0.9995, 1}, {0, 1}}, false},
        ValidCase{"ShortClosingEdge", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.0005}}, false},
        ValidCase{"EdgeJustLongEnough", {{0, 0}, {1, 0}, {1, 1}, {0.9985, 1}, {0, 1}}, true},
        ValidCase{"RepeatedPoint", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}}, false},
        ValidCase{"NaN", {{0, 0}, {4, 0}, {4, 4}, {kNaN, 4}}, false},
        ValidCase{"Infinity", {{0, 0}, {4, 0}, {4, kInf}, {0, 4}}, false}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Overlap of convex outlines

struct OverlapCase {
    std::string name;
    Polygon a, b;
    // How far apart the outlines may be and still count as overlapping; 0 asks for a real overlap.
    double gap;
    bool expected;
};

class GeometryOverlaps : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(GeometryOverlaps, SeparatingAxisWithGap) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Geometry::overlaps(c.a, c.b, c.gap), c.expected);
    // The separating edge may belong to either polygon, so swapping them catches a search that
    // tries the edges of the first one only.
    EXPECT_EQ(Geometry::overlaps(c.b, c.a, c.gap), c.expected) << "with the polygons swapped";
}

// A diamond whose left corner is 0.5 m right of the unit square; its edges are not axis-aligned.
const Polygon kDiamondRight{{1.5, 0.5}, {2, 1}, {2.5, 0.5}, {2, 0}};

// Touching counts as apart: a shared edge gives false at gap 0 and true at 0.01. The pairs with
// 0.4 and 0.6 bracket a true distance of 0.5. For kDiamondRight only the square's x direction
// separates, since along the diagonals the two just touch. A repeated point makes an edge without
// direction, onto which both outlines project as 0; that reads as touching, so the answer is false
// even for outlines that cover each other.
INSTANTIATE_TEST_SUITE_P(
    , GeometryOverlaps,
    ::testing::Values(OverlapCase{"SharedEdge", square(0, 0, 1), square(1, 0, 1), 0, false},
                      OverlapCase{"SharedEdgeWithGap", square(0, 0, 1), square(1, 0, 1), 0.01, true},
                      OverlapCase{"OverlapByOneMillimetre", square(0, 0, 1), square(0.999, 0, 1), 0, true},
                      OverlapCase{"SharedCorner", square(0, 0, 1), square(1, 1, 1), 0, false},
                      OverlapCase{"SharedEdgeAlongZ", square(0, 0, 1), square(0, 1, 1), 0, false},
                      OverlapCase{"Identical", square(0, 0, 1), square(0, 0, 1), 0, true},
                      OverlapCase{"Contained", square(0, 0, 4), square(1, 1, 1), 0, true},
                      OverlapCase{"FarApart", square(0, 0, 1), square(5, 5, 1), 0, false},
                      OverlapCase{"ApartMoreThanGap", square(0, 0, 1), square(1.5, 0, 1), 0.4, false},
                      OverlapCase{"ApartLessThanGap", square(0, 0, 1), square(1.5, 0, 1), 0.6, true},
                      // The gap is scaled by the edge length, so long edges measure it in metres too.
                      OverlapCase{"LongEdgesApartMoreThanGap", square(0, 0, 10), square(10.5, 0, 10), 0.4, false},
                      OverlapCase{"LongEdgesApartLessThanGap", square(0, 0, 10), square(10.5, 0, 10), 0.6, true},
                      OverlapCase{"DiamondApartMoreThanGap", square(0, 0, 1), kDiamondRight, 0.4, false},
                      OverlapCase{"DiamondApartLessThanGap", square(0, 0, 1), kDiamondRight, 0.6, true},
                      // The bounding boxes overlap; only the diamond's edge x + z = 2.5 separates them.
                      OverlapCase{"SeparatedOnlyByDiamondEdge",
                                  square(0, 0, 1),
                                  {{0.9, 1.6}, {1.6, 0.9}, {2.3, 1.6}, {1.6, 2.3}},
                                  0,
                                  false},
                      OverlapCase{"RepeatedPointNeverOverlaps",
                                  {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
                                  square(0, 0, 1),
                                  0,
                                  false}),
    [](const auto& info) { return info.param.name; });

} // namespace
