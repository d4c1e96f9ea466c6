/*
 * Loads each project file named on the command line and prints one verdict per file. A file counts
 * as valid when ProjectFiles::load returns without an exception. A failing file sets the exit
 * status but doesn't stop the files after it.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/translation.h"

#include "core/project_files.h"

#include <iostream>
#include <vector>

namespace kovela::cli {

int validateCommand(std::span<const std::string> args) {
    std::vector<std::string> files;
    bool optionsDone = false;
    for (const std::string& arg : args) {
        // After the first "--" each argument is a file name, even "-plan" or another "--". Before
        // it, a lone "-" is also taken as a file, because options need at least two characters.
        if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            return usage(command("validate"),
                         withArgs(core::translate("Cli", "unbekannte Option „%1“."), {arg}));
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usage(command("validate"), core::translate("Cli", "keine Datei angegeben."));

    int status = Success;
    for (const std::string& file : files) {
        try {
            core::Project project = core::ProjectFiles::load(file);
            std::cout << file << ": "
                      << withArgs(core::translate("Cli", "gültig (%1, %2)"),
                                  {core::translate("Cli", "%n Räume", nullptr, int(project.rooms().size())),
                                   core::translate("Cli", "%n Objekte", nullptr, int(project.objectCount()))})
                      << "\n";
        } catch (const std::exception& error) {
            std::cout << file << ": " << error.what() << "\n";
            status = Failed;
        }
    }
    return status;
}

} // namespace kovela::cli
