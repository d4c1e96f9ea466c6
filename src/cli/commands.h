#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kovela::cli {

// Exit statuses shared by every command.
enum Exit { Success = 0, Failed = 1, Usage = 2 };

struct Command {
    std::string_view name;
    std::string_view synopsis; // after "kovela-cli "
    std::string_view summary;
    int (*run)(std::span<const std::string> args);
};

int validateCommand(std::span<const std::string> args);
int infoCommand(std::span<const std::string> args);
int auditCommand(std::span<const std::string> args);
int materialsCommand(std::span<const std::string> args);
int exportCommand(std::span<const std::string> args);
int mergeCommand(std::span<const std::string> args);
int applyCommand(std::span<const std::string> args);
int underlayCommand(std::span<const std::string> args);
int venueCheckCommand(std::span<const std::string> args);
int guestsCommand(std::span<const std::string> args);
int modelCommand(std::span<const std::string> args);

// True when the arguments ask for help.
bool wantsHelp(std::span<const std::string> args);
// Prints "Aufruf: ..." of a command to stderr and returns Usage.
int usage(const Command& command, std::string_view problem = {});
const Command& command(std::string_view name);

} // namespace kovela::cli
