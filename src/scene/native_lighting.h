#pragma once

#include "core/plan_room.h"
#include "scene/scene_graph.h"

namespace kovela::scene {

// Builds every light of the 3-D view for the shown room, below the coordinator's lighting node.
namespace NativeLighting {

inline constexpr int maxFixtureLights = 32;
inline constexpr int maxShadowFixtures = 4;

// Replaces all children of `into`.
void build(Node& into, const core::PlanRoom& room, bool ambient, bool detail, bool haze, double density,
           bool studio);

// Whether an object of the room is shown: not hidden and its layer not switched off.
bool visible(const core::PlanObject& object, const core::PlanRoom& room);

} // namespace NativeLighting
} // namespace kovela::scene
