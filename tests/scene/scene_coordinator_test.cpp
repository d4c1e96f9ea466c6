/*
 * Exercises the scene coordinator and the orbit control against expected node trees, cameras,
 * lights and pointer positions. Most tests fill a set of inputs, run an update, change one input
 * and update again, then compare node addresses, keys or revision counters to tell a kept node
 * from a rebuilt one. The inputs, the coordinator and the viewport state live in a shared fixture,
 * so a second update in a test works on the tree left by the first. The orbit tests stand apart:
 * they place a bare camera node, hand it to the control with a target, and then drag, release or
 * zoom. The last tests lay drawings and pictures under the floor plan and check where their
 * vertices land in the room.
 */
#include "scene/orbit_control.h"
#include "scene/scene_coordinator.h"
#include "scene/scene_inputs.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

class CoordinatorTest : public ::testing::Test {
protected:
    // Inputs of a project with one 16 × 12 room holding the given objects (JSON object texts).
    SceneInputs& open(std::initializer_list<const char*> objects) {
        // A new project must already hold a room, because the objects are put into the room at
        // index 0 without adding one.
        Project project("Test");
        std::vector<PlanObject> items;
        for (const char* json : objects)
            items.emplace_back(JSONValue::parse(json).object());
        project.mutableRooms()[0].setItems(std::move(items));
        // Starting from fresh inputs drops any selection, view mode or switches, so a test sets
        // those after calling this, not before.
        inputs = SceneInputs();
        inputs.project = std::move(project);
        inputs.quality = RenderQuality::Work;
        return inputs;
    }
    void update() { coordinator.update(inputs, view); }
    // Returns a borrowed pointer, or null when the object has no container. The coordinator owns
    // the node, so after an update that rebuilds the object an earlier result is good for
    // comparing addresses and must not be dereferenced.
    Node* container(const std::string& id) {
        auto found = coordinator.objectNodes().find(id);
        return found == coordinator.objectNodes().end() ? nullptr : found->second.get();
    }
    // Replaces the active room's objects the way an edit does: a new value of the project.
    void edit(const std::function<void(std::vector<PlanObject>&)>& change) {
        // The room is copied, changed and then put back whole, so the coordinator meets a replaced
        // room value and has to work out by itself which objects differ. The render revision stays
        // as it was.
        PlanRoom room = inputs.project.activeRoom();
        change(room.mutableItems());
        inputs.project.setActiveRoom(std::move(room));
    }
    // Sets one key of the room's data and keeps the others. The value under that key is replaced
    // as a whole, so nested entries that are not repeated are gone.
    void setRoomData(const std::string& key, JSONValue value) {
        PlanRoom room = inputs.project.activeRoom();
        JSONObject data = room.data();
        data.set(key, std::move(value));
        room.setData(std::move(data));
        inputs.project.setActiveRoom(std::move(room));
    }
    // An undoable edit of the title, which asks for the scene again as every edit does.
    void setTitle(const std::string& title) {
        inputs.project.setTitle(title);
        // Counting up without touching any room is what lets a test tell a mere request for the
        // scene from a real change in the room.
        ++inputs.renderRevision;
    }

    SceneInputs inputs;
    SceneCoordinator coordinator;
    ViewportState view;
};

// Gives neither a height above the floor nor a layer, so tests using it also cover those defaults.
// The rotation is in degrees.
constexpr const char* chair =
    R"({"id":"C1","type":"foldchair","x":1,"z":2,"w":0.45,"h":0.8,"d":0.5,"rot":90})";
constexpr const char* table =
    R"({"id":"T1","type":"tableround","x":-2,"z":0,"w":0.8,"h":1.1,"d":0.8,"layer":"furniture"})";

