#pragma once

#include "scene/bounding_box.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace kovela::scene {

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
    bool enters(const BoundingBox& b, float limit, float& entry) const {
        if (b.isEmpty()) return false;
        const glm::vec3 t0 = (b.min - origin) * inverse, t1 = (b.max - origin) * inverse;
        const glm::vec3 near = glm::min(t0, t1), far = glm::max(t0, t1);
        const float tn = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
        const float tf = std::min(std::min(far.x, far.y), std::min(far.z, limit));
        entry = tn;
        return tn <= tf;
    }
};

} // namespace kovela::scene
