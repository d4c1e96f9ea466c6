// The index of the scene's hittable nodes: kept in step with the graph by revisions, queried
// through its bounding-volume hierarchy.
#include "scene/hit_index.h"

#include "scene/bvh.h"
#include "scene/mesh_intersection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace kovela::scene {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Elements in fixed blocks: they never move, so references stay valid while it grows, and
// growing never copies. (A first touch of memory is the dear part of building a large index.)
template <class T> class Blocks {
public:
    T& operator[](std::size_t i) { return m_blocks[i >> kBits][i & kMask]; }
    const T& operator[](std::size_t i) const { return m_blocks[i >> kBits][i & kMask]; }
    std::size_t size() const { return m_size; }
    std::size_t add() {
        if (m_size == m_blocks.size() << kBits) m_blocks.push_back(std::make_unique<T[]>(kSize));
        return m_size++;
    }

private:
    static constexpr std::size_t kBits = 10, kSize = std::size_t(1) << kBits, kMask = kSize - 1;
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};

// Node address → record number: open addressing, linear probing, deletion by shifting back.
class NodeTable {
public:
    static constexpr std::uint32_t npos = ~0u;

    std::uint32_t find(const Node* key) const {
        if (m_keys.empty()) return npos;
        for (std::size_t i = home(key);; i = (i + 1) & m_mask) {
            if (m_keys[i] == key) return m_values[i];
            if (!m_keys[i]) return npos;
        }
    }
    // The key must not be there yet.
    void insert(const Node* key, std::uint32_t value) {
        if (2 * (m_count + 1) > m_keys.size()) grow();
        std::size_t i = home(key);
        while (m_keys[i])
            i = (i + 1) & m_mask;
        m_keys[i] = key;
        m_values[i] = value;
        ++m_count;
    }
    void erase(const Node* key) {
        if (m_keys.empty()) return;
        std::size_t hole = home(key);
        while (m_keys[hole] != key) {
            if (!m_keys[hole]) return;
            hole = (hole + 1) & m_mask;
        }
        for (std::size_t j = (hole + 1) & m_mask; m_keys[j]; j = (j + 1) & m_mask) {
            // An entry may fill the hole unless its home lies cyclically after the hole.
            const std::size_t k = home(m_keys[j]);
            const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
            if (!stays) {
                m_keys[hole] = m_keys[j];
                m_values[hole] = m_values[j];
                hole = j;
            }
        }
        m_keys[hole] = nullptr;
        --m_count;
    }

private:
    std::size_t home(const Node* key) const {
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >>
                           m_shift);
    }
    void grow() {
        std::vector<const Node*> keys = std::move(m_keys);
        std::vector<std::uint32_t> values = std::move(m_values);
        const std::size_t size = std::max<std::size_t>(64, 2 * keys.size());
        m_keys.assign(size, nullptr);
        m_values.assign(size, 0);
        m_mask = size - 1;
        m_shift = 64 - std::countr_zero(size);
        m_count = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i]) insert(keys[i], values[i]);
    }

    std::vector<const Node*> m_keys;
    std::vector<std::uint32_t> m_values;
    std::size_t m_mask = 0;
    int m_shift = 64;
    std::size_t m_count = 0;
};

} // namespace

// Which nodes the index saw, and where: the walk after a change compares the tree with this.
// Records are found by node address. A node that was destroyed and another built at the same
// address is harmless: a new node always has a revision above the last one seen and a parent
// or place that the record does not expect, so it is looked at afresh; records are only ever
// dropped through a parent that still expects them.
struct HitIndex::Impl {
    struct Record {
        const Node* parent = nullptr;
        std::vector<const Node*> children; // as last seen
        glm::mat4x3 world{1};
        std::int32_t slot = -1; // candidate, if it is one
        std::uint32_t epoch = 0;
        bool hidden = false;
    };

    // A geometry node that can be hit, with what the hit test needs of it. The node and its mesh
    // are not owned: any change to either raises the node's revision, and every change is taken
    // in before the next query.
    struct Candidate {
        Node* node = nullptr; // none: a free slot
        const MeshData* mesh = nullptr;
        glm::mat4x3 toLocal{1};
        BoundingBox box;
        unsigned mask = 0;
        std::int32_t leaf = -1;    // tree node holding it; -1 while pending
        std::int32_t pending = -1; // place in `pending`
    };

    explicit Impl(Node& r) : root(r) {}

