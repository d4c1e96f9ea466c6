/*
 * Checks ray hits on two levels: MeshData::intersect on a single mesh, and Scene::hitTest, which
 * returns the nodes along a ray, nearest first. The mesh level is compared with a slow
 * plane-and-area test written here. The scene level is compared with a plain walk over the tree
 * that itself calls intersect, so it can be trusted only as far as the mesh tests pass. Most scene
 * tests query, edit the tree and query again on the same Scene, because the index behind hitTest
 * has to notice each change by itself.
 */
#include "scene/hit_index.h"
#include "scene/scene_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::scene;

namespace {

// One printer for all case types: GoogleTest then reports a case by its name. The constraint
// limits it to types with a readable member called name.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kPi = 3.14159265358979f;

GeometryPtr box(float w = 1, float h = 1, float l = 1) {
    return scene::Geometry::make(BoxShape{w, h, l}, nullptr);
}

// The cube reaches 0.5 to each side of its position, which is where the half units in the expected
// distances come from.
NodePtr boxNode(const std::string& name, const glm::vec3& position, unsigned mask = 1) {
    auto node = Node::make(box(), name);
    node->setPosition(position);
    node->setCategoryMask(mask);
    return node;
}

// Keeps the order of the hits and any repeated node, so comparing the list also checks sorting and
// duplicates.
std::vector<std::string> names(const std::vector<HitResult>& hits) {
    std::vector<std::string> result;
    for (const auto& h : hits)
        result.push_back(h.node->name());
    return result;
}

// Rays straight down the −z axis through x, y.
std::vector<std::string> along(Scene& scene, float x, float y, unsigned mask = ~0u) {
    // Starts at z 100, in front of everything the tests place, so the names come out by falling z.
    // The default mask has all bits set.
    return names(scene.hitTest(glm::vec3(x, y, 100), glm::vec3(0, 0, -1), mask));
}

// Ray against each triangle by its plane and barycentric areas: an independent oracle.
std::optional<float> slowIntersect(const MeshData& m, const glm::vec3& o, const glm::vec3& d) {
    std::optional<float> best;
    // Written as i + 2 < size, the condition drops an incomplete last triple and does not
    // underflow on an empty list.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::dvec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                         c = m.positions[m.indices[i + 2]];
        // The length of this cross product is twice the triangle's area. The areas below are
        // doubled in the same way, so the factor cancels.
        const glm::dvec3 n = glm::cross(b - a, c - a);
        const double denom = glm::dot(n, glm::dvec3(d));
        // The ray runs parallel to the plane, or the triangle has no area; either way there is no
        // usable crossing point.
        if (std::abs(denom) < 1e-15) continue;
        // The sign of the normal cancels between numerator and denominator, so triangles facing
        // away are found as well. t counts in lengths of d and is a distance only for a unit
        // direction.
        const double t = glm::dot(n, a - glm::dvec3(o)) / denom;
        if (t <= 0) continue;
        const glm::dvec3 p = glm::dvec3(o) + glm::dvec3(d) * t;
        const double area = glm::length(n);
        // The three triangles between p and the edges add up to the whole area when p is inside,
        // and to more when it is outside. For the corners (0,0), (1,0), (0,1) and p = (1,1) the
        // doubled sum is 3 against 1.
        const double sum = glm::length(glm::cross(b - p, c - p)) + glm::length(glm::cross(c - p, a - p)) +
                           glm::length(glm::cross(a - p, b - p));
        // The small relative margin keeps points on an edge, where rounding can lift the sum
        // slightly above the area.
        if (sum > area * (1 + 1e-7)) continue;
        if (!best || t < *best) best = float(t);
    }
    return best;
}

} // namespace

// --- One mesh -----------------------------------------------------------------------------------

namespace {
struct MeshIntersectCase {
    // Also becomes the suffix of the test name, so it must be unique and consist of letters,
    // digits or underscores.
    std::string name;
    GeometryShape shape;
};
} // namespace

