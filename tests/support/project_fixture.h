#pragma once

#include "core/json_value.h"
#include "core/plan_room.h"
#include "core/project.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovela::testing_support {

using namespace kovela::core;

// A project of rooms given as JSON object texts; the first one is active.
inline Project projectOfRooms(std::initializer_list<std::string> rooms, std::string_view title = "Messe") {
    Project project(title);
    std::vector<PlanRoom> list;
    for (const std::string& json : rooms)
        list.emplace_back(JSONValue::parse(json).object());
    project.mutableRooms() = std::move(list);
    project.setActiveRoomID(project.rooms().front().id());
    return project;
}

} // namespace kovela::testing_support