    Node& root;
    std::uint64_t seen = 0;
    bool started = false;
    std::uint32_t epoch = 0;
    NodeTable table;
    Blocks<Record> records;
    std::vector<std::uint32_t> freeRecords;

    Blocks<Candidate> candidates;
    std::vector<std::int32_t> freeSlots;
    std::vector<std::int32_t> pending; // candidates not yet in the tree, tested one by one
    std::vector<std::int32_t> moved;   // slots in the tree whose bounds changed
    std::size_t alive = 0;
    std::size_t dead = 0;     // slots in the tree that hold nothing any more
    std::size_t refitted = 0; // tree slots refitted since the tree was built

    Bvh tree;
    std::vector<unsigned> masks; // categories under each tree node
    std::vector<BvhItem> m_items;
    std::vector<const Node*> m_previous, m_staying;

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

    // New candidates wait in a short list, emptied slots in the tree until the next build; a
    // tree refitted too often loses its shape and is built again.
    const bool rebuildNow = (!pending.empty() && (pending.size() > kMaxPending || tree.nodes.empty())) ||
                            dead > std::max<std::size_t>(64, alive / 4) ||
                            refitted + moved.size() > std::max<std::size_t>(256, alive / 4);
    if (rebuildNow) {
        rebuild();
    } else {
        refit();
    }
}

void HitIndex::Impl::visit(Node& n, const Node* parent, const glm::mat4& parentWorld, bool parentHidden,
                           bool force) {
    std::uint32_t number = table.find(&n);
    const bool inserted = number == NodeTable::npos;
    if (inserted) {
        if (freeRecords.empty()) {
            number = std::uint32_t(records.add());
        } else {
            number = freeRecords.back();
            freeRecords.pop_back();
        }
        table.insert(&n, number);
    }
    Record& r = records[number];
    const bool moved = !inserted && r.parent != parent;
    const bool structure = inserted || moved || n.revision() > seen;
    if (!structure && !force && n.subtreeRevision() <= seen) return;
    r.epoch = epoch;

    bool changed = false;
    if (structure || force) {
        const glm::mat4x3 world(parentWorld * n.localTransform());
        // The model below an instance set is hit per placement by the scene, not as one node.
        const bool hidden = parentHidden || n.hidden() || (parent && parent->instances());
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
    if (kids.empty() && r.children.empty()) return;
    const glm::mat4 world(r.world);
    const bool hidden = r.hidden;
    auto unchanged = [&] {
        if (r.children.size() != kids.size()) return false;
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (r.children[i] != kids[i].get()) return false;
        return true;
    };
    if (!structure || unchanged()) {
        for (const auto& c : kids)
            if (force || c->subtreeRevision() > seen) visit(*c, &n, world, hidden, force);
        return;
    }

    // Children common to the old and new list at both ends are the same; the ones between are
    // added, removed or reordered. (The lists are copied into buffers kept for the next time:
    // fresh memory is dear.)
    std::vector<const Node*>& previous = m_previous;
    previous.assign(r.children.begin(), r.children.end());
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
        std::vector<const Node*>& staying = m_staying;
        staying.assign(current.begin() + std::ptrdiff_t(head), current.end() - std::ptrdiff_t(tail));
        std::sort(staying.begin(), staying.end());
        for (std::size_t i = head; i < previous.size() - tail; ++i)
            if (!std::binary_search(staying.begin(), staying.end(), previous[i]))
                removeSubtree(previous[i], &n);
    }
    // Both buffers are free again from here on: the visits below may use them.
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const bool between = i >= head && i < kids.size() - tail;
        if (between || force || kids[i]->subtreeRevision() > seen) visit(*kids[i], &n, world, hidden, force);
    }
}

void HitIndex::Impl::removeSubtree(const Node* key, const Node* expectedParent) {
    const std::uint32_t number = table.find(key);
    if (number == NodeTable::npos) return;
    Record& r = records[number];
    if (r.parent != expectedParent || r.epoch == epoch) return;
    if (r.slot >= 0) release(r.slot);
    const std::vector<const Node*> children = std::move(r.children);
    r = Record{};
    table.erase(key);
    freeRecords.push_back(number);
    for (const Node* child : children)
        removeSubtree(child, key);
}

