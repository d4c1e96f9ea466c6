/*
 * Holds the tables of object types and the plane geometry of the plan. Polygons are plain lists of
 * points whose last point joins the first, which is why the loops wrap with a modulo. contains()
 * and segmentDistance() share one nearest-point helper, and validPolygon() builds on area(). The
 * tables are filled on first use and handed out by reference.
 */
#include "core/geometry.h"

#include <algorithm>
#include <limits>

namespace kovela::core::Geometry {

const TypeSet& surfaces() {
    // The set holds string views, so its entries must be literals or other text that lives as long
    // as the program.
    static const TypeSet set{"bar",           "cagebar",        "tableround",   "tablesquare",
                             "standinground", "standingsquare", "banquet",      "beertable",
                             "stainlesstable", "sideboard",     "sideboardwide", "djtable",
                             "receptiondesk", "coffeetable",    "sidetable",    "shelflow",
                             "productplinth", "industrialbartable", "djbooth"};
    return set;
}

const TypeSet& seats() {
    static const TypeSet set{"foldchair", "crossback",     "sofa2",         "sofa3",      "armchair",
                             "cinemaseat", "officechair",  "executivechair", "parkbench", "beerbench",
                             "loungebench", "industrialhigh", "industriallow", "pouf",    "deckchair",
                             "palletsofa", "beanbag"};
    return set;
}

const TypeSet& lights() {
    // FixtureLighting uses this set as its filter, so a new type also needs a branch in
    // FixtureLighting::shapes().
    static const TypeSet set{"standspot", "batteryled", "floorlamp", "arclamp",    "streetlamp",
                             "stringwarm", "stringcold", "stringedison", "ledstrip", "ledbar",
                             "ledpar",    "fresnel",    "profile",   "mhspot",     "mhwash",
                             "mhbeam",    "blinder",    "strobe",    "laser",      "mobilefloodmast"};
    return set;
}

double area(std::span<const Point2> p) {
    std::size_t n = p.size();
    if (n < 3) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2& a = p[i];
        const Point2& b = p[(i + 1) % n];
        // The shoelace sum: a 4 by 3 rectangle adds up to 24 and gives 12. The sign depends on the
        // winding, so the absolute value makes both directions equal.
        sum += a.x * b.z - b.x * a.z;
    }
    return std::abs(sum) / 2;
}

namespace {

// The offset from p to its nearest point on the closed segment ab.
Point2 segmentOffset(Point2 p, Point2 a, Point2 b) {
    Point2 d = b - a;
    double s = d.x * d.x + d.z * d.z;
    // Stays 0 when a and b coincide, so the offset is then measured from a and nothing is divided
    // by zero.
    double t = 0;
    if (s > 0) t = std::clamp(((p.x - a.x) * d.x + (p.z - a.z) * d.z) / s, 0.0, 1.0);
    return {p.x - (a.x + t * d.x), p.z - (a.z + t * d.z)};
}

// segmentDistance(p, a, b) < limit. hypot is never below either of its arguments, so most
// points are decided without it.
bool nearSegment(Point2 p, Point2 a, Point2 b, double limit) {
    Point2 o = segmentOffset(p, a, b);
    if (std::abs(o.x) >= limit || std::abs(o.z) >= limit) return false;
    return std::hypot(o.x, o.z) < limit;
}

} // namespace

double segmentDistance(Point2 p, Point2 a, Point2 b) {
    Point2 o = segmentOffset(p, a, b);
    return std::hypot(o.x, o.z);
}

bool contains(Point2 p, std::span<const Point2> polygon) {
    std::size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2& pi = polygon[i];
        const Point2& pj = polygon[i == 0 ? n - 1 : i - 1];
        if (nearSegment(p, pi, pj, 0.00001)) return true;
        // Counts the edges crossed by a ray towards +x; an odd number means inside. The two strict
        // comparisons let a corner shared by two edges count consistently, and they differ only if
        // the edge's ends differ in z, so the division is never by zero.
        if ((p.z < pj.z) != (p.z < pi.z) && p.x < pi.x + (p.z - pi.z) * (pj.x - pi.x) / (pj.z - pi.z))
            inside = !inside;
    }
    return inside;
}

namespace {
double cross(Point2 u, Point2 v) { return u.x * v.z - u.z * v.x; }
} // namespace

bool validPolygon(std::span<const Point2> p) {
    std::size_t n = p.size();
    if (n < 3 || n > 200) return false;
    for (const Point2& q : p)
        if (!std::isfinite(q.x) || !std::isfinite(q.z)) return false;
    // Written as a negated comparison so that a NaN from overflowing coordinates is rejected too.
    if (!(area(p) > 0.01)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!(p[i].distance(p[(i + 1) % n]) >= 0.001)) return false;
    for (std::size_t i = 0; i < n; ++i) {
        Point2 a = p[i], b = p[(i + 1) % n];
        // Starting at i + 2 skips the neighbour that shares a corner; the check below does the
        // same for the first and last edge.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            Point2 c = p[j], d = p[(j + 1) % n];
            // Two edges cross when each has its ends on opposite sides of the other. Touching
            // gives a product of 0 and does not count as crossing.
            if (cross(b - a, c - a) * cross(b - a, d - a) < 0 && cross(d - c, a - c) * cross(d - c, b - c) < 0)
                return false;
        }
    }
    return true;
}

bool overlaps(std::span<const Point2> a, std::span<const Point2> b, double gap) {
    auto range = [](std::span<const Point2> poly, Point2 e, double& lo, double& hi) {
        if (poly.empty()) {
            lo = hi = 0;
            return;
        }
        lo = std::numeric_limits<double>::infinity();
        hi = -lo;
        for (const Point2& v : poly) {
            // Projects onto the edge's normal without normalising it, so the values are scaled by
            // the edge length.
            double s = e.x * v.z - e.z * v.x;
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
    };
    for (std::span<const Point2> poly : {a, b}) {
        std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            Point2 e = poly[(i + 1) % n] - poly[i];
            double length = std::hypot(e.x, e.z);
            double minA, maxA, minB, maxB;
            range(a, e, minA, maxA);
            range(b, e, minB, maxB);
            // The gap needs the same scale as the projections, hence the factor.
            double g = gap * length;
            // One axis with enough room between the polygons proves them apart. The small
            // tolerance lets shapes that sit exactly `gap` apart, or touch at gap 0, count as
            // clear.
            if (minB - g + 0.00001 >= maxA || maxB <= minA - g + 0.00001) return false;
        }
    }
    return true;
}

} // namespace kovela::core::Geometry
