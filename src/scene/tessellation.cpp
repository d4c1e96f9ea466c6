/*
 * Turns shape descriptions into triangle meshes with normals, texture coordinates and bounds.
 * tessellate() is the way in: it brings the parameters into a usable range, looks the result up in
 * a shared map and, on a miss, has build() pick the routine for the shape. That routine collects
 * vertices in a Builder, whose finish() computes the bounds and hands the mesh on as const. The
 * map holds weak pointers, so it keeps no mesh alive, and its mutex is free while a mesh is built.
 * Solids are centred on the origin; text starts at the left end of its baseline.
 */
#include "scene/scene_graph.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace kovela::scene {

// Points with a NaN or infinite coordinate are skipped, so one bad vertex cannot spoil the box.
// With no usable point both corners become zero instead of the inverted start values.
void MeshData::computeBounds() {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const auto& p : positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        any = true;
    }
    boundsMin = any ? lo : glm::vec3(0);
    boundsMax = any ? hi : glm::vec3(0);
}

namespace {

constexpr float kPi = 3.14159265358979323846f;

// --- Parameters -----------------------------------------------------------------------------

float length(float v) {
    // The finite test comes first because std::clamp would hand a NaN back. Infinity therefore
    // gives 0, not the upper limit: -2 gives 0, 2e7 gives 1e7, infinity gives 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1e7f) : 0.0f;
}

// Shapes with their parameters made usable: lengths finite and not negative, segment counts in a
// range that cannot exhaust memory. Equal results share one mesh.
GeometryShape sanitized(const GeometryShape& shape) {
    // The visitor takes the shape by value and edits that copy. A MeshShape matches no branch and
    // passes unchanged. The result is also the cache key, and a NaN left in it would compare false
    // both ways and upset the map's order.
    return std::visit(
        [](auto s) -> GeometryShape {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, BoxShape>) {
                s.width = length(s.width);
                s.height = length(s.height);
                s.length = length(s.length);
                // The chamfer may take at most half the shortest side, which keeps the inner box
                // in box() from turning negative: a 1 × 0.1 × 1 box asking for 0.2 gets 0.05.
                s.chamferRadius =
                    std::min(length(s.chamferRadius), std::min({s.width, s.height, s.length}) / 2);
                s.chamferSegments = std::clamp(s.chamferSegments, 1, 64);
                // Without a chamfer the segment count has no effect on the mesh, so it is levelled
                // here to let such boxes share one cache entry.
                if (s.chamferRadius == 0) s.chamferSegments = 1;
            } else if constexpr (std::is_same_v<T, CylinderShape>) {
                s.radius = length(s.radius);
                s.height = length(s.height);
                s.radialSegments = std::clamp(s.radialSegments, 3, 1024);
            } else if constexpr (std::is_same_v<T, ConeShape>) {
                s.topRadius = length(s.topRadius);
                s.bottomRadius = length(s.bottomRadius);
                s.height = length(s.height);
                s.radialSegments = std::clamp(s.radialSegments, 3, 1024);
            } else if constexpr (std::is_same_v<T, SphereShape>) {
                s.radius = length(s.radius);
                // Four segments still give sphere() two stacks, the fewest that enclose a volume.
                s.segments = std::clamp(s.segments, 4, 512);
            } else if constexpr (std::is_same_v<T, TorusShape>) {
                s.ringRadius = length(s.ringRadius);
                s.pipeRadius = length(s.pipeRadius);
                s.ringSegments = std::clamp(s.ringSegments, 3, 512);
                s.pipeSegments = std::clamp(s.pipeSegments, 3, 512);
            } else if constexpr (std::is_same_v<T, ExtrudedShape>) {
                // Only the bad points go; the contour closes over the gap. If fewer than three
                // remain, extruded() returns the empty mesh.
                std::erase_if(s.contour,
                              [](const glm::vec2& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
                s.depth = length(s.depth);
            } else if constexpr (std::is_same_v<T, TextShape>) {
                // A size that is zero, negative or not finite becomes 1, not 0, so the label stays
                // visible.
                s.fontSize = std::isfinite(s.fontSize) && s.fontSize > 0 ? std::min(s.fontSize, 1e6f) : 1;
                s.extrusion = length(s.extrusion);
                s.flatness = length(s.flatness);
            }
            return s;
        },
        shape);
}

template <class T> bool shapeLess(const T& a, const T& b) {
    // Serves the shapes that bring their own operator<. For an ExtrudedShape the plain overload
    // below is preferred over this template.
    return a < b;
}

// Points have no order of their own; the cache orders contours by x, then y.
bool shapeLess(const ExtrudedShape& a, const ExtrudedShape& b) {
    // Depth decides first, so the contours are walked only when the depths are equal.
    if (a.depth != b.depth) return a.depth < b.depth;
    return std::lexicographical_compare(
        a.contour.begin(), a.contour.end(), b.contour.begin(), b.contour.end(),
        [](const glm::vec2& p, const glm::vec2& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
}

struct ShapeLess {
    bool operator()(const GeometryShape& a, const GeometryShape& b) const {
        // Shapes of different kinds are ordered by kind alone. Past this line both hold the same
        // alternative, so std::get<T>(b) below cannot throw.
        if (a.index() != b.index()) return a.index() < b.index();
        return std::visit(
            [&b](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                return shapeLess(x, std::get<T>(b));
            },
            a);
    }
};

// --- Building -------------------------------------------------------------------------------

struct Builder {
    MeshData mesh;

    // Appends to the three arrays together, so they stay equally long and one index addresses a
    // whole vertex. Returns that index.
    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.texcoords.push_back(t);
        return std::uint32_t(mesh.positions.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // Counter-clockwise as given.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Split along the diagonal a–c; both halves keep the winding of the four corners.
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Moves the mesh out, so the builder is spent afterwards. Anything else the mesh carries, such
    // as a text's mask, has to be set before this call.
    MeshPtr finish() {
        mesh.computeBounds();
        return std::make_shared<const MeshData>(std::move(mesh));
    }
};

MeshPtr emptyMesh() {
    static const MeshPtr empty = std::make_shared<const MeshData>();
    return empty;
}

// A box whose edges and corners are rounded with the chamfer radius. Each face is a grid that
// reaches halfway round its edges and corners; a grid point's direction from the inner box (the
// box shrunk by the radius) is normalize(N + tU·U + tV·V), so the faces meet exactly at 45°.
// The rounding therefore has an even number of segments per edge (odd counts round up).
MeshPtr box(const BoxShape& s) {
    Builder b;
    const glm::vec3 half(s.width / 2, s.height / 2, s.length / 2);
    const float r = s.chamferRadius;
    const glm::vec3 inner = half - r;
    // Three segments become 4. With no radius the count is 0, so the loops in samples() that
    // divide by it never run and a face is a plain quad.
    const int segments = r > 0 ? s.chamferSegments + s.chamferSegments % 2 : 0;

    // One grid line of a face: its coordinate on the inner box, and the tangent of the angle by
    // which the normal leans away from the face's own.
    struct Sample {
        float inner, t;
    };
    // Grid lines across a face whose inner half extent is e. With 4 segments and e above 0 the
    // tangents are -1, -0.414, 0, 0, 0.414, 1: two steps of 22.5° round one edge, the flat middle,
    // two round the other.
    auto samples = [&](float e) {
        std::vector<Sample> out;
        for (int j = segments / 2; j >= 1; --j)
            out.push_back({-e, -std::tan(j * kPi / 2 / segments)});
        out.push_back({-e, 0});
        // When the chamfer uses up the whole side, both flat lines would coincide and make a strip
        // without width, so one is left out.
        if (e > 0) out.push_back({e, 0});
        for (int j = 1; j <= segments / 2; ++j)
            out.push_back({e, std::tan(j * kPi / 2 / segments)});
        return out;
    };
    struct Face {
        glm::vec3 n, u, v; // u × v = n: counter-clockwise seen from outside
    };
    static const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    auto extent = [](const glm::vec3& e, const glm::vec3& axis) { return std::abs(glm::dot(e, axis)); };
    for (const Face& f : faces) {
        const auto su = samples(extent(inner, f.u)), sv = samples(extent(inner, f.v));
        const float hu = extent(half, f.u), hv = extent(half, f.v);
        // Faces share no vertices, since texture coordinates start anew on each; the grid's
        // indices count from here.
        const std::uint32_t first = std::uint32_t(b.mesh.positions.size());
        for (const Sample& y : sv)
            for (const Sample& x : su) {
                const glm::vec3 dir = glm::normalize(f.n + x.t * f.u + y.t * f.v);
                // A point on the inner box pushed out by the radius along its normal. With radius
                // 0 the tangents are all 0, dir equals the face normal and the point lies on the
                // sharp box.
                const glm::vec3 p = f.n * extent(inner, f.n) + x.inner * f.u + y.inner * f.v + r * dir;
                // Texture coordinates come from the position within the full face, v running
                // downwards. A rounded face ends at 45° and so stops short of the border: width 1
                // with radius 0.1 reaches u = 0.971. A face without extent uses 0.5.
                const float pu = glm::dot(p, f.u), pv = glm::dot(p, f.v);
                b.vertex(p, dir,
                         {hu > 0 ? (pu + hu) / (2 * hu) : 0.5f, hv > 0 ? 1 - (pv + hv) / (2 * hv) : 0.5f});
            }
        const std::uint32_t nu = std::uint32_t(su.size());
        for (std::uint32_t j = 0; j + 1 < sv.size(); ++j)
            for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                // Rows hold nu points each, so a + nu is the point one row further along v.
                const std::uint32_t a = first + j * nu + i;
                b.quad(a, a + 1, a + 1 + nu, a + nu);
            }
    }
    return b.finish();
}

// A cylinder or cone along y: a ring of side quads, and a cap at each end that has a radius.
MeshPtr frustum(float bottom, float top, float height, int n) {
    Builder b;
    const float y0 = -height / 2, y1 = height / 2;
    const std::uint32_t side = 0;
    // One column more than there are sides: the last repeats the first position but carries u = 1,
    // so the texture does not run backwards across the closing side. Taking i % n makes the two
    // positions exactly equal.
    for (int i = 0; i <= n; ++i) {
        const float a = 2 * kPi * float(i % n) / float(n);
        const glm::vec3 radial(std::sin(a), 0, std::cos(a));
        // Perpendicular to the slanted side: for bottom 1, top 0 and height 1 it leans 45°
        // upwards. It is zero only when the height is 0 and the radii are equal; the radial
        // direction then stands in.
        glm::vec3 normal(radial.x * height, bottom - top, radial.z * height);
        normal = glm::length(normal) > 0 ? glm::normalize(normal) : radial;
        const float u = float(i) / float(n);
        b.vertex(radial * bottom + glm::vec3(0, y0, 0), normal, {u, 1});
        b.vertex(radial * top + glm::vec3(0, y1, 0), normal, {u, 0});
    }
    for (std::uint32_t i = 0; i < std::uint32_t(n); ++i) {
        // Vertices were added in pairs, bottom then top, so column i owns 2i and 2i + 1.
        const std::uint32_t b0 = side + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // Where one end has no radius its two corners coincide, and half of the quad would have no
        // area; only the other triangle is added.
        if (bottom > 0 && top > 0) {
            b.quad(b0, b1, t1, t0);
        } else if (bottom > 0) {
            b.triangle(b0, b1, t1);
        } else if (top > 0) {
            b.triangle(b0, t1, t0);
        }
    }
    // Caps get vertices of their own because their normals point straight up or down, unlike those
    // of the side. The rim index wraps round, so n rim points suffice, and the winding is turned
    // for the bottom to make it face down.
    auto cap = [&](float radius, float y, float sign) {
        if (!(radius > 0)) return;
        const glm::vec3 normal(0, sign, 0);
        const std::uint32_t centre = b.vertex({0, y, 0}, normal, {0.5f, 0.5f});
        for (int i = 0; i < n; ++i) {
            const float a = 2 * kPi * float(i) / float(n);
            b.vertex({radius * std::sin(a), y, radius * std::cos(a)}, normal,
                     {0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * sign * std::cos(a)});
        }
        for (std::uint32_t i = 0; i < std::uint32_t(n); ++i) {
            const std::uint32_t p = centre + 1 + i, q = centre + 1 + (i + 1) % std::uint32_t(n);
            if (sign > 0) {
                b.triangle(centre, p, q);
            } else {
                b.triangle(centre, q, p);
            }
        }
    };
    cap(top, y1, 1);
    cap(bottom, y0, -1);
    return b.finish();
}

MeshPtr sphere(const SphereShape& s) {
    Builder b;
    // Half as many stacks as segments keeps the steps about equal in angle both ways: 24 segments
    // give 12 stacks of 15°.
    const int around = s.segments, stacks = std::max(2, s.segments / 2);
    for (int j = 0; j <= stacks; ++j) {
        const float phi = kPi * float(j) / float(stacks);
        // The extra column closes the texture seam as in frustum(). The poles are repeated per
        // column too, so each copy has its own u.
        for (int i = 0; i <= around; ++i) {
            const float theta = 2 * kPi * float(i % around) / float(around);
            const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi),
                              std::sin(phi) * std::cos(theta));
            b.vertex(n * s.radius, n, {float(i) / float(around), float(j) / float(stacks)});
        }
    }
    const std::uint32_t row = std::uint32_t(around + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(stacks); ++j)
        for (std::uint32_t i = 0; i < std::uint32_t(around); ++i) {
            const std::uint32_t tl = j * row + i, tr = tl + 1, bl = tl + row, br = bl + 1;
            // At a pole one edge of the cell shrinks to a point, so the first and last rows get
            // one triangle per cell, the others two: 24 segments and 12 stacks make 528 triangles.
            if (j + 1 < std::uint32_t(stacks)) b.triangle(bl, br, tr);
            if (j > 0) b.triangle(bl, tr, tl);
        }
    return b.finish();
}

MeshPtr torus(const TorusShape& s) {
    Builder b;
    const int ring = s.ringSegments, pipe = s.pipeSegments;
    // The ring lies in the xz plane around y, and both directions repeat their first line for the
    // texture seam. The angle phi starts at the outer side: ring radius 1 and pipe radius 0.25
    // begin at distance 1.25.
    for (int i = 0; i <= ring; ++i) {
        const float theta = 2 * kPi * float(i % ring) / float(ring);
        const glm::vec3 radial(std::sin(theta), 0, std::cos(theta));
        for (int j = 0; j <= pipe; ++j) {
            const float phi = 2 * kPi * float(j % pipe) / float(pipe);
            const glm::vec3 n = std::cos(phi) * radial + glm::vec3(0, std::sin(phi), 0);
            b.vertex(radial * s.ringRadius + n * s.pipeRadius, n,
                     {float(i) / float(ring), float(j) / float(pipe)});
        }
    }
    const std::uint32_t row = std::uint32_t(pipe + 1);
    for (std::uint32_t i = 0; i < std::uint32_t(ring); ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(pipe); ++j) {
            const std::uint32_t a = i * row + j;
            b.quad(a, a + row, a + row + 1, a + 1);
        }
    return b.finish();
}

// --- Extruded contours ----------------------------------------------------------------------

float cross(const glm::vec2& a, const glm::vec2& b) {
    // Positive when b turns left from a. The code below relies on this sign for convex corners and
    // for the direction of a contour.
    return a.x * b.y - a.y * b.x;
}

// Repeated points, the closing repetition of the first point, points on a straight line between
// their neighbours and spikes add nothing but zero-area triangles and walls; they go.
std::vector<glm::vec2> cleanContour(std::vector<glm::vec2> c) {
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float size = c.empty() ? 0 : std::max(hi.x - lo.x, hi.y - lo.y);
    // The tolerance follows the size of the contour: one that is 10 units across treats points
    // within 0.00001 of each other as repeated.
    const float eps = size * 1e-6f;
    bool removed = true;
    // Removing a point gives its neighbours a new corner, which may now be straight itself,
    // including one already passed. Passes repeat until one removes nothing or fewer than three
    // points are left.
    while (removed && c.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < c.size() && c.size() >= 3;) {
            const glm::vec2& prev = c[(i + c.size() - 1) % c.size()];
            const glm::vec2& cur = c[i];
            const glm::vec2& next = c[(i + 1) % c.size()];
            const glm::vec2 a = cur - prev, b = next - cur;
            const bool repeated = glm::length(a) <= eps;
            // On a straight line, or a spike that turns straight back.
            const bool straight = std::abs(cross(a, b)) <= eps * (glm::length(a) + glm::length(b));
            if (repeated || straight) {
                // The index stays put, since the following point has moved into this place. The
                // references above are not used again after the erase.
                c.erase(c.begin() + std::ptrdiff_t(i));
                removed = true;
            } else {
                ++i;
            }
        }
    }
    return c;
}

// Ear clipping of a simple counter-clockwise polygon. A contour that crosses itself has no ear
// at some point; the walk then cuts off a convex corner regardless, so it always ends.
std::vector<std::uint32_t> triangulate(const std::vector<glm::vec2>& p) {
    // Needs at least three points. The result indexes into p, three per triangle; a simple contour
    // of 5 corners gives two ears and the last triangle.
    std::vector<std::uint32_t> result;
    std::vector<std::uint32_t> ring(p.size());
    for (std::uint32_t i = 0; i < ring.size(); ++i)
        ring[i] = i;
    // A corner of the rest of the polygon inside the candidate ear or on its border blocks it:
    // one on the border may be where the polygon turns back into the ear's area.
    auto inside = [&](const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& q) {
        // Points in the same place as a corner of the ear do not block it; a contour that touches
        // itself there could otherwise stall the walk.
        if (q == a || q == b || q == c) return false;
        return cross(b - a, q - a) >= 0 && cross(c - b, q - b) >= 0 && cross(a - c, q - c) >= 0;
    };
    // Counts the corners refused since the last cut. Once it reaches the number left, the whole
    // ring has been tried.
    std::size_t k = 0, misses = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        k %= n;
        const std::uint32_t ia = ring[(k + n - 1) % n], ib = ring[k], ic = ring[(k + 1) % n];
        const glm::vec2 &a = p[ia], &b = p[ib], &c = p[ic];
        // A corner that turns right or runs straight is no ear, and the costlier search for
        // blocking points is skipped.
        bool ear = cross(b - a, c - b) > 0;
        for (std::size_t m = 0; ear && m < n; ++m) {
            const std::uint32_t iq = ring[m];
            if (iq != ia && iq != ib && iq != ic && inside(a, b, c, p[iq])) ear = false;
        }
        if (ear || misses >= n) {
            // A forced cut can hit a corner that is not convex; it is dropped without a triangle,
            // so such a contour yields fewer than n - 2.
            if (cross(b - a, c - b) > 0) result.insert(result.end(), {ia, ib, ic});
            ring.erase(ring.begin() + std::ptrdiff_t(k));
            misses = 0;
            // The cut changed the corner before this one, which may be an ear now, so the walk
            // goes back to it.
            if (k > 0) --k;
        } else {
            ++k;
            ++misses;
        }
    }
    if (cross(p[ring[1]] - p[ring[0]], p[ring[2]] - p[ring[1]]) > 0)
        result.insert(result.end(), {ring[0], ring[1], ring[2]});
    return result;
}

