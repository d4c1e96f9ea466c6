#pragma once

#include "core/plan_object.h"
#include "core/plan_room.h"
#include "core/render_quality.h"
#include "scene/scene_graph.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kovela::scene {

// The objects of the building overview, worked out from room values alone (no scene, no model
// library), so that it may run on a worker thread: per room, its objects grouped by model and by
// square cell, each group one instance set.
struct BuildingLayout {
    struct Group {
        core::PlanObject model; // the group's first object: its model stands for all of them
        bool hanging = false;   // a light on a truss, drawn upside down
        std::shared_ptr<InstanceSet> placements;
    };
    struct Room {
        std::string id;
        std::vector<Group> groups;
    };
    std::vector<Room> rooms;
    std::size_t objects = 0;

    // Side of the cells, metres: the unit of view culling and of the level-of-detail choice.
    static constexpr double cellSize = 10;
};

// The layout of the rooms' visible objects (not hidden, not on a hidden layer). `cancelled`, when
// given, is looked at now and then; once it is set the result is incomplete and of no use.
// Layers switched off in the room's settings.
std::vector<std::string> hiddenLayers(const core::PlanRoom& room);

BuildingLayout layoutBuilding(const std::vector<core::PlanRoom>& rooms,
                              const std::atomic<bool>* cancelled = nullptr);

// The far level of a model: a box in the model's average colour, shrunk so that it covers as
// much as the model does seen along each axis. Sets `far`, `farFrame` and `size` of the set.
void setFarLevel(InstanceSet& set, const Node& model);

// The objects of the building overview, kept in step with the shown rooms: a plan above
// `backgroundAbove` objects is laid out on a worker thread while the rooms (floors, walls,
// labels) show at once, and its objects follow when the worker is done (`poll`).
class BuildingObjects {
public:
    BuildingObjects() = default;
    ~BuildingObjects();
    BuildingObjects(const BuildingObjects&) = delete;
    BuildingObjects& operator=(const BuildingObjects&) = delete;

    // Lays out the objects of `rooms` anew unless they are the ones of the last call.
    // `objectsNode(room id)` gives the node the room's instance sets go into.
    void update(const std::vector<core::PlanRoom>& rooms, core::RenderQuality quality, bool roomsRebuilt,
                const std::function<Node*(const std::string&)>& objectsNode);
    // Hangs a finished layout into the scene; true when it did.
    bool poll(const std::function<Node*(const std::string&)>& objectsNode);
    // Waits for the worker and hangs its layout into the scene (tests, self-checks).
    void wait(const std::function<Node*(const std::string&)>& objectsNode);
    bool pending() const { return m_job != nullptr; }
    // Objects placed in the scene now.
    std::size_t placed() const { return m_placed; }
    void setBackgroundAbove(std::size_t objects) { m_backgroundAbove = objects; }

private:
    struct Job {
        std::vector<core::PlanRoom> rooms;
        BuildingLayout layout;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
        std::thread worker;
    };
    void cancel();
    void assemble(const BuildingLayout& layout, const std::function<Node*(const std::string&)>& objectsNode);

    std::vector<core::PlanRoom> m_rooms;
    BuildingLayout m_layout; // the one in the scene
    core::RenderQuality m_quality = core::RenderQuality::Work;
    bool m_built = false;
    std::unique_ptr<Job> m_job;
    std::size_t m_placed = 0;
    std::size_t m_backgroundAbove = 5000;
};

} // namespace kovela::scene
