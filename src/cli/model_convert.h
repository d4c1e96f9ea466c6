#pragma once

#include "core/model/converted_model.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovela::cli {

// What a conversion made of a source file.
struct Conversion {
    core::ConvertedModel model;
    // Files the source named that lie outside its folder (or are no pictures): never opened.
    std::vector<std::string> refused;
};

// Reads a model file through Assimp into our format, with the work copy; every file it opens
// lies inside the source's folder. Throws core::PlanError with a German message.
Conversion convertModelFile(const std::filesystem::path& source);

} // namespace kovela::cli
