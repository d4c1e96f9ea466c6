#pragma once

#include "scene/bounding_box.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace kovela::scene {

// One node of a Bvh. Inner nodes keep their two children next to each other.
struct BvhNode {
    BoundingBox box;
    std::uint32_t first = 0; // leaf: first entry of `order`; inner: the left child
    std::uint32_t count = 0; // items of a leaf; 0 for an inner node
    bool leaf() const { return count > 0; }
};

// What the build sorts: kept together so that each pass reads memory in order.
struct BvhItem {
    BoundingBox box;
    glm::vec3 centre;
    std::uint32_t id;
};

// A bounding-volume hierarchy over item boxes, split by the surface area heuristic over binned
// centroids.
struct Bvh {
    static constexpr int kStackSize = 256;
    static constexpr int kMaxDepth = 96; // below this depth splits are forced to halves, so stacks suffice

    std::vector<BvhNode> nodes;
    std::vector<std::uint32_t> order;   // item ids, leaf by leaf
    std::vector<std::uint32_t> parents; // parent of each node (the root's is itself)

    // Reorders the items.
    void build(std::vector<BvhItem>& items, std::uint32_t maxLeaf);

    // Every leaf under nodes that `enter(index)` accepts, depth first: `leaf(node)`.
    template <class Enter, class Leaf> void walk(Enter enter, Leaf leaf) const {
        if (nodes.empty()) return;
        std::uint32_t stack[kStackSize];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const std::uint32_t n = stack[--top];
            if (!enter(n)) continue;
            const BvhNode& node = nodes[n];
            if (node.leaf()) {
                leaf(node);
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
    }

    // Nearest first: `enter(box, entry)` says whether and where a box is entered, the nearer
    // child is taken first, and a box `enter` turns down is skipped with all below it. The
    // caller's `enter` may tighten as `leaf(node)` finds hits.
    template <class Enter, class Leaf> void walkNearestFirst(Enter enter, Leaf leaf) const {
        if (nodes.empty()) return;
        std::uint32_t stack[kStackSize];
        int top = 0;
        float entry;
        if (!enter(nodes[0].box, entry)) return;
        stack[top++] = 0;
        while (top > 0) {
            const BvhNode& node = nodes[stack[--top]];
            if (node.leaf()) {
                leaf(node);
                continue;
            }
            float ta, tb;
            const bool a = enter(nodes[node.first].box, ta);
            const bool b = enter(nodes[node.first + 1].box, tb);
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
    }
};

} // namespace kovela::scene