class HitTestMesh : public ::testing::TestWithParam<MeshIntersectCase> {};

// Small meshes are tested triangle by triangle, large ones through their hierarchy: both must
// find the nearest triangle from inside and outside, facing or not.
TEST_P(HitTestMesh, FindsTheNearestTriangleFromAnySide) {
    const MeshPtr mesh = tessellate(GetParam().shape);
    // The fixed seed repeats the same rays on each run of one build, so the index printed on
    // failure is enough to find the ray again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1, 1);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Every fourth ray starts within 0.3 of the centre on each axis, the others anywhere
        // within 3. Aiming at a point within 0.8 sends many of them through the shape.
        const glm::vec3 origin = i % 4 == 0 ? glm::vec3(unit(random), unit(random), unit(random)) * 0.3f
                                            : glm::vec3(unit(random), unit(random), unit(random)) * 3.0f;
        const glm::vec3 target = glm::vec3(unit(random), unit(random), unit(random)) * 0.8f;
        const glm::vec3 direction = glm::normalize(target - origin);
        const auto expected = slowIntersect(*mesh, origin, direction);
        const auto actual = mesh->intersect(origin, direction);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << i;
        // The direction has unit length, so both results are distances and can be compared
        // directly.
        if (expected) {
            ++hits;
            ASSERT_NEAR(*actual, *expected, 1e-4f) << i;
        }
    }
    // Guards against an empty success: if nearly all rays missed, agreement between the two
    // methods would prove little.
    EXPECT_GT(hits, 100);
}

// The L shape is concave and the torus has a hole, so a ray can leave such a mesh and enter it
// again; the nearest crossing must still win.
INSTANTIATE_TEST_SUITE_P(
    , HitTestMesh,
    ::testing::Values(MeshIntersectCase{"Box", BoxShape{1, 1.5f, 0.8f}},
                      MeshIntersectCase{"Sphere", SphereShape{0.9f, 48}},
                      MeshIntersectCase{"Torus", TorusShape{0.6f, 0.3f, 32, 16}},
                      MeshIntersectCase{
                          "LShape",
                          ExtrudedShape{{{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}, 0.5f}}),
    [](const auto& info) { return info.param.name; });

TEST(HitTestMeshData, LinesAndBrokenIndicesNeverHit) {
    MeshData lines;
    lines.primitive = MeshData::Primitive::Lines;
    lines.positions = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    lines.indices = {0, 1, 1, 2, 2, 0};
    EXPECT_FALSE(lines.intersect({0, 0.2f, 5}, {0, 0, -1}));

    MeshData broken;
    broken.positions = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    // Index 7 points past the three positions, so the triangle must be skipped without reading the
    // vertex.
    broken.indices = {0, 1, 7};
    EXPECT_FALSE(broken.intersect({0, 0, 5}, {0, 0, -1}));
    // The same object gets a new index list after a query, and the answer has to follow it. The
    // complete first triangle counts; the single trailing index is ignored.
    broken.indices = {0, 1, 2, 5};
    EXPECT_EQ(broken.intersect({0, 0, 5}, {0, 0, -1}), 5.0f);
    EXPECT_EQ(broken.intersect({0, 0, -5}, {0, 0, 1}), 5.0f) << "from behind";
    EXPECT_FALSE(broken.intersect({0, 0, 5}, {0, 0, 1})) << "behind the origin";
}

TEST(HitTestMeshData, CopiedMeshDataAnswersForItsOwnTriangles) {
    MeshData grid = *tessellate(SphereShape{1, 32});
    // This query comes before the copy on purpose: whatever the mesh keeps for faster searching
    // exists by then, and the copy must not go on answering from it once its positions change.
    ASSERT_TRUE(grid.intersect({0, 0, 5}, {0, 0, -1}));
    MeshData moved = grid;
    for (auto& p : moved.positions)
        p.x += 10;
    EXPECT_FALSE(moved.intersect({0, 0, 5}, {0, 0, -1}));
    // The shifted sphere has its front at z 1, so the distance from z 5 is 4.
    EXPECT_NEAR(*moved.intersect({10, 0, 5}, {0, 0, -1}), 4.0f, 1e-4f);
}

// --- The scene ----------------------------------------------------------------------------------

class HitTestScene : public ::testing::Test {
protected:
    Scene scene;
};

TEST_F(HitTestScene, NearestFirstWithPointAndDistance) {
    // Added out of order, so the expected list shows sorting by distance and not by insertion.
    scene.root()->addChild(boxNode("back", {0, 0, -5}));
    scene.root()->addChild(boxNode("front", {0, 0, 0}));
    auto ball = Node::make(scene::Geometry::make(SphereShape{0.5f, 24}, nullptr), "ball");
    ball->setPosition({0, 0, -10});
    scene.root()->addChild(ball);

    // The direction has length 2, yet the distances below are in world units: from z 10 to the
    // front face at 0.5 is 9.5. hitTest therefore has to allow for the length.
    const auto hits = scene.hitTest(glm::vec3(0, 0, 10), glm::vec3(0, 0, -2), ~0u);
    ASSERT_EQ(names(hits), (std::vector<std::string>{"front", "back", "ball"}))
        << "each node once, nearest first";
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 14.5f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 19.5f, 1e-3f);
    EXPECT_NEAR(hits[0].worldPoint.z, 0.5f, 1e-5f);
    EXPECT_NEAR(hits[1].worldPoint.z, -4.5f, 1e-5f);

    EXPECT_TRUE(scene.hitTest(glm::vec3(0, 0, 10), glm::vec3(0, 0, 1), ~0u).empty()) << "all behind";
    // A direction of zero length or an origin that is not a number has no meaningful ray; the
    // answer is an empty list, not an error.
    EXPECT_TRUE(scene.hitTest(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0), ~0u).empty());
    EXPECT_TRUE(scene.hitTest(glm::vec3(NAN, 0, 10), glm::vec3(0, 0, -1), ~0u).empty());
}