MeshPtr extruded(const ExtrudedShape& s) {
    std::vector<glm::vec2> c = cleanContour(s.contour);
    if (c.size() < 3) return emptyMesh();
    // The sum is twice the signed area, and only its sign is used: a counter-clockwise unit square
    // gives 2. Clockwise contours are reversed, because triangulate() and the outward wall normals
    // expect the other direction.
    float area = 0;
    for (std::size_t i = 0; i < c.size(); ++i)
        area += cross(c[i], c[(i + 1) % c.size()]);
    if (area == 0) return emptyMesh();
    if (area < 0) std::reverse(c.begin(), c.end());
    const auto triangles = triangulate(c);

    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-12f));
    Builder b;
    // Adds one flat side at height z. Both sides use the same triangles, with two indices swapped
    // for the back so that it faces away from the front.
    auto face = [&](float z, float sign) {
        const std::uint32_t first = std::uint32_t(b.mesh.positions.size());
        for (const auto& p : c)
            b.vertex({p, z}, {0, 0, sign}, {(p.x - lo.x) / extent.x, 1 - (p.y - lo.y) / extent.y});
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            if (sign > 0) {
                b.triangle(first + triangles[t], first + triangles[t + 1], first + triangles[t + 2]);
            } else {
                b.triangle(first + triangles[t], first + triangles[t + 2], first + triangles[t + 1]);
            }
        }
    };
    const float half = s.depth / 2;
    face(half, 1);
    // Without depth there is a single sheet facing +z. A back would lie in the same plane, and the
    // walls would have no area.
    if (half > 0) {
        face(-half, -1);
        float perimeter = 0;
        for (std::size_t i = 0; i < c.size(); ++i)
            perimeter += glm::length(c[(i + 1) % c.size()] - c[i]);
        float along = 0;
        // Walls share no vertices, which keeps their edges sharp. Along the contour u runs once
        // from 0 to 1: on a square the second wall covers 0.25 to 0.5. The division by len relies
        // on cleanContour() having removed repeated points.
        for (std::size_t i = 0; i < c.size(); ++i) {
            const glm::vec2 p = c[i], q = c[(i + 1) % c.size()];
            const glm::vec2 d = q - p;
            const float len = glm::length(d);
            const glm::vec3 normal = glm::vec3(d.y, -d.x, 0) / len; // outward of a counter-clockwise contour
            const float u0 = along / perimeter, u1 = (along + len) / perimeter;
            along += len;
            const std::uint32_t v0 = b.vertex({p, -half}, normal, {u0, 1});
            const std::uint32_t v1 = b.vertex({q, -half}, normal, {u1, 1});
            const std::uint32_t v2 = b.vertex({q, half}, normal, {u1, 0});
            const std::uint32_t v3 = b.vertex({p, half}, normal, {u0, 0});
            b.quad(v0, v1, v2, v3);
        }
    }
    return b.finish();
}