TEST_F(CoordinatorTest, BuildsTheFixedTreeAndOneContainerPerVisibleObject) {
    open({chair, table});
    update();
    // A hard assertion, since the lines below dereference the container; a soft expectation would
    // carry on into a null pointer.
    ASSERT_EQ(coordinator.objectNodes().size(), 2u);
    Node* c = container("C1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), "object:C1");
    ASSERT_EQ(c->children().size(), 1u);
    ASSERT_NE(c->parent(), nullptr);
    EXPECT_EQ(c->parent()->name(), "objects:" + inputs.project.activeRoom().id());
    // The plan's x and z carry over directly and the missing y becomes 0. The 90 degrees of the
    // plan arrive as π/2 radians about the vertical axis.
    EXPECT_EQ(c->position(), glm::vec3(1, 0, 2));
    EXPECT_NEAR(c->eulerAngles().y, std::numbers::pi / 2, 1e-6);
    const std::string roomID = inputs.project.activeRoom().id();
    EXPECT_NE(coordinator.scene().root()->find("floor:" + roomID), nullptr);
    EXPECT_NE(coordinator.scene().root()->find("grid:" + roomID), nullptr);
}

// A move may change the container's position and nothing else. Equal addresses for the container
// and its model prove that neither was rebuilt, and the table's unchanged revision proves that the
// neighbour was left alone.
TEST_F(CoordinatorTest, MovingAnObjectKeepsItsContainerAndModel) {
    open({chair, table});
    update();
    Node* before = container("C1");
    Node* model = before->children().front().get();
    const std::uint64_t tableRevision = container("T1")->subtreeRevision();
    edit([](std::vector<PlanObject>& items) { items[0].setX(3.5); });
    update();
    EXPECT_EQ(container("C1"), before);
    EXPECT_EQ(before->children().front().get(), model);
    EXPECT_EQ(before->position().x, 3.5f);
    EXPECT_EQ(container("T1")->subtreeRevision(), tableRevision) << "an unmoved object was touched";
}

TEST_F(CoordinatorTest, AnUpdateWithoutChangeTouchesNothing) {
    open({chair, table});
    update();
    // Taken after the first update, because building the tree changes the revision itself. From
    // there a single needless write anywhere below the root would show in the number.
    const std::uint64_t revision = coordinator.scene().root()->subtreeRevision();
    update();
    update();
    EXPECT_EQ(coordinator.scene().root()->subtreeRevision(), revision);
}

TEST_F(CoordinatorTest, ChangingTheShapeRebuildsOnlyThatObject) {
    open({chair, table});
    update();
    Node* chairBefore = container("C1");
    Node* tableBefore = container("T1");
    // The colour counts as part of the shape here: changing it replaces the container, whereas a
    // new position keeps it.
    edit([](std::vector<PlanObject>& items) { items[0].setColor("#ff0000"); });
    update();
    EXPECT_NE(container("C1"), chairBefore);
    EXPECT_EQ(container("T1"), tableBefore);
    EXPECT_EQ(coordinator.objectNodes().size(), 2u);
}

TEST_F(CoordinatorTest, ChangingTheQualityRebuildsRoomsAndObjects) {
    open({chair});
    update();
    // Copied into a string on purpose: a reference could follow the key as the next update changes
    // it, and the comparison below would then hold nothing against itself.
    const std::string key = coordinator.roomKey();
    Node* before = container("C1");
    inputs.quality = RenderQuality::Detail;
    update();
    EXPECT_NE(coordinator.roomKey(), key);
    EXPECT_NE(container("C1"), before);
    // The quality is spelled out in the object's key, so a switch of quality makes the old key
    // differ and forces the rebuild.
    EXPECT_NE(coordinator.objectKeys().at("C1").find("|quality:detail"), std::string::npos);
}

TEST_F(CoordinatorTest, LayersSwitchedOffHideTheirObjects) {
    open({chair, table});
    update();
    // Covers two ways for an object to stay visible: its layer has no entry at all, as for the
    // chair, or it is not switched off. Only the table's layer says false.
    setRoomData("layers", JSONValue::parse(R"({"furniture":{"visible":false},"light":{}})"));
    update();
    EXPECT_EQ(container("T1"), nullptr);
    EXPECT_NE(container("C1"), nullptr) << "an object on the default layer 'other' has no entry and stays";
    // The table has to come back from the project's data, since its container was removed and not
    // merely hidden.
    setRoomData("layers", JSONValue::parse(R"({"furniture":{"visible":true}})"));
    update();
    EXPECT_NE(container("T1"), nullptr);
}

TEST_F(CoordinatorTest, HiddenObjectsAreRemoved) {
    open({chair, table});
    update();
    edit([](std::vector<PlanObject>& items) { items[1].setHidden(true); });
    update();
    EXPECT_EQ(container("T1"), nullptr);
    // The key must go together with the container. A key left behind would match when the object
    // is shown again, and nothing would be built for it.
    EXPECT_EQ(coordinator.objectKeys().count("T1"), 0u);
}

// A light whose support is a truss is turned over by half a turn about z and raised by its own
// height, so that it still fills the space from its base upward. With y 2.4 and h 0.6 the model's
// origin ends at 3.0, which is the y of the truss.
TEST_F(CoordinatorTest, ALightOnATrussHangsUpsideDownAtItsHeight) {
    open({R"({"id":"TR","type":"truss","x":0,"y":3,"z":0,"w":4,"h":0.29,"d":0.29})",
          R"({"id":"L1","type":"mhspot","x":0,"y":2.4,"z":0,"w":0.4,"h":0.6,"d":0.35,"supportId":"TR"})",
          R"({"id":"L2","type":"mhspot","x":2,"y":0,"z":0,"w":0.4,"h":0.6,"d":0.35})"});
    update();
    const Node& hanging = *container("L1")->children().front();
    // Half a turn may come back as +π or −π, which are the same rotation, so the sign is dropped.
    EXPECT_NEAR(std::abs(hanging.eulerAngles().z), std::numbers::pi, 1e-6);
    EXPECT_NEAR(hanging.position().y, 0.6, 1e-6);
    // Its lowest point sits where the object's base is, its top at the object's height.
    const glm::vec3 top = container("L1")->children().front()->convertToWorld({0, 0, 0});
    EXPECT_NEAR(top.y, 2.4 + 0.6, 1e-5);
    const Node& standing = *container("L2")->children().front();
    // The same type of light without a support stays upright, so it is the support and not the
    // type that turns it.
    EXPECT_NEAR(standing.eulerAngles().z, 0, 1e-6);

    // Detached from the truss it stands upright again.
    edit([](std::vector<PlanObject>& items) { items[1].setSupportID(std::nullopt); });
    update();
    EXPECT_NEAR(container("L1")->children().front()->eulerAngles().z, 0, 1e-6);
}

TEST_F(CoordinatorTest, SelectionBoxesFollowTheSelectionAndLocks) {
    open({chair, R"({"id":"T2","type":"tableround","x":0,"z":0,"w":1,"h":1,"d":1,"locked":true})"});
    update();
    EXPECT_TRUE(coordinator.selectionRoot()->children().empty());
    inputs.selection = {"C1", "T2"};
    update();
    ASSERT_EQ(coordinator.selectionRoot()->children().size(), 2u);
    for (const NodePtr& box : coordinator.selectionRoot()->children()) {
        // Drawing late and ignoring depth belong together: the box stays visible even where the
        // object itself or another one would cover it.
        EXPECT_EQ(box->renderingOrder(), 100);
        EXPECT_EQ(box->categoryMask(), unsigned(AuxiliaryCategory));
        const MaterialData& m = box->geometry()->material()->data();
        EXPECT_FALSE(m.readsDepth);
        const bool locked = box->name() == "selection:T2";
        EXPECT_EQ(m.diffuse.color()->hex(), locked ? "#d39a44" : "#278566");
        EXPECT_EQ(box->geometry()->mesh()->primitive, MeshData::Primitive::Lines);
        // A box has 12 edges, and a line list takes 2 indices per edge, which makes 24.
        EXPECT_EQ(box->geometry()->mesh()->indices.size(), 24u);
    }
}

TEST_F(CoordinatorTest, TheBuildingViewShowsWallsAndLabelsButNoGridOrBoxes) {
    open({chair});
    // Walls and selection are both asked for here, and neither is changed later in the test. What
    // appears or disappears below is therefore due to the view mode alone.
    inputs.showWalls = true;
    inputs.selection = {"C1"};
    inputs.viewMode = ViewMode::Building;
    update();
    const std::string roomID = inputs.project.activeRoom().id();
    EXPECT_EQ(coordinator.scene().root()->find("grid:" + roomID), nullptr);
    EXPECT_NE(coordinator.scene().root()->find("label:" + roomID), nullptr);
    EXPECT_EQ(coordinator.scene().root()->findAll([](const Node& n) { return n.name() == "wall"; }).size(),
              4u);
    EXPECT_TRUE(coordinator.selectionRoot()->children().empty());

    // The selection survived the building view untouched, so its box returns in the top view,
    // while the walls go although they are still switched on.
    inputs.viewMode = ViewMode::Top;
    update();
    EXPECT_TRUE(
        coordinator.scene().root()->findAll([](const Node& n) { return n.name() == "wall"; }).empty());
    EXPECT_EQ(coordinator.scene().root()->find("label:" + roomID), nullptr);
    EXPECT_EQ(coordinator.selectionRoot()->children().size(), 1u);
}

TEST_F(CoordinatorTest, AuxiliaryGeometryHasMaskTwoAndModelsMaskOne) {
    open({chair});
    inputs.showWalls = true;
    update();
    coordinator.roomRoot()->visit([&](const Node& n) {
        if (!n.geometry()) return;
        // A search from position 0 that returns 0 is a prefix test. The group named "objects:"
        // plus the room's id does not match, as it has an "s" where the prefix has its colon.
        bool inModel = n.name().rfind("object:", 0) == 0;
        // Parts inside a model carry names of their own, so the ancestors are searched until one
        // is an object's container.
        for (const Node* p = n.parent(); p && !inModel; p = p->parent())
            inModel = p->name().rfind("object:", 0) == 0;
        EXPECT_EQ(n.categoryMask(), inModel ? 1u : 2u) << n.name();
    });
}

TEST_F(CoordinatorTest, APlanWithoutContourFitsTheDefaultBox) {
    open({});
    // Clearing the rooms after opening leaves a project with nothing to measure, which is the case
    // the default bounds are for.
    inputs.project.mutableRooms().clear();
    view.size = {1600, 900};
    update();
    // Bounds −8…8 × −6…6: centre 0, size 16.
    const double a = 1600.0 / 900.0;
    EXPECT_NEAR(coordinator.camera()->position().x, 0.8 * 16, 1e-4);
    EXPECT_NEAR(coordinator.camera()->position().y, 0.85 * 16, 1e-4);
    // The scale takes the larger of the two needs, depth and width divided by the aspect. Here
    // 0.62 × 12 = 7.44 beats 0.62 × 16 / 1.78 ≈ 5.58, so the depth decides.
    EXPECT_NEAR(coordinator.camera()->camera()->orthographicScale, std::max(0.62 * 12, 0.62 * 16 / a), 1e-4);
    EXPECT_TRUE(coordinator.objectNodes().empty());
}

TEST_F(CoordinatorTest, CameraFitFollowsTheViewModeAndAspect) {
    open({});
    const PlanRoom& room = inputs.project.activeRoom();
    // The longer side drives the distances. For the 16 × 12 room s is 16, so the perspective
    // camera stands at x = 0.8 × 16 = 12.8, and at three times that, 38.4, in the narrow window.
    const double s = std::max(room.w(), room.d());
    struct Case {
        ViewMode mode;
        glm::vec2 size;
        double k;
        bool orthographic;
    };
    for (Case c : {Case{ViewMode::Perspective, {1440, 920}, 1.0, false},
                   Case{ViewMode::Perspective, {300, 1000}, 3.0, false}, // aspect 0.3 counts as 0.4
                   Case{ViewMode::Top, {1440, 920}, 1.0, true}}) {
        inputs.viewMode = c.mode;
        view.size = c.size;
        update();
        coordinator.fit(inputs, view); // a new size alone does not move the camera
        const Node& cam = *coordinator.camera();
        EXPECT_EQ(cam.camera()->orthographic, c.orthographic);
        EXPECT_EQ(view.pointOfView, &cam);
        if (c.mode == ViewMode::Top) {
            // The height has a floor of 50. Twice the side is 32 for this room, so the floor
            // applies.
            EXPECT_NEAR(cam.position().y, std::max(2 * s, 50.0), 1e-4);
            // Looking straight down with plan −z up the screen.
            glm::vec3 forward = cam.orientation() * glm::vec3(0, 0, -1);
            // Checked as a direction and not as Euler angles, which are ambiguous when looking
            // straight down. The up vector then settles the turn about the view axis, which the
            // forward vector leaves open.
            EXPECT_LT(forward.y, -0.999f);
            glm::vec3 up = cam.orientation() * glm::vec3(0, 1, 0);
            EXPECT_LT(up.z, -0.99f);
        } else {
            EXPECT_NEAR(cam.position().x, 0.8 * s * c.k, 1e-3);
            EXPECT_NEAR(cam.position().z, 1.05 * s * c.k, 1e-3);
            // The camera looks at (0, 0.6, 0).
            glm::vec3 forward = cam.orientation() * glm::vec3(0, 0, -1);
            glm::vec3 toTarget = glm::normalize(glm::vec3(0, 0.6f, 0) - cam.position());
            EXPECT_GT(glm::dot(forward, toTarget), 0.9999f);
        }
    }
}

TEST_F(CoordinatorTest, AmbientInTopViewIsAmbientOff) {
    open({chair});
    inputs.viewMode = ViewMode::Top;
    update();
    // The key is taken with ambient off, so an equal key after switching it on shows that the top
    // view ignores the switch and does not rebuild the lights.
    const std::string off = coordinator.lightKey();
    const Color background = coordinator.scene().background();
    inputs.ambient = true;
    update();
    EXPECT_EQ(coordinator.lightKey(), off);
    EXPECT_EQ(coordinator.scene().background(), background);
    // The switch is still on from above, so leaving the top view is enough to bring the dark
    // background and the bloom.
    inputs.viewMode = ViewMode::Perspective;
    update();
    EXPECT_EQ(coordinator.scene().background().hex(), "#10171f");
    EXPECT_EQ(coordinator.camera()->camera()->bloomIntensity, 0.7);
}

// An edit outside the active room (here the title) must not rebuild the lights: the scene would
// change and a large room be drawn again for nothing. Moving a fixture must.
TEST_F(CoordinatorTest, LightsFollowTheActiveRoomAlone) {
    open({R"({"id":"L1","type":"ledpar","x":1,"z":1,"w":0.3,"h":0.3,"d":0.3})"});
    inputs.ambient = true;
    update();
    auto spotX = [&] {
        // Starts as NaN so that a missing spot light fails the comparison; NaN is near to no
        // number, while a start of 0 could pass for a position.
        float x = NAN;
        coordinator.lighting()->visit([&](Node& n) {
            // The fourth column of the world matrix holds the translation, so this is the light's
            // place in the room whatever its parents are.
            if (n.light() && n.light()->kind == LightKind::Spot) x = n.worldTransform()[3].x;
        });
        return x;
    };
    ASSERT_NEAR(spotX(), 1, 1e-3);
    const std::uint64_t scene = coordinator.scene().root()->subtreeRevision();

    setTitle("Anderer Titel");
    update();
    EXPECT_EQ(coordinator.scene().root()->subtreeRevision(), scene);

    // This edit leaves the render revision alone, so the light can move only because the room's
    // content is compared, not because a counter went up.
    edit([](std::vector<PlanObject>& items) { items[0].setX(3); });
    update();
    EXPECT_NEAR(spotX(), 3, 1e-3);
}

TEST_F(CoordinatorTest, RenderSettingsFollowTheQuality) {
    open({chair});
    struct Case {
        RenderQuality quality;
        int maxSamples;
        int antialiasing;
        bool taa;
        double ao;
        double exposure;
        bool environment;
    };
    // The two Studio rows differ in what the viewport can do: with at most 4 samples the
    // antialiasing stays at 4, with 8 it rises to 8. Work stays at 2 although 4 are available.
    for (Case c : {Case{RenderQuality::Work, 4, 2, false, 0, 0, false},
                   Case{RenderQuality::Detail, 4, 4, false, 0.6, -0.8, true},
                   Case{RenderQuality::Studio, 4, 4, true, 0.6, -0.8, true},
                   Case{RenderQuality::Studio, 8, 8, true, 0.6, -0.8, true}}) {
        inputs.quality = c.quality;
        // A view of its own: the point of view of the last round died with its coordinator.
        ViewportState own;
        own.maxSamples = c.maxSamples;
        // A new coordinator for each row keeps settings of the previous quality from leaking into
        // the next one.
        SceneCoordinator fresh;
        fresh.update(inputs, own);
        EXPECT_EQ(own.antialiasing, c.antialiasing);
        EXPECT_EQ(own.temporalAntialiasing, c.taa);
        const Camera& cam = *fresh.camera()->camera();
        EXPECT_EQ(cam.ambientOcclusionIntensity, c.ao);
        EXPECT_EQ(cam.exposureOffset, c.exposure);
        // The radius is set for Work as well, where the intensity of 0 leaves it without effect.
        EXPECT_EQ(cam.ambientOcclusionRadius, c.quality == RenderQuality::Studio ? 0.22 : 0.15);
        EXPECT_EQ(fresh.scene().environmentImage().has_value(), c.environment);
        if (c.environment) {
            EXPECT_EQ(fresh.scene().environmentImage()->filename(), "studio-small-02-2k.hdr");
            EXPECT_EQ(fresh.scene().environmentIntensity(), 0.35);
        }
    }
}

TEST_F(CoordinatorTest, TheGhostIsATranslucentAuxiliaryModel) {
    open({});
    update();
    PlanObject object(
        JSONValue::parse(R"({"id":"G","type":"foldchair","x":2,"z":1,"w":0.45,"h":0.8,"d":0.5})").object());
    // The preview takes an object that is not in the project, so it needs no edit and no update;
    // passing null takes it away again.
    coordinator.ghost(&object);
    ASSERT_EQ(coordinator.ghostNode()->children().size(), 1u);
    const Node& g = *coordinator.ghostNode()->children().front();
    EXPECT_EQ(g.position(), glm::vec3(2, 0, 1));
    EXPECT_FLOAT_EQ(g.opacity(), 0.45f);
    // Visits the whole subtree, because a single part left with the mask of ordinary models would
    // be treated like a placed object.
    g.visit([](const Node& n) { EXPECT_EQ(n.categoryMask(), 2u); });
    coordinator.ghost(nullptr);
    EXPECT_TRUE(coordinator.ghostNode()->children().empty());
}

TEST_F(CoordinatorTest, GridLinesAreOneMetreApart) {
    // Width 4 and depth 3 are chosen so that one side ends on whole metres and the other does not.
    // The odd side is rounded outward, from −1.5…1.5 to −2…2.
    PlanRoom room("Halle", 4, 3, 4);
    NodePtr grid = SceneCoordinator::grid(room);
    const MeshData& mesh = *grid->geometry()->mesh();
    // x from −2 to 2 (5 lines), z from −2 (⌊−1.5⌋) to 2 (⌈1.5⌉): 5 lines.
    EXPECT_EQ(mesh.indices.size(), (5u + 5u) * 2);
    // Consecutive indices mean that lines share no vertices: the second line uses vertices 2 and
    // 3.
    EXPECT_EQ(mesh.indices[3], 3u);
    EXPECT_FLOAT_EQ(grid->position().y, 0.004f);
    const MaterialData& m = grid->geometry()->material()->data();
    EXPECT_EQ(m.lightingModel, LightingModel::Constant);
    EXPECT_DOUBLE_EQ(m.transparency, 0.22);
}

} // namespace

