#pragma once

#include "core/project.h"
#include "core/render_quality.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kovela::scene {

// Which rooms an export holds: one room (none: the active one), the rooms of one floor, or all.
struct GltfScope {
    enum class Kind { Room, Floor, Site };
    Kind kind = Kind::Room;
    std::string roomID;
    int floor = 0;
};

struct GltfExportOptions {
    GltfScope scope;
    core::RenderQuality quality = core::RenderQuality::Detail;
};

// What a written file holds; the benchmark compares the file with the distinct data in it.
struct GltfExportStats {
    std::size_t nodes = 0;
    std::size_t meshes = 0;
    std::size_t materials = 0;
    std::size_t images = 0;
    std::size_t lights = 0;
    // Vertex and index bytes of the distinct meshes, and the encoded bytes of the distinct images.
    std::size_t meshBytes = 0;
    std::size_t imageBytes = 0;
    // The vertex and index bytes if every node carried a copy of its mesh.
    std::size_t meshBytesAsCopies = 0;
};

// The plan as the 3-D view builds it, as a binary glTF 2.0 file: metres, y up, one node per room
// and per object named after it, equal objects on one mesh, metallic-roughness materials with
// their textures inside, fixture lights as KHR_lights_punctual.
namespace GltfExport {

// The rooms of the scope in project order; throws core::PlanError (German) when there are none.
std::vector<core::PlanRoom> rooms(const core::Project& project, const GltfScope& scope);

// The .glb bytes; throws core::PlanError (German) for a scope without rooms.
std::string glb(const core::Project& project, const GltfExportOptions& options,
                GltfExportStats* stats = nullptr);

} // namespace GltfExport
} // namespace kovela::scene
