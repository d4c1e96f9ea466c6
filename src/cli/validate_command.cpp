/*
 * Loads each project file named on the command line and prints one line for it, with its counts or
 * with the error; one bad file makes the exit status Failed but does not stop the others.
 */
#include "cli/commands.h"

#include "core/project_files.h"

#include <iostream>
#include <vector>

namespace kovela::cli {

int validateCommand(std::span<const std::string> args) {
    std::vector<std::string> files;
    bool optionsDone = false;
    for (const std::string& arg : args) {
        // Only the first "--" ends the options; a later one is a file name, and so is a lone "-",
        // which is too short to be an option.
        if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            return usage(command("validate"), "unbekannte Option „" + arg + "“.");
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usage(command("validate"), "keine Datei angegeben.");

    int status = Success;
    for (const std::string& file : files) {
        try {
            core::Project project = core::ProjectFiles::load(file);
            std::cout << file << ": gültig (" << project.rooms().size() << " Räume, " << project.objectCount()
                      << " Objekte)\n";
        } catch (const std::exception& error) {
            std::cout << file << ": " << error.what() << "\n";
            status = Failed;
        }
    }
    return status;
}

} // namespace kovela::cli