namespace {

TEST(OrbitControlTest, DraggingTurnsAroundTheTargetAtTheSameDistance) {
    NodePtr camera = Node::make("camera");
    camera->setCamera(std::make_shared<Camera>());
    camera->setPosition({0, 5, 10});
    // Turns the camera's own viewing direction, −z, toward the origin, so that it already faces
    // the target given to the control.
    camera->orient({0, 0, -1}, glm::normalize(glm::vec3(0, -5, -10)));
    OrbitControl orbit;
    // Tells the control which point to circle; the tests do this before any drag, release or zoom.
    orbit.begin(*camera, {0, 0, 0});
    const float distance = glm::length(camera->position());
    orbit.drag(*camera, {120, 0});
    // The distance is √(25 + 100) ≈ 11.18. Keeping both it and the height of 5 confines a sideways
    // drag to a horizontal circle.
    EXPECT_NEAR(glm::length(camera->position()), distance, 1e-3);
    EXPECT_GT(std::abs(camera->position().x), 1.0f) << "a sideways drag turns about the vertical axis";
    EXPECT_NEAR(camera->position().y, 5, 1e-3);
    // Still looking at the target.
    glm::vec3 forward = camera->orientation() * glm::vec3(0, 0, -1);
    EXPECT_GT(glm::dot(forward, glm::normalize(-camera->position())), 0.9999f);
    // Never past straight down, however far the drag goes.
    orbit.drag(*camera, {0, 100000});
    EXPECT_GT(camera->position().y, 0);
    EXPECT_LT(std::hypot(camera->position().x, camera->position().z), 0.01 * distance + 1e-3);
}

TEST(OrbitControlTest, InertiaCoastsAndStopsByItself) {
    NodePtr camera = Node::make("camera");
    camera->setCamera(std::make_shared<Camera>());
    camera->setPosition({0, 5, 10});
    OrbitControl orbit;
    orbit.begin(*camera, {0, 0, 0});
    // The first argument is the speed at letting go, the second says whether the motion may run
    // on.
    orbit.release({600, 0}, true);
    ASSERT_TRUE(orbit.coasting());
    const glm::vec3 before = camera->position();
    int frames = 0;
    // A step returns whether the camera is still moving. The cap of 10000 frames ends the loop if
    // it never comes to rest, and the frame count below then reports it as a failure and not as a
    // hang.
    while (orbit.step(*camera, 1.0 / 60) && frames < 10000)
        ++frames;
    EXPECT_NE(camera->position(), before);
    EXPECT_LT(frames, 60 * 5) << "it comes to rest within a few seconds";
    EXPECT_FALSE(orbit.step(*camera, 1.0 / 60));

    // The earlier coasting has ended by now, so this shows that the same speed starts nothing when
    // inertia is off.
    orbit.release({600, 0}, false);
    EXPECT_FALSE(orbit.coasting());
}

TEST(OrbitControlTest, ZoomMovesThePerspectiveCameraAndScalesTheOrthographicOne) {
    NodePtr camera = Node::make("camera");
    camera->setCamera(std::make_shared<Camera>());
    camera->setPosition({0, 0, 10});
    OrbitControl orbit;
    orbit.begin(*camera, {0, 0, 0});
    // The factor multiplies the distance to the target, 10 × 0.5 = 5, so values below 1 bring the
    // camera closer.
    orbit.zoom(*camera, 0.5);
    EXPECT_NEAR(camera->position().z, 5, 1e-3);
    camera->camera()->orthographic = true;
    camera->camera()->orthographicScale = 10;
    // Moving an orthographic camera along its view would not change the size of the picture, so
    // the same factor goes to the scale: 10 × 2 = 20.
    orbit.zoom(*camera, 2);
    EXPECT_DOUBLE_EQ(camera->camera()->orthographicScale, 20);
    // A factor that is not a number has to be dropped: once multiplied in, NaN would stay in the
    // scale through every later zoom.
    orbit.zoom(*camera, std::nan(""));
    EXPECT_DOUBLE_EQ(camera->camera()->orthographicScale, 20);
}

} // namespace