// A node is hit when its own mask shares a bit with the query. Mask 3 covers both categories, 4
// matches no node and 0 can match nothing.
TEST_F(HitTestScene, CategoryMaskOfTheNodeItselfFilters) {
    scene.root()->addChild(boxNode("model", {0, 0, 0}, 1));
    scene.root()->addChild(boxNode("floor", {0, 0, -3}, 2));
    auto group = Node::make("group");
    group->setCategoryMask(2); // a parent's mask does not matter
    group->addChild(boxNode("inner", {0, 0, -6}, 1));
    scene.root()->addChild(group);

    struct Case {
        unsigned mask;
        std::vector<std::string> hits;
    };
    for (const Case& c : {Case{1, {"model", "inner"}}, Case{2, {"floor"}},
                          Case{3, {"model", "floor", "inner"}}, Case{4, {}}, Case{0, {}}})
        EXPECT_EQ(along(scene, 0, 0, c.mask), c.hits) << c.mask;

    // Changed after several queries, so a mask remembered by the index must be refreshed.
    scene.root()->find("floor")->setCategoryMask(1);
    EXPECT_EQ(along(scene, 0, 0, 1), (std::vector<std::string>{"model", "floor", "inner"}));
}

TEST_F(HitTestScene, HiddenNodesAndTheirSubtreesAreNotHit) {
    auto container = Node::make("container");
    auto model = boxNode("model", {0, 0, 0});
    container->addChild(model);
    scene.root()->addChild(container);
    scene.root()->addChild(boxNode("other", {0, 0, -3}));
    EXPECT_EQ(along(scene, 0, 0).size(), 2u);

    model->setHidden(true);
    EXPECT_EQ(along(scene, 0, 0), (std::vector<std::string>{"other"}));
    model->setHidden(false);
    // The model's own flag is false at this point; it is the hidden parent that takes it out, and
    // showing the parent again must bring it back.
    container->setHidden(true);
    EXPECT_EQ(along(scene, 0, 0), (std::vector<std::string>{"other"}));
    container->setHidden(false);
    EXPECT_EQ(along(scene, 0, 0), (std::vector<std::string>{"model", "other"}));
}

