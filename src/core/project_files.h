#pragma once

#include "core/project.h"

#include <filesystem>
#include <string_view>

namespace kovela::core {

// The project on disk: a single JSON file, or a project folder holding "manifest.json" and
// "project.json".
namespace ProjectFiles {

// Reads a project file or folder. Throws FileError, PlanError or JSONSyntaxError.
Project load(const std::filesystem::path& path);

// Validates and writes the project: a single file when the extension is "json" (in any
// case), else a folder. Every file is written atomically; other files in the folder stay.
// Throws PlanError or FileError.
void save(const Project& project, const std::filesystem::path& path, std::string_view version);

// The text of "manifest.json" for a project folder.
std::string manifest(const Project& project, std::string_view version);

// `a` with the rooms of `b` added under fresh identifiers, with their objects, connections and
// visitor links renumbered. Does not validate.
Project merged(const Project& a, const Project& b);

} // namespace ProjectFiles
} // namespace kovela::core
