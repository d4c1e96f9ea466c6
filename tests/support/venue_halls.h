#pragma once

// Small halls for the assembly-venue check, built object by object.
#include "core/plan_room.h"
#include "core/project.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovela::testing_support {

using core::JSONArray;
using core::JSONObject;
using core::JSONValue;
using core::PlanRoom;

// A hall built object by object; the room is centred on the origin like every room.
struct Hall {
    double w = 40, d = 30, h = 4;
    bool outdoor = false;
    std::string contour; // a "points" list, or empty for the rectangle
    std::vector<JSONObject> items;
    int next = 0;

    std::string add(std::string_view type, double x, double z, double ow, double od, double rot = 0) {
        std::string id = std::string(type) + "-" + std::to_string(next++);
        items.push_back(JSONObject{{"id", id},
                                   {"type", type},
                                   {"name", type == "door" ? "Tür" : type},
                                   {"x", x},
                                   {"z", z},
                                   {"w", ow},
                                   {"d", od},
                                   {"h", 1.0},
                                   {"rot", rot}});
        return id;
    }
    // A row of 0.45 m chairs, the first centred at x0.
    std::vector<std::string> row(double x0, double z, int n, double pitch = 0.55) {
        std::vector<std::string> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(add("foldchair", x0 + i * pitch, z, 0.45, 0.5));
        return ids;
    }
    // `rows` rows of `n` chairs, the block's left edge at `left`, its first row at z0.
    void block(double left, double z0, int rows, int n, double rowPitch = 0.95, double seatPitch = 0.55) {
        for (int r = 0; r < rows; ++r)
            row(left + 0.225, z0 + r * rowPitch, n, seatPitch);
    }
    std::string doorLeft(double z, double width = 2.0) { return add("door", -w / 2, z, width, 0.12, 90); }
    std::string doorRight(double z, double width = 2.0) { return add("door", w / 2, z, width, 0.12, 90); }
    void wheelchairs(int n) {
        for (int i = 0; i < n; ++i)
            add("wheelchairperson", -6 + i * 1.5, 12, 0.65, 1.1);
    }
    PlanRoom room() const {
        JSONObject data{{"w", w}, {"d", d}, {"h", h}};
        if (outdoor) data.set("outdoor", true);
        if (!contour.empty()) data.set("points", JSONValue::parse(contour));
        JSONArray list;
        for (const JSONObject& o : items)
            list.push_back(o);
        return PlanRoom(JSONObject{{"id", "R"}, {"name", "Saal"}, {"room", data}, {"items", list}});
    }
    // A project with this hall as its only room, the room's id kept.
    core::Project project() const {
        core::Project result("Saal");
        result.mutableRooms().front() = room();
        result.setActiveRoomID("R");
        return result;
    }
};

// 40 × 30 m, an exit of 2 m in each side wall, 12 rows of 20 chairs between two aisles and
// three wheelchair places: every rule holds.
inline Hall baseHall() {
    Hall hall;
    hall.doorLeft(0);
    hall.doorRight(0);
    hall.block(-5.5, -8, 12, 20);
    hall.wheelchairs(3);
    return hall;
}

// The exits in the left wall near the top; a stage from the bottom wall up to 4 m below the
// top wall stands between them and a chair at (4, -9), whose straight way would be 28.6 m.
inline Hall stageHall(double height) {
    Hall hall;
    hall.d = 20;
    hall.h = height;
    hall.doorLeft(7);
    hall.doorLeft(3);
    hall.add("stage", -5, -2, 1, 16);
    hall.add("cinemaseat", 4, -9, 0.6, 0.5);
    hall.block(-16.5, -9, 14, 16);
    for (int i = 0; i < 3; ++i)
        hall.add("wheelchairperson", -14 + i * 1.5, 8.5, 0.65, 1.1);
    return hall;
}

} // namespace kovela::testing_support