// --- Text -----------------------------------------------------------------------------------

// Glyphs are drawn at this many pixels per unit of font size into the label's alpha mask.
constexpr int kTextPixels = 64;
// In pixels. A text that measures wider is drawn with smaller glyphs.
constexpr double kMaxTextWidth = 16384;

// A label is a flat quad carrying an alpha mask of its text. Extrusion is not modelled: labels
// are always drawn flat. Without a GUI application there are no fonts, and no label.
MeshPtr text(const TextShape& s) {
    if (s.text.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return emptyMesh();
    const QString str = QString::fromUtf8(s.text.data(), qsizetype(s.text.size()));
    QFont font(QGuiApplication::font().family());
    // Glyphs are laid out at a fixed pixel size whatever the font size; s.fontSize only scales the
    // finished quad.
    font.setPixelSize(kTextPixels);
    if (s.semibold) font.setWeight(QFont::DemiBold);
    double pixels = kTextPixels;
    double advance = QFontMetricsF(font).horizontalAdvance(str);
    if (advance > kMaxTextWidth) {
        // Very long texts get fewer pixels per unit rather than an enormous image.
        pixels = std::max(1.0, std::floor(kTextPixels * kMaxTextWidth / advance));
        font.setPixelSize(int(pixels));
        // Measured again, since glyph widths need not shrink in exact proportion. An advance of
        // 32768 at 64 pixels, for instance, leads to 32 pixels.
        advance = QFontMetricsF(font).horizontalAdvance(str);
    }
    const QFontMetricsF metrics(font);
    const double ascent = metrics.ascent(), descent = metrics.descent();
    const int width = int(std::ceil(advance)), height = int(std::ceil(ascent + descent));
    // The pixel size stops at 1, so an extremely long text can still be too wide; beyond twice the
    // limit it gets no mesh.
    if (!(advance > 0) || width <= 0 || height <= 0 || width > 2 * kMaxTextWidth) return emptyMesh();

    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is read. Text is placed by its
        // baseline, hence the ascent as y.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(0, ascent), str);
    }
    auto mask = std::make_shared<Image>();
    mask->width = width;
    mask->height = height;
    mask->rgba8.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        std::uint8_t* out = mask->rgba8.data() + std::size_t(y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            // The colour is plain white and the glyph's coverage goes into alpha. qAlpha reads the
            // pixel as a number, so the byte order of the machine does not matter.
            out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 255;
            out[4 * x + 3] = std::uint8_t(qAlpha(line[x]));
        }
    }

    // The quad covers the mask exactly: advance and ascent rounded up to whole pixels.
    const float unit = s.fontSize / float(pixels);
    // The baseline lies at y = 0, with the descent below it. At font size 0.15 and 64 pixels a
    // mask 640 pixels wide becomes 1.5 units.
    const float x1 = float(width) * unit, y0 = -float(descent) * unit, y1 = y0 + float(height) * unit;
    Builder b;
    const glm::vec3 n(0, 0, 1);
    // The order in which these four vertices are added is left to the compiler, which does no
    // harm: each call returns the index of its own vertex.
    b.quad(b.vertex({0, y0, 0}, n, {0, 1}), b.vertex({x1, y0, 0}, n, {1, 1}),
           b.vertex({x1, y1, 0}, n, {1, 0}), b.vertex({0, y1, 0}, n, {0, 0}));
    b.mesh.mask = std::move(mask);
    return b.finish();
}

