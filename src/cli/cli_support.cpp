/*
 * Shared groundwork of the commands: it splits arguments, reports problems on stderr, loads a
 * project, picks a room and writes results. A command can call parse first, then loadProject with
 * a positional argument, then writeOutput with the bytes it built. Nothing here ends the process:
 * failure travels back as an empty optional, a null pointer, false or a Loaded status. By then the
 * message has been printed, except by chosenRoom, which leaves that to its caller.
 */
#include "cli/cli_support.h"

#include "core/translation.h"

#include "core/file_io.h"
#include "core/plan_error.h"
#include "core/project_files.h"

#include <algorithm>
#include <iostream>

namespace kovela::cli {

std::optional<std::string> Arguments::value(const std::string& name) const {
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

std::optional<Arguments> parse(const Command& command, std::span<const std::string> args,
                               std::initializer_list<std::string_view> flags,
                               std::initializer_list<std::string_view> options) {
    Arguments result;
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsDone || arg == "-" || arg.empty() || arg[0] != '-') {
            result.positional.push_back(arg);
        } else if (arg == "--") {
            optionsDone = true;
        } else if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            result.options[arg] = "";
        } else if (std::find(options.begin(), options.end(), arg) != options.end()) {
            if (i + 1 >= args.size()) {
                usage(command, withArgs(core::translate("Cli", "„%1“ braucht einen Wert."), {arg}));
                return std::nullopt;
            }
            // The next argument becomes the value whatever it looks like, so "--floor -1" works;
            // ++i keeps the loop from reading it twice. A repeated option keeps its last value.
            result.options[arg] = args[++i];
        } else {
            usage(command, withArgs(core::translate("Cli", "unbekannte Option „%1“."), {arg}));
            return std::nullopt;
        }
    }
    return result;
}

void complain(const std::string& message) {
    std::cerr << "kovela-cli: " << message << "\n";
}

std::string withArgs(std::string text, std::initializer_list<std::string> values) {
    int number = 1;
    for (const std::string& value : values) {
        const std::string marker = "%" + std::to_string(number++);
        // Only the first occurrence of a marker is replaced; a value whose marker is absent is
        // dropped.
        if (const auto at = text.find(marker); at != std::string::npos)
            text.replace(at, marker.size(), value);
    }
    return text;
}

const core::PlanRoom* chosenRoom(const core::Project& project, const std::optional<std::string>& wanted) {
    if (!wanted) return &project.activeRoom();
    for (const core::PlanRoom& room : project.rooms())
        if (room.id() == *wanted) return &room;
    return nullptr;
}

Loaded loadProject(const std::string& path) {
    try {
        return {core::ProjectFiles::load(path), Success};
    } catch (const core::FileError& error) {
        complain(path + ": " + error.what());
        return {std::nullopt, Usage};
    } catch (const std::exception& error) {
        complain(path + ": " + error.what());
        return {std::nullopt, Failed};
    }
}

bool writeOutput(const std::string& out, const std::string& bytes) {
    if (out == "-") {
        // The flush makes a failed write show in the stream state tested next.
        std::cout << bytes << std::flush;
        return static_cast<bool>(std::cout);
    }
    try {
        core::writeFileAtomically(out, bytes);
        return true;
    } catch (const std::exception& error) {
        complain(out + ": " + error.what());
        return false;
    }
}

} // namespace kovela::cli
