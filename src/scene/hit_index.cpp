#include "hit_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace kovela {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Box {
    glm::vec3 lo{kInf};
    glm::vec3 hi{-kInf};

    bool empty() const { return !(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z); }
    void grow(const glm::vec3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void grow(const Box& b) {
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
    }
    float area() const {
        if (empty()) return 0;
        const glm::vec3 d = hi - lo;
        return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    glm::vec3 centre() const { return (lo + hi) * 0.5f; }
    friend bool operator==(const Box&, const Box&) = default;
};

// A ray with its reciprocal direction for the slab test. Zero components become tiny ones, so
// that no 0 × ∞ turns into NaN.
struct Ray {
    glm::vec3 origin, direction, inverse;

    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(d) {
        for (int i = 0; i < 3; ++i) {
            const float c = std::abs(d[i]) < 1e-30f ? std::copysign(1e-30f, d[i]) : d[i];
            inverse[i] = 1 / c;
        }
    }

    // Where the ray enters the box within [0, limit], if it does.
    bool enters(const Box& b, float limit, float& entry) const {
        if (b.empty()) return false;
        const glm::vec3 t0 = (b.lo - origin) * inverse, t1 = (b.hi - origin) * inverse;
        const glm::vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
        const float tn = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
        const float tf = std::min(std::min(far.x, far.y), std::min(far.z, limit));
        entry = tn;
        return tn <= tf;
    }
};

// A bounding-volume hierarchy over item boxes, split by the surface area heuristic over binned
// centroids. Inner nodes keep their two children next to each other.
struct BvhNode {
    Box box;
    std::uint32_t first = 0; // leaf: first entry of `order`; inner: the left child
    std::uint32_t count = 0; // items of a leaf; 0 for an inner node
    bool leaf() const { return count > 0; }
};

constexpr int kStackSize = 256;
constexpr int kMaxDepth = 96; // below this depth splits are forced to halves, so stacks suffice

struct Bvh {
    std::vector<BvhNode> nodes;
    std::vector<std::uint32_t> order;   // item numbers, leaf by leaf
    std::vector<std::uint32_t> parents; // parent of each node (the root's is itself)

    void build(const std::vector<Box>& boxes, std::vector<std::uint32_t> items, std::uint32_t maxLeaf);
};

void Bvh::build(const std::vector<Box>& boxes, std::vector<std::uint32_t> items, std::uint32_t maxLeaf) {
    nodes.clear();
    parents.clear();
    order = std::move(items);
    if (order.empty()) return;
    nodes.reserve(2 * order.size() / maxLeaf + 2);
    parents.reserve(nodes.capacity());
    nodes.push_back({{}, 0, std::uint32_t(order.size())});
    parents.push_back(0);

    struct Task {
        std::uint32_t node;
        int depth;
    };
    std::vector<Task> tasks{{0, 0}};
    constexpr int kBins = 12;
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        const std::uint32_t first = nodes[task.node].first, count = nodes[task.node].count;
        Box bounds, centres;
        for (std::uint32_t i = first; i < first + count; ++i) {
            bounds.grow(boxes[order[i]]);
            centres.grow(boxes[order[i]].centre());
        }
        nodes[task.node].box = bounds;
        if (count <= maxLeaf) continue;

        // Best split plane over all three axes.
        int bestAxis = -1, bestBin = 0;
        float bestCost = kInf;
        const glm::vec3 extent = centres.hi - centres.lo;
        if (task.depth < kMaxDepth) {
            for (int axis = 0; axis < 3; ++axis) {
                if (!(extent[axis] > 0)) continue;
                std::array<Box, kBins> binBoxes;
                std::array<std::uint32_t, kBins> binCounts{};
                const float scale = kBins / extent[axis];
                for (std::uint32_t i = first; i < first + count; ++i) {
                    const Box& b = boxes[order[i]];
                    const int bin = std::min(kBins - 1, int((b.centre()[axis] - centres.lo[axis]) * scale));
                    binBoxes[bin].grow(b);
                    ++binCounts[bin];
                }
                std::array<float, kBins - 1> leftArea;
                std::array<std::uint32_t, kBins - 1> leftCount;
                Box acc;
                std::uint32_t n = 0;
                for (int i = 0; i < kBins - 1; ++i) {
                    acc.grow(binBoxes[i]);
                    n += binCounts[i];
                    leftArea[i] = acc.area();
                    leftCount[i] = n;
                }
                acc = Box{};
                n = 0;
                for (int i = kBins - 1; i > 0; --i) {
                    acc.grow(binBoxes[i]);
                    n += binCounts[i];
                    const float cost = leftArea[i - 1] * float(leftCount[i - 1]) + acc.area() * float(n);
                    if (leftCount[i - 1] > 0 && n > 0 && cost < bestCost) {
                        bestCost = cost;
                        bestAxis = axis;
                        bestBin = i;
                    }
                }
            }
        }
        std::uint32_t mid;
        if (bestAxis >= 0) {
            const float scale = kBins / extent[bestAxis];
            auto middle =
                std::partition(order.begin() + first, order.begin() + first + count, [&](std::uint32_t item) {
                    const int bin = std::min(
                        kBins - 1, int((boxes[item].centre()[bestAxis] - centres.lo[bestAxis]) * scale));
                    return bin < bestBin;
                });
            mid = std::uint32_t(middle - order.begin());
        } else {
            // All centres in one place, or too deep: halves along the longest axis.
            int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
            mid = first + count / 2;
            std::nth_element(order.begin() + first, order.begin() + mid, order.begin() + first + count,
                             [&](std::uint32_t a, std::uint32_t b) {
                                 return boxes[a].centre()[axis] < boxes[b].centre()[axis];
                             });
        }
        if (mid == first || mid == first + count) mid = first + count / 2;
        const std::uint32_t left = std::uint32_t(nodes.size());
        nodes.push_back({{}, first, mid - first});
        nodes.push_back({{}, mid, first + count - mid});
        parents.push_back(task.node);
        parents.push_back(task.node);
        nodes[task.node].first = left;
        nodes[task.node].count = 0;
        tasks.push_back({left, task.depth + 1});
        tasks.push_back({left + 1, task.depth + 1});
    }
}

