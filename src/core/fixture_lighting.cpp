/*
 * Works out where a plan object's lamps sit, which way they shine and how far they reach. The main
 * path is emitters(): it drops objects that give no light, gets the lamps in the fixture's own
 * frame from shapes(), then turns and moves them into the room and lets lightAim() replace the
 * direction of spotlights. beamLength() takes a finished emitter and shortens its range at the
 * floor, the ceiling and the walls. Apart from constant tables nothing is kept between calls, so
 * results depend on the arguments alone.
 */
#include "core/fixture_lighting.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kovela::core {

namespace {

constexpr double kDegrees = M_PI / 180.0;
const LightPoint kDown{0, -1, 0};

// Like JSONObject::num, but a NaN or infinity counts as missing, so no emitter ever carries one.
double number(const JSONObject& map, std::string_view key, double fallback) {
    double v = map.num(key, fallback);
    return std::isfinite(v) ? v : fallback;
}

} // namespace

LightPoint LightPoint::normalized() const {
    double l = length();
    if (l > 0.00001) return {x / l, y / l, z / l};
    return kDown; // also for NaN, which fails the comparison
}

// At 90 degrees, forward (0, 0, 1) becomes (1, 0, 0); y stays as it is.
LightPoint LightPoint::rotated(double degrees) const {
    double t = degrees * kDegrees;
    double c = std::cos(t), s = std::sin(t);
    return {c * x + s * z, y, c * z - s * x};
}

// Inside the initialiser list the bare names mean the parameters, so it is the argument that gets
// normalised and the argument string that is moved from.
FixtureEmitter::FixtureEmitter(LightPoint position, LightPoint direction, std::string color, double lumens,
                               double angle, double range, bool spotlight)
    : position(position), direction(direction.normalized()), color(std::move(color)), lumens(lumens),
      angle(angle), range(range), spotlight(spotlight) {}