TEST_F(HitTestScene, MovedNodesAreHitWhereTheyAreNow) {
    auto container = Node::make("container");
    container->addChild(boxNode("model", {0, 0, 0}));
    scene.root()->addChild(container);
    EXPECT_EQ(along(scene, 0, 0).size(), 1u);

    // Only the parent moves. The child's local position is unchanged, but its place in the world
    // is not, so the change has to reach the whole subtree.
    container->setPosition({5, 0, 0});
    EXPECT_TRUE(along(scene, 0, 0).empty());
    EXPECT_EQ(along(scene, 5, 0).size(), 1u);

    // A quarter turn about z carries the local (2, 0, 0) to (0, 2, 0), which puts the box at (5,
    // 2) in the world. Without the turn it would stand at (7, 0), the spot checked first.
    container->setEulerAngles({0, 0, kPi / 2});
    container->find("model")->setPosition({2, 0, 0}); // turned onto y
    EXPECT_TRUE(along(scene, 7, 0).empty());
    EXPECT_EQ(along(scene, 5, 2).size(), 1u);

    // The local pointer keeps the subtree alive, so the nodes still exist but no longer belong to
    // the scene; adding them again must make them hittable as before.
    container->removeFromParent();
    EXPECT_TRUE(along(scene, 5, 2).empty());
    scene.root()->addChild(container);
    EXPECT_EQ(along(scene, 5, 2).size(), 1u);
}

TEST_F(HitTestScene, ScaledModelsMeasureDistanceInTheWorld) {
    auto model = Node::make("model");
    // With this scale the part fills x −1 … 1, y 0 … 3 and z −2 … 2. Hence the hit at 10 − 2 = 8,
    // the miss at y 3.2 and the hit near the corner at y 2.9, z 1.9.
    model->setScale({2, 3, 4});
    auto part = Node::make(box(), "part");
    part->setPosition({0, 0.5f, 0});
    model->addChild(part);
    scene.root()->addChild(model);

    const auto hits = scene.hitTest(glm::vec3(0, 1, 10), glm::vec3(0, 0, -1), 1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 8.0f, 1e-5f);
    EXPECT_TRUE(scene.hitTest(glm::vec3(0, 3.2f, 10), glm::vec3(0, 0, -1), 1).empty());
    EXPECT_EQ(scene.hitTest(glm::vec3(10, 2.9f, 1.9f), glm::vec3(-1, 0, 0), 1).size(), 1u);

    // A scale of 0 makes the transform impossible to invert, so no ray can be taken into the
    // model's space. This one runs exactly in the flattened plane and must still miss.
    model->setScale({2, 0, 4});
    EXPECT_TRUE(scene.hitTest(glm::vec3(0, 0, 10), glm::vec3(0, 0, -1), 1).empty()) << "flattened to nothing";
}

TEST_F(HitTestScene, OnlyTriangleGeometryIsHit) {
    auto lines = std::make_shared<MeshData>();
    lines->primitive = MeshData::Primitive::Lines;
    lines->positions = {{-1, 0, 0}, {1, 0, 0}};
    lines->indices = {0, 1};
    // With bounds in place the grid is a regular candidate; what has to rule it out is its
    // primitive type.
    lines->computeBounds();
    scene.root()->addChild(Node::make(scene::Geometry::make(MeshShape{lines}, nullptr), "grid"));
    scene.root()->addChild(Node::make("empty"));
    auto light = Node::make("light");
    light->setLight(std::make_shared<Light>());
    scene.root()->addChild(light);
    auto label = Node::make(scene::Geometry::make(TextShape{"Raum", 1}, nullptr), "label");
    label->setPosition({0, 0, -2});
    scene.root()->addChild(label);

    // A triangle given without normals or bounds is still hit, from behind too.
    auto triangle = std::make_shared<MeshData>();
    triangle->positions = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    triangle->indices = {0, 1, 2};
    auto given = Node::make(scene::Geometry::make(MeshShape{triangle}, nullptr), "triangle");
    given->setPosition({0, 0.2f, -4});
    scene.root()->addChild(given);

    EXPECT_EQ(along(scene, 0.3f, 0.2f), (std::vector<std::string>{"label", "triangle"}));
    // The same two nodes seen from the other side, so the order turns round.
    EXPECT_EQ(names(scene.hitTest(glm::vec3(0, 0.2f, -100), glm::vec3(0, 0, 1), ~0u)),
              (std::vector<std::string>{"triangle", "label"}));
}

