#pragma once

#include "core/view_mode.h"
#include "ui/selfcheck/self_check.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace kovela::editor {
class EditorStore;
}

namespace kovela::ui {

// The campus self-check: the trade-fair template shown floor by floor and room by room, each view
// counted against the document, then saved, reopened and exported.
namespace CampusSmoke {

// What the process says when the template is missing or does not decode.
inline constexpr std::string_view missingMessage = "Messevorlage fehlt";
inline constexpr int delayMilliseconds = 1500;

// The "messe-komplett" template of the resources; none when it is missing or does not decode.
std::optional<core::Project> example();
std::optional<core::Project> example(const std::vector<core::JSONValue>& templates);

// The steps for a project: the whole campus, each floor, then the foyer, the arrival street and
// hall A where the project has such rooms.
std::vector<SelfCheck::ScriptedRun::Step> steps(const core::Project& project);

// The rooms and objects the document says a view shows.
struct Expected {
    std::size_t rooms = 0;
    std::size_t objects = 0;
};
Expected expected(const core::Project& project, core::ViewMode mode, std::optional<int> buildingFloor);

// Exactly seven records, each rendered by the native path, unchanged and counted as expected,
// and the saved project reopened equal.
bool passed(const std::vector<core::JSONValue>& records, bool reopened);

// Drives the editor through the steps, 1.5 s apart, and writes pictures, files and
// "campus-result.json" into `output`. `done` gets the verdict at the end.
void run(editor::EditorStore& store, const std::filesystem::path& output,
         SelfCheck::ScriptedRun::Done done = {});

} // namespace CampusSmoke
} // namespace kovela::ui
