// The .glb export read back with tinygltf: node structure, shared meshes, metres and y up,
// materials and textures per quality, fixture lights, the rooms of each scope.
#include "core/fixture_lighting.h"
#include "core/plan_error.h"
#include "core/project_files.h"
#include "scene/gltf_export.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

// The plan is loaded on the first call and then shared by the tests as a constant. A test that
// needs other contents has to work on a copy.
const Project& plan() {
    static const Project project =
        ProjectFiles::load(std::filesystem::path(KOVELA_SOURCE_DIR) / "tests/scene/data/gltf/plan.json");
    return project;
}

// A parse failure is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value; the caller then goes on with whatever was parsed.
tinygltf::Model read(const std::string& glb) {
    tinygltf::TinyGLTF loader;
    // The images are checked by the validator; here only their presence counts.
    loader.SetImageLoader([](tinygltf::Image*, int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error, warning;
    bool ok = loader.LoadBinaryFromMemory(&model, &error, &warning,
                                          reinterpret_cast<const unsigned char*>(glb.data()),
                                          static_cast<unsigned>(glb.size()));
    EXPECT_TRUE(ok) << error;
    return model;
}

// With the default scope this exports the single room "Saal" in Work quality, as the first test
// shows.
tinygltf::Model exported(GltfScope scope = {}, RenderQuality quality = RenderQuality::Work) {
    return read(GltfExport::glb(plan(), {scope, quality}));
}

// The pointers lead into model.nodes, so the model must outlive them and its node list must not
// change; never pass a temporary here.
std::vector<const tinygltf::Node*> named(const tinygltf::Model& model, const std::string& name) {
    std::vector<const tinygltf::Node*> found;
    for (const tinygltf::Node& node : model.nodes)
        if (node.name == name) found.push_back(&node);
    return found;
}

// When the name is missing, the failure is recorded and an empty static node is returned, so the
// reference stays valid. Its mesh index is -1, which makes a later meshes.at() throw instead of
// reading a wrong mesh.
const tinygltf::Node& only(const tinygltf::Model& model, const std::string& name) {
    auto found = named(model, name);
    EXPECT_EQ(found.size(), 1u) << name;
    static const tinygltf::Node none;
    return found.empty() ? none : *found.front();
}

// Builds the node's matrix relative to its parent as translation × rotation × scale, the order
// glTF prescribes. A property missing from the file leaves its identity value in place.
glm::mat4 local(const tinygltf::Node& node) {
    glm::vec3 t(0), s(1);
    glm::quat r(1, 0, 0, 0);
    if (node.translation.size() == 3) t = {node.translation[0], node.translation[1], node.translation[2]};
    // glTF stores quaternions as x, y, z, w, while the glm constructor takes w first, so index 3
    // is passed at the front.
    if (node.rotation.size() == 4)
        r = glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                      float(node.rotation[2]));
    if (node.scale.size() == 3) s = {node.scale[0], node.scale[1], node.scale[2]};
    return glm::translate(glm::mat4(1), t) * glm::mat4_cast(r) * glm::scale(glm::mat4(1), s);
}

// The box around a node's mesh in its parent's frame.
std::pair<glm::vec3, glm::vec3> bounds(const tinygltf::Model& model, const tinygltf::Node& node) {
    // The box starts inside out, so the first corner replaces both ends.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const tinygltf::Primitive& p : model.meshes.at(std::size_t(node.mesh)).primitives) {
        const tinygltf::Accessor& a = model.accessors.at(std::size_t(p.attributes.at("POSITION")));
        // The three bits of the counter choose minimum or maximum per axis; corner 5, for example,
        // takes the maximum of x and z and the minimum of y. All eight are needed because a turn
        // can make any of them the outermost. The result is tight for quarter turns and may be too
        // large for other angles. Meshes of child nodes are not included.
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 c(a.minValues[0], a.minValues[1], a.minValues[2]);
            if (corner & 1) c.x = float(a.maxValues[0]);
            if (corner & 2) c.y = float(a.maxValues[1]);
            if (corner & 4) c.z = float(a.maxValues[2]);
            glm::vec3 w(local(node) * glm::vec4(c, 1));
            low = glm::min(low, w);
            high = glm::max(high, w);
        }
    }
    return {low, high};
}