TEST_F(HitTestScene, ThroughTheCameraAtAViewPoint) {
    auto cameraNode = Node::make("camera");
    cameraNode->setCamera(std::make_shared<Camera>());
    cameraNode->setPosition({0, 5, 10});
    // Turns the camera's local −z towards the origin, where the target stands; the centre of the
    // view then looks straight at it.
    cameraNode->orient({0, 0, -1}, glm::normalize(glm::vec3(0, -5, -10)));
    scene.root()->addChild(cameraNode);
    scene.root()->addChild(boxNode("target", {0, 0, 0}));

    const glm::vec2 viewport(800, 600);
    const auto hits = scene.hitTest(*cameraNode, viewport, {400, 300}, 1);
    ASSERT_EQ(names(hits), (std::vector<std::string>{"target"}));
    // The ray enters the front face at z 0.5 and y 0.25, which is 0.5 × √1.25 = 0.56 from the
    // centre, so the distance is 11.18 − 0.56 = 10.62.
    EXPECT_NEAR(hits[0].distance, glm::length(glm::vec3(0, 5, 10)) - 0.5f * std::sqrt(1.25f), 0.05f);
    EXPECT_TRUE(scene.hitTest(*cameraNode, viewport, {5, 5}, 1).empty());
}

TEST_F(HitTestScene, MovedSceneKeepsItsIndex) {
    scene.root()->addChild(boxNode("box", {0, 0, 0}));
    // This query makes the index come into being before the move; otherwise the test would only
    // see one built afterwards in the new scene.
    EXPECT_EQ(along(scene, 0, 0).size(), 1u);
    Scene other;
    other = std::move(scene);
    // Edits made after the move must reach the index under its new owner and not the emptied
    // scene.
    other.root()->children()[0]->setPosition({3, 0, 0});
    EXPECT_TRUE(along(other, 0, 0).empty());
    EXPECT_EQ(along(other, 3, 0).size(), 1u);
}

// Random edits between hit tests, each answer checked against a walk over the whole tree: the
// index must follow moves, turns, hiding, removal, re-adding, reparenting, new geometry and
// masks, nodes freed and new ones built (often at the same address), in small and large batches.
class HitTestIncremental : public ::testing::Test {
protected:
    void SetUp() override {
        shapes = {box(), box(0.5f, 2, 0.5f), scene::Geometry::make(SphereShape{0.6f, 16}, nullptr),
                  scene::Geometry::make(CylinderShape{0.3f, 1, 12}, nullptr)};
        // Four groups at x and z of ±10, for example g = 3 at (10, 10). Objects spread up to 12
        // around their group, so neighbouring groups overlap.
        for (int g = 0; g < 4; ++g) {
            auto group = Node::make("objects:" + std::to_string(g));
            group->setPosition({float(g % 2) * 20 - 10, 0, float(g / 2) * 20 - 10});
            groups.push_back(group);
            scene.root()->addChild(group);
        }
        for (int i = 0; i < 300; ++i)
            groups[std::size_t(i) % 4]->addChild(makeObject());
    }

