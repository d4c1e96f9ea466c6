/*
 * Checks how SceneCoordinator shows a whole building: generated projects go in through
 * SceneInputs, update() rebuilds the scene, and the tests read the result back from the node tree,
 * the hit test and the coordinator's counters. Objects are found through holder nodes, each
 * carrying an InstanceSet that lists the ids it stands for. Changed inputs reach the scene when
 * update() is called, so each test edits inputs first and updates after. Above a set object count
 * the layout runs on a worker, and waitForBuilding() must come before its result is read.
 */
#include "core/project.h"
#include "scene/scene_coordinator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

// A project of `rooms` halls of 30 × 20 m, 40 m apart, each with `items` objects: round tables and
// chairs on a 2 m grid, every object of one kind alike but for its place, the chairs in two colours.
Project plan(int rooms, int items) {
    // The JSON is put together by hand, so commas go before each element but the first; the
    // literal pieces end inside a quoted value or just before a number.
    std::string text = R"({"title":"Gebäude","schemaVersion":1,"rooms":[)";
    for (int r = 0; r < rooms; ++r) {
        if (r) text += ',';
        const std::string room = "R" + std::to_string(r);
        text += R"({"id":")" + room + R"(","name":"Halle )" + std::to_string(r + 1) +
                R"(","room":{"w":30,"d":20,"h":6},"position":{"x":)" + std::to_string(40 * r) +
                R"(,"z":0,"rot":0},"items":[)";
        for (int i = 0; i < items; ++i) {
            if (i) text += ',';
            // Fifteen columns and ten rows give 150 separate places; from i = 150 on they repeat.
            // For example i = 16 gives column 1, row 1, so x = -14 + 2 = -12 and z = -9 + 2 = -7.
            const double x = -14 + 2 * (i % 15), z = -9 + 2 * (i / 15 % 10);
            const bool table = i % 3 == 0;
            text += R"({"id":")" + room + "-" + std::to_string(i) + R"(","type":")" +
                    (table ? "tableround" : "crossback") + R"(","x":)" + std::to_string(x) +
                    R"(,"y":0,"z":)" + std::to_string(z) + R"(,"w":)" + (table ? "1.8" : "0.45") +
                    R"(,"h":)" + (table ? "0.75" : "0.9") + R"(,"d":)" + (table ? "1.8" : "0.5") +
                    R"(,"rot":)" + std::to_string(i * 30 % 360) + R"(,"color":")" +
                    (table   ? "#f2efe6"
                     : i % 2 ? "#8b5a2b"
                             : "#30343a") +
                    R"(","layer":"furniture"})";
        }
        text += "]}";
    }
    text += "]}";
    return Project::decode(text);
}

// GoogleTest builds a new fixture for each test, so no scene, cache or worker state of the
// coordinator member carries over from one test to the next.
class BuildingOverviewTest : public ::testing::Test {
protected:
    // Starts from fresh inputs, so settings made earlier in a test are dropped. Nothing is shown
    // until update() runs, which leaves room to edit the project or the quality in between.
    void open(int rooms, int items) {
        inputs = SceneInputs();
        inputs.project = plan(rooms, items);
        inputs.quality = RenderQuality::Work;
        inputs.viewMode = ViewMode::Building;
    }
    void update() { coordinator.update(inputs, view); }
    // Picks the nodes below the building root that carry an InstanceSet; the pointers are borrowed
    // from the tree.
    std::vector<Node*> holders() {
        return coordinator.buildingRoot()->findAll([](const Node& n) { return n.instances() != nullptr; });
    }

    SceneInputs inputs;
    SceneCoordinator coordinator;
    ViewportState view;
};

TEST_F(BuildingOverviewTest, EqualObjectsShareOneModelAndEveryObjectIsPlacedOnce) {
    open(3, 150);
    update();
    EXPECT_FALSE(coordinator.buildingPending());
    EXPECT_EQ(coordinator.shownObjectCount(), 450u);
    EXPECT_EQ(coordinator.shownRoot(), coordinator.buildingRoot());

    std::set<std::string> ids;
    // Geometries and materials per model (type and colour): one set, whichever cell or room.
    std::map<std::string, std::set<const void*>> geometries, materials;
    std::map<std::string, std::set<const void*>> farGeometries;
    for (Node* holder : holders()) {
        const InstanceSet& set = *holder->instances();
        // A failing insert means an id stands in two holders. Together with the final size of 450
        // = 3 × 150, this shows each object placed exactly once.
        for (std::size_t i = 0; i < set.count(); ++i)
            EXPECT_TRUE(ids.insert(std::string(set.id(i))).second) << set.id(i);
        // The key must be complete before geometry is filed under it, hence two walks: the first
        // adds the colours to the holder's name, which tells brown chairs from dark ones, and the
        // second collects the parts.
        std::string model = holder->name();
        holder->visit([&](const Node& n) {
            if (!n.geometry()) return;
            const Color* c = n.geometry()->material()->data().diffuse.color();
            if (c) model += c->hex();
        });
        for (const NodePtr& child : holder->children())
            child->visit([&](const Node& n) {
                if (!n.geometry()) return;
                // The sets hold addresses, so a geometry shared by several cells or rooms counts
                // once, while an equal copy would count again and push the totals over the limits
                // below.
                geometries[model].insert(n.geometry().get());
                materials[model].insert(n.geometry()->material().get());
            });
        ASSERT_NE(set.far, nullptr);
        farGeometries[model].insert(set.far.get());
    }
    EXPECT_EQ(ids.size(), 450u);
    ASSERT_EQ(geometries.size(), 3u) << "tables, and chairs in two colours";
    std::size_t parts = 0;
    for (const auto& [model, list] : geometries)
        parts += list.size();
    // A model of a few parts, not one copy per object.
    EXPECT_LE(parts, 12u);
    for (const auto& [model, list] : materials)
        EXPECT_LE(list.size(), 4u) << model;
    for (const auto& [model, list] : farGeometries)
        EXPECT_EQ(list.size(), 1u) << model;
}