// Möller–Trumbore without back-face culling: a triangle is hit from either side.
bool hitTriangle(const Ray& ray, const glm::vec3& v0, const glm::vec3& e1, const glm::vec3& e2, float& t) {
    const glm::vec3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    if (det == 0) return false;
    const float inv = 1 / det;
    const glm::vec3 s = ray.origin - v0;
    const float u = glm::dot(s, p) * inv;
    if (!(u >= 0 && u <= 1)) return false;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inv;
    if (!(v >= 0 && u + v <= 1)) return false;
    t = glm::dot(e2, q) * inv;
    return t > 0 && std::isfinite(t);
}

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

} // namespace

// --- Triangles of one mesh ----------------------------------------------------------------------

// Below this many triangles a plain loop is as fast as any hierarchy.
constexpr std::size_t kBruteForceTriangles = 64;

struct MeshData::BVH {
    // What it was built from: a copy of the mesh data gets a hierarchy of its own.
    const glm::vec3* positions = nullptr;
    const std::uint32_t* indices = nullptr;
    std::size_t positionCount = 0, indexCount = 0;

    Bvh tree;
    struct Triangle {
        glm::vec3 v0, e1, e2;
    };
    std::vector<Triangle> triangles; // in the order of the tree's leaves

    bool builtFrom(const MeshData& m) const {
        return positions == m.positions.data() && indices == m.indices.data() &&
               positionCount == m.positions.size() && indexCount == m.indices.size();
    }
};

