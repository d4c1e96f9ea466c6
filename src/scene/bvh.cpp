// Building the bounding-volume hierarchy: binned surface-area splits, iteratively.
#include "scene/bvh.h"

#include <algorithm>
#include <limits>

namespace kovela::scene {

// Builds the tree top down from an explicit task stack, reordering the items in place so that each
// node covers one contiguous range. A node gets its box first, then either stays a leaf or is
// split by the cheapest binned plane, with a split into halves as the fallback. Once all ranges
// are settled, order and parents are derived from the result. maxLeaf must be at least 1, and no
// items give an empty tree.
void Bvh::build(std::vector<BvhItem>& items, std::uint32_t maxLeaf) {
    nodes.clear();
    parents.clear();
    order.clear();
    if (items.empty()) return;
    // An estimate, not a bound: leaves may hold fewer than maxLeaf items. The array can therefore
    // still move, which is why nodes are addressed by index throughout.
    nodes.reserve(2 * items.size() / maxLeaf + 2);
    nodes.push_back({{}, 0, std::uint32_t(items.size())});

    struct Task {
        std::uint32_t node;
        int depth;
    };
    std::vector<Task> tasks{{0, 0}};
    constexpr int kBins = 12;
    while (!tasks.empty()) {
        const Task task = tasks.back();
        tasks.pop_back();
        // Copied out because first and count are overwritten when the node becomes an inner one.
        const std::uint32_t first = nodes[task.node].first, count = nodes[task.node].count;
        BvhItem* begin = items.data() + first;
        BvhItem* end = begin + count;
        BoundingBox bounds, centres;
        for (const BvhItem* it = begin; it != end; ++it) {
            bounds.expand(it->box);
            centres.expand(it->centre);
        }
        nodes[task.node].box = bounds;
        if (count <= maxLeaf) continue;

        // Best split plane over all three axes, binned in one pass.
        const glm::vec3 extent = centres.max - centres.min;
        // Bins per unit of length; an axis on which all centres coincide keeps 0, which avoids a
        // division by zero and excludes it from the search.
        glm::vec3 scale(0);
        for (int axis = 0; axis < 3; ++axis)
            if (extent[axis] > 0) scale[axis] = kBins / extent[axis];
        int bestAxis = -1, bestBin = 0;
        if (task.depth < kMaxDepth && (scale.x > 0 || scale.y > 0 || scale.z > 0)) {
            BoundingBox binBoxes[3][kBins];
            std::uint32_t binCounts[3][kBins] = {};
            for (const BvhItem* it = begin; it != end; ++it)
                for (int axis = 0; axis < 3; ++axis) {
                    // The largest centre would land one past the end: with an extent of 6 the
                    // scale is 2, and offset 6 gives bin 12, clamped to 11.
                    const int bin =
                        std::min(kBins - 1, int((it->centre[axis] - centres.min[axis]) * scale[axis]));
                    binBoxes[axis][bin].expand(it->box);
                    ++binCounts[axis][bin];
                }
            float bestCost = std::numeric_limits<float>::infinity();
            for (int axis = 0; axis < 3; ++axis) {
                if (!(scale[axis] > 0)) continue;
                // Entry i covers bins 0 to i. The sweep from the right then pairs bins i to 11
                // with entry i - 1.
                float leftArea[kBins - 1];
                std::uint32_t leftCount[kBins - 1];
                BoundingBox acc;
                std::uint32_t n = 0;
                for (int i = 0; i < kBins - 1; ++i) {
                    acc.expand(binBoxes[axis][i]);
                    n += binCounts[axis][i];
                    leftArea[i] = acc.surfaceArea();
                    leftCount[i] = n;
                }
                acc = BoundingBox{};
                n = 0;
                for (int i = kBins - 1; i > 0; --i) {
                    acc.expand(binBoxes[axis][i]);
                    n += binCounts[axis][i];
                    // Area times item count, summed over both sides: areas 10 and 4 with 3 and 5
                    // items cost 50. The parent's area is a common factor and can be left out.
                    const float cost =
                        leftArea[i - 1] * float(leftCount[i - 1]) + acc.surfaceArea() * float(n);
                    if (leftCount[i - 1] > 0 && n > 0 && cost < bestCost) {
                        bestCost = cost;
                        bestAxis = axis;
                        bestBin = i;
                    }
                }
            }
        }
        BvhItem* middle;
        if (bestAxis >= 0) {
            // Must compute the bin exactly as the counting pass did, or the sides would differ
            // from those that were costed.
            middle = std::partition(begin, end, [&](const BvhItem& it) {
                return std::min(kBins - 1, int((it.centre[bestAxis] - centres.min[bestAxis]) *
                                               scale[bestAxis])) < bestBin;
            });
        } else {
            // All centres in one place, or too deep: halves along the longest axis.
            const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
            // Halving a 32-bit count ends within 32 more levels, so the depth stays at or below
            // 128 and a walk's stack well within its 256 entries.
            middle = begin + count / 2;
            std::nth_element(begin, middle, end, [axis](const BvhItem& a, const BvhItem& b) {
                return a.centre[axis] < b.centre[axis];
            });
        }
        std::uint32_t mid = first + std::uint32_t(middle - begin);
        // Neither child may be empty, since a count of 0 marks an inner node. At least 2 items are
        // left here, so halving fills both sides.
        if (mid == first || mid == first + count) mid = first + count / 2;
        const std::uint32_t left = std::uint32_t(nodes.size());
        nodes.push_back({{}, first, mid - first});
        nodes.push_back({{}, mid, first + count - mid});
        nodes[task.node].first = left;
        nodes[task.node].count = 0;
        tasks.push_back({left, task.depth + 1});
        tasks.push_back({left + 1, task.depth + 1});
    }
    order.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].id;
    // The initial 0 also makes the root its own parent.
    parents.assign(nodes.size(), 0);
    for (std::uint32_t n = 0; n < nodes.size(); ++n)
        if (!nodes[n].leaf()) parents[nodes[n].first] = parents[nodes[n].first + 1] = n;
}

} // namespace kovela::scene
