#pragma once

#include "cli/commands.h"
#include "core/project.h"
#include "core/venue/venue_rules.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kovela::cli {

// The arguments of one command: positional ones, flags and options with a value.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options; // "-o" → "out.csv", "--json" → ""
    bool has(const std::string& name) const { return options.contains(name); }
    std::optional<std::string> value(const std::string& name) const;
};

// Splits `args` by the command's flags (no value) and options (one value). Returns none after
// printing the usage when something does not fit.
std::optional<Arguments> parse(const Command& command, std::span<const std::string> args,
                               std::initializer_list<std::string_view> flags,
                               std::initializer_list<std::string_view> options);

// A project read from a file or folder; prints the reason and gives the exit status otherwise:
// Usage for a file that cannot be read, Failed for one that holds no valid project.
struct Loaded {
    std::optional<core::Project> project;
    int status = Success;
};
Loaded loadProject(const std::string& path);

// The room `--room` names, else the active room; none when the named room is not in the project.
const core::PlanRoom* chosenRoom(const core::Project& project, const std::optional<std::string>& wanted);

// Writes bytes to OUT atomically, or to stdout for "-". Prints the reason and returns false on failure.
bool writeOutput(const std::string& out, const std::string& bytes);

// The rule set named by "--rules", else the project's "venueRules" (default "Muster"); none after
// printing why, with the exit status in `status` (Usage for an unknown "--rules").
const core::VenueRules* venueRules(const Command& command, const Arguments& arguments,
                                   const core::Project& project, std::vector<core::VenueRules>& book,
                                   int& status);
// "export escape-plan PROJECT -o OUT": the seating and escape-route plan of the active room.
int exportEscapePlan(const Arguments& arguments, const std::string& out);
// "export glb PROJECT -o OUT [--room ID | --floor N | --site] [--quality work|detail|studio]".
int exportGlb(const Arguments& arguments, const std::string& out);

// Prints "kovela-cli: " + message to stderr.
void complain(const std::string& message);

// A translated text with %1, %2, … replaced by the values in order.
std::string withArgs(std::string text, std::initializer_list<std::string> values);

} // namespace kovela::cli