namespace FixtureLighting {

const Geometry::TypeSet& types() {
    return Geometry::lights();
}

const Geometry::TypeSet& movingHeads() {
    static const Geometry::TypeSet set{"mhspot", "mhwash", "mhbeam"};
    return set;
}

double defaultAngle(std::string_view type) {
    static constexpr std::array<std::pair<std::string_view, double>, 12> table{{
        {"mhbeam", 10},
        {"laser", 6},
        {"mhwash", 90},
        {"blinder", 90},
        {"strobe", 90},
        {"ledpar", 50},
        {"fresnel", 60},
        {"profile", 25},
        {"streetlamp", 120},
        {"standspot", 20},
        {"ledbar", 75},
        {"mobilefloodmast", 90},
    }};
    for (const auto& [name, degrees] : table)
        if (name == type) return degrees;
    return 30;
}

double angle(const PlanObject& object) {
    const JSONObject& raw = object.raw();
    // The type's table value is only the fallback, and the clamp applies to both: a "beamAngle" of
    // 200 becomes 130, and 1 becomes 3.
    double degrees = number(raw, "beamAngle", defaultAngle(raw.textView("type", "custom")));
    return std::clamp(degrees, 3.0, 130.0);
}

std::string color(const PlanObject& object) {
    const JSONObject& raw = object.raw();
    // A "lightColor" wins over the type and is passed on without a check of its format.
    if (raw.contains("lightColor")) return raw.text("lightColor", "");
    static const Geometry::TypeSet warm{"standspot",    "floorlamp", "arclamp", "streetlamp", "stringwarm",
                                        "stringedison", "fresnel",   "profile", "blinder"};
    std::string_view type = raw.textView("type", "custom");
    if (warm.contains(type)) return "#ffd49a";
    if (type == "laser") return "#80ff9a";
    return "#c5e4ff";
}

bool hangs(const PlanObject& object, std::span<const PlanObject> items) {
    std::string_view support = object.raw().textView("supportId", "");
    // Objects without an "id" read as "", so without this exit an unsupported fixture would match
    // a truss that has no id.
    if (support.empty()) return false;
    return std::any_of(items.begin(), items.end(), [&](const PlanObject& item) {
        return item.raw().textView("id", "") == support && item.raw().textView("type", "custom") == "truss";
    });
}

LightPoint frontDirection(double lensHeight, double y) {
    // The minimums keep the beam pointing forward and down even at floor level. With the lens at
    // 0.55 and y 0 the vector is (0, -0.55, 1.5), about 20 degrees below the horizontal; with the
    // lens at 0.165 and y 3 it is (0, -3.165, 1.95), about 58 degrees.
    double r = std::max(lensHeight + y, 0.5);
    double s = std::max(0.65 * y, 1.5);
    return LightPoint{0, -r, s}.normalized();
}

Shape movingHead(const PlanObject& object, bool hanging) {
    const JSONObject& raw = object.raw();
    double h = number(raw, "h", 1), d = number(raw, "d", 1);
    double pan = number(raw, "headPan", 0) * kDegrees;
    // The head's rest pose is tipped 0.18 rad up from the horizontal.
    double theta = number(raw, "headTilt", 0) * kDegrees - 0.18;
    double sx = std::sin(pan) * std::cos(theta);
    double sy = std::sin(theta);
    double sz = std::cos(pan) * std::cos(theta);
    // The lens sits 0.45 * d along the beam from a pivot at 0.66 * h. With h and d 1 and no pan or
    // tilt, sy is -0.179, so the lens is at (0, 0.741, 0.443) and the beam rises slightly.
    double ox = sx * d * 0.45, oz = sz * d * 0.45;
    double oy = 0.66 * h - d * sy * 0.45;
    double lumens = raw.textView("type", "custom") == "mhbeam" ? 1700 : 1200;
    // Hanging is a half turn about the z axis, so x and y flip together and z stays. The example
    // above then gives a lens height of 0.259 and a beam that dips by 0.179.
    if (hanging) return {{-ox, h - oy, oz}, {-sx, sy, sz}, true, lumens};
    return {{ox, oy, oz}, {sx, -sy, sz}, true, lumens};
}

std::vector<Shape> shapes(const PlanObject& object, bool hanging) {
    const JSONObject& raw = object.raw();
    std::string_view type = raw.textView("type", "custom");
    double w = number(raw, "w", 1), h = number(raw, "h", 1), d = number(raw, "d", 1);

    if (type.starts_with("string")) {
        std::vector<Shape> result;
        for (int i = 0; i < 3; ++i) {
            // Sags towards the middle like a hung line.
            double t = (i + 0.5) / 3;
            // The lamps sit at t = 1/6, 1/2 and 5/6. The outer two get sag 0.672 and height 0.442
            // * h, the middle one 0.45 and 0.22 * h.
            double sag = (2 * t - 1) * (2 * t - 1) * 0.5 + 0.45;
            result.push_back({{(t - 0.5) * w, sag * h - 0.23 * h, 0}, kDown, false, 120});
        }
        return result;
    }
    if (type == "floorlamp") return {{{0, 0.8 * h, 0}, kDown, false, 650}};
    if (type == "arclamp") return {{{0.3 * w, 0.8 * h, 0}, kDown, false, 650}};
    if (type == "ledstrip") {
        std::vector<Shape> result;
        for (double k : {-0.33, 0.0, 0.33})
            result.push_back({{k * w, 0.6 * h, 0.55 * d}, kDown, false, 200});
        return result;
    }
    if (movingHeads().contains(type)) return {movingHead(object, hanging)};
    if (type == "standspot") {
        // Zero points straight down and larger values swing the beam forward; the default 25 gives
        // (0, -0.906, 0.423).
        double tilt = std::clamp(number(raw, "spotTilt", 25), 0.0, 70.0) * kDegrees;
        return {{{0, 0.43 * h, 0}, {0, -std::cos(tilt), std::sin(tilt)}, true, 1000}};
    }
    // Shines upwards. The vector is slightly longer than 1, which is fine because FixtureEmitter
    // normalises it.
    if (type == "batteryled") return {{{0, 0.88 * h, 0}, {0, 1, -0.025}, true, 850}};
    if (type == "streetlamp") return {{{0.3 * w, 0.955 * h, 0}, kDown, true, 1600}};

    static const Geometry::TypeSet front{"ledbar",  "blinder", "ledpar", "fresnel",
                                         "profile", "strobe",  "laser",  "mobilefloodmast"};
    // Each type in Geometry::lights() is handled by a branch above or by this set. A type added
    // there without one here passes the filter in emitters() but yields no lamps.
    if (!front.contains(type)) return {};
    // A hanging fixture is upside down, so its lens sits lower in the body.
    double lens = (hanging ? 0.45 : 0.55) * h;
    double depth = 0.55 * d + 0.035;
    LightPoint direction = frontDirection(lens, number(raw, "y", 0));
    if (type == "ledbar") {
        std::vector<Shape> result;
        for (double k : {-0.33, 0.0, 0.33})
            result.push_back({{k * w, lens, depth}, direction, true, 550});
        return result;
    }
    return {{{0, lens, depth}, direction, true, type == "blinder" ? 2400.0 : 1100.0}};
}

std::optional<LightPoint> lightAim(const PlanObject& object, LightPoint position,
                                   std::span<const PlanObject> items) {
    const JSONValue* member = object.raw().find("lightAim");
    // Without the member the caller keeps the direction from the shape. With one that lacks
    // coordinates the target is the room origin.
    if (!member) return std::nullopt;
    JSONObject aim = member->object(); // any other kind reads as an empty map
    LightPoint target{number(aim, "x", 0), number(aim, "y", 0), number(aim, "z", 0)};
    std::string_view targetID = aim.textView("targetId", "");
    // Objects without an identifier read as "", so an empty target must not match them.
    if (aim.textView("kind", "") == "object" && !targetID.empty()) {
        for (const PlanObject& item : items) {
            const JSONObject& raw = item.raw();
            if (raw.textView("id", "") != targetID) continue;
            // Aims at half the target's height, not at its base. If no object has the id, the
            // stored coordinates stay in use.
            target = {number(raw, "x", 0), number(raw, "y", 0) + 0.5 * number(raw, "h", 1),
                      number(raw, "z", 0)};
            break;
        }
    }
    return (target - position).normalized();
}

std::vector<FixtureEmitter> emitters(const PlanObject& object, std::span<const PlanObject> items) {
    const JSONObject& raw = object.raw();
    if (!types().contains(raw.textView("type", "custom")) || raw.flag("hidden", false)) return {};
    double level = std::clamp(number(raw, "lightLevel", 1), 0.0, 1.0);
    // Negative levels were clamped to 0 and end here too, while a missing or non-finite level
    // counts as full.
    if (level == 0) return {};

    std::vector<Shape> local = shapes(object, hangs(object, items));
    LightPoint origin{number(raw, "x", 0), number(raw, "y", 0), number(raw, "z", 0)};
    double rotation = number(raw, "rot", 0);
    std::string tint = color(object);
    double beam = angle(object);
    // Used by point lights only: a fixture 5 wide reaches 9 metres, one 2 wide gets the minimum of
    // 6.
    double pointRange = std::max(1.8 * number(raw, "w", 1), 6.0);

    std::vector<FixtureEmitter> result;
    result.reserve(local.size());
    for (const Shape& shape : local) {
        // Rotation has to come before the shift, or the lamp would circle the room origin instead
        // of its fixture.
        LightPoint position = origin + shape.position.rotated(rotation);
        LightPoint direction = shape.direction.rotated(rotation);
        // The aim is taken from each lamp's room position, so the three lamps of a ledbar converge
        // on one target. It is already in room coordinates and must not be rotated again.
        if (shape.spotlight)
            if (std::optional<LightPoint> aimed = lightAim(object, position, items)) direction = *aimed;
        result.emplace_back(position, direction, tint, shape.lumens * level, beam,
                            shape.spotlight ? 24.0 : pointRange, shape.spotlight);
    }
    return result;
}

double beamLength(const FixtureEmitter& emitter, const PlanRoom& room) {
    // Hits closer than 3 cm are the fixture's own mounting surface, not where the beam ends.
    constexpr double kNear = 0.03;
    const LightPoint& p = emitter.position;
    const LightPoint& v = emitter.direction;

    double m = emitter.range;
    if (v.y < -0.00001) {
        // The direction has unit length, so t is in metres along the beam: from height 3 with v.y
        // at -0.6 the floor is 5 metres away.
        double t = -p.y / v.y;
        if (t > kNear && t < emitter.range) m = t;
    }

    JSONObject data = room.data();
    double height = number(data, "h", 4);
    bool outdoor = data.flag("outdoor", false);
    if (v.y > 0.00001 && !outdoor) {
        double t = (height - p.y) / v.y;
        if (t > kNear && t < m) m = t;
    }
    // Outdoors only the floor can shorten the beam; ceiling and walls are ignored.
    if (outdoor) return std::max(m, kNear);

    std::vector<Point2> contour = room.points();
    for (std::size_t i = 0; i < contour.size(); ++i) {
        Point2 a = contour[i], b = contour[(i + 1) % contour.size()];
        double ex = b.x - a.x, ez = b.z - a.z;
        // Solves p + v * t = a + e * u in plan view. From (0, 0) along +x to a wall from (4, -2)
        // to (4, 2), det is 4, t is 4 and u is 0.5, the middle of the wall. A vertical beam has
        // det 0 for each wall and skips them all.
        double det = v.x * ez - v.z * ex;
        if (std::abs(det) < 0.000001) continue; // parallel to the wall, or a zero-length edge
        double t = ((a.x - p.x) * ez - (a.z - p.z) * ex) / det;
        double u = (v.z * (a.x - p.x) - v.x * (a.z - p.z)) / det;
        if (!(t > kNear && u >= 0 && u <= 1)) continue;
        // The plan test ignores height, so a crossing below the floor or above the ceiling is no
        // wall hit.
        double hit = p.y + v.y * t;
        if (hit >= 0 && hit <= height) m = std::min(m, t);
    }
    return std::max(m, kNear);
}

} // namespace FixtureLighting
} // namespace kovela::core