namespace {

// A small drawing with two layers that are on and one that is off. Coordinates are stored relative
// to the origin, so the point (0, 0) stands for (1000, 2000) in the source.
std::shared_ptr<const UnderlayGeometry> twoLayerDrawing() {
    auto g = std::make_shared<UnderlayGeometry>();
    g->originX = 1000;
    g->originY = 2000;
    // Four numbers make one line, x and y of its start and of its end. These are two lines meeting
    // at a corner, and the shared corner is stored twice.
    g->layers.push_back({"Wände", 7, true, {0, 0, 4000, 0, 4000, 0, 4000, -3000}, {}, {}});
    g->layers.push_back({"Möbel", 3, true, {1000, -1000, 2000, -1000}, {}, {}});
    g->layers.push_back({"Alt", 1, false, {0, 0, 1, 1}, {}, {}});
    g->layers[0].texts.push_back({500, 500, 300, 0, "Bühne"});
    return g;
}

} // namespace

// A venue drawing lies a hair above the floor, under the grid and the objects, as lines placed,
// scaled and turned as its underlay says; its layers and switches decide what is drawn.
TEST_F(CoordinatorTest, AnUnderlayDrawsItsVisibleLinesAtFloorLevel) {
    open({chair});
    // The last argument is the size of one drawing unit in metres: at 0.001 the line of 4000 units
    // becomes 4 m long.
    Underlay underlay = Underlay::make("Halle", "dxf", "abc", 0.001);
    underlay.setX(1);
    underlay.setZ(2);
    underlay.setRotation(90);
    auto drawing = twoLayerDrawing();
    const std::string roomID = inputs.project.activeRoom().id();
    // An entry names its room, the placement, and either a drawing or a picture. The last two
    // numbers are the picture's size and stay 0 for a drawing.
    inputs.underlays = {{roomID, underlay, drawing, nullptr, 0, 0}};
    update();

    Node* node = coordinator.scene().root()->find("underlay:" + underlay.id());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent()->name(), "underlays:" + roomID);
    EXPECT_EQ(node->categoryMask(), unsigned(AuxiliaryCategory)) << "never picked";
    EXPECT_FALSE(node->castsShadow());
    EXPECT_LT(node->position().y, 0.004f) << "under the grid";
    const MeshData& mesh = *node->geometry()->mesh();
    EXPECT_EQ(mesh.primitive, MeshData::Primitive::Lines);
    // Two lines on the first layer and one on the second give 3 × 2 = 6 vertices; the layer that
    // is off would add two more.
    EXPECT_EQ(mesh.positions.size(), 6u) << "the layer that is off in the file is left out";
    // Every vertex lands where the underlay puts its source point.
    const glm::mat4 world = node->worldTransform();
    // The points are the stored ones with the origin added back, for example 4000 + 1000 = 5000
    // and −3000 + 2000 = −1000. Vertex 2 is skipped because it repeats vertex 1.
    const float source[][2] = {{1000, 2000}, {5000, 2000}, {5000, -1000}, {2000, 1000}};
    const int vertex[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p = glm::vec3(world * glm::vec4(mesh.positions[std::size_t(vertex[i])], 1));
        // The expected place comes from the underlay's own conversion, so the drawn lines and that
        // conversion cannot drift apart in shift, scale or turn.
        Point2 expected = underlay.toRoom(source[i][0], source[i][1]);
        EXPECT_NEAR(p.x, expected.x, 1e-4) << i;
        EXPECT_NEAR(p.z, expected.z, 1e-4) << i;
    }
    EXPECT_NEAR(node->geometry()->material()->data().transparency, 0.5, 1e-6);
    ASSERT_EQ(node->children().size(), 1u) << "the text, flat on the floor";
    EXPECT_TRUE(std::holds_alternative<TextShape>(node->children()[0]->geometry()->shape()));
    // The text keeps its size of 300 in drawing units, as its own scale below the drawing's node.
    EXPECT_FLOAT_EQ(node->children()[0]->scale().x, 300);
    EXPECT_EQ(coordinator.objectNodes().size(), 1u);

    // The same inputs again touch nothing.
    update();
    // The same address means that the node was kept and not built anew from equal inputs.
    EXPECT_EQ(coordinator.scene().root()->find("underlay:" + underlay.id()), node);

    struct Case {
        const char* what;
        std::function<void(Underlay&)> change;
        std::size_t vertices; // 0: nothing drawn
        double transparency;
    };
    const Case cases[] = {
        {"a layer hidden", [](Underlay& u) { u.setHiddenLayers({"Möbel"}); }, 4, 0.5},
        {"more opaque", [](Underlay& u) { u.setOpacity(0.8); }, 6, 0.8},
        {"switched off", [](Underlay& u) { u.setVisible(false); }, 0, 0},
        {"no scale", [](Underlay& u) { u.setScale(0); }, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a copy of the first underlay, so changes do not add up. The id is
        // copied too, which is why one lookup name serves the whole loop.
        Underlay changed = underlay;
        c.change(changed);
        inputs.underlays = {{roomID, changed, drawing, nullptr, 0, 0}};
        update();
        Node* shown = coordinator.scene().root()->find("underlay:" + underlay.id());
        // A scale of 0 would squeeze the drawing into a point, so like a switched-off underlay it
        // must leave no node at all, and the one from the previous case has to go.
        if (c.vertices == 0) {
            EXPECT_EQ(shown, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_EQ(shown->geometry()->mesh()->positions.size(), c.vertices) << c.what;
        EXPECT_NEAR(shown->geometry()->material()->data().transparency, c.transparency, 1e-6) << c.what;
    }
}

// A picture or PDF page is one textured quad spanning its size in source units.
TEST_F(CoordinatorTest, APictureUnderlayIsATexturedQuad) {
    open({});
    auto picture = std::make_shared<Image>();
    picture->width = 2;
    picture->height = 1;
    // Four bytes per pixel, red, green, blue and opacity: one red pixel, then one blue.
    picture->rgba8 = {255, 0, 0, 255, 0, 0, 255, 255};
    Underlay underlay = Underlay::make("Fluchtplan", "png", "def", 0.01);
    // The size of 800 × 400 is given apart from the image's 2 × 1 pixels, so the quad must follow
    // these numbers and not the texture.
    inputs.underlays = {{inputs.project.activeRoom().id(), underlay, nullptr, picture, 800, 400}};
    update();
    Node* node = coordinator.scene().root()->find("underlay:" + underlay.id());
    ASSERT_NE(node, nullptr);
    const MeshData& mesh = *node->geometry()->mesh();
    EXPECT_EQ(mesh.primitive, MeshData::Primitive::Triangles);
    EXPECT_EQ(mesh.indices.size(), 6u);
    const MaterialData& m = node->geometry()->material()->data();
    // Compares the shared pointers, so the material has to refer to the very image passed in and
    // not to a copy of it.
    EXPECT_EQ(m.diffuse.image(), picture);
    EXPECT_TRUE(m.doubleSided);
    // 800 × 400 pixels at 1 cm: 8 × 4 m from the placement point, the picture's top toward −z.
    const glm::mat4 world = node->worldTransform();
    // Vertex 1 is the corner opposite the placement point, so it shows both sides at once: 800 ×
    // 0.01 = 8 along x and 400 × 0.01 = 4 toward −z. Another vertex order in the quad would break
    // this check.
    glm::vec3 far = glm::vec3(world * glm::vec4(mesh.positions[1], 1));
    EXPECT_NEAR(far.x, 8, 1e-4);
    EXPECT_NEAR(far.z, -4, 1e-4);
}