std::optional<float> MeshData::intersect(const glm::vec3& origin, const glm::vec3& direction) const {
    if (primitive != Primitive::Triangles) return std::nullopt;
    const Ray ray(origin, direction);
    const std::size_t triangleCount = indices.size() / 3;
    float best = kInf;

    if (triangleCount < kBruteForceTriangles) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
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
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        if (!m_bvh || !m_bvh->builtFrom(*this)) {
            auto built = std::make_shared<BVH>();
            built->positions = positions.data();
            built->indices = indices.data();
            built->positionCount = positions.size();
            built->indexCount = indices.size();
            std::vector<Box> boxes;
            std::vector<BVH::Triangle> all;
            std::vector<std::uint32_t> items;
            boxes.reserve(triangleCount);
            all.reserve(triangleCount);
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
                if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
                Box box;
                box.grow(positions[a]);
                box.grow(positions[b]);
                box.grow(positions[c]);
                if (!std::isfinite(box.lo.x + box.lo.y + box.lo.z + box.hi.x + box.hi.y + box.hi.z)) continue;
                items.push_back(std::uint32_t(all.size()));
                boxes.push_back(box);
                all.push_back({positions[a], positions[b] - positions[a], positions[c] - positions[a]});
            }
            built->tree.build(boxes, std::move(items), 4);
            built->triangles.reserve(all.size());
            for (std::uint32_t item : built->tree.order)
                built->triangles.push_back(all[item]);
            m_bvh = std::move(built);
        }
        bvh = m_bvh;
    }
    if (bvh->tree.nodes.empty()) return std::nullopt;

    // Nearest first: the nearer child is taken first and boxes beyond the best hit are skipped.
    std::uint32_t stack[kStackSize];
    int top = 0;
    float entry;
    if (!ray.enters(bvh->tree.nodes[0].box, best, entry)) return std::nullopt;
    stack[top++] = 0;
    while (top > 0) {
        const BvhNode& node = bvh->tree.nodes[stack[--top]];
        if (node.leaf()) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                const auto& tri = bvh->triangles[i];
                float t;
                if (hitTriangle(ray, tri.v0, tri.e1, tri.e2, t) && t < best) best = t;
            }
            continue;
        }
        float ta, tb;
        const bool a = ray.enters(bvh->tree.nodes[node.first].box, best, ta);
        const bool b = ray.enters(bvh->tree.nodes[node.first + 1].box, best, tb);
        if (a && b) {
            const bool aFirst = ta <= tb;
            stack[top++] = aFirst ? node.first + 1 : node.first;
            stack[top++] = aFirst ? node.first : node.first + 1;
        } else if (a) {
            stack[top++] = node.first;
        } else if (b) {
            stack[top++] = node.first + 1;
        }
    }
    return best < kInf ? std::optional<float>(best) : std::nullopt;
}

// --- The index ----------------------------------------------------------------------------------

// Which nodes the index saw, and where: the walk after a change compares the tree with this.
// Records are found by node address. A node that was destroyed and another built at the same
// address is harmless: a new node always has a revision above the last one seen and a parent
// or place that the record does not expect, so it is looked at afresh; records are only ever
// dropped through a parent that still expects them.
struct HitIndex::Impl {
    struct Record {
        const Node* parent = nullptr;
        std::vector<const Node*> children; // as last seen
        glm::mat4 world{1};
        std::int32_t slot = -1; // candidate, if it is one
        std::uint32_t epoch = 0;
        bool hidden = false;
    };

    // A geometry node that can be hit, with what the hit test needs of it.
    struct Candidate {
        Node* node = nullptr; // none: a free slot
        MeshPtr mesh;
        glm::mat4 toLocal{1};
        unsigned mask = 0;
        std::int32_t leaf = -1;    // tree node holding it; -1 while pending
        std::int32_t pending = -1; // place in `pending`
    };

    explicit Impl(Node& r) : root(r) {}

    Node& root;
    std::uint64_t seen = 0;
    bool started = false;
    std::uint32_t epoch = 0;
    std::unordered_map<const Node*, Record> records;

    std::vector<Candidate> candidates;
    std::vector<Box> boxes; // world bounds of each slot; empty for free slots
    std::vector<std::int32_t> freeSlots;
    std::vector<std::int32_t> pending; // candidates not yet in the tree, tested one by one
    std::vector<std::int32_t> moved;   // slots in the tree whose bounds changed
    std::size_t alive = 0;
    std::size_t dead = 0;     // slots in the tree that hold nothing any more
    std::size_t refitted = 0; // tree slots refitted since the tree was built

