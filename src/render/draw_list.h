#pragma once

#include "scene/bounding_box.h"
#include "scene/scene_graph.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kovela::render {

// What one instance of a batch needs: its model and normal matrices and the opacity of its subtree.
struct InstanceRecord {
    glm::mat4 model{1};
    glm::vec3 normal0{1, 0, 0};
    glm::vec3 normal1{0, 1, 0};
    glm::vec3 normal2{0, 0, 1};
    float opacity = 1;
};
static_assert(sizeof(InstanceRecord) == 26 * sizeof(float));

// Nodes sharing mesh and material state, drawn in one call; or one transparent node.
struct DrawBatch {
    scene::MeshPtr mesh;
    scene::MaterialPtr material;
    int materialState = 0; // equal states draw alike, whichever Material object holds them
    int order = 0;         // the nodes' rendering order
    bool transparent = false;
    bool castsShadow = true;
    std::size_t firstInstance = 0;
    std::size_t instanceCount = 0;
    scene::BoundingBox bounds; // world space, all instances
    // A batch of the placements of an instance set: its model is drawn where a placement covers
    // at least the frame's level-of-detail pixels (Near), its far geometry below (Far).
    enum class Level : std::uint8_t { Always, Near, Far };
    Level level = Level::Always;
    float lodSize = 0;      // the model's extent, metres
    glm::vec3 lodCentre{0}; // the middle of the set's placements, world space
    // Drawn from poses (DrawList::poses, from firstInstance on) instead of records: the shader
    // works out each placement's frame from its pose, so hundreds of thousands of placements cost
    // 16 bytes each and no work per placement when the list is built.
    bool posed = false;
    glm::mat4 setWorld{1};  // the instance set's holder in the world
    glm::mat4 partFrame{1}; // the part in a placement's frame
    glm::mat3 setWorldNormal{1}, partNormal{1};
    float opacity = 1;
    // Left out of this frame by its level of detail (DrawList::chooseLevels).
    bool skipped = false;
};

// The model matrix of placement `pose` of a posed batch, as the shaders work it out.
glm::mat4 posedModel(const DrawBatch& batch, const glm::vec4& pose);

// A light of the scene in world space.
struct LightRecord {
    scene::Light light;
    glm::vec3 position{0};
    glm::vec3 direction{0, 0, -1}; // the node's −z
    glm::vec3 right{1, 0, 0};      // the node's x and y, for area rectangles
    glm::vec3 up{0, 1, 0};
};

// The scene graph flattened for drawing: batches with their instances, and the lights. Built anew
// only when the graph, a material or a geometry changed since the last build.
class DrawList {
public:
    // Side of the square cells that split large instanced batches, so light culling and view
    // culling can skip the parts of a room a light or the camera does not reach.
    static constexpr float cellSize = 10.0f;

    // Brings the list up to date; true when it was built anew.
    bool update(const scene::Scene& scene, unsigned categoryMask);
    // Forgets everything, so the next update builds anew.
    void reset();

    const std::vector<DrawBatch>& batches() const { return m_batches; }
    const std::vector<InstanceRecord>& instances() const { return m_instances; }
    // Per placement of the posed batches: x, y, z in the holder's frame and the turn about y.
    const std::vector<glm::vec4>& poses() const { return m_poses; }
    const std::vector<LightRecord>& lights() const { return m_lights; }
    // Changes with every build whose instance records, meshes or shadow casters differ from the
    // previous ones (not with a material edit alone).
    std::uint64_t contentRevision() const { return m_contentRevision; }
    // Changes with every build whose instance records or poses differ from the previous ones, in
    // content or in place: the GPU copy must be replaced.
    std::uint64_t instanceRevision() const { return m_instanceRevision; }
    // Where the last change of content happened: the bounds of the batches it touched, before and
    // after. A shadow map that none of them reaches need not be drawn again.
    const std::vector<scene::BoundingBox>& changedBounds() const { return m_changed; }

    // The interned state of a material's data: equal data, equal number.
    int materialState(const scene::MaterialData& data);

    // Marks the batches of each instance set's level that the camera does not see: a set's
    // placements are drawn as its model where they cover at least `pixels` pixels, else as its
    // far geometry. `pixelsPerMetre` is a metre's height in pixels at distance 1 (perspective) or
    // anywhere (orthographic). 0 pixels: always the model. Shadows take the same levels; where a
    // shadow caster's level changed, the content counts as changed (changedBounds).
    void chooseLevels(const glm::vec3& eye, float pixelsPerMetre, bool orthographic, float pixels);

private:
    bool unchanged(const scene::Scene& scene, unsigned categoryMask) const;
    void walk(const scene::Node& node, const glm::mat4& parentWorld, float parentOpacity);
    void walkInstances(const scene::Node& node, const glm::mat4& world, float opacity);
    void build();
    void compare(const std::vector<DrawBatch>& previousBatches, const std::vector<InstanceRecord>& previous,
                 const std::vector<glm::vec4>& previousPoses);

    struct Item {
        const scene::MeshData* mesh;
        scene::MeshPtr meshRef;
        scene::MaterialPtr material;
        int state;
        int order;
        bool transparent;
        bool castsShadow;
        InstanceRecord instance;
        scene::BoundingBox bounds;
        std::int64_t cell;
    };

    std::vector<Item> m_items;
    // The batches of instance sets, joined to the others after the build.
    std::vector<DrawBatch> m_setBatches;
    std::vector<DrawBatch> m_batches;
    std::vector<InstanceRecord> m_instances;
    std::vector<glm::vec4> m_poses;
    std::vector<LightRecord> m_lights;
    std::vector<scene::BoundingBox> m_changed;
    std::vector<std::pair<scene::GeometryPtr, std::uint64_t>> m_geometries;
    std::vector<std::pair<scene::MaterialPtr, std::uint64_t>> m_materials;
    std::unordered_map<const scene::Material*, std::pair<std::uint64_t, int>> m_stateOfMaterial;
    std::unordered_map<std::string, int> m_states;
    unsigned m_mask = 0;
    std::uint64_t m_rootRevision = 0;
    const scene::Node* m_root = nullptr;
    std::uint64_t m_contentRevision = 0;
    std::uint64_t m_instanceRevision = 0;
    bool m_built = false;
    unsigned m_walkMask = 0;
};

// World bounds of a local box under a transform.
scene::BoundingBox transformBounds(const glm::vec3& min, const glm::vec3& max, const glm::mat4& m);

} // namespace kovela::render