    // Builds container, model and one to three parts, so that a part's place depends on several
    // transforms above it. About one part in five gets mask 2. The scale starts between 0.5 and
    // 1.5 and is thus never degenerate at first.
    NodePtr makeObject() {
        auto container = Node::make("object:" + std::to_string(serial++));
        container->setPosition({coord(random), 0, coord(random)});
        auto model = Node::make("model");
        model->setScale({0.5f + unit(random), 0.5f + unit(random), 0.5f + unit(random)});
        container->addChild(model);
        const int parts = 1 + int(random() % 3);
        for (int p = 0; p < parts; ++p) {
            auto part = Node::make(shapes[random() % shapes.size()], "part");
            part->setPosition({unit(random) - 0.5f, 0.5f + unit(random), unit(random) - 0.5f});
            part->setCategoryMask(random() % 5 == 0 ? 2 : 1);
            model->addChild(part);
        }
        return container;
    }

    Node* anyNode() {
        std::vector<Node*> all = scene.root()->findAll([](const Node&) { return true; });
        return all[random() % all.size()];
    }

    // Returns null when the chosen group has no children, which callers have to check. The
    // returned pointer shares ownership, so the node survives being removed from its parent.
    NodePtr anyContainer() {
        auto& group = groups[random() % groups.size()];
        if (group->children().empty()) return nullptr;
        return group->children()[random() % group->children().size()];
    }

    void edit() {
        switch (random() % 12) {
        case 0:
        case 1:
            if (auto c = anyContainer()) c->setPosition({coord(random), 0, coord(random)});
            break;
        case 2:
            if (auto c = anyContainer()) c->setEulerAngles({0, unit(random) * 6, 0});
            break;
        case 3:
            if (auto c = anyContainer(); c && !c->children().empty())
                c->children()[0]->setScale({unit(random) + 0.2f, unit(random) * 2, unit(random) + 0.2f});
            break;
        // The root is left out because hiding it would empty every later answer.
        case 4: {
            Node* n = anyNode();
            if (n != scene.root().get()) n->setHidden(!n->hidden());
            break;
        }
        case 5:
            // Kept in detached, the node stays alive outside the scene and can come back later
            // with its old children.
            if (auto c = anyContainer()) {
                c->removeFromParent();
                detached.push_back(c);
            }
            break;
        case 6:
            if (!detached.empty()) {
                const std::size_t i = random() % detached.size();
                groups[random() % groups.size()]->addChild(detached[i]);
                // The entry has to go once the node is back in the tree, so that detached lists no
                // node added back here.
                detached.erase(detached.begin() + std::ptrdiff_t(i));
            }
            break;
        case 7:
            // Added without being removed first, so addChild itself has to handle the old parent;
            // the new one may even be the same group.
            if (auto c = anyContainer()) groups[random() % groups.size()]->addChild(c);
            break;
        case 8: {
            Node* n = anyNode();
            // Nodes without geometry get one in only a quarter of the draws, so most inner nodes
            // stay bare. One change in six takes the geometry away instead, and a mask of 0 makes
            // a node unhittable.
            if (n->geometry() || random() % 4 == 0)
                n->setGeometry(random() % 6 == 0 ? nullptr : shapes[random() % shapes.size()]);
            n->setCategoryMask(random() % 3);
            break;
        }
        case 9:
            // Freed nodes make room for new ones at the same addresses.
            detached.clear();
            // c goes out of scope at the end of this statement, so the removed container is
            // released before makeObject allocates.
            if (auto c = anyContainer()) c->removeFromParent();
            groups[random() % groups.size()]->addChild(makeObject());
            break;
        case 10:
            if (auto c = anyContainer()) groups[random() % groups.size()]->addChild(c->clone());
            break;
        case 11:
            if (random() % 8 == 0) {
                auto& group = groups[random() % groups.size()];
                // The children are stored first: this keeps them alive for later and avoids
                // walking a list that is being emptied.
                for (const auto& c : group->children())
                    detached.push_back(c);
                group->removeAllChildren();
            } else {
                groups[random() % groups.size()]->setPosition({coord(random), unit(random), coord(random)});
            }
            break;
        }
    }