    Bvh tree;
    std::vector<unsigned> masks; // categories under each tree node

    static constexpr std::size_t kMaxPending = 64;

    void update();
    void visit(Node& n, const Node* parent, const glm::mat4& parentWorld, bool parentHidden, bool force);
    void visitChildren(Node& n, Record& r, bool structure, bool force);
    void removeSubtree(const Node* key, const Node* expectedParent);
    void updateCandidate(Node& n, Record& r);
    void release(std::int32_t slot);
    void rebuild();
    void refit();
    void query(const Ray& ray, unsigned mask, std::vector<HitResult>& out) const;
    void test(std::int32_t slot, const Ray& ray, unsigned mask, std::vector<HitResult>& out) const;
};

void HitIndex::Impl::update() {
    if (started && root.subtreeRevision() <= seen) return;
    const std::uint64_t now = currentRevision();
    ++epoch;
    visit(root, nullptr, glm::mat4(1), false, false);
    seen = now;
    started = true;

    if ((!pending.empty() && (pending.size() > kMaxPending || tree.nodes.empty())) ||
        dead > std::max<std::size_t>(64, alive / 4) ||
        refitted + moved.size() > std::max<std::size_t>(256, alive / 4)) {
        rebuild();
    } else {
        refit();
    }
}

void HitIndex::Impl::visit(Node& n, const Node* parent, const glm::mat4& parentWorld, bool parentHidden,
                           bool force) {
    auto [it, inserted] = records.try_emplace(&n);
    Record& r = it->second; // references into the map survive its growth
    const bool moved = !inserted && r.parent != parent;
    const bool structure = inserted || moved || n.revision() > seen;
    if (!structure && !force && n.subtreeRevision() <= seen) return;
    r.epoch = epoch;

    bool changed = false;
    if (structure || force) {
        const glm::mat4 world = parentWorld * n.localTransform();
        const bool hidden = parentHidden || n.hidden();
        changed = inserted || hidden != r.hidden || world != r.world;
        r.parent = parent;
        r.world = world;
        r.hidden = hidden;
        updateCandidate(n, r);
    }
    visitChildren(n, r, structure, changed);
}

void HitIndex::Impl::visitChildren(Node& n, Record& r, bool structure, bool force) {
    const auto& kids = n.children();
    const glm::mat4 world = r.world;
    const bool hidden = r.hidden;
    if (!structure) {
        for (const auto& c : kids)
            if (force || c->subtreeRevision() > seen) visit(*c, &n, world, hidden, force);
        return;
    }

    // Children common to the old and new list at both ends are the same; the ones between are
    // added, removed or reordered.
    std::vector<const Node*> previous = std::move(r.children);
    r.children.resize(kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i)
        r.children[i] = kids[i].get();
    const std::vector<const Node*>& current = r.children;
    std::size_t head = 0;
    while (head < previous.size() && head < current.size() && previous[head] == current[head])
        ++head;
    std::size_t tail = 0;
    while (tail < previous.size() - head && tail < current.size() - head &&
           previous[previous.size() - 1 - tail] == current[current.size() - 1 - tail])
        ++tail;

    if (previous.size() - tail > head) {
        std::vector<const Node*> staying(current.begin() + std::ptrdiff_t(head),
                                         current.end() - std::ptrdiff_t(tail));
        std::sort(staying.begin(), staying.end());
        for (std::size_t i = head; i < previous.size() - tail; ++i)
            if (!std::binary_search(staying.begin(), staying.end(), previous[i]))
                removeSubtree(previous[i], &n);
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const bool between = i >= head && i < kids.size() - tail;
        if (between || force || kids[i]->subtreeRevision() > seen) visit(*kids[i], &n, world, hidden, force);
    }
}