TEST(GltfExport, OneNodePerObjectNamedAfterItAndEqualObjectsShareAMesh) {
    tinygltf::Model model = exported();
    ASSERT_EQ(model.scenes.size(), 1u);
    ASSERT_EQ(model.scenes[0].nodes.size(), 1u);
    const tinygltf::Node& room = model.nodes.at(std::size_t(model.scenes[0].nodes[0]));
    EXPECT_EQ(room.name, "Saal");
    // The room is exported as the view draws it alone: at the origin.
    EXPECT_TRUE(room.translation.empty());

    // The chairs differ in one respect each: "Stuhl 2" is turned, "Stuhl 3" has another size and
    // "Stuhl rot" another colour. Only the colour may lead to a second mesh, and that one must
    // keep the same number of primitives.
    const tinygltf::Node &first = only(model, "Stuhl 1"), &turned = only(model, "Stuhl 2"),
                         &larger = only(model, "Stuhl 3"), &red = only(model, "Stuhl rot");
    // Position, turn and size are the node's; shape and colour the mesh's.
    EXPECT_GE(first.mesh, 0);
    EXPECT_EQ(turned.mesh, first.mesh);
    EXPECT_EQ(larger.mesh, first.mesh);
    EXPECT_NE(red.mesh, first.mesh);
    EXPECT_EQ(model.meshes.at(std::size_t(red.mesh)).primitives.size(),
              model.meshes.at(std::size_t(first.mesh)).primitives.size());
    EXPECT_TRUE(first.children.empty());

    // The truss is one node named after it; its chords and lacings below it carry no names of ours.
    const tinygltf::Node& truss = only(model, "Traverse");
    EXPECT_FALSE(truss.children.empty());
    // The parts exist as child nodes but stay nameless, so a search by name finds the object once
    // and not its pieces.
    for (int child : truss.children)
        EXPECT_EQ(model.nodes.at(std::size_t(child)).name, "");

    // A hidden object is not exported; floor and four walls are.
    EXPECT_TRUE(named(model, "Versteckt").empty());
    EXPECT_EQ(named(model, "Boden").size(), 1u);
    EXPECT_EQ(named(model, "Wand").size(), 4u);
    for (const tinygltf::Node* wall : named(model, "Wand")) {
        // The walls are see-through, so their material must ask for blending; with the default
        // opaque mode the alpha would be ignored.
        const tinygltf::Primitive& p = model.meshes.at(std::size_t(wall->mesh)).primitives.at(0);
        EXPECT_EQ(model.materials.at(std::size_t(p.material)).alphaMode, "BLEND");
    }
}

TEST(GltfExport, MetresAndYUpGiveEachObjectItsBoxInTheRoom) {
    tinygltf::Model model = exported();
    // "Kiste": 2 × 0.6 × 1 m at (2, 0.5, −3), turned 90°: its long side runs along z.
    auto [low, high] = bounds(model, only(model, "Kiste"));
    // After the quarter turn the depth of 1 m lies along x, giving 2 ± 0.5, and the width of 2 m
    // along z, giving -3 ± 1. The height counts up from the base: 0.5 + 0.6 = 1.1.
    EXPECT_NEAR(low.x, 1.5, 1e-3);
    EXPECT_NEAR(high.x, 2.5, 1e-3);
    EXPECT_NEAR(low.y, 0.5, 1e-3);
    EXPECT_NEAR(high.y, 1.1, 1e-3);
    EXPECT_NEAR(low.z, -4.0, 1e-3);
    EXPECT_NEAR(high.z, -2.0, 1e-3);

    // A baked chair stands on the floor and is as high as the object.
    auto [chairLow, chairHigh] = bounds(model, only(model, "Stuhl 1"));
    EXPECT_NEAR(chairLow.y, 0.0, 1e-3);
    EXPECT_NEAR(chairHigh.y, 0.9, 1e-3);
    // The width has a wider tolerance than the height: 2 cm instead of 1 mm.
    EXPECT_NEAR(chairHigh.x - chairLow.x, 0.45, 0.02);

    // The floor slab lies just below y = 0 and spans the room.
    auto [floorLow, floorHigh] = bounds(model, only(model, "Boden"));
    EXPECT_LE(floorHigh.y, 0.0);
    EXPECT_NEAR(floorHigh.y - floorLow.y, 0.08, 1e-4);
    EXPECT_NEAR(floorHigh.x - floorLow.x, 12.0, 1e-3);
    EXPECT_NEAR(floorHigh.z - floorLow.z, 8.0, 1e-3);
}

