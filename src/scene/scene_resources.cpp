#include "scene/scene_resources.h"

#include <mutex>
#include <optional>
#include <stdexcept>

namespace kovela::scene {

namespace {

std::mutex& resourcesMutex() {
    static std::mutex mutex;
    return mutex;
}

// Set by configure() or, at the first read, to the source tree's folder; fixed once read.
std::optional<SceneResources>& configured() {
    static std::optional<SceneResources> resources;
    return resources;
}

bool& inUse() {
    static bool used = false;
    return used;
}

SceneResources sourceTreeResources() {
    SceneResources resources;
    resources.root = std::filesystem::path(KOVELA_SOURCE_DIR) / "resources" / "KovelaResources";
    resources.catalog = std::make_shared<const std::vector<core::CatalogEntry>>(
        core::loadCatalog(resources.root / "catalog.json"));
    return resources;
}

} // namespace

void SceneResources::configure(SceneResources resources) {
    std::lock_guard lock(resourcesMutex());
    if (!resources.catalog) resources.catalog = std::make_shared<const std::vector<core::CatalogEntry>>();
    std::optional<SceneResources>& current = configured();
    if (inUse()) {
        // Read already: the same folder again changes nothing, another one would come too late.
        if (current->root.lexically_normal() != resources.root.lexically_normal())
            throw std::logic_error("the scene's resources are already in use");
        return;
    }
    current = std::move(resources);
}

const SceneResources& SceneResources::current() {
    std::lock_guard lock(resourcesMutex());
    std::optional<SceneResources>& current = configured();
    if (!current) current = sourceTreeResources();
    inUse() = true;
    return *current;
}

} // namespace kovela::scene
