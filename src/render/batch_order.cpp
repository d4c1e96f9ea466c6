/*
 * Turns the draw list into the sequence one camera draws, in a single pass. Opaque batches go
 * straight through in list order; neighbouring transparent ones of the same order are collected,
 * sorted by view depth and then appended. The result points into the caller's vector and holds
 * only until that vector changes.
 */
#include "render/batch_order.h"

#include "render/frustum.h"

#include <algorithm>
#include <utility>

namespace kovela::render {

std::vector<const DrawBatch*> batchOrder(const std::vector<DrawBatch>& batches, const glm::mat4& view,
                                         const glm::mat4& projection) {
    Frustum frustum(projection * view);
    std::vector<const DrawBatch*> sequence;
    sequence.reserve(batches.size());
    std::vector<std::pair<float, const DrawBatch*>> run;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = batches[i];
        if (b.skipped || !frustum.intersects(b.bounds)) continue;
        if (!b.transparent) {
            sequence.push_back(&b);
            continue;
        }
        run.clear();
        std::size_t j = i;
        for (; j < batches.size() && batches[j].transparent && batches[j].order == b.order; ++j) {
            if (batches[j].skipped || !frustum.intersects(batches[j].bounds)) continue;
            // The view looks along −z: the farthest has the smallest z.
            float depth = (view * glm::vec4(batches[j].bounds.centre(), 1)).z;
            run.emplace_back(depth, &batches[j]);
        }
        std::stable_sort(run.begin(), run.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, batch] : run)
            sequence.push_back(batch);
        // j stands one past the run and the loop adds one again; batch i itself belongs to the
        // run, so i cannot step back.
        i = j - 1;
    }
    return sequence;
}

} // namespace kovela::render