void HitIndex::Impl::removeSubtree(const Node* key, const Node* expectedParent) {
    auto it = records.find(key);
    if (it == records.end() || it->second.parent != expectedParent || it->second.epoch == epoch) return;
    if (it->second.slot >= 0) release(it->second.slot);
    std::vector<const Node*> children = std::move(it->second.children);
    records.erase(it);
    for (const Node* child : children)
        removeSubtree(child, key);
}

void HitIndex::Impl::updateCandidate(Node& n, Record& r) {
    const MeshData* mesh = n.geometry() ? n.geometry()->mesh().get() : nullptr;
    bool hittable = !r.hidden && mesh && mesh->primitive == MeshData::Primitive::Triangles &&
                    mesh->indices.size() >= 3 && !mesh->positions.empty();
    glm::mat4 toLocal(1);
    Box box;
    if (hittable) {
        const float det = glm::determinant(glm::mat3(r.world));
        hittable = std::abs(det) > 1e-24f && std::isfinite(det);
        if (hittable) {
            toLocal = glm::inverse(r.world);
            hittable = finite(toLocal) && finite(r.world);
        }
        if (hittable) {
            glm::vec3 lo = mesh->boundsMin, hi = mesh->boundsMax;
            if (lo == glm::vec3(0) && hi == glm::vec3(0)) {
                // Given vertex data whose bounds nobody computed.
                Box local;
                for (const auto& p : mesh->positions)
                    local.grow(p);
                lo = local.lo;
                hi = local.hi;
            }
            const glm::vec3 centre = glm::vec3(r.world * glm::vec4((lo + hi) * 0.5f, 1));
            const glm::vec3 half = (hi - lo) * 0.5f;
            glm::vec3 extent(0);
            for (int c = 0; c < 3; ++c)
                extent += glm::abs(glm::vec3(r.world[c])) * half[c];
            box.lo = centre - extent;
            box.hi = centre + extent;
            // A little slack, so that a ray grazing a flat mesh still reaches its triangles.
            const glm::vec3 slack = glm::max(glm::abs(box.hi), glm::abs(box.lo)) * 1e-6f + 1e-6f;
            box.lo -= slack;
            box.hi += slack;
            hittable = !box.empty() &&
                       std::isfinite(box.lo.x + box.lo.y + box.lo.z + box.hi.x + box.hi.y + box.hi.z);
        }
    }
    if (!hittable) {
        if (r.slot >= 0) release(r.slot);
        r.slot = -1;
        return;
    }
    if (r.slot < 0) {
        if (freeSlots.empty()) {
            r.slot = std::int32_t(candidates.size());
            candidates.emplace_back();
            boxes.emplace_back();
        } else {
            r.slot = freeSlots.back();
            freeSlots.pop_back();
        }
        Candidate& c = candidates[std::size_t(r.slot)];
        c.leaf = -1;
        c.pending = std::int32_t(pending.size());
        pending.push_back(r.slot);
        ++alive;
    } else if (candidates[std::size_t(r.slot)].leaf >= 0) {
        moved.push_back(r.slot);
    }
    Candidate& c = candidates[std::size_t(r.slot)];
    c.node = &n;
    c.mesh = n.geometry()->mesh();
    c.toLocal = toLocal;
    c.mask = n.categoryMask();
    boxes[std::size_t(r.slot)] = box;
}

// A slot in the tree stays there, empty, until the next build; a pending one is free at once.
void HitIndex::Impl::release(std::int32_t slot) {
    Candidate& c = candidates[std::size_t(slot)];
    if (!c.node) return;
    c.node = nullptr;
    c.mesh.reset();
    c.mask = 0;
    boxes[std::size_t(slot)] = Box{};
    --alive;
    if (c.leaf >= 0) {
        moved.push_back(slot);
        ++dead;
    } else {
        const std::int32_t last = pending.back();
        pending[std::size_t(c.pending)] = last;
        candidates[std::size_t(last)].pending = c.pending;
        pending.pop_back();
        c.pending = -1;
        freeSlots.push_back(slot);
    }
}

