#pragma once

#include "core/geometry.h"
#include "core/json_value.h"
#include "core/plan_object.h"
#include "core/shared_list.h"
#include "core/underlay/underlay.h"

#include <string>
#include <vector>

namespace kovela::core {

// One room: its JSON map and its objects, which copies share until one of them changes.
class PlanRoom {
public:
    PlanRoom() = default;
    // Wraps a room map; its "items" become the objects.
    explicit PlanRoom(JSONObject raw);
    // A new rectangular room with a fresh identifier.
    PlanRoom(std::string_view name, double w, double d, double h);

    // The room's map without "items" (the objects live in items()).
    const JSONObject& raw() const { return m_raw; }
    JSONObject& raw() { return m_raw; }
    const std::vector<PlanObject>& items() const { return m_items.get(); }
    std::vector<PlanObject>& mutableItems() { return m_items.mutate(); }
    void setItems(std::vector<PlanObject> items) { m_items = SharedList<PlanObject>(std::move(items)); }
    bool sharesItemsWith(const PlanRoom& other) const { return m_items.sharesStorageWith(other.m_items); }

    std::string id() const { return m_raw.text("id", ""); }
    std::string name() const { return m_raw.text("name", "Raum"); }
    void setName(std::string_view v) { m_raw.set("name", v); }
    JSONObject data() const { return m_raw["room"].object(); }
    void setData(JSONObject data) { m_raw.set("room", JSONValue(std::move(data))); }

    double w() const { return data().num("w", 16); }
    double d() const { return data().num("d", 12); }
    double h() const { return data().num("h", 4); }
    void setW(double v) { setDataValue("w", v); }
    void setD(double v) { setDataValue("d", v); }
    void setH(double v) { setDataValue("h", v); }
    std::string floorColor() const { return data().text("floorColor", "#d8d9d3"); }
    void setFloorColor(std::string_view v) { setDataValue("floorColor", v); }
    bool outdoor() const { return data().flag("outdoor", false); }
    // The venue underlays in "room"."underlays", in drawing order.
    std::vector<Underlay> underlays() const;
    void setUnderlays(const std::vector<Underlay>& list);

    Point2 position() const;
    double rotation() const;
    int floorIndex() const;
    std::string floorName() const;

    // The contour in room coordinates.
    std::vector<Point2> points() const;
    double area() const { return Geometry::area(points()); }
    Point2 world(double x, double z) const;
    Point2 local(double x, double z) const;

    // The map as written: raw with "items" set to the objects' maps.
    JSONObject json() const;

    friend bool operator==(const PlanRoom& a, const PlanRoom& b) {
        return a.m_raw == b.m_raw && a.m_items == b.m_items;
    }

private:
    void setDataValue(std::string_view key, JSONValue v);

    JSONObject m_raw;
    SharedList<PlanObject> m_items;
};

} // namespace kovela::core
