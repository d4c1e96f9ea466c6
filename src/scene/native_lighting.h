#pragma once

#include "plan_room.h"
#include "scene_graph.h"

namespace kovela {

// Builds every light of the 3-D view for the shown room, below the coordinator's lighting node.
namespace NativeLighting {

inline constexpr int maxFixtureLights = 32;
inline constexpr int maxShadowFixtures = 4;

// Replaces all children of `into`.
void build(Node& into, const PlanRoom& room, bool ambient, bool detail, bool haze, double density, bool studio);

// Whether an object of the room is shown: not hidden and its layer not switched off.
bool visible(const PlanObject& object, const PlanRoom& room);

} // namespace NativeLighting
} // namespace kovela
