#pragma once

#include "core/json_value.h"
#include "core/plan_room.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovela::editor {

class EditorStore;

// The rules of the planning tools beside the plan: the power budget of a circuit, build-up
// tasks at the selection, and the limits of the tools' typed numbers.
namespace PlanningTools {

// The lowest values the tools store for typed numbers.
inline constexpr double minRowSpacing = 0.5;
inline constexpr double minAisle = 0.0;
inline constexpr double minVoltage = 1.0;
inline constexpr double minAmps = 0.1;

struct PowerDevice {
    std::string id;
    std::string name; // "name", else "type", else "custom"
    double watts = 0;
};

// The single-phase load of one circuit of a room against its fuse.
struct PowerBudget {
    std::vector<PowerDevice> devices; // room order
    double load = 0;                  // W
    double capacity = 0;              // voltage × amps, W
    bool overloaded() const { return load > capacity; }
    // The share of the capacity in use, 0 … 1.
    double fill() const;
};

// The objects of `room` whose "circuitId" equals `circuit` exactly.
PowerBudget powerBudget(const core::PlanRoom& room, std::string_view circuit, double voltage, double amps);

// Typed watts with "," read as ".": none when the text is not a number or is negative.
std::optional<double> wattsFromText(std::string_view text);

// Gives the editable selection "powerWatts" and "circuitId" as two undoable changes; a text that
// is not a valid number changes nothing.
void assignPower(EditorStore& store, std::string_view wattsText, const std::string& circuit);

// The active room's "buildTasks" array; empty when it is missing or not an array.
std::vector<core::JSONValue> tasks(const EditorStore& store);
// Appends a task with the selection's ids to the active room (one undoable change). Nothing
// without a title or a selection.
void addTask(EditorStore& store, const std::string& title);
// Switches the task at `index` between "done" and "todo" (one undoable change).
void toggleTask(EditorStore& store, std::size_t index);
// Selects the given ids (even ones no longer in the plan), focuses one of them and closes the sheet.
void showObjects(EditorStore& store, const std::vector<std::string>& ids);

} // namespace PlanningTools
} // namespace kovela::editor