TEST(GltfExport, FixturesBecomePunctualLightsThatShineAsTheyHang) {
    tinygltf::Model model = exported();
    ASSERT_EQ(model.lights.size(), 2u);
    EXPECT_NE(std::find(model.extensionsUsed.begin(), model.extensionsUsed.end(), "KHR_lights_punctual"),
              model.extensionsUsed.end());
    for (const tinygltf::Light& light : model.lights) {
        EXPECT_EQ(light.type, "spot");
        EXPECT_GT(light.intensity, 0);
        EXPECT_GT(light.spot.outerConeAngle, light.spot.innerConeAngle);
        // A quarter turn is the largest outer cone angle that KHR_lights_punctual allows, and the
        // inner angle must be smaller than the outer one.
        EXPECT_LE(light.spot.outerConeAngle, 3.14159265 / 2);
    }
    // The moving head hangs under the truss, upside down at its height, and its beam leaves where
    // and as the view's light does.
    const tinygltf::Node& head = only(model, "Moving Head");
    ASSERT_EQ(head.translation.size(), 3u);
    EXPECT_NEAR(head.translation[1], 2.3 + 0.7, 1e-3);
    // A half turn about z is the quaternion (0, 0, ±1, 0). Both signs mean the same rotation, so
    // the absolute value is compared.
    EXPECT_NEAR(std::abs(head.rotation.at(2)), 1.0, 1e-6);
    const PlanRoom& room = plan().rooms()[0];
    // The index follows the order of objects in plan.json. The name check below stops the test if
    // another object has moved into this place.
    const PlanObject& fixture = room.items()[6];
    ASSERT_EQ(fixture.name(), "Moving Head");
    // The expected beam comes from the same emitter calculation in core that is given the fixture
    // and its neighbours, so the export is held to its position and direction.
    std::vector<FixtureEmitter> emitters = FixtureLighting::emitters(fixture, room.items());
    ASSERT_EQ(emitters.size(), 1u);
    const FixtureEmitter& e = emitters[0];
    const tinygltf::Node& beam = only(model, "Moving Head · Licht");
    ASSERT_TRUE(beam.extensions.contains("KHR_lights_punctual"));
    // A punctual light shines along the local -z axis of its node. The fourth component 0 makes
    // this a direction, which the node's translation leaves alone.
    glm::vec3 along(local(beam) * glm::vec4(0, 0, -1, 0));
    EXPECT_NEAR(along.x, e.direction.x, 1e-4);
    EXPECT_NEAR(along.y, e.direction.y, 1e-4);
    EXPECT_NEAR(along.z, e.direction.z, 1e-4);
    EXPECT_NEAR(beam.translation[0], e.position.x, 1e-4);
    EXPECT_NEAR(beam.translation[1], e.position.y, 1e-4);
    EXPECT_NEAR(beam.translation[2], e.position.z, 1e-4);
    // The fixture hangs upside down, so its light leaves below the node's origin.
    EXPECT_LT(e.position.y, head.translation[1]);
}

TEST(GltfExport, WorkHasPlainColoursAndDetailAndStudioTheirTexturesInside) {
    tinygltf::Model work = exported({}, RenderQuality::Work);
    EXPECT_TRUE(work.images.empty());
    for (const tinygltf::Mesh& mesh : work.meshes)
        for (const tinygltf::Primitive& p : mesh.primitives)
            EXPECT_FALSE(p.attributes.contains("TEXCOORD_0"));

    // Each textured quality is paired with the edge length of its images in pixels.
    for (auto [quality, size] :
         {std::pair{RenderQuality::Detail, 256}, std::pair{RenderQuality::Studio, 1024}}) {
        tinygltf::Model model = exported({}, quality);
        ASSERT_FALSE(model.images.empty());
        for (const tinygltf::Image& image : model.images) {
            EXPECT_EQ(image.mimeType, "image/png");
            EXPECT_GE(image.bufferView, 0);
            // The images lie inside the .glb, so each names a buffer view instead of a file, and
            // its bytes start at that view's offset in the first buffer.
            const tinygltf::BufferView& view = model.bufferViews.at(std::size_t(image.bufferView));
            // Width and height of the PNG header.
            const unsigned char* png = model.buffers[0].data.data() + view.byteOffset;
            // A PNG opens with an 8-byte signature, then the length and type of the first chunk at
            // 4 bytes each. The width therefore starts at byte 16, most significant byte first: 0,
            // 0, 4, 0 reads as 1024.
            EXPECT_EQ((png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19]), size);
        }
        const tinygltf::Node& chair = only(model, "Stuhl 1");
        const tinygltf::Primitive& p = model.meshes.at(std::size_t(chair.mesh)).primitives.at(0);
        const tinygltf::Material& m = model.materials.at(std::size_t(p.material));
        EXPECT_GE(m.pbrMetallicRoughness.baseColorTexture.index, 0);
        EXPECT_GE(m.pbrMetallicRoughness.metallicRoughnessTexture.index, 0);
        EXPECT_GE(m.normalTexture.index, 0);
        EXPECT_TRUE(p.attributes.contains("TEXCOORD_0"));
        EXPECT_TRUE(p.attributes.contains("TANGENT"));
        // The wood's colour is the factor over a white texture, in linear light.
        EXPECT_LT(m.pbrMetallicRoughness.baseColorFactor[2], 0.1);
        // The floor's texture repeats once per metre of the room.
        const tinygltf::Node& floor = only(model, "Boden");
        // The repeat is carried by the material's texture transform and not by the mesh.
        const tinygltf::Material& f = model.materials.at(
            std::size_t(model.meshes.at(std::size_t(floor.mesh)).primitives.at(0).material));
        ASSERT_TRUE(f.pbrMetallicRoughness.baseColorTexture.extensions.contains("KHR_texture_transform"));
    }
}

