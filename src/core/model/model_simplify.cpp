#include "core/model/model_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace kovela::core {

namespace {

// Edge-collapse keeps the shape where it can; when the topology stops it short of the target
// (a triangle soup, many small pieces), clustering reaches any target.
std::vector<std::uint32_t> simplified(const ModelPart& part, std::size_t targetTriangles) {
    std::size_t target = targetTriangles * 3;
    std::vector<std::uint32_t> out(part.indices.size());
    if (target == 0) return {};
    float error = 0;
    // Far above the target, clustering first to four times the target and edge-collapse from
    // there costs a fraction of edge-collapse alone and looks the same at the work quality.
    const std::vector<std::uint32_t>* source = &part.indices;
    std::vector<std::uint32_t> coarse;
    if (part.indices.size() > target * 16) {
        coarse.resize(part.indices.size());
        coarse.resize(meshopt_simplifySloppy(coarse.data(), part.indices.data(), part.indices.size(),
                                             part.positions.data(), part.vertexCount(), 12, target * 4, 1.0f,
                                             &error));
        if (coarse.size() >= target) source = &coarse;
    }
    std::size_t n = meshopt_simplify(out.data(), source->data(), source->size(), part.positions.data(),
                                     part.vertexCount(), 12, target, 0.02f, 0, &error);
    if (n > target) {
        n = meshopt_simplifySloppy(out.data(), part.indices.data(), part.indices.size(),
                                   part.positions.data(), part.vertexCount(), 12, target, 1.0f, &error);
        // Clustering can land just above the target; halve until it fits.
        for (std::size_t t = target / 2; n > target && t >= 3; t /= 2)
            n = meshopt_simplifySloppy(out.data(), part.indices.data(), part.indices.size(),
                                       part.positions.data(), part.vertexCount(), 12, t, 1.0f, &error);
        if (n > target) n = 0;
    }
    out.resize(n);
    return out;
}

} // namespace

void ModelSimplify::makeWorkCopy(ConvertedModel& model, std::size_t budget) {
    std::size_t total = model.triangleCount();
    if (total <= budget) {
        for (ModelPart& part : model.parts)
            part.workIndices = part.indices;
        return;
    }
    for (ModelPart& part : model.parts) {
        std::size_t triangles = part.indices.size() / 3;
        // Rounded down, so the shares never add up to more than the budget.
        std::size_t share = static_cast<std::size_t>(double(budget) * double(triangles) / double(total));
        part.workIndices = simplified(part, std::min(share, triangles));
    }
}

} // namespace kovela::core
