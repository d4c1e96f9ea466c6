/*
 * Keeps a room as a JSON map plus a separate object list: construction takes "items" out of the
 * map and json() puts them back. Measures, position and floor are read from the map with fallbacks
 * on each call, and the setters for single members of the nested "room" map go through
 * setDataValue(). points() gives the contour in room coordinates, while world() and local()
 * convert points using the room's position and rotation.
 */
#include "core/plan_room.h"

#include "core/uuid.h"

#include <cmath>

namespace kovela::core {

// No element is skipped, so list positions match the JSON array. Erasing "items" afterwards leaves
// the object list as the single source.
PlanRoom::PlanRoom(JSONObject raw) : m_raw(std::move(raw)) {
    JSONArray array = m_raw["items"].array();
    std::vector<PlanObject> items;
    items.reserve(array.size());
    for (const JSONValue& element : array) items.emplace_back(element.object());
    m_items = SharedList<PlanObject>(std::move(items));
    m_raw.erase("items");
}

PlanRoom::PlanRoom(std::string_view name, double w, double d, double h)
    : m_raw{{"id", newUUID()},
            {"name", name},
            {"room", JSONObject{{"w", w}, {"d", d}, {"h", h}, {"floorColor", "#d8d9d3"}, {"floorFinish", "concrete"}}},
            {"position", JSONObject{{"x", 0}, {"z", 0}, {"rot", 0}}}} {}

void PlanRoom::setDataValue(std::string_view key, JSONValue v) {
    // Fetched before the erase, which would otherwise lose the room's other data.
    JSONObject map = data();
    m_raw.erase("room"); // drop the shared reference so the map below is changed in place
    map.set(key, std::move(v));
    setData(std::move(map));
}

std::vector<Underlay> PlanRoom::underlays() const {
    std::vector<Underlay> out;
    for (const JSONValue& v : data()["underlays"].array())
        if (v.isObject()) out.emplace_back(v.object());
    return out;
}

void PlanRoom::setUnderlays(const std::vector<Underlay>& list) {
    JSONArray array;
    array.reserve(list.size());
    for (const Underlay& u : list)
        array.push_back(JSONValue(u.raw()));
    setDataValue("underlays", JSONValue(std::move(array)));
}

Point2 PlanRoom::position() const {
    JSONObject p = m_raw["position"].object();
    return {p.num("x", 0), p.num("z", 0)};
}

double PlanRoom::rotation() const { return m_raw["position"].object().num("rot", 0); }

int PlanRoom::floorIndex() const {
    double index = m_raw["floor"].object().num("index", 0);
    // Tested before the cast, since converting a non-finite or too large double to int is
    // undefined. 1.9 gives 1, -0.5 gives 0 and 101 gives 0.
    if (!std::isfinite(index) || std::abs(index) > 100) return 0;
    return static_cast<int>(std::trunc(index));
}

std::string PlanRoom::floorName() const {
    const JSONValue& floor = m_raw["floor"];
    if (!floor.isObject()) return "Erdgeschoss";
    return floor.object().text("name", "Erdgeschoss");
}

std::vector<Point2> PlanRoom::points() const {
    JSONObject map = data();
    JSONArray given = map["points"].array();
    std::vector<Point2> result;
    // A stored contour of three or more points wins over "shape". Of each point the first and last
    // entries count, so [1, 5, 2] becomes (1, 2).
    if (given.size() > 2) {
        result.reserve(given.size());
        for (const JSONValue& element : given) {
            JSONArray pair = element.array();
            if (pair.empty()) {
                result.push_back({0, 0});
                continue;
            }
            const JSONValue& first = pair[0];
            const JSONValue& last = pair[pair.size() - 1];
            result.push_back({first.number(), last.number()});
        }
        return result;
    }
    double w = map.num("w", 16), d = map.num("d", 12);
    std::string_view shape = map.textView("shape", "");
    // At the default 16 × 12 the L lacks the quarter between (0, 0) and (8, 6).
    if (shape == "l")
        return {{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, 0}, {0, 0}, {0, d / 2}, {-w / 2, d / 2}};
    // The U has a slot a third of the width wide, open from z = 0 to the +z edge: x from -3 to 3
    // when w is 18.
    if (shape == "u")
        return {{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {w / 6, d / 2},
                {w / 6, 0},       {-w / 6, 0},     {-w / 6, d / 2}, {-w / 2, d / 2}};
    return {{-w / 2, -d / 2}, {w / 2, -d / 2}, {w / 2, d / 2}, {-w / 2, d / 2}};
}

Point2 PlanRoom::world(double x, double z) const {
    double t = rotation() * M_PI / 180;
    Point2 p = position();
    return {p.x + x * std::cos(t) + z * std::sin(t), p.z + z * std::cos(t) - x * std::sin(t)};
}

// Inverse of world(), so the position is subtracted before turning back. With the room at (0, 0)
// and 90 degrees, world() takes (1, 0) to (0, -1), and this returns it to (1, 0).
Point2 PlanRoom::local(double x, double z) const {
    double t = rotation() * M_PI / 180;
    Point2 p = position();
    double a = x - p.x, b = z - p.z;
    return {a * std::cos(t) - b * std::sin(t), b * std::cos(t) + a * std::sin(t)};
}

JSONObject PlanRoom::json() const {
    JSONArray array;
    array.reserve(items().size());
    for (const PlanObject& item : items()) array.push_back(JSONValue(item.raw()));
    JSONObject map = m_raw;
    map.set("items", JSONValue(std::move(array)));
    return map;
}

} // namespace kovela::core
