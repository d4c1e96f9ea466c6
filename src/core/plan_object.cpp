/*
 * Derives an object's values from its JSON map on each call and stores nothing beside it. The
 * footprint places the base in the x/z plane, the type tests consult the lists in Geometry, and
 * geometryKey() condenses the shape into one string.
 */
#include "core/plan_object.h"

#include "core/json_io.h"
#include "core/plan_error.h"

namespace kovela::core {

std::string PlanObject::name() const {
    const JSONValue* v = m_raw.find("name");
    // A name stored as empty text is kept; only a missing one falls back to the type.
    if (!v) return type();
    return std::string(v->string());
}

std::optional<std::string> PlanObject::reference(std::string_view key) const {
    std::string_view v = m_raw.textView(key, "");
    if (v.empty()) return std::nullopt;
    return std::string(v);
}

void PlanObject::setReference(std::string_view key, const std::optional<std::string>& v) {
    if (v)
        m_raw.set(key, *v);
    else
        m_raw.erase(key);
}

std::array<Point2, 4> footprintOf(double x, double z, double w, double d, double rotation) {
    double hw = w / 2, hd = d / 2;
    Point2 c{x, z};
    // Corners are turned while still centred on the origin, then moved. With w = 2, d = 4 at (10,
    // 5) and no rotation they are (9, 3), (11, 3), (11, 7), (9, 7).
    std::array<Point2, 4> corners{Point2{-hw, -hd}, Point2{hw, -hd}, Point2{hw, hd}, Point2{-hw, hd}};
    for (Point2& p : corners) p = c + p.rotated(rotation);
    return corners;
}

std::array<Point2, 4> PlanObject::footprint() const { return footprintOf(x(), z(), w(), d(), rotation()); }

bool PlanObject::isSurface() const {
    std::string t = type();
    return Geometry::surfaces().contains(t) || t == "stage" || t == "subwoofer";
}

bool PlanObject::isSeat() const { return Geometry::seats().contains(type()); }
bool PlanObject::isLight() const { return Geometry::lights().contains(type()); }

// Works by exclusion on a copy: a member not in the list, unknown ones included, stays in the key.
// Moving an object keeps its key, widening it does not.
std::string PlanObject::geometryKey() const {
    static const char* const ignored[] = {"id",        "x",       "y",        "z",          "rot",
                                          "name",      "notes",   "groupId",  "supportId",  "supportOffset",
                                          "locked",    "hidden",  "showLabel", "rental",    "powerWatts",
                                          "circuitId", "seatNumber"};
    JSONObject shape = m_raw;
    for (const char* key : ignored) shape.erase(key);
    try {
        return JSONValue(shape).sorted();
    } catch (const PlanError&) {
        return type();
    }
}

} // namespace kovela::core
