/*
 * Converts points between a source drawing and its room, and keeps the hidden layer names in the
 * underlay's JSON map. Both conversions read scale, rotation and position from that map on each
 * call, so a changed value counts from the next call on. toRoom scales, flips y, rotates and then
 * shifts; toSource undoes these steps in reverse order.
 */
#include "core/underlay/underlay.h"

#include "core/uuid.h"

#include <algorithm>
#include <cmath>

namespace kovela::core {

Underlay Underlay::make(std::string_view name, std::string_view format, std::string_view hash, double scale) {
    return Underlay(JSONObject{{"id", newUUID()},
                               {"name", name},
                               {"format", format},
                               {"attachment", hash},
                               {"page", 1},
                               {"scale", scale},
                               {"x", 0},
                               {"z", 0},
                               {"rot", 0},
                               {"opacity", 0.5},
                               {"visible", true},
                               {"locked", false},
                               {"hiddenLayers", JSONArray()}});
}

std::vector<std::string> Underlay::hiddenLayers() const {
    std::vector<std::string> out;
    // Entries that are not strings are skipped, here and in layerHidden.
    for (const JSONValue& v : m_raw["hiddenLayers"].array())
        if (v.isString()) out.emplace_back(v.string());
    return out;
}

void Underlay::setHiddenLayers(const std::vector<std::string>& names) {
    JSONArray array;
    for (const std::string& n : names)
        array.push_back(JSONValue(n));
    m_raw.set("hiddenLayers", JSONValue(std::move(array)));
}

bool Underlay::layerHidden(std::string_view name) const {
    for (const JSONValue& v : m_raw["hiddenLayers"].array())
        if (v.isString() && v.string() == name) return true;
    return false;
}

Point2 Underlay::toRoom(double sx, double sy) const {
    double s = scale();
    // At scale 0.001, unrotated and placed at (2, 3), source (1000, 500) becomes (1, -0.5) and
    // then room (3, 2.5).
    Point2 p = Point2{sx * s, -sy * s}.rotated(rotation());
    return {x() + p.x, z() + p.z};
}

Point2 Underlay::toSource(Point2 room) const {
    // Must not be zero, as both results are divided by it.
    double s = scale();
    Point2 p = Point2{room.x - x(), room.z - z()}.rotated(-rotation());
    return {p.x / s, -p.z / s};
}

} // namespace kovela::core
