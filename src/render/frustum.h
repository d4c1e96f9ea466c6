#pragma once

#include "render/draw_list.h"

#include <glm/glm.hpp>

#include <array>

namespace kovela::render {

// The six planes of a view-projection's clip volume, to skip batches nobody sees.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const glm::mat4& m) {
        glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }

    bool intersects(const scene::BoundingBox& b) const {
        if (b.isEmpty()) return false;
        for (const glm::vec4& p : planes) {
            // The box corner farthest along the plane's normal.
            glm::vec3 corner{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y,
                             p.z >= 0 ? b.max.z : b.min.z};
            if (glm::dot(glm::vec3(p), corner) + p.w < 0) return false;
        }
        return true;
    }
};

} // namespace kovela::render
