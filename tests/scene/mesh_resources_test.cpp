// The baked models shipped in the resource folder: one per type and set, every part usable, each
// filling the unit box the loader scales to the object's size.
#include "core/catalog.h"
#include "core/json_value.h"
#include "scene/model_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;
namespace fs = std::filesystem;

namespace {

// Taken from the source tree through a path compiled in, so the test doesn't depend on the working
// directory it runs in.
const fs::path resources = fs::path(KOVELA_SOURCE_DIR) / "resources" / "KovelaResources";

// Built from their parameters or drawn as slabs: these never look for a file.
const std::set<std::string> procedural{"mhspot",   "mhwash",    "mhbeam",     "truss",          "escalator",
                                       "elevator", "floorzone", "escapepath", "restrictedzone", "cablepath"};

// Counts the parts in the raw JSON without going through the loader, so that a part the loader
// silently drops shows up as a difference between the two counts.
std::size_t partsInFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return JSONValue::parse(text)["parts"].array().size();
}

// The parameter picks the set: false reads Meshes, true reads StudioMeshes.
class ShippedMeshes : public ::testing::TestWithParam<bool> {};

TEST_P(ShippedMeshes, EveryTypeLoadsWholeAndFillsTheUnitBox) {
    const bool studio = GetParam();
    const std::vector<CatalogEntry> catalog = loadCatalog(resources / "catalog.json");
    // An exact count: a change to the catalogue has to be made here too, and a new type needs a
    // file in both folders unless it is listed in procedural.
    ASSERT_EQ(catalog.size(), 360u);
    ModelLibrary library(resources, catalog);
    for (const CatalogEntry& entry : catalog) {
        if (procedural.count(entry.type)) continue;
        SCOPED_TRACE(entry.type);
        const fs::path file = resources / (studio ? "StudioMeshes" : "Meshes") / (entry.type + ".json");
        ASSERT_TRUE(fs::exists(file));
        NodePtr root = library.load(entry.type, studio);
        ASSERT_FALSE(root->children().empty()) << "rejected whole";
        EXPECT_EQ(root->children().size(), partsInFile(file)) << "a part was dropped";
        // Starts inside out, so the first vertex replaces both corners. The positions are compared
        // as stored in the mesh, before any object size scales them.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const NodePtr& part : root->children()) {
            const MeshData& mesh = *part->geometry()->mesh();
            for (const glm::vec3& p : mesh.positions) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        // Standing on the base plane, centred, neither floating nor sinking.
        EXPECT_NEAR(low.y, 0, 1e-3);
        EXPECT_NEAR(high.y, 1, 1e-3);
        EXPECT_NEAR(low.x, -0.5, 1e-3);
        EXPECT_NEAR(high.x, 0.5, 1e-3);
        EXPECT_NEAR(low.z, -0.5, 1e-3);
        EXPECT_NEAR(high.z, 0.5, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedMeshes, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Studio" : "Work"; });

// The parameterised suite runs as Sets/ShippedMeshes because of its instantiation prefix, so this
// plain suite can share the name without a clash. A missing file reads as empty text and can't
// satisfy the checks below.
TEST(ShippedMeshes, EachSetNamesItsGeneratorVersion) {
    for (const char* folder : {"Meshes", "StudioMeshes"}) {
        std::ifstream in(resources / folder / "bake-meshes.version.json");
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        JSONValue marker = JSONValue::parse(text);
        EXPECT_EQ(marker["generator"].string(), "bake-meshes") << folder;
        EXPECT_GE(marker["version"].number(), 1) << folder;
    }
}

} // namespace
