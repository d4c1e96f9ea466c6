#pragma once

#include "scene/scene_graph.h"

namespace kovela::scene {

// World bounds of every geometry node of a scene in a bounding-volume hierarchy, brought up to
// date from the nodes' revisions: only subtrees changed since the last query are walked again.
class HitIndex {
public:
    explicit HitIndex(Node& root);
    ~HitIndex();
    std::vector<HitResult> hitTest(const glm::vec3& origin, const glm::vec3& direction, unsigned categoryMask);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kovela::scene