// Expects parameters that went through sanitized(); the routines do not check them again. A
// cylinder is a frustum with two equal radii.
MeshPtr build(const GeometryShape& shape) {
    return std::visit(
        [](const auto& s) -> MeshPtr {
            using T = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<T, BoxShape>) return box(s);
            if constexpr (std::is_same_v<T, CylinderShape>)
                return frustum(s.radius, s.radius, s.height, s.radialSegments);
            if constexpr (std::is_same_v<T, ConeShape>)
                return frustum(s.bottomRadius, s.topRadius, s.height, s.radialSegments);
            if constexpr (std::is_same_v<T, SphereShape>) return sphere(s);
            if constexpr (std::is_same_v<T, TorusShape>) return torus(s);
            if constexpr (std::is_same_v<T, ExtrudedShape>) return extruded(s);
            if constexpr (std::is_same_v<T, TextShape>) return text(s);
            if constexpr (std::is_same_v<T, MeshShape>) return s.mesh ? s.mesh : emptyMesh();
        },
        shape);
}

// The mutex guards both the map and sweepAt, the entry count at which expired entries are next
// cleared out.
struct Cache {
    std::mutex mutex;
    std::map<GeometryShape, std::weak_ptr<const MeshData>, ShapeLess> entries;
    std::size_t sweepAt = 1024;
};

