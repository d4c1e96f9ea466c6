/*
 * Checks the lights that NativeLighting puts into a scene for a room, and the shader that draws
 * the haze beams. The lighting tests turn JSON objects or plain dimensions into a PlanRoom, have
 * the lights built under a fresh node and look the results up by name, so node names and prefixes
 * are part of the tested behaviour. Expected values are fixed numbers in case tables or come from
 * FixtureLighting, run on the same room item. The shader tests pin parts of the program text and
 * call BeamShader::march directly with rays whose result can be worked out by hand.
 */
#include "core/fixture_lighting.h"
#include "core/json_value.h"
#include "scene/beam_shader.h"
#include "scene/native_lighting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

// Wide enough for the rounding of float transforms, yet a tenth of a millimetre when applied to a
// position in metres.
constexpr float kTolerance = 1e-4f;

struct Flags {
    bool ambient = true;
    bool detail = false;
    bool haze = false;
    double density = 0;
    bool studio = false;
};

// Makes a room 16 wide, 12 deep and 4 high from one JSON text per object, keeping their order,
// which decides the numbering of the lights. Without layers the room's data stays as constructed.
PlanRoom roomWith(const std::vector<std::string>& objects, const char* layers = nullptr) {
    PlanRoom room("Bühne", 16, 12, 4);
    std::vector<PlanObject> items;
    for (const std::string& json : objects)
        items.emplace_back(JSONValue::parse(json).object());
    room.setItems(std::move(items));
    if (layers) {
        // The layers are set on a copy of the room's data, which then replaces the old data as a
        // whole; the other entries travel along unchanged.
        JSONObject data = room.data();
        data.set("layers", JSONValue::parse(layers));
        room.setData(std::move(data));
    }
    return room;
}

// Returns the root that owns the whole result. The raw Node pointers that the tests take from it
// are valid only while this NodePtr is kept.
NodePtr build(const PlanRoom& room, const Flags& f) {
    NodePtr lighting = Node::make("lighting");
    NativeLighting::build(*lighting, room, f.ambient, f.detail, f.haze, f.density, f.studio);
    return lighting;
}

std::vector<Node*> named(Node& root, std::string_view prefix) {
    return root.findWithPrefix(prefix);
}

std::vector<std::string> childNames(const Node& node) {
    std::vector<std::string> names;
    for (const NodePtr& child : node.children())
        names.push_back(child->name());
    return names;
}

// The world direction a light node shines in: its local −z.
glm::vec3 forward(const Node& node) {
    // The w of 0 leaves the node's position out of the product, so only its rotation and scale act
    // on the vector; normalizing then removes the scale.
    return glm::normalize(glm::vec3(node.worldTransform() * glm::vec4(0, 0, -1, 0)));
}