    // Every hit, found the slow way: the whole tree, every geometry.
    std::map<const Node*, float> oracle(const glm::vec3& origin, const glm::vec3& direction, unsigned mask) {
        std::map<const Node*, float> hits;
        std::function<void(const Node&, const glm::mat4&)> walk = [&](const Node& n,
                                                                      const glm::mat4& parent) {
            // Returning before the children are visited drops the whole subtree, matching the rule
            // for hidden parents.
            if (n.hidden()) return;
            const glm::mat4 world = parent * n.localTransform();
            // The determinant test skips transforms flattened to almost nothing before they are
            // inverted.
            if (n.geometry() && (n.categoryMask() & mask) &&
                std::abs(glm::determinant(glm::mat3(world))) > 1e-12f) {
                // The direction goes into local space without being normalised again, so t stays
                // the distance in the world. At scale 2 the local direction has length 0.5, and a
                // face 8 away is 4 local units away: t is 8 again.
                const glm::mat4 toLocal = glm::inverse(world);
                if (auto t = n.geometry()->mesh()->intersect(glm::vec3(toLocal * glm::vec4(origin, 1)),
                                                             glm::mat3(toLocal) * direction))
                    hits[&n] = *t;
            }
            for (const auto& c : n.children())
                walk(*c, world);
        };
        walk(*scene.root(), glm::mat4(1));
        return hits;
    }

    void check(int step) {
        for (int r = 0; r < 12; ++r) {
            const glm::vec3 target(coord(random) * 1.6f, unit(random) * 2, coord(random) * 1.6f);
            // Every third ray comes level from the side and crosses many objects, the others fall
            // from a height of 15 to 25.
            const glm::vec3 origin = r % 3 == 0
                                         ? glm::vec3(-40, unit(random) * 2, coord(random) * 1.6f)
                                         : glm::vec3(coord(random), 15 + unit(random) * 10, coord(random));
            const glm::vec3 direction = glm::normalize(target - origin);
            // Over r the masks run 2, 3, 1, 1, so each category is asked for alone and both
            // together.
            const unsigned mask = r % 4 == 0 ? 2u : r % 4 == 1 ? 3u : 1u;
            const auto hits = scene.hitTest(origin, direction, mask);
            const auto expected = oracle(origin, direction, mask);
            // Equal counts rule out a missing hit once each reported node is found in the expected
            // set below.
            ASSERT_EQ(hits.size(), expected.size()) << "step " << step << ", ray " << r;
            for (std::size_t i = 0; i < hits.size(); ++i) {
                if (i > 0) {
                    ASSERT_LE(hits[i - 1].distance, hits[i].distance);
                }
                auto it = expected.find(hits[i].node);
                ASSERT_NE(it, expected.end()) << "step " << step << ": a node that is not hit";
                ASSERT_NEAR(hits[i].distance, it->second, 1e-3f) << "step " << step;
                ASSERT_LT(glm::length(hits[i].worldPoint - (origin + direction * it->second)), 1e-2f);
            }
            total += hits.size();
        }
    }

    Scene scene;
    // detached owns the nodes taken out of the scene; clearing it is what frees them.
    std::vector<NodePtr> groups, detached;
    std::vector<GeometryPtr> shapes;
    std::mt19937 random{2024};
    std::uniform_real_distribution<float> unit{0, 1};
    std::uniform_real_distribution<float> coord{-12, 12};
    int serial = 0;
    std::size_t total = 0;
};

TEST_F(HitTestIncremental, AgreesWithAFullWalkAfterAnyChanges) {
    for (int step = 0; step < 300; ++step) {
        // Mostly a few edits, sometimes very many, so that both refits and rebuilds happen.
        const int edits = step % 25 == 24 ? 150 : 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e)
            edit();
        // Checking after each batch names the step where index and tree first part.
        check(step);
        // A fatal assertion in check leaves only that function, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
    // Two empty answers also agree, so the run counts only if enough rays really met something.
    EXPECT_GT(total, 1000u) << "the rays should hit things";
}