Cache& cache() {
    static Cache* instance = new Cache; // outlives every static that might still hold geometry
    return *instance;
}

} // namespace

MeshPtr tessellate(const GeometryShape& shape) {
    // A ready-made mesh is returned as it is and never enters the map.
    if (const auto* given = std::get_if<MeshShape>(&shape)) return given->mesh ? given->mesh : emptyMesh();
    GeometryShape key = sanitized(shape);
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.entries.find(key);
        // An entry whose mesh has been released counts as a miss; its slot is filled again below.
        if (it != c.entries.end())
            if (auto mesh = it->second.lock()) return mesh;
    }
    // Built outside the lock: a text label takes a while, and other shapes need not wait.
    MeshPtr mesh = build(key);
    std::lock_guard lock(c.mutex);
    // Another thread may have built the same shape meanwhile. The first one stored wins and this
    // copy is dropped, so equal shapes still share one mesh.
    auto& slot = c.entries[std::move(key)];
    if (auto existing = slot.lock()) return existing;
    slot = mesh;
    // Doubling the mark keeps sweeps rare: with 900 live entries left the next comes at 1800, with
    // 300 at 1024. The new entry survives because mesh still holds it.
    if (c.entries.size() >= c.sweepAt) {
        std::erase_if(c.entries, [](const auto& entry) { return entry.second.expired(); });
        c.sweepAt = std::max<std::size_t>(1024, 2 * c.entries.size());
    }
    return mesh;
}

} // namespace kovela::scene
