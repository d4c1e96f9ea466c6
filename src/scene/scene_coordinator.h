#pragma once

#include "core/json_value.h"
#include "core/plan_room.h"
#include "core/render_quality.h"
#include "core/view_mode.h"
#include "scene/building_overview.h"
#include "scene/scene_graph.h"
#include "scene/scene_inputs.h"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace kovela::core {
class PlanObject;
}

namespace kovela::scene {

// Maps from identifier texts that can be searched with a string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T> using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// What the coordinator needs of the viewport: its size and its camera controller.
struct ViewportState {
    glm::vec2 size{1440, 920};
    // Where the orbit control turns around, and whether it coasts on after a drag.
    glm::vec3 orbitTarget{0};
    bool inertia = true;
    // The camera the viewport looks through when it is not the coordinator's (none: the same).
    Node* pointOfView = nullptr;
    // Samples per pixel the viewport's device offers at most.
    int maxSamples = 4;
    // Set by the coordinator: samples per pixel and temporal antialiasing for the viewport.
    int antialiasing = 4;
    bool temporalAntialiasing = false;
};

// Keeps one viewport's scene in step with its inputs, rebuilding only what changed.
class SceneCoordinator {
public:
    SceneCoordinator();

    Scene& scene() { return m_scene; }
    const NodePtr& world() const { return m_world; }
    // The room view's rooms (perspective and top view); kept while the building view shows.
    const NodePtr& roomRoot() const { return m_roomRoot; }
    // The building view's rooms, each room's objects in instance sets of equal models.
    const NodePtr& buildingRoot() const { return m_buildingRoot; }
    // The one of the two that hangs in the scene now.
    const NodePtr& shownRoot() const { return m_buildingShown ? m_buildingRoot : m_roomRoot; }
    // Objects placed in the scene for the view shown now.
    std::size_t shownObjectCount() const;
    const NodePtr& selectionRoot() const { return m_selectionRoot; }
    const NodePtr& ghostNode() const { return m_ghost; }
    const NodePtr& lighting() const { return m_lighting; }
    const NodePtr& camera() const { return m_camera; }

    // Brings rooms, objects, selection boxes, lights, render settings and camera up to date.
    void update(const SceneInputs& inputs, ViewportState& view);
    // Whether the building view's objects are still being worked out on a worker thread.
    bool buildingPending() const { return m_buildingObjects.pending(); }
    // Takes in the worker's objects when it is done; true when the scene changed.
    bool pollBuilding();
    // Waits for the worker and takes in its objects.
    void waitForBuilding();
    // Building views of more objects than this are worked out on a worker thread.
    void setBackgroundAbove(std::size_t objects) { m_buildingObjects.setBackgroundAbove(objects); }
    // Places the camera to show the current plan.
    void fit(const SceneInputs& inputs, ViewportState& view);
    // Replaces the placement ghost; none removes it.
    void ghost(const core::PlanObject* object);
    void rebuildRooms(const std::vector<core::PlanRoom>& rooms, const SceneInputs& inputs);
    void highlight(const SceneInputs& inputs);
    // Brings the underlay nodes of the shown rooms up to date with the inputs' underlays.
    void updateUnderlays(const SceneInputs& inputs);
    static NodePtr underlayNode(const SceneUnderlay& underlay);
    // Brings the overlay of marks and labels over the active room up to date.
    void updateOverlay(const SceneInputs& inputs);
    static NodePtr grid(const core::PlanRoom& room);

    const TextMap<NodePtr>& objectNodes() const { return m_objectNodes; }
    const TextMap<std::string>& objectKeys() const { return m_objectKeys; }
    const std::string& roomKey() const { return m_roomKey; }
    const std::string& lightKey() const { return m_lightKey; }
    std::optional<core::ViewMode> lastView() const { return m_lastView; }
    long lastFit() const { return m_lastFit; }

    // Where the camera stands and what it was last framed for: a new coordinator of the same
    // editor goes on from there instead of framing the plan anew.
    struct PointOfView {
        glm::vec3 position{0};
        glm::quat orientation{1, 0, 0, 0};
        Camera camera;
        std::optional<core::ViewMode> lastView;
        long lastFit = -1;
    };
    PointOfView pointOfView() const;
    void setPointOfView(const PointOfView& pointOfView);

    // The rooms shown for the inputs' view mode.
    static std::vector<core::PlanRoom> shownRooms(const SceneInputs& inputs);

private:
    void updateObjects(const SceneInputs& inputs, const std::vector<core::PlanRoom>& rooms);
    void updateLighting(const SceneInputs& inputs, ViewportState& view);
    void applyRenderSettings(Camera& camera, const SceneInputs& inputs, bool ambient) const;

    struct UnderlayNodes {
        TextMap<Node*> nodes; // per shown room
        std::vector<SceneUnderlay> last;
        bool built = false;
    };
    void fillUnderlays(const SceneInputs& inputs, UnderlayNodes& underlays);
    void showBuilding(bool building);
    Node* buildingObjectsNode(const std::string& roomID) const;

    Scene m_scene;
    NodePtr m_buildingRoot;
    bool m_buildingShown = false;
    std::string m_buildingKey;
    TextMap<Node*> m_buildingObjectsNodes;
    UnderlayNodes m_buildingUnderlays;
    BuildingObjects m_buildingObjects;
    NodePtr m_world, m_roomRoot, m_selectionRoot, m_ghost, m_lighting, m_camera;
    TextMap<NodePtr> m_objectNodes;
    TextMap<std::string> m_objectKeys;
    // What each object's container was last placed from: while an object keeps its storage,
    // its key and its pose hold.
    struct ObjectEntry {
        core::JSONObject raw;
        Node* container = nullptr;
        std::uint64_t seen = 0;
    };
    TextMap<ObjectEntry> m_entries;
    // Per shown room, the objects of the last update and the entry each one had, by position, so
    // an update finds an unchanged object by one comparison.
    struct RoomObjects {
        core::PlanRoom room;
        std::vector<std::string> hiddenLayers;
        std::vector<ObjectEntry*> entries;
    };
    TextMap<RoomObjects> m_roomObjects;
    std::uint64_t m_generation = 0;
    // Geometry key texts with the map they were made from; they outlive room rebuilds.
    TextMap<std::pair<core::JSONObject, std::string>> m_geometryKeys;
    std::string geometryKey(const core::PlanObject& object);
    std::string m_roomKey;
    std::optional<core::ViewMode> m_lastView;
    long m_lastFit = -1;
    long m_lastRevision = -1;
    std::set<std::string, std::less<>> m_lastSelection;
    std::optional<core::ViewMode> m_highlightView;
    std::string m_lightKey;
    // The active room the lights were built from (its storage is shared, not copied).
    std::optional<core::PlanRoom> m_lightRoom;
    // The objects node of each shown room, by room id.
    TextMap<Node*> m_objectsNodes;
    // The underlays node of each shown room, and the underlays it was last built from.
    UnderlayNodes m_roomUnderlays;
    // The overlay node of the active room and what it was built from.
    Node* m_overlayNode = nullptr;
    std::vector<SceneMark> m_lastMarks;
    std::vector<SceneLabel> m_lastLabels;
    bool m_overlayBuilt = false;
};

} // namespace kovela::scene
