#pragma once

#include "project.h"

#include <filesystem>

namespace kovela {

// The project on disk: a single JSON file or a project folder holding "project.json".
namespace ProjectFiles {

// Reads a project file or folder. Throws FileError, PlanError or JSONSyntaxError.
Project load(const std::filesystem::path& path);

} // namespace ProjectFiles
} // namespace kovela
