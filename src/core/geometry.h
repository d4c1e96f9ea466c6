#pragma once

#include <cmath>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kovela::core {

// A point of the plan in metres: x to the right, z towards the viewer.
struct Point2 {
    double x = 0;
    double z = 0;

    // Turned about the origin by `degrees`.
    Point2 rotated(double degrees) const {
        double t = degrees * M_PI / 180.0;
        double c = std::cos(t), s = std::sin(t);
        return {x * c + z * s, z * c - x * s};
    }
    double distance(Point2 other) const { return std::hypot(other.x - x, other.z - z); }

    friend Point2 operator+(Point2 a, Point2 b) { return {a.x + b.x, a.z + b.z}; }
    friend Point2 operator-(Point2 a, Point2 b) { return {a.x - b.x, a.z - b.z}; }
    friend bool operator==(Point2 a, Point2 b) { return a.x == b.x && a.z == b.z; }
};

using Polygon = std::vector<Point2>;

// Pure functions of the plan.
namespace Geometry {

using TypeSet = std::unordered_set<std::string_view>;

// Types that other objects can stand on (besides "stage" and "subwoofer").
const TypeSet& surfaces();
// Types that seat a person.
const TypeSet& seats();
// Types that emit light.
const TypeSet& lights();

double area(std::span<const Point2> polygon);
// Inside or within 10 µm of the boundary.
bool contains(Point2 p, std::span<const Point2> polygon);
double segmentDistance(Point2 p, Point2 a, Point2 b);
// Acceptable as a room contour.
bool validPolygon(std::span<const Point2> polygon);
// Whether two convex polygons come closer than `gap`.
bool overlaps(std::span<const Point2> a, std::span<const Point2> b, double gap);

} // namespace Geometry
} // namespace kovela::core
