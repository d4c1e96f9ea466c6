#pragma once

#include "scene/color.h"
#include "scene/scene_graph.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kovela::scene {

// Colour variation, normal map and roughness map of one material kind, all of one square size.
struct TextureSet {
    ImagePtr color;
    ImagePtr normal;
    ImagePtr roughness;
    int size = 0;
    std::int64_t cost() const { return std::int64_t(size) * size * 4 * 3; }
};

// Turns plain colours into physically based surfaces of six kinds with generated textures.
class DetailMaterials {
public:
    // The process-wide library on SceneResources::current().
    static DetailMaterials& shared();
    // A library reading its source images from another folder (tests).
    explicit DetailMaterials(std::filesystem::path resourceRoot);

    static constexpr std::int64_t costLimit = 201326592;
    static constexpr int countLimit = 48;

    // "wood", "fabric", "steel", "concrete", "leather" or "paint".
    std::string kind(std::string_view type, const Color& color, double metalness) const;
    // Changes the material in place; `kind` none chooses by type, colour and metalness.
    void apply(Material& material, std::string_view type, std::optional<std::string_view> kind, bool studio);
    // The three images; none when a bitmap cannot be made.
    std::shared_ptr<const TextureSet> prepare(std::string_view kind, const Color& color, int size,
                                              bool darkWood) const;

    // The cached set under a key such as "wood:dark:256"; none when it is not (or no longer) cached.
    std::shared_ptr<const TextureSet> cached(std::string_view key) const;
    int cachedCount() const;
    std::int64_t cachedCost() const;

    const std::unordered_set<std::string_view>& wood() const { return m_wood; }
    const std::unordered_set<std::string_view>& fabric() const { return m_fabric; }
    const std::unordered_set<std::string_view>& metals() const { return m_metals; }

private:
    void store(const std::string& key, std::shared_ptr<const TextureSet> set);
    // Like cached(), and marks the set as just used.
    std::shared_ptr<const TextureSet> lookup(const std::string& key);

    std::filesystem::path m_root;
    std::unordered_set<std::string_view> m_wood, m_fabric, m_metals;
    mutable std::mutex m_mutex;
    // Held while a missing set is built, so that each key is built once.
    std::mutex m_buildMutex;
    // Least recently used first out when a limit is passed.
    struct Entry {
        std::shared_ptr<const TextureSet> set;
        std::uint64_t used = 0;
    };
    std::unordered_map<std::string, Entry> m_cache;
    std::int64_t m_cost = 0;
    std::uint64_t m_clock = 0;
};

} // namespace kovela::scene
