// The draw list of instance sets, on plain data: no OpenGL context needed.
#include "render/draw_list.h"

#include <gtest/gtest.h>

#include <string>

using namespace kovela::scene;
using namespace kovela::render;

namespace kovela {
namespace {

std::shared_ptr<InstanceSet> placements(int count, float shift = 0) {
    auto set = std::make_shared<InstanceSet>();
    for (int i = 0; i < count; ++i)
        set->add({float(i % 40) * 1.5f + (i == 7 ? shift : 0), 0.1f * float(i % 3), float(i / 40) * 1.5f,
                  0.3f * float(i)},
                 "P" + std::to_string(i));
    return set;
}

struct SetScene {
    Scene scene;
    NodePtr holder = Node::make();
    NodePtr part;

    SetScene() {
        MaterialData data;
        data.diffuse.contents = Color{0.5, 0.4, 0.3, 1};
        part = Node::make(Geometry::make(BoxShape{0.5f, 0.9f, 0.5f}, Material::make(std::move(data))));
        part->setPosition({0.1f, 0.45f, -0.05f});
        holder->addChild(part);
        holder->setPosition({3, 0, -2});
        holder->setEulerAngles({0, 0.4f, 0});
        holder->setInstances(placements(1000));
        scene.root()->addChild(holder);
    }
};

// A placement costs its pose, not a record; the shaders' frame of each is the node's frame.
TEST(DrawListInstanceSets, APlacementCostsItsPoseAndIsFramedAsANodeWouldBe) {
    SetScene s;
    DrawList list;
    ASSERT_TRUE(list.update(s.scene, ~0u));
    EXPECT_TRUE(list.instances().empty());
    ASSERT_EQ(list.poses().size(), 1000u);
    ASSERT_EQ(list.batches().size(), 1u);
    const DrawBatch& batch = list.batches().front();
    EXPECT_TRUE(batch.posed);
    EXPECT_EQ(batch.instanceCount, 1000u);

    const InstanceSet& set = *s.holder->instances();
    for (std::size_t i : {0u, 7u, 999u}) {
        const glm::mat4 expected = s.holder->worldTransform() * set.transform(i) * s.part->localTransform();
        const glm::mat4 got = posedModel(batch, list.poses()[batch.firstInstance + i]);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(got[c][r], expected[c][r], 1e-4f) << "placement " << i;
        // Inside the batch's bounds, which light and view culling trust.
        const glm::vec3 at(expected * glm::vec4(0, 0, 0, 1));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(at, batch.bounds.min)) &&
                    glm::all(glm::lessThanEqual(at, batch.bounds.max)))
            << "placement " << i;
    }
}

// Shadow maps and the GPU copy follow a moved placement, and only a real change.
TEST(DrawListInstanceSets, AMovedPlacementChangesTheContentAnEqualSetDoesNot) {
    SetScene s;
    DrawList list;
    list.update(s.scene, ~0u);
    const auto content = list.contentRevision(), instances = list.instanceRevision();

    s.holder->setInstances(placements(1000)); // laid out anew, equal
    ASSERT_TRUE(list.update(s.scene, ~0u));
    EXPECT_EQ(list.contentRevision(), content);
    EXPECT_EQ(list.instanceRevision(), instances);

    s.holder->setInstances(placements(1000, 0.5f));
    ASSERT_TRUE(list.update(s.scene, ~0u));
    EXPECT_NE(list.contentRevision(), content);
    EXPECT_NE(list.instanceRevision(), instances);
    EXPECT_FALSE(list.changedBounds().empty());
}

} // namespace
} // namespace kovela