glm::vec3 vec(const LightPoint& p) {
    return {float(p.x), float(p.y), float(p.z)};
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Gives a ledpar with id "p" plus i, at x = 0.3 * i, so that a light's position tells which object
// it came from. The extra text goes in before the closing brace and must bring its own leading
// comma: ledpar(1, R"(, "hidden": true)") ends in "x": 0.300000, "hidden": true}.
std::string ledpar(int i, const std::string& extra = "") {
    return R"({"id": "p)" + std::to_string(i) + R"(", "type": "ledpar", "x": )" + std::to_string(i * 0.3) +
           extra + "}";
}

// Throws, and so fails the test, if the parameter is missing or is stored as another type than
// float, such as a double.
float parameter(const Material& material, const char* name) {
    return std::get<float>(material->shaderParameters.at(name));
}

// --- Fixture lights ---------------------------------------------------------------------------

TEST(NativeLightingTest, FortyEmittersGiveTheFirstThirtyTwoLightsInRoomOrder) {
    std::vector<std::string> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(ledpar(i));
    NodePtr lighting = build(roomWith(objects), {});

    // Of the 40 objects the last eight get no light. The x check shows that the first 32 were kept
    // in order: light 31 must stand at 9.3.
    std::vector<Node*> lights = named(*lighting, "fixture-light:");
    ASSERT_EQ(lights.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(lights[i]->name(), "fixture-light:" + std::to_string(i));
        EXPECT_NEAR(lights[i]->position().x, i * 0.3f, kTolerance) << i;
    }
    // The fallback is for rooms where no fixture shines, and the daylight belongs to the normal
    // mood, so neither may appear here.
    EXPECT_EQ(lighting->find("fallback-ceiling"), nullptr);
    EXPECT_EQ(lighting->find("daylight"), nullptr);
}

TEST(NativeLightingTest, OnlyShownFixturesLightTheRoom) {
    // Covers the forms a layer can take: switched off, switched on and present without a flag. The
    // cases add "sound", which has no entry at all. Only an explicit false hides a fixture.
    const char* layers = R"({"rigging": {"visible": false}, "stage": {"visible": true}, "deco": {}})";
    struct Case {
        const char* name;
        std::vector<std::string> objects;
        std::vector<std::string> expected; // children after the ambient light
        float x = 0;                       // of the fixture light
    };
    // A fixture that is left out uses up no number: in "shown after hidden" the second object, at
    // x = 0.3, becomes fixture-light:0. When nothing is left to shine, the fallback takes over, so
    // a room in the ambient mood keeps a light besides the ambient one.
    const Case cases[] = {
        {"hidden fixture", {ledpar(0, R"(, "hidden": true)")}, {"fallback-ceiling"}},
        {"layer switched off", {ledpar(0, R"(, "layer": "rigging")")}, {"fallback-ceiling"}},
        {"layer switched on", {ledpar(0, R"(, "layer": "stage")")}, {"fixture-light:0"}},
        {"layer entry without flag", {ledpar(0, R"(, "layer": "deco")")}, {"fixture-light:0"}},
        {"layer without entry", {ledpar(0, R"(, "layer": "sound")")}, {"fixture-light:0"}},
        {"no light at all", {R"({"id": "s", "type": "speaker"})"}, {"fallback-ceiling"}},
        {"switched off", {ledpar(0, R"(, "lightLevel": 0)")}, {"fallback-ceiling"}},
        {"shown after hidden", {ledpar(0, R"(, "layer": "rigging")"), ledpar(1)}, {"fixture-light:0"}, 0.3f},
        // A position beyond the float range would become an infinity in the scene.
        {"out of range", {ledpar(0, R"(, "z": 1e300)")}, {"fallback-ceiling"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodePtr lighting = build(roomWith(c.objects, layers), {});
        std::vector<std::string> names = childNames(*lighting);
        ASSERT_FALSE(names.empty());
        // The ambient light is the first child and has no name. It is taken off the list so that
        // the rest can be compared as a whole, which also catches any extra node.
        EXPECT_EQ(names.front(), "");
        names.erase(names.begin());
        EXPECT_EQ(names, c.expected);
        // Finds nothing in the fallback cases, where there is no fixture position to check.
        if (Node* light = lighting->find("fixture-light:0")) {
            EXPECT_NEAR(light->position().x, c.x, kTolerance);
        }
    }
}

TEST(NativeLightingTest, FallbackCeilingIsAWarmOmniUnderTheCeiling) {
    struct Case {
        double w, d, h;
        double reach;
    };
    // The reach depends on the size of the room: 20 for the large one, 12 for the small one. The
    // height follows the ceiling at a distance of 0.2, giving 3.8 and 2.6.
    for (const Case& c : {Case{16, 12, 4, 20}, Case{6, 4, 2.8, 12}}) {
        PlanRoom room("Raum", c.w, c.d, c.h);
        NodePtr lighting = build(room, {});
        Node* node = lighting->find("fallback-ceiling");
        ASSERT_NE(node, nullptr);
        const Light& light = *node->light();
        EXPECT_EQ(light.kind, LightKind::Omni);
        EXPECT_EQ(light.color, Color::hex("#ffe6c8"));
        EXPECT_DOUBLE_EQ(light.intensity, 1400);
        EXPECT_DOUBLE_EQ(light.attenuationStart, 0);
        EXPECT_NEAR(light.attenuationEnd, c.reach, 1e-9);
        expectNear(node->position(), {0, float(c.h - 0.2), 0});
    }
}

TEST(NativeLightingTest, SpotsAndOmnisTakeTheEmitterValues) {
    struct Case {
        const char* object;
        LightKind kind;
        double inner, outer;
        double intensity;
        double range;
        float bulb;
    };
    // The inner angle is not a fixed share of the outer one: 20 degrees gives 14, a share of 0.7,
    // while 30 and 40 give 9 and 12, a share of 0.3. The intensity stays at 132 for the three
    // angles. The angles in the omni row are not compared, as the check below is for spots only.
    const Case cases[] = {
        {R"({"type": "ledpar", "beamAngle": 20})", LightKind::Spot, 14, 20, 132, 24, 0.035f},
        {R"({"type": "ledpar", "beamAngle": 40})", LightKind::Spot, 12, 40, 132, 24, 0.035f},
        {R"({"type": "ledpar", "beamAngle": 30})", LightKind::Spot, 9, 30, 132, 24, 0.035f},
        {R"({"type": "floorlamp", "w": 5, "x": 2, "z": -1})", LightKind::Omni, 0, 45, 78, 9, 0.055f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        PlanRoom room = roomWith({c.object});
        // Colour, position and direction are compared with the emitter computed from the same
        // item, so this test checks that they are carried over into the scene, not how they are
        // found.
        FixtureEmitter emitter = FixtureLighting::emitters(room.items()[0], room.items()).at(0);
        NodePtr lighting = build(room, {});
        Node* node = lighting->find("fixture-light:0");
        ASSERT_NE(node, nullptr);
        const Light& light = *node->light();
        EXPECT_EQ(light.kind, c.kind);
        EXPECT_EQ(light.color, Color::hex(emitter.color));
        EXPECT_NEAR(light.intensity, c.intensity, 1e-9);
        EXPECT_DOUBLE_EQ(light.attenuationStart, 0.2);
        EXPECT_DOUBLE_EQ(light.attenuationEnd, c.range);
        EXPECT_DOUBLE_EQ(light.attenuationFalloffExponent, 1.5);
        if (c.kind == LightKind::Spot) {
            EXPECT_NEAR(light.spotInnerAngle, c.inner, 1e-9);
            EXPECT_DOUBLE_EQ(light.spotOuterAngle, c.outer);
        }
        expectNear(node->position(), vec(emitter.position));
        expectNear(forward(*node), vec(emitter.direction));

        // The visible bulb is a child of the light and thus moves with it. Its glow must have the
        // light's own colour, in both diffuse and emission, and its radius differs between spot
        // and omni.
        ASSERT_EQ(node->children().size(), 1u);
        const Node& bulb = *node->children()[0];
        EXPECT_EQ(bulb.name(), "fixture-glow");
        EXPECT_EQ(bulb.categoryMask(), unsigned(AuxiliaryCategory));
        EXPECT_EQ(std::get<SphereShape>(bulb.geometry()->shape()).radius, c.bulb);
        const MaterialData& glow = bulb.geometry()->material()->data();
        EXPECT_EQ(glow.lightingModel, LightingModel::Constant);
        EXPECT_EQ(*glow.diffuse.color(), light.color);
        EXPECT_EQ(*glow.emission.color(), light.color);
        EXPECT_DOUBLE_EQ(glow.emission.intensity, 2);
    }
}

TEST(NativeLightingTest, AtMostFourSpotsCastShadowsAndOnlyInDetail) {
    // Index 1 is an omni: it never casts, but it still uses up a place among the first four.
    std::vector<std::string> objects{ledpar(0), R"({"type": "floorlamp"})"};
    for (int i = 2; i < 6; ++i)
        objects.push_back(ledpar(i));
    PlanRoom room = roomWith(objects);
    struct Case {
        const char* name;
        bool detail, studio;
        std::vector<bool> casts;
        int mapSize;
        double radius;
        int samples;
    };
    // With detail on, lights 0, 2 and 3 cast: three shadows, not four, because the omni at 1 holds
    // a place. Studio raises the quality of the shadows but not their number.
    const Case cases[] = {
        {"work", false, false, {false, false, false, false, false, false}, 1024, 2, 16},
        {"detail", true, false, {true, false, true, true, false, false}, 1024, 2, 16},
        {"studio", true, true, {true, false, true, true, false, false}, 2048, 4, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodePtr lighting = build(room, {.ambient = true, .detail = c.detail, .studio = c.studio});
        std::vector<Node*> lights = named(*lighting, "fixture-light:");
        ASSERT_EQ(lights.size(), c.casts.size());
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const Light& light = *lights[i]->light();
            EXPECT_EQ(light.castsShadow, c.casts[i]) << i;
            // The shadow settings are expected on lights that cast none as well, so they do not
            // depend on castsShadow.
            EXPECT_EQ(light.shadowMapSize, c.mapSize);
            EXPECT_DOUBLE_EQ(light.shadowRadius, c.radius);
            EXPECT_EQ(light.shadowSampleCount, c.samples);
            EXPECT_DOUBLE_EQ(light.shadowBias, 0.003);
            EXPECT_EQ(light.shadowColor, (Color{0, 0, 0, 0.65}));
        }
    }
}

// --- Normal mood ------------------------------------------------------------------------------

TEST(NativeLightingTest, NormalMoodFollowsTheQuality) {
    struct Case {
        const char* name;
        bool detail, studio;
        double ambient, daylight;
        bool shadows;
        int mapSize;
        double radius;
        int samples;
        std::size_t softboxes;
    };
    // Without detail the scene has no shadows and gets strong ambient light, 650. Detail lowers
    // both lights, to 160 and 580, and turns the sun's shadows on. Studio keeps those intensities,
    // refines the shadows and adds two softboxes.
    const Case cases[] = {
        {"work", false, false, 650, 1200, false, 2048, 3, 16, 0},
        {"detail", true, false, 160, 580, true, 2048, 3, 16, 0},
        {"studio", true, true, 160, 580, true, 4096, 5, 64, 2},
    };
    // Fixtures do not light the normal mood.
    PlanRoom room = roomWith({ledpar(0)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Haze is switched on at full density on purpose: the checks at the end show that the
        // normal mood ignores it, along with the fixture in the room.
        NodePtr lighting = build(
            room, {.ambient = false, .detail = c.detail, .haze = true, .density = 1, .studio = c.studio});
        const Node& sky = *lighting->children().at(0);
        EXPECT_EQ(sky.name(), "");
        EXPECT_EQ(sky.light()->kind, LightKind::Ambient);
        EXPECT_EQ(sky.light()->color, Color::white());
        EXPECT_DOUBLE_EQ(sky.light()->intensity, c.ambient);

        Node* sun = lighting->find("daylight");
        ASSERT_NE(sun, nullptr);
        const Light& light = *sun->light();
        EXPECT_EQ(light.kind, LightKind::Directional);
        EXPECT_EQ(light.color, Color::hex("#fff7e7"));
        EXPECT_DOUBLE_EQ(light.intensity, c.daylight);
        EXPECT_EQ(light.castsShadow, c.shadows);
        EXPECT_TRUE(light.deferredShadows);
        EXPECT_EQ(light.shadowMapSize, c.mapSize);
        EXPECT_DOUBLE_EQ(light.shadowRadius, c.radius);
        EXPECT_EQ(light.shadowSampleCount, c.samples);
        EXPECT_DOUBLE_EQ(light.shadowBias, 0.002);
        EXPECT_EQ(light.shadowColor, (Color{0, 0, 0, 0.32}));
        // Grows with the room, whose width is 16 here: 16 * 0.8 + 3 = 15.8.
        EXPECT_DOUBLE_EQ(light.orthographicScale, 16 * 0.8 + 3);
        EXPECT_DOUBLE_EQ(light.shadowFar, 300);
        expectNear(sun->eulerAngles(), {-0.9f, -0.5f, 0});

        EXPECT_EQ(named(*lighting, "studio-softbox").size(), c.softboxes);
        // The shorter prefix takes in the fixture lights as well as their glowing bulbs.
        EXPECT_TRUE(named(*lighting, "fixture-").empty());
        EXPECT_TRUE(named(*lighting, "haze-cone").empty());
        EXPECT_EQ(lighting->find("fallback-ceiling"), nullptr);
    }
}

TEST(NativeLightingTest, AmbientMoodDimsTheSkyLight) {
    // Unlike the normal mood, where detail lowers the ambient light from 650 to 160, this mood has
    // the same 25 in both qualities.
    for (bool detail : {false, true}) {
        NodePtr lighting = build(roomWith({ledpar(0)}), {.ambient = true, .detail = detail});
        EXPECT_DOUBLE_EQ(lighting->children().at(0)->light()->intensity, 25);
    }
}

TEST(NativeLightingTest, StudioSoftboxesLookAtTheMiddleOfTheRoom) {
    // The point both softboxes are aimed at, a little above the floor in the middle of the room.
    const glm::vec3 target{0, 0.8f, 0};
    struct Case {
        double h;
        float y;
    };
    // A room 4 high puts the boxes at 3.5, half a metre under the ceiling. In the room 2.5 high
    // they stay at 3, which is above its ceiling, so the height does not simply follow the room
    // down.
    for (const Case& c : {Case{4, 3.5f}, Case{2.5, 3}}) {
        PlanRoom room("Raum", 16, 12, c.h);
        NodePtr lighting = build(room, {.ambient = false, .detail = true, .studio = true});
        std::vector<Node*> boxes = named(*lighting, "studio-softbox");
        ASSERT_EQ(boxes.size(), 2u);
        // The two boxes face each other across the middle: x and z change sign, the height is the
        // same.
        const glm::vec3 positions[] = {{-3, c.y, 2}, {3, c.y, -2}};
        for (int i = 0; i < 2; ++i) {
            const Light& light = *boxes[i]->light();
            EXPECT_EQ(light.kind, LightKind::Area);
            EXPECT_EQ(light.areaExtents, glm::vec2(3, 2));
            EXPECT_DOUBLE_EQ(light.intensity, 65);
            EXPECT_EQ(light.color, Color::white());
            expectNear(boxes[i]->position(), positions[i]);
            expectNear(forward(*boxes[i]), glm::normalize(target - positions[i]));
            // Turned like a camera looking at the target: the rectangle's width stays level.
            EXPECT_NEAR((boxes[i]->worldTransform() * glm::vec4(1, 0, 0, 0)).y, 0, kTolerance);
        }
    }
}

// --- Haze -------------------------------------------------------------------------------------

TEST(NativeLightingTest, ConesOnlyForSpotsWithHazeAndDensity) {
    struct Case {
        const char* name;
        std::string object;
        bool haze;
        double density;
        std::size_t cones;
    };
    // A cone needs a spot, haze and a density above zero. NaN has its own case because it compares
    // false with every number, so a check for density <= 0 alone would let it through. Cones are
    // counted per emitter and not per object: a single ledbar gives three.
    const Case cases[] = {
        {"spot with haze", ledpar(0), true, 0.6, 1},
        {"density zero", ledpar(0), true, 0, 0},
        {"negative density", ledpar(0), true, -0.5, 0},
        {"density not a number", ledpar(0), true, std::nan(""), 0},
        {"haze off", ledpar(0), false, 0.6, 0},
        {"omni", R"({"type": "floorlamp"})", true, 1, 0},
        {"string lights", R"({"type": "stringwarm", "w": 4, "h": 3})", true, 1, 0},
        {"three spots of a bar", R"({"type": "ledbar"})", true, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodePtr lighting = build(roomWith({c.object}), {.haze = c.haze, .density = c.density});
        std::vector<Node*> cones = named(*lighting, "haze-cone");
        EXPECT_EQ(cones.size(), c.cones);
        // The cones hang directly under the lighting node, beside the lights and not below them,
        // so their placement has to be worked out separately from the light's own transform.
        for (Node* cone : cones)
            EXPECT_EQ(cone->parent(), lighting.get());
    }
    // Haze never shows in the normal mood.
    EXPECT_TRUE(
        named(*build(roomWith({ledpar(0)}), {.ambient = false, .haze = true, .density = 1}), "haze-cone")
            .empty());
}

TEST(NativeLightingTest, BeamDensityFollowsFluxAngleAndHaze) {
    struct Case {
        const char* object;
        float density;
    };
    // With haze at 0.6, the expected values are 1.1 times and 0.35 times that density. The first
    // shows that a narrow, bright beam can be denser than the haze setting itself.
    const Case cases[] = {
        // 2400 lm is above the 1100 lm that saturate the beam, as 24000 lm would be.
        {R"({"type": "blinder", "beamAngle": 20})", 0.66f},
        {R"({"type": "ledpar", "beamAngle": 40, "lightLevel": 0.5})", 0.21f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        NodePtr lighting = build(roomWith({c.object}), {.haze = true, .density = 0.6});
        std::vector<Node*> cones = named(*lighting, "haze-cone");
        ASSERT_EQ(cones.size(), 1u);
        const Material& material = *cones[0]->children().at(0)->geometry()->material();
        EXPECT_NEAR(parameter(material, "density"), c.density, 1e-6f);
    }
}

TEST(NativeLightingTest, ConeHangsFromTheLightAlongTheBeam) {
    PlanRoom room = roomWith({R"({"type": "standspot", "x": 1, "z": 2, "h": 1.8, "lightColor": "#ff8000"})"});
    FixtureEmitter emitter = FixtureLighting::emitters(room.items()[0], room.items()).at(0);
    // The cone is 1.5 cm shorter than the beam, so its open end stops just before the surface that
    // ends the beam.
    const float length = float(FixtureLighting::beamLength(emitter, room) - 0.015);
    // The radius gained per metre of beam. The 20 degrees are the full angle, so half of it
    // counts: tan(10°) is about 0.176, and a cone 0.8 m long would open to a radius of about 0.14
    // m.
    const float spread = float(std::tan(20.0 / 2 * M_PI / 180));
    // Also keeps this test well away from the minimal cone height of 0.03, where the length would
    // no longer follow the beam.
    ASSERT_GT(length, 0.5f); // the floor, about 0.85 m away, ends the beam

    for (bool studio : {false, true}) {
        SCOPED_TRACE(studio ? "studio" : "work");
        NodePtr lighting = build(room, {.detail = studio, .haze = true, .density = 1, .studio = studio});
        Node* light = lighting->find("fixture-light:0");
        Node* holder = lighting->find("haze-cone");
        ASSERT_NE(light, nullptr);
        ASSERT_NE(holder, nullptr);
        // The holder only carries the placement; the geometry sits in its single child.
        EXPECT_TRUE(holder->light() == nullptr && holder->geometry() == nullptr);
        ASSERT_EQ(holder->children().size(), 1u);
        const Node& cone = *holder->children()[0];

        const auto& shape = std::get<ConeShape>(cone.geometry()->shape());
        EXPECT_NEAR(shape.height, length, kTolerance);
        EXPECT_NEAR(shape.topRadius, spread * length, kTolerance);
        // The cone stands on its tip: the zero radius is at the bottom, so the beam runs from the
        // apex along local +y.
        EXPECT_EQ(shape.bottomRadius, 0);
        EXPECT_EQ(shape.radialSegments, 40);
        EXPECT_EQ(cone.categoryMask(), unsigned(AuxiliaryCategory));
        EXPECT_FALSE(cone.castsShadow());
        EXPECT_EQ(cone.renderingOrder(), 10);

        // The apex (the cone's bottom point) sits on the light, the open end L along the beam.
        expectNear(cone.convertToWorld({0, -length / 2, 0}), light->worldPosition());
        expectNear(cone.convertToWorld({0, length / 2, 0}),
                   light->worldPosition() + vec(emitter.direction) * length);

        // Culling the front faces leaves the far wall of the cone, so the shader starts from the
        // point where the view ray leaves the beam, and the beam still shows with the camera
        // inside it. Premultiplied blending matches the shader's output, whose colour is already
        // multiplied by alpha. Depth is read, so that solid things in front hide the beam, but not
        // written, so that the beam hides nothing drawn after it.
        const MaterialData& m = cone.geometry()->material()->data();
        EXPECT_EQ(m.lightingModel, LightingModel::Constant);
        EXPECT_FALSE(m.doubleSided);
        EXPECT_EQ(m.cullMode, CullMode::Front);
        EXPECT_FALSE(m.writesDepth);
        EXPECT_TRUE(m.readsDepth);
        EXPECT_EQ(m.blendMode, BlendMode::Premultiplied);
        EXPECT_EQ(m.shaderProgram, BeamShader::programName);
        const Material& material = *cone.geometry()->material();
        // Both counts stay within the 48 samples that the shader takes at most.
        EXPECT_EQ(parameter(material, "sampleCount"), studio ? 48.0f : 24.0f);
        EXPECT_NEAR(parameter(material, "extent"), length, 1e-6f);
        EXPECT_NEAR(parameter(material, "spread"), spread, 1e-6f);
        glm::vec3 tint = std::get<glm::vec3>(m.shaderParameters.at("beamTint"));
        // The bytes of #ff8000 divided by 255, without any gamma conversion: 0x80 is 128, which
        // gives about 0.502.
        expectNear(tint, {1, 128 / 255.0f, 0});
    }
}

TEST(NativeLightingTest, ShortBeamKeepsAMinimalCone) {
    // Aimed into the floor right below the lens: the beam is shorter than the 1.5 cm taken off.
    // The lens is 3.3 cm above the floor and aimed straight down.
    PlanRoom room = roomWith({R"({"type": "ledpar", "h": 0.06, "lightAim": {"x": 0, "y": -1, "z": 0.585}})"});
    FixtureEmitter emitter = FixtureLighting::emitters(room.items()[0], room.items()).at(0);
    // Pins the input of the case: 0.033 - 0.015 leaves 0.018, which is below the minimum, so the
    // height expected at the end is 0.03 and not the remaining length.
    ASSERT_NEAR(FixtureLighting::beamLength(emitter, room), 0.033, 1e-9);
    NodePtr lighting = build(room, {.haze = true, .density = 1});
    Node* holder = lighting->find("haze-cone");
    ASSERT_NE(holder, nullptr);
    const auto& shape = std::get<ConeShape>(holder->children().at(0)->geometry()->shape());
    EXPECT_NEAR(shape.height, 0.03f, 1e-6f);
}

// --- Beam shader ------------------------------------------------------------------------------

std::vector<std::string_view> lines(std::string_view text) {
    // The views point into the text passed in, which must outlive them. There is at least one
    // entry, even for an empty text, so front() and back() may be called on the result.
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        // On the last line end is npos; the count is then far too large and substr cuts it off at
        // the end of the text. A text that ends in a newline yields a final empty line, so the
        // checks of the count and the last line also rule out a trailing newline.
        result.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return result;
        start = end + 1;
    }
}

TEST(BeamShaderTest, ModifierTextsAreTheProgramText) {
    struct Case {
        std::string_view text;
        std::size_t count;
        std::string_view first, last;
    };
    const Case cases[] = {
        {BeamShader::geometryModifier(), 6, "#pragma arguments",
         "out.beamPoint = _geometry.position.xyz + float3(0.0, extent * 0.5, 0.0);"},
        {BeamShader::fragmentModifier(), 26, "#pragma arguments",
         "_output.color = float4(beamTint*alpha,alpha);"},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> l = lines(c.text);
        ASSERT_EQ(l.size(), c.count);
        EXPECT_EQ(l.front(), c.first);
        EXPECT_EQ(l.back(), c.last);
        // Lines are split at '\n' only, so a Windows line ending would stay attached to the end of
        // a line.
        EXPECT_EQ(c.text.find('\r'), std::string_view::npos);
    }
    std::vector<std::string_view> fragment = lines(BeamShader::fragmentModifier());
    // The index counts from zero. sampleCount is a float parameter, hence the cast of the loop
    // counter.
    EXPECT_EQ(fragment[15], "    if(float(j)>=sampleCount)break;");
    // Fades the beam at both ends. For an extent of 4 it rises over the first 0.1 from the apex,
    // is full up to 3.4 and falls to zero at 4.
    EXPECT_EQ(
        fragment[20],
        "        float ends = smoothstep(0.0,extent*0.025,p.y)*(1.0-smoothstep(extent*0.85,extent,p.y));");
}

TEST(BeamShaderTest, MarchSumsTheBeamAlongTheViewRay) {
    // A cone 4 m long, 0.8 m wide at its open end, seen from the side at mid height.
    BeamShader::Parameters p{
        .extent = 4, .spread = 0.2f, .density = 1, .sampleCount = 24, .tint = {1, 0.5f, 0.25f}};
    // The apex is at the origin and the axis runs along +y, so the radius at height y is 0.2 * y.
    // At the eye's height of 2 that is 0.4, which puts the far wall at x = -0.4, and the ray
    // crosses 0.8 of beam.
    const glm::vec3 eye{3, 2, 0};
    // The fragment on the far wall straight behind the axis, and one beside the cone.
    const glm::vec3 throughAxis{-0.4f, 2, 0};
    const glm::vec3 beside{-0.4f, 2, 1.5f};

    glm::vec4 axis = BeamShader::march(p, throughAxis, eye);
    // The eye moves to z = 1.5 together with the fragment, so the ray runs parallel to the first
    // one and stays outside the radius of 0.4. Alpha must then be exactly zero.
    glm::vec4 outside = BeamShader::march(p, beside, {3, 2, 1.5f});
    EXPECT_GT(axis.a, 0.01f);
    EXPECT_EQ(outside.a, 0);
    // Premultiplied.
    expectNear(glm::vec3(axis), p.tint * axis.a, 1e-6f);

    struct Case {
        const char* name;
        float density;
        float sampleCount;
    };
    // Alpha stops at 0.32 however dense the beam is, so a beam never hides what lies behind it.
    // Neither the step from 50 to a million nor twice the samples may change the value.
    for (const Case& c :
         {Case{"dense", 50, 24}, Case{"dense studio", 50, 48}, Case{"very dense", 1e6f, 24}}) {
        SCOPED_TRACE(c.name);
        BeamShader::Parameters q = p;
        q.density = c.density;
        q.sampleCount = c.sampleCount;
        EXPECT_FLOAT_EQ(BeamShader::march(q, throughAxis, eye).a, 0.32f);
    }
    // Without density the colour must vanish along with alpha; with premultiplied blending a
    // leftover colour would still brighten the picture.
    BeamShader::Parameters clear = p;
    clear.density = 0;
    EXPECT_EQ(BeamShader::march(clear, throughAxis, eye), glm::vec4(0));
}

TEST(BeamShaderTest, MarchTakesAtMostFortyEightSamples) {
    // Up the axis from y = 3 with 200 samples asked for: the samples are 4.4 cm apart, so the first
    // 48 all lie on the axis in the beam's full middle part (each adds 1) and the loop ends there.
    BeamShader::Parameters p{.extent = 4, .spread = 0.2f, .density = 0.5f, .sampleCount = 200};
    // Starting at 3, the 48 samples reach down to about 3 - 48 * 0.044 = 0.89, inside the full
    // part between 0.1 and 3.4. The sum is divided by the 200 asked for, not by the 48 taken: 0.24
    // * 0.5 * 1.8 = 0.216. That lies below the limit of 0.32, so further samples would show up as
    // a larger alpha.
    EXPECT_NEAR(BeamShader::march(p, {0, 3, 0}, {0, -1, 0}).a, 48.0f / 200 * 0.5f * 1.8f, 1e-5f);
}

} // namespace