void HitIndex::Impl::rebuild() {
    std::vector<std::uint32_t> items;
    items.reserve(alive);
    freeSlots.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        candidates[i].leaf = -1;
        candidates[i].pending = -1;
        if (candidates[i].node) {
            items.push_back(std::uint32_t(i));
        } else {
            freeSlots.push_back(std::int32_t(i));
        }
    }
    // Low slots are taken first again.
    std::reverse(freeSlots.begin(), freeSlots.end());
    tree.build(boxes, std::move(items), 4);
    masks.assign(tree.nodes.size(), 0);
    for (std::size_t n = tree.nodes.size(); n-- > 0;) {
        const BvhNode& node = tree.nodes[n];
        if (node.leaf()) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                candidates[tree.order[i]].leaf = std::int32_t(n);
                masks[n] |= candidates[tree.order[i]].mask;
            }
        } else {
            masks[n] = masks[node.first] | masks[node.first + 1];
        }
    }
    pending.clear();
    moved.clear();
    dead = 0;
    refitted = 0;
}

// Bounds and categories of the changed leaves and of their ancestors, as far up as they change.
void HitIndex::Impl::refit() {
    for (std::int32_t slot : moved) {
        std::int32_t n = candidates[std::size_t(slot)].leaf;
        if (n < 0) continue;
        ++refitted;
        while (true) {
            BvhNode& node = tree.nodes[std::size_t(n)];
            Box box;
            unsigned mask = 0;
            if (node.leaf()) {
                for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                    box.grow(boxes[tree.order[i]]);
                    mask |= candidates[tree.order[i]].mask;
                }
            } else {
                box = tree.nodes[node.first].box;
                box.grow(tree.nodes[node.first + 1].box);
                mask = masks[node.first] | masks[node.first + 1];
            }
            const bool same = box == node.box && mask == masks[std::size_t(n)];
            node.box = box;
            masks[std::size_t(n)] = mask;
            if ((same && !node.leaf()) || n == 0) break;
            n = std::int32_t(tree.parents[std::size_t(n)]);
        }
    }
    moved.clear();
}

void HitIndex::Impl::test(std::int32_t slot, const Ray& ray, unsigned mask,
                          std::vector<HitResult>& out) const {
    const Candidate& c = candidates[std::size_t(slot)];
    if (!(c.mask & mask)) return;
    float entry;
    if (!ray.enters(boxes[std::size_t(slot)], kInf, entry)) return;
    const glm::vec3 origin = glm::vec3(c.toLocal * glm::vec4(ray.origin, 1));
    const glm::vec3 direction = glm::mat3(c.toLocal) * ray.direction;
    // The local direction is the world's unit direction mapped, so t is in world metres.
    if (auto t = c.mesh->intersect(origin, direction))
        out.push_back({c.node, ray.origin + ray.direction * *t, *t});
}

void HitIndex::Impl::query(const Ray& ray, unsigned mask, std::vector<HitResult>& out) const {
    for (std::int32_t slot : pending)
        test(slot, ray, mask, out);
    if (tree.nodes.empty()) return;
    std::uint32_t stack[kStackSize];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const std::uint32_t n = stack[--top];
        if (!(masks[n] & mask)) continue;
        const BvhNode& node = tree.nodes[n];
        float entry;
        if (!ray.enters(node.box, kInf, entry)) continue;
        if (node.leaf()) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i)
                test(std::int32_t(tree.order[i]), ray, mask, out);
        } else {
            stack[top++] = node.first;
            stack[top++] = node.first + 1;
        }
    }
}

HitIndex::HitIndex(Node& root) : m_impl(std::make_unique<Impl>(root)) {}

HitIndex::~HitIndex() = default;

std::vector<HitResult> HitIndex::hitTest(const glm::vec3& origin, const glm::vec3& direction,
                                         unsigned categoryMask) {
    std::vector<HitResult> hits;
    const float length = glm::length(direction);
    if (categoryMask == 0 || !(length > 0) || !std::isfinite(length) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return hits;
    m_impl->update();
    m_impl->query(Ray(origin, direction / length), categoryMask, hits);
    std::sort(hits.begin(), hits.end(),
              [](const HitResult& a, const HitResult& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace kovela
