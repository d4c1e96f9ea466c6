#pragma once

#include <glm/glm.hpp>

#include <limits>

namespace kovela::scene {

// An axis-aligned box in one frame, for culling and hit testing. The default box is empty:
// inverted to infinity, so that the first expand makes it exactly the point or box it takes.
struct BoundingBox {
    glm::vec3 min{std::numeric_limits<float>::infinity()};
    glm::vec3 max{-std::numeric_limits<float>::infinity()};

    // No point inside: min above max on some axis. A box of zero thickness (a flat panel, a
    // single point) is not empty.
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }

    void expand(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // An empty box leaves this one as it is.
    void expand(const BoundingBox& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }

    glm::vec3 centre() const { return (min + max) * 0.5f; }
    // 0 for an empty box.
    float surfaceArea() const {
        if (isEmpty()) return 0;
        const glm::vec3 d = max - min;
        return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
    }

    friend bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

} // namespace kovela::scene
