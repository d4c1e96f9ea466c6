// The ray against one mesh's triangles: a plain loop for small meshes, a hierarchy built on first
// use for the others.
#include "scene/mesh_intersection.h"
#include "scene/bvh.h"
#include "scene/scene_graph.h"

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace kovela::scene {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Möller–Trumbore without back-face culling: a triangle is hit from either side.
bool hitTriangle(const Ray& ray, const glm::vec3& v0, const glm::vec3& e1, const glm::vec3& e2, float& t) {
    const glm::vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    // Zero means that the ray runs parallel to the triangle's plane or that the triangle has no
    // area.
    if (det == 0) return false;
    const float inv = 1 / det;
    const glm::vec3 s = ray.origin - v0;
    const float u = glm::dot(s, p) * inv;
    // The negated form also rejects NaN, which a tiny det can produce and which a plain u < 0 || u
    // > 1 would let through.
    if (!(u >= 0 && u <= 1)) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inv;
    if (!(v >= 0 && u + v <= 1)) return false;
    // t counts in lengths of the direction vector, which is not normalised here.
    t = glm::dot(e2, q) * inv;
    return t > 0 && std::isfinite(t);
}

} // namespace

// Below this many triangles a plain loop is as fast as any hierarchy.
constexpr std::size_t kBruteForceTriangles = 64;

struct MeshData::BVH {
    // What it was built from: a copy of the mesh data gets a hierarchy of its own.
    const glm::vec3* positions = nullptr;
    // These pointers serve for comparison in builtFrom() and are not followed.
    const std::uint32_t* indices = nullptr;
    std::size_t positionCount = 0, indexCount = 0;

    Bvh tree;
    struct Triangle {
        glm::vec3 v0, e1, e2;
    };
    // A leaf's first and count therefore index this array directly, with no lookup through the
    // tree's order.
    std::vector<Triangle> triangles; // in the order of the tree's leaves

    bool builtFrom(const MeshData& m) const {
        return positions == m.positions.data() && indices == m.indices.data() &&
               positionCount == m.positions.size() && indexCount == m.indices.size();
    }
};

// Returns the smallest t of any triangle hit, or nothing when there is no hit or the primitive is
// not triangles. Both paths share hitTriangle() and start from an infinite best.
std::optional<float> MeshData::intersect(const glm::vec3& origin, const glm::vec3& direction) const {
    if (primitive != Primitive::Triangles) return std::nullopt;
    const Ray ray(origin, direction);
    const std::size_t triangleCount = indices.size() / 3;
    float best = kInf;

    if (triangleCount < kBruteForceTriangles) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            // A triangle with an index past the positions is skipped and the rest still count.
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            float t;
            if (hitTriangle(ray, positions[a], positions[b] - positions[a], positions[c] - positions[a], t) &&
                t < best)
                best = t;
        }
        return best < kInf ? std::optional<float>(best) : std::nullopt;
    }

    std::shared_ptr<const BVH> bvh;
    {
        // One lock serves all meshes, because this const method may replace m_bvh while other
        // threads query. The walk below runs outside it.
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        if (!m_bvh || !m_bvh->builtFrom(*this)) {
            auto built = std::make_shared<BVH>();
            built->positions = positions.data();
            built->indices = indices.data();
            built->positionCount = positions.size();
            built->indexCount = indices.size();
            std::vector<BvhItem> items;
            std::vector<BVH::Triangle> all;
            items.reserve(triangleCount);
            all.reserve(triangleCount);
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
                if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
                BoundingBox box;
                box.expand(positions[a]);
                box.expand(positions[b]);
                box.expand(positions[c]);
                // One infinite or NaN bound makes the whole sum non-finite, as do opposite
                // infinities, so a single test covers all six.
                if (!std::isfinite(box.min.x + box.min.y + box.min.z + box.max.x + box.max.y + box.max.z))
                    continue;
                // The item number is the place in all, not in indices: if the first triangle was
                // skipped, the second one becomes item 0.
                items.push_back({box, box.centre(), std::uint32_t(all.size())});
                all.push_back({positions[a], positions[b] - positions[a], positions[c] - positions[a]});
            }
            built->tree.build(items, 4);
            built->triangles.reserve(all.size());
            // Copies the triangles into leaf order: an order of 2, 0, 1 stores all[2], all[0],
            // all[1].
            for (std::uint32_t item : built->tree.order)
                built->triangles.push_back(all[item]);
            m_bvh = std::move(built);
        }
        // The local reference keeps this tree alive if another thread replaces m_bvh during the
        // walk.
        bvh = m_bvh;
    }
    // Boxes beyond the best hit so far are skipped.
    bvh->tree.walkNearestFirst(
        [&](const BoundingBox& box, float& entry) { return ray.enters(box, best, entry); },
        [&](const BvhNode& node) {
            // Lowering best here also tightens the limit of the box test above, which captures it
            // by reference, so later boxes are dropped sooner.
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                const auto& tri = bvh->triangles[i];
                float t;
                if (hitTriangle(ray, tri.v0, tri.e1, tri.e2, t) && t < best) best = t;
            }
        });
    return best < kInf ? std::optional<float>(best) : std::nullopt;
}

} // namespace kovela::scene
