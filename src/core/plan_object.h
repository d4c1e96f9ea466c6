#pragma once

#include "core/geometry.h"
#include "core/json_value.h"

#include <array>
#include <optional>
#include <string>

namespace kovela::core {

// Corners of a w × d base centred at (x, z) and turned by `rotation` degrees.
std::array<Point2, 4> footprintOf(double x, double z, double w, double d, double rotation);

// One placed object: a view onto its JSON map with a fixed fallback for every member.
class PlanObject {
public:
    PlanObject() = default;
    explicit PlanObject(JSONObject raw) : m_raw(std::move(raw)) {}

    const JSONObject& raw() const { return m_raw; }
    JSONObject& raw() { return m_raw; }

    std::string id() const { return m_raw.text("id", ""); }
    void setId(std::string_view v) { m_raw.set("id", v); }
    std::string type() const { return m_raw.text("type", "custom"); }
    void setType(std::string_view v) { m_raw.set("type", v); }
    // The stored name; the type when there is none.
    std::string name() const;
    void setName(std::string_view v) { m_raw.set("name", v); }

    double x() const { return m_raw.num("x", 0); }
    double y() const { return m_raw.num("y", 0); }
    double z() const { return m_raw.num("z", 0); }
    double w() const { return m_raw.num("w", 1); }
    double h() const { return m_raw.num("h", 1); }
    double d() const { return m_raw.num("d", 1); }
    double rotation() const { return m_raw.num("rot", 0); }
    void setX(double v) { m_raw.set("x", v); }
    void setY(double v) { m_raw.set("y", v); }
    void setZ(double v) { m_raw.set("z", v); }
    void setW(double v) { m_raw.set("w", v); }
    void setH(double v) { m_raw.set("h", v); }
    void setD(double v) { m_raw.set("d", v); }
    void setRotation(double v) { m_raw.set("rot", v); }

    std::string color() const { return m_raw.text("color", "#8ca59b"); }
    void setColor(std::string_view v) { m_raw.set("color", v); }
    std::string layer() const { return m_raw.text("layer", "other"); }
    void setLayer(std::string_view v) { m_raw.set("layer", v); }
    std::string notes() const { return m_raw.text("notes", ""); }
    void setNotes(std::string_view v) { m_raw.set("notes", v); }

    // Absent or empty means none; writing none removes the member.
    std::optional<std::string> supportID() const { return reference("supportId"); }
    void setSupportID(const std::optional<std::string>& v) { setReference("supportId", v); }
    std::optional<std::string> groupID() const { return reference("groupId"); }
    void setGroupID(const std::optional<std::string>& v) { setReference("groupId", v); }

    bool locked() const { return m_raw.flag("locked", false); }
    bool hidden() const { return m_raw.flag("hidden", false); }
    bool fixed() const { return m_raw.flag("fixed", false); }
    bool showLabel() const { return m_raw.flag("showLabel", false); }
    void setLocked(bool v) { m_raw.set("locked", v); }
    void setHidden(bool v) { m_raw.set("hidden", v); }
    void setFixed(bool v) { m_raw.set("fixed", v); }
    void setShowLabel(bool v) { m_raw.set("showLabel", v); }

    Point2 center() const { return {x(), z()}; }
    // Corners of the base in room coordinates.
    std::array<Point2, 4> footprint() const;

    bool isSurface() const;
    bool isSeat() const;
    bool isLight() const;

    // Changes exactly when a member that shapes the object in 3-D changes.
    std::string geometryKey() const;

    friend bool operator==(const PlanObject& a, const PlanObject& b) { return a.m_raw == b.m_raw; }

private:
    std::optional<std::string> reference(std::string_view key) const;
    void setReference(std::string_view key, const std::optional<std::string>& v);

    JSONObject m_raw;
};

} // namespace kovela::core
