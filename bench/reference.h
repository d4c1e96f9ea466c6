#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

// A reference project written once by the shared generator into the temporary folder.
inline std::filesystem::path referenceProject(int rooms, int itemsPerRoom) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "kovela-bench";
    fs::create_directories(dir);
    fs::path file = dir / ("rooms" + std::to_string(rooms) + "x" + std::to_string(itemsPerRoom) + ".json");
    if (!fs::exists(file)) {
        std::string script = std::string(KOVELA_SOURCE_DIR) + "/../shared/tools/make-project.py";
        std::string command = "python3 '" + script + "' " + std::to_string(rooms) + " " +
                              std::to_string(itemsPerRoom) + " '" + file.string() + ".part' && mv '" +
                              file.string() + ".part' '" + file.string() + "'";
        std::cerr << "generating " << file << " ...\n";
        if (std::system(command.c_str()) != 0) {
            std::cerr << "cannot run " << script << "\n";
            std::exit(1);
        }
    }
    return file;
}
