#pragma once

#include "core/catalog.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace kovela::scene {

// The resource folder and catalogue the scene's shared caches read from, set once by the program.
struct SceneResources {
    std::filesystem::path root;
    std::shared_ptr<const std::vector<core::CatalogEntry>> catalog;

    // Sets what current() gives. Call it before the first scene is built: once current() has
    // been read, another folder throws std::logic_error (the caches would keep the old one).
    static void configure(SceneResources resources);
    // The configured resources; without configure(), the source tree's resources/KovelaResources
    // and its catalog.json, which is what a build that is not installed uses.
    static const SceneResources& current();
};

} // namespace kovela::scene
