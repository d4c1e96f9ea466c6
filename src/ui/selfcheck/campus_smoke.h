#pragma once

#include "selfcheck/self_check.h"
#include "view_mode.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace kovela {

class EditorStore;

// The campus self-check: the trade-fair template shown floor by floor and room by room, each view
// counted against the document, then saved, reopened and exported.
namespace CampusSmoke {

// What the process says when the template is missing or does not decode.
inline constexpr std::string_view missingMessage = "Messevorlage fehlt";
inline constexpr int delayMilliseconds = 1500;

// The "messe-komplett" template of the resources; none when it is missing or does not decode.
std::optional<Project> example();
std::optional<Project> example(const std::vector<JSONValue>& templates);

// The steps for a project: the whole campus, each floor, then the foyer, the arrival street and
// hall A where the project has such rooms.
std::vector<SelfCheck::ScriptedRun::Step> steps(const Project& project);

// The rooms and objects the document says a view shows.
struct Expected {
    std::size_t rooms = 0;
    std::size_t objects = 0;
};
Expected expected(const Project& project, ViewMode mode, std::optional<int> buildingFloor);

// Exactly seven records, each rendered by the native path, unchanged and counted as expected,
// and the saved project reopened equal.
bool passed(const std::vector<JSONValue>& records, bool reopened);

// Drives the editor through the steps, 1.5 s apart, and writes pictures, files and
// "campus-result.json" into `output`. `done` gets the verdict at the end.
void run(EditorStore& store, const std::filesystem::path& output, SelfCheck::ScriptedRun::Done done = {});

} // namespace CampusSmoke
} // namespace kovela
