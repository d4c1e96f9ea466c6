#pragma once

#include "core/geometry.h"
#include "core/json_value.h"

#include <string>
#include <vector>

namespace kovela::core {

// One venue underlay ("Hallenplan") of a room: a view onto its map in the room's "underlays".
class Underlay {
public:
    Underlay() = default;
    explicit Underlay(JSONObject raw) : m_raw(std::move(raw)) {}
    // A new underlay with a fresh identifier for the attachment `hash`.
    static Underlay make(std::string_view name, std::string_view format, std::string_view hash, double scale);

    const JSONObject& raw() const { return m_raw; }
    JSONObject& raw() { return m_raw; }

    std::string id() const { return m_raw.text("id", ""); }
    std::string name() const { return m_raw.text("name", "Hallenplan"); }
    void setName(std::string_view v) { m_raw.set("name", v); }
    // "dxf", "pdf", "png" or "jpeg".
    std::string format() const { return m_raw.text("format", "dxf"); }
    std::string attachment() const { return m_raw.text("attachment", ""); }
    int page() const { return static_cast<int>(m_raw.num("page", 1)); }
    void setPage(int v) { m_raw.set("page", v); }
    // Metres per source unit.
    double scale() const { return m_raw.num("scale", 0.001); }
    void setScale(double v) { m_raw.set("scale", v); }
    double x() const { return m_raw.num("x", 0); }
    double z() const { return m_raw.num("z", 0); }
    double rotation() const { return m_raw.num("rot", 0); }
    void setX(double v) { m_raw.set("x", v); }
    void setZ(double v) { m_raw.set("z", v); }
    void setRotation(double v) { m_raw.set("rot", v); }
    double opacity() const { return m_raw.num("opacity", 0.5); }
    void setOpacity(double v) { m_raw.set("opacity", v); }
    bool visible() const { return m_raw.flag("visible", true); }
    void setVisible(bool v) { m_raw.set("visible", v); }
    bool locked() const { return m_raw.flag("locked", false); }
    void setLocked(bool v) { m_raw.set("locked", v); }
    std::vector<std::string> hiddenLayers() const;
    void setHiddenLayers(const std::vector<std::string>& names);
    bool layerHidden(std::string_view name) const;

    // A source point (x right, y up, in source units) in room coordinates (x right, z toward the
    // viewer in the top view, so the source's y is flipped).
    Point2 toRoom(double sx, double sy) const;
    // The inverse of toRoom.
    Point2 toSource(Point2 room) const;

    friend bool operator==(const Underlay& a, const Underlay& b) { return a.m_raw == b.m_raw; }

private:
    JSONObject m_raw;
};

} // namespace kovela::core
