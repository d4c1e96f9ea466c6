#pragma once

#include "render/draw_list.h"

#include <glm/glm.hpp>

#include <vector>

namespace kovela::render {

// The batches a camera sees, in the order they are drawn. The draw list holds them by rendering
// order, opaque before transparent within an order and opaque by material state; this keeps that
// order, drops the batches outside the view volume of `projection` × `view`, and sorts each run of
// transparent batches of one rendering order far to near (equal depths keep their list order).
// So opaque nodes come first, then transparent ones back to front, then haze cones (order 10) and
// lines and overlays (order 100).
std::vector<const DrawBatch*> batchOrder(const std::vector<DrawBatch>& batches, const glm::mat4& view,
                                         const glm::mat4& projection);

} // namespace kovela::render