void HitIndex::Impl::updateCandidate(Node& n, Record& r) {
    const MeshData* mesh = n.geometry() ? n.geometry()->mesh().get() : nullptr;
    bool hittable = !r.hidden && mesh && mesh->primitive == MeshData::Primitive::Triangles &&
                    mesh->indices.size() >= 3 && !mesh->positions.empty();
    glm::mat4x3 toLocal(1);
    BoundingBox box;
    if (hittable) {
        const glm::mat4 world(r.world);
        const float det = glm::determinant(glm::mat3(world));
        hittable = std::abs(det) > 1e-24f && std::isfinite(det);
        if (hittable) {
            const glm::mat4 inverse = glm::inverse(world);
            toLocal = glm::mat4x3(inverse);
            hittable = finite(inverse) && finite(world);
        }
        if (hittable) {
            glm::vec3 lo = mesh->boundsMin, hi = mesh->boundsMax;
            if (lo == glm::vec3(0) && hi == glm::vec3(0)) {
                // Given vertex data whose bounds nobody computed.
                BoundingBox local;
                for (const auto& p : mesh->positions)
                    local.expand(p);
                lo = local.min;
                hi = local.max;
            }
            const glm::vec3 centre = r.world * glm::vec4((lo + hi) * 0.5f, 1);
            const glm::vec3 half = (hi - lo) * 0.5f;
            glm::vec3 extent(0);
            for (int c = 0; c < 3; ++c)
                extent += glm::abs(r.world[c]) * half[c];
            box.min = centre - extent;
            box.max = centre + extent;
            // A little slack, so that a ray grazing a flat mesh still reaches its triangles.
            const glm::vec3 slack = glm::max(glm::abs(box.max), glm::abs(box.min)) * 1e-6f + 1e-6f;
            box.min -= slack;
            box.max += slack;
            hittable = !box.isEmpty() &&
                       std::isfinite(box.min.x + box.min.y + box.min.z + box.max.x + box.max.y + box.max.z);
        }
    }
    if (!hittable) {
        if (r.slot >= 0) release(r.slot);
        r.slot = -1;
        return;
    }
    if (r.slot < 0) {
        if (freeSlots.empty()) {
            r.slot = std::int32_t(candidates.add());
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
    c.mesh = mesh;
    c.toLocal = toLocal;
    c.box = box;
    c.mask = n.categoryMask();
}

// A slot in the tree stays there, empty, until the next build; a pending one is free at once.
void HitIndex::Impl::release(std::int32_t slot) {
    Candidate& c = candidates[std::size_t(slot)];
    if (!c.node) return;
    c.node = nullptr;
    c.mesh = nullptr;
    c.mask = 0;
    c.box = BoundingBox{};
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
    std::vector<BvhItem>& items = m_items;
    items.clear();
    freeSlots.clear();
    for (std::size_t i = candidates.size(); i-- > 0;) { // low slots are taken first again
        Candidate& c = candidates[i];
        c.leaf = -1;
        c.pending = -1;
        if (c.node) {
            items.push_back({c.box, c.box.centre(), std::uint32_t(i)});
        } else {
            freeSlots.push_back(std::int32_t(i));
        }
    }
    tree.build(items, 4);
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
            BoundingBox box;
            unsigned mask = 0;
            if (node.leaf()) {
                for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
                    box.expand(candidates[tree.order[i]].box);
                    mask |= candidates[tree.order[i]].mask;
                }
            } else {
                box = tree.nodes[node.first].box;
                box.expand(tree.nodes[node.first + 1].box);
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
    if (!ray.enters(c.box, kInf, entry)) return;
    const glm::vec3 origin = c.toLocal * glm::vec4(ray.origin, 1);
    const glm::vec3 direction = c.toLocal * glm::vec4(ray.direction, 0);
    // The local direction is the world's unit direction mapped, so t is in world metres.
    if (auto t = c.mesh->intersect(origin, direction))
        out.push_back({c.node, ray.origin + ray.direction * *t, *t});
}

void HitIndex::Impl::query(const Ray& ray, unsigned mask, std::vector<HitResult>& out) const {
    for (std::int32_t slot : pending)
        test(slot, ray, mask, out);
    tree.walk(
        [&](std::uint32_t n) {
            float entry;
            return (masks[n] & mask) && ray.enters(tree.nodes[n].box, kInf, entry);
        },
        [&](const BvhNode& node) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i)
                test(std::int32_t(tree.order[i]), ray, mask, out);
        });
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

} // namespace kovela::scene
