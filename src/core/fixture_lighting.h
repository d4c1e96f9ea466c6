#pragma once

#include "core/geometry.h"
#include "core/plan_object.h"
#include "core/plan_room.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::core {

// A 3-D vector in the room frame (y up): metres for positions, unitless for directions.
struct LightPoint {
    double x = 0;
    double y = 0;
    double z = 0;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    // Unit length; straight down when the vector is too short to have a direction.
    LightPoint normalized() const;
    // Turned about the vertical axis, the same way as Point2::rotated.
    LightPoint rotated(double degrees) const;

    friend LightPoint operator+(const LightPoint& a, const LightPoint& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend LightPoint operator-(const LightPoint& a, const LightPoint& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend LightPoint operator*(const LightPoint& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(const LightPoint& a, const LightPoint& b) = default;
};

// One light of a fixture as the 3-D view builds it.
struct FixtureEmitter {
    // The direction is normalised here, so every emitter carries a unit direction.
    FixtureEmitter(LightPoint position, LightPoint direction, std::string color, double lumens, double angle,
                   double range, bool spotlight);

    LightPoint position;
    LightPoint direction;
    std::string color; // "#rrggbb"
    double lumens;     // already scaled by the light level
    double angle;      // full beam angle in degrees
    double range;      // metres
    bool spotlight;    // false: a point light shining in all directions

    friend bool operator==(const FixtureEmitter& a, const FixtureEmitter& b) = default;
};

// Turns lighting fixtures of a plan into light emitters; tables and pure functions only.
namespace FixtureLighting {

// One emitter in the fixture's own frame: before rotation, translation and light level.
struct Shape {
    LightPoint position;
    LightPoint direction;
    bool spotlight = false;
    double lumens = 0;
};

// Fixture types that emit light (the same set as Geometry::lights()).
const Geometry::TypeSet& types();
const Geometry::TypeSet& movingHeads();

// Beam angle of a type without its own "beamAngle": the table value, 30 for any other type.
double defaultAngle(std::string_view type);
// Degrees, within 3 … 130.
double angle(const PlanObject& object);
// "#rrggbb": the object's "lightColor", else warm or cool white by type.
std::string color(const PlanObject& object);

// Whether the object hangs from a truss among `items`.
bool hangs(const PlanObject& object, std::span<const PlanObject> items);
// The emitters of the object's type in its own frame, in order across the fixture; none for other types.
std::vector<Shape> shapes(const PlanObject& object, bool hanging);
// Direction of front-facing fixtures: forward (+z) and down, steeper the higher they sit.
// `lensHeight` is the lens above the underside, `y` the object's own "y".
LightPoint frontDirection(double lensHeight, double y);
// Lens and beam of a moving head from its pan and tilt; a hanging head is upside down.
Shape movingHead(const PlanObject& object, bool hanging);
// The unit direction from `position` towards the object's "lightAim"; none without that member.
std::optional<LightPoint> lightAim(const PlanObject& object, LightPoint position,
                                   std::span<const PlanObject> items);

// The lights of one fixture in room coordinates; `items` are all objects of its room.
std::vector<FixtureEmitter> emitters(const PlanObject& object, std::span<const PlanObject> items);
// Metres the beam travels before it meets the floor, the ceiling or a wall; at least 0.03.
double beamLength(const FixtureEmitter& emitter, const PlanRoom& room);

} // namespace FixtureLighting
} // namespace kovela::core