TEST(GltfExport, FloorAndSitePlaceTheirRoomsAsTheBuildingViewDoes) {
    // The scope's fields are kind, room id and floor number; the id stays empty when a floor is
    // asked for.
    tinygltf::Model floor = exported({GltfScope::Kind::Floor, "", 1});
    ASSERT_EQ(floor.scenes[0].nodes.size(), 1u);
    const tinygltf::Node& gallery = floor.nodes.at(std::size_t(floor.scenes[0].nodes[0]));
    EXPECT_EQ(gallery.name, "Galerie");
    ASSERT_EQ(gallery.translation.size(), 3u);
    EXPECT_DOUBLE_EQ(gallery.translation[0], 20);
    EXPECT_DOUBLE_EQ(gallery.translation[1], plan().floorElevation(plan().rooms()[1]));
    EXPECT_GT(gallery.translation[1], 0);
    EXPECT_DOUBLE_EQ(gallery.translation[2], 5);
    // A turn by 90° about y has the quaternion component y = sin(45°), about 0.707.
    EXPECT_NEAR(gallery.rotation.at(1), std::sin(3.14159265 / 4), 1e-6);
    // Its "deko" layer is switched off.
    EXPECT_TRUE(named(floor, "Tisch Deko").empty());
    EXPECT_EQ(named(floor, "Stuhl Galerie").size(), 1u);

    tinygltf::Model site = exported({GltfScope::Kind::Site});
    std::vector<std::string> rooms;
    // The scene's root nodes are compared in sequence, so the order of the rooms counts as well as
    // their names.
    for (int index : site.scenes[0].nodes)
        rooms.push_back(site.nodes.at(std::size_t(index)).name);
    EXPECT_EQ(rooms, (std::vector<std::string>{"Saal", "Galerie", "Lager"}));
    // Equal chairs share their mesh across rooms too.
    EXPECT_EQ(only(site, "Stuhl Galerie").mesh, only(site, "Stuhl 1").mesh);

    // A room scope is resolved by id, and the result need not be the first room of the project.
    tinygltf::Model chosen = exported({GltfScope::Kind::Room, "A0000000-0000-4000-8000-000000000003"});
    EXPECT_EQ(chosen.nodes.at(std::size_t(chosen.scenes[0].nodes[0])).name, "Lager");
}

TEST(GltfExport, ScopesWithoutRoomsAreRefusedInGerman) {
    struct Case {
        GltfScope scope;
        Project project;
        const char* message;
    };
    const Case cases[] = {
        {{GltfScope::Kind::Room, "GIBTS-NICHT"}, plan(), "Der Raum „GIBTS-NICHT“ ist nicht im Projekt."},
        {{GltfScope::Kind::Floor, "", 7}, plan(), "Im Geschoss 7 liegt kein Raum."},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE is reached when glb() returns normally. It records the failure without
        // throwing, so the handler below is left to PlanError; any other exception leaves the test
        // and fails it there.
        try {
            GltfExport::glb(c.project, {c.scope, RenderQuality::Work});
            ADD_FAILURE() << c.message;
        } catch (const PlanError& error) {
            EXPECT_EQ(error.errorDescription(), c.message);
        }
    }
}

} // namespace