TEST_F(BuildingOverviewTest, APickFromAboveHitsTheObjectUnderTheRay) {
    open(2, 45);
    update();
    // Room 1 stands at x = 40; its object 16 (a chair) at (-12, -7), turned 120°.
    const glm::vec3 above{40 - 12, 20, -7};
    // The ray starts 20 m up and points straight down. The hit's instance index means something
    // only together with its holder, whose InstanceSet turns it into the object's id.
    const std::vector<HitResult> hits = coordinator.scene().hitTest(above, {0, -1, 0}, ObjectCategory);
    ASSERT_FALSE(hits.empty());
    ASSERT_NE(hits.front().holder, nullptr);
    EXPECT_EQ(hits.front().holder->instances()->id(hits.front().instance), "R1-16");
    EXPECT_NEAR(hits.front().worldPoint.y, 0.9f, 0.5f);
    // Between objects the ray meets none.
    EXPECT_TRUE(coordinator.scene().hitTest({40 - 13, 20, -8}, {0, -1, 0}, ObjectCategory).empty());
}

TEST_F(BuildingOverviewTest, HiddenObjectsAndHiddenLayersAreLeftOut) {
    open(1, 30);
    // The room is copied, changed and moved back into the project. Item 1 is hidden by its own
    // flag and item 2 by its layer, so 30 - 2 = 28 objects remain.
    PlanRoom room = inputs.project.rooms()[0];
    room.mutableItems()[1].raw().set("hidden", true);
    room.mutableItems()[2].raw().set("layer", "decor");
    JSONObject data = room.data();
    data.set("layers", JSONValue::parse(R"({"decor":{"visible":false},"furniture":{"visible":true}})"));
    room.setData(std::move(data));
    inputs.project.mutableRooms()[0] = std::move(room);
    update();
    EXPECT_EQ(coordinator.shownObjectCount(), 28u);
}

TEST_F(BuildingOverviewTest, ALargePlanIsLaidOutOnAWorkerWhileTheRoomsShow) {
    open(4, 150);
    // The plan has 4 × 150 = 600 objects, well over this limit of 100, so update() returns with
    // the layout pending and no objects counted yet.
    coordinator.setBackgroundAbove(100);
    update();
    EXPECT_TRUE(coordinator.buildingPending());
    EXPECT_EQ(coordinator.shownObjectCount(), 0u);
    EXPECT_NE(coordinator.scene().root()->find("floor:R3"), nullptr) << "the rooms show at once";
    coordinator.waitForBuilding();
    EXPECT_FALSE(coordinator.buildingPending());
    EXPECT_EQ(coordinator.shownObjectCount(), 600u);

    // A change while the worker runs: the later plan wins.
    {
        PlanRoom room = inputs.project.rooms()[3];
        room.mutableItems().resize(10);
        inputs.project.mutableRooms()[3] = std::move(room);
    }
    update();
    // The two updates ask for 450 + 10 = 460 and then 450 objects, so the count after waiting
    // tells which plan was taken.
    inputs.project.mutableRooms().pop_back();
    update();
    coordinator.waitForBuilding();
    EXPECT_EQ(coordinator.shownObjectCount(), 450u);
    EXPECT_EQ(coordinator.scene().root()->find("floor:R3"), nullptr);
}

TEST_F(BuildingOverviewTest, TheRoomViewsSceneIsKeptWhileTheBuildingShows) {
    open(3, 30);
    inputs.viewMode = ViewMode::Perspective;
    update();
    ASSERT_EQ(coordinator.objectNodes().size(), 30u);
    // The node's address and revision are kept for comparison: the same address shows that the
    // node was not replaced, the same revision that nothing below it was touched.
    Node* container = coordinator.objectNodes().at("R0-4").get();
    const std::uint64_t revision = container->subtreeRevision();

    inputs.viewMode = ViewMode::Building;
    update();
    EXPECT_EQ(coordinator.roomRoot()->parent(), nullptr) << "not drawn, not hit";
    EXPECT_EQ(coordinator.buildingRoot()->parent(), coordinator.world().get());
    EXPECT_EQ(coordinator.shownObjectCount(), 90u);

    inputs.viewMode = ViewMode::Perspective;
    update();
    EXPECT_EQ(coordinator.buildingRoot()->parent(), nullptr);
    EXPECT_EQ(coordinator.roomRoot()->parent(), coordinator.world().get());
    EXPECT_EQ(coordinator.objectNodes().at("R0-4").get(), container);
    EXPECT_EQ(container->subtreeRevision(), revision) << "the room was not rebuilt";
    EXPECT_EQ(coordinator.shownObjectCount(), 30u);
}

TEST_F(BuildingOverviewTest, TheBuildingViewDrawsWithoutAmbientOcclusion) {
    open(1, 3);
    // Detail quality draws with ambient occlusion of 0.6 in the perspective view, so the 0 seen
    // first comes from the view mode and not from the quality.
    inputs.quality = RenderQuality::Detail;
    update();
    EXPECT_EQ(coordinator.camera()->camera()->ambientOcclusionIntensity, 0);
    EXPECT_TRUE(coordinator.camera()->camera()->wantsHDR);
    inputs.viewMode = ViewMode::Perspective;
    update();
    EXPECT_EQ(coordinator.camera()->camera()->ambientOcclusionIntensity, 0.6);
}

} // namespace
