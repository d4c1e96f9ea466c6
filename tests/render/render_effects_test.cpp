// Shadows, glass, overlays, labels, maps and the detail passes, judged in pictures.
#include "render_fixture.h"

#include "core/json_value.h"
#include "core/plan_object.h"
#include "scene/building_overview.h"
#include "scene/model_library.h"

#include <algorithm>
#include <cmath>

namespace kovela::test {

using namespace kovela::scene;
using namespace kovela::render;
namespace {

const Color floorGrey = Color::hex("#d8d9d3");

struct ShadowCase {
    const char* name;
    LightKind kind;
};

void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << c.name;
}

class RenderShadow : public testing::TestWithParam<ShadowCase> {};

// A light that casts a hard black shadow within 8 m of the origin.
Light shadowCaster(LightKind kind) {
    Light light;
    light.kind = kind;
    light.intensity = 1500;
    light.castsShadow = true;
    light.shadowColor = {0, 0, 0, 1};
    light.shadowMapSize = 1024;
    light.orthographicScale = 8;
    light.shadowFar = 40;
    return light;
}

// A tall box lit from −x: its shadow falls on the floor at +x, and only when it casts one.
TEST_P(RenderShadow, DarkensTheFloorBehindABox) {
    KOVELA_REQUIRE_OPENGL();
    const ShadowCase& c = GetParam();
    for (bool casts : {true, false}) {
        TestScene s;
        s.ambient(300);
        s.floor(14, floorGrey);
        NodePtr box = s.box({0.6f, 2, 0.6f}, Color::hex("#6080c0"), {0, 1, 0});
        box->setCastsShadow(casts);
        Light light = shadowCaster(c.kind);
        light.shadowSampleCount = 16;
        light.spotOuterAngle = 90;
        light.spotInnerAngle = 80;
        light.attenuationEnd = 0;
        if (c.kind == LightKind::Directional)
            s.light(light, {0, 0, 0}, glm::normalize(glm::vec3(1, -1, 0)));
        else
            s.light(light, {-3, 3, 0}, glm::normalize(glm::vec3(1, -1, 0)));
        s.look({0, 7, 7}, {1, 0, 0});
        QImage image = picture(s, std::string("shadow-") + c.name + (casts ? "" : "-none"));
        ASSERT_FALSE(image.isNull());
        // Light at 45° down: the box's 2 m cast a shadow from x = 0.3 to about 2.3 behind it.
        float behind = brightness(meanColour(image, pixelOf(s, {1.5f, 0, 0}, image)));
        float beside = brightness(meanColour(image, pixelOf(s, {1.5f, 0, 1.5f}, image)));
        if (casts)
            EXPECT_LT(behind, beside * 0.75f) << c.name;
        else
            EXPECT_NEAR(behind, beside, 0.08f) << c.name;
    }
}

// Shadow maps are drawn again only where something changed: a moved box takes its shadow
// along and leaves no shadow behind, in the sun's map redrawn by squares and in a spot's map.
TEST_P(RenderShadow, FollowsAMovedBox) {
    KOVELA_REQUIRE_OPENGL();
    const ShadowCase& c = GetParam();
    TestScene s;
    s.ambient(300);
    s.floor(14, floorGrey);
    NodePtr box = s.box({0.6f, 2, 0.6f}, Color::hex("#6080c0"), {0, 1, 0});
    // A second box far off: its batch stays as it is.
    s.box({0.6f, 0.6f, 0.6f}, Color::hex("#6080c0"), {-5, 0.3f, -5});
    Light light = shadowCaster(c.kind);
    light.spotOuterAngle = 100;
    light.spotInnerAngle = 90;
    glm::vec3 direction = glm::normalize(glm::vec3(1, -1, 0));
    s.light(light, c.kind == LightKind::Directional ? glm::vec3(0) : glm::vec3(-3, 3, 0), direction);
    s.look({0, 7, 7}, {1, 0, 0});
    QImage before = picture(s, std::string("shadow-move-before-") + c.name);
    box->setPosition({0, 1, 2.5f});
    QImage after = picture(s, std::string("shadow-move-after-") + c.name);
    ASSERT_FALSE(before.isNull() || after.isNull());
    EXPECT_GE(offscreen().renderer().stats().shadowMapsRendered, 1);
    auto at = [&](const QImage& image, glm::vec3 p) {
        return brightness(meanColour(image, pixelOf(s, p, image)));
    };
    // The old shadow is gone, the new one lies behind the box's new place.
    EXPECT_GT(at(after, {1.5f, 0, 0}), at(before, {1.5f, 0, 0}) * 1.3f);
    // The sun casts along its direction; the spot, 3 m up at x = −3, spreads the shadow out.
    glm::vec3 newShadow =
        c.kind == LightKind::Directional ? glm::vec3(1.5f, 0, 2.5f) : glm::vec3(1.5f, 0, 3.75f);
    EXPECT_LT(at(after, newShadow), at(before, newShadow) * 0.75f);
    // Nothing that casts changed: no map is drawn.
    QImage again = picture(s, std::string("shadow-move-again-") + c.name);
    EXPECT_EQ(offscreen().renderer().stats().shadowMapsRendered, 0);
    EXPECT_EQ(again, after);
}

INSTANTIATE_TEST_SUITE_P(Lights, RenderShadow,
                         testing::Values(ShadowCase{"sun", LightKind::Directional},
                                         ShadowCase{"spot", LightKind::Spot}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPicture, DualLayerGlassShowsWhatIsBehindIt) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    s.box({0.8f, 0.8f, 0.8f}, Color::hex("#d02020"), {0, 0.4f, -1.6f});
    MaterialData glass;
    glass.diffuse = MaterialProperty{Color::hex("#a8c8e8")};
    glass.transparency = 0.3;
    glass.transparencyMode = TransparencyMode::DualLayer;
    NodePtr pane =
        Node::make(scene::Geometry::make(BoxShape{2.4f, 1.6f, 1.2f, 0}, Material::make(glass)), "glass");
    pane->setPosition({0, 0.8f, 0});
    s.scene.root()->addChild(pane);
    s.look({0, 1.2f, 5}, {0, 0.5f, -1});
    QImage image = picture(s, "glass");
    ASSERT_FALSE(image.isNull());
    // The red box behind the glass still reads as red.
    glm::vec3 through = meanColour(image, pixelOf(s, {0, 0.4f, -1.2f}, image));
    EXPECT_GT(through.r, through.g * 1.4f);
    EXPECT_GT(through.r, through.b * 1.3f);
    // And the glass is there: the floor seen through it is tinted towards its blue.
    pane->setHidden(true);
    QImage bare = picture(s, "glass-removed");
    QPoint p = pixelOf(s, {0.9f, 0.01f, 0.4f}, image);
    glm::vec3 tinted = meanColour(image, p);
    glm::vec3 plain = meanColour(bare, p);
    EXPECT_GT(tinted.b - tinted.r, plain.b - plain.r + 0.01f);
}

// A selection box is drawn over everything when it does not read depth.
class RenderOverlay : public testing::TestWithParam<bool> {};

TEST_P(RenderOverlay, LinesWithoutDepthTestShowThroughABox) {
    KOVELA_REQUIRE_OPENGL();
    const bool readsDepth = GetParam();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    s.box({1.6f, 1.6f, 0.4f}, Color::hex("#808080"), {0, 0.8f, 1});
    auto mesh = std::make_shared<MeshData>();
    mesh->primitive = MeshData::Primitive::Lines;
    // A plus sign behind the box, made of many parallel lines so it covers pixels reliably.
    for (int i = -10; i <= 10; ++i) {
        float o = i * 0.01f;
        auto add = [&](glm::vec3 a, glm::vec3 b) {
            mesh->indices.push_back(std::uint32_t(mesh->positions.size()));
            mesh->positions.push_back(a);
            mesh->indices.push_back(std::uint32_t(mesh->positions.size()));
            mesh->positions.push_back(b);
        };
        add({-0.6f, 0.8f + o, 0}, {0.6f, 0.8f + o, 0});
        add({o, 0.2f, 0}, {o, 1.4f, 0});
    }
    mesh->computeBounds();
    MaterialData lines;
    lines.lightingModel = LightingModel::Constant;
    lines.diffuse = MaterialProperty{Color::hex("#20c040")};
    lines.readsDepth = readsDepth;
    NodePtr node = Node::make(scene::Geometry::make(MeshShape{mesh}, Material::make(lines)), "selection");
    node->setRenderingOrder(100);
    s.scene.root()->addChild(node);
    s.look({0, 0.8f, 5}, {0, 0.8f, 0});
    QImage image = picture(s, readsDepth ? "lines-behind-box" : "lines-over-box");
    ASSERT_FALSE(image.isNull());
    auto green = [](const glm::vec3& c) { return c.g > 0.5f && c.r < 0.4f && c.b < 0.45f; };
    EXPECT_EQ(share(image, green) > 0.005, !readsDepth);
}

INSTANTIATE_TEST_SUITE_P(Depth, RenderOverlay, testing::Bool());

// A quad in the x–y plane facing +z, texture coordinates (0,0) at the top left.
MeshPtr quad(float width, float height) {
    auto mesh = std::make_shared<MeshData>();
    mesh->positions = {{-width / 2, height / 2, 0},
                       {width / 2, height / 2, 0},
                       {width / 2, -height / 2, 0},
                       {-width / 2, -height / 2, 0}};
    mesh->normals.assign(4, glm::vec3(0, 0, 1));
    mesh->texcoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    mesh->computeBounds();
    return mesh;
}

ImagePtr stripes(std::initializer_list<std::array<std::uint8_t, 4>> columns) {
    auto image = std::make_shared<Image>();
    image->width = static_cast<int>(columns.size());
    image->height = 1;
    for (const auto& c : columns)
        image->rgba8.insert(image->rgba8.end(), c.begin(), c.end());
    return image;
}

TEST(RenderPicture, TextureCoordinatesAreScaledAndRepeated) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    MaterialData data;
    data.lightingModel = LightingModel::Constant;
    data.diffuse.contents = stripes({{{220, 30, 30, 255}}, {{30, 30, 220, 255}}});
    data.diffuse.scale = {2, 1, 1};
    data.diffuse.sampling = {Wrap::Repeat, Wrap::Repeat, Filter::Nearest, Filter::Nearest, Filter::None, 1};
    NodePtr node = Node::make(scene::Geometry::make(MeshShape{quad(4, 2)}, Material::make(data)));
    s.scene.root()->addChild(node);
    s.look({0, 0, 5}, {0, 0, 0});
    QImage image = picture(s, "texture-scale");
    ASSERT_FALSE(image.isNull());
    // Scale 2 on a two-column image: red, blue, red, blue across the quad.
    const float xs[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 c = meanColour(image, pixelOf(s, {xs[i], 0, 0}, image), 1);
        if (i % 2 == 0)
            EXPECT_GT(c.r, c.b + 0.4f) << i;
        else
            EXPECT_GT(c.b, c.r + 0.4f) << i;
    }
}

// A fine black-and-white checker seen from afar reads its smaller levels: those average the
// light, so it shows as the grey of half the light (sRGB 0.735), not of half the bytes (0.5).
TEST(RenderPicture, AMinifiedTextureAveragesItsLight) {
    KOVELA_REQUIRE_OPENGL();
    auto checker = std::make_shared<Image>();
    checker->width = checker->height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checker->rgba8.insert(checker->rgba8.end(), {v, v, v, 255});
        }
    TestScene s;
    MaterialData data;
    data.lightingModel = LightingModel::Constant;
    data.diffuse.contents = ImagePtr(checker);
    data.diffuse.scale = {8, 8, 1};
    data.diffuse.sampling = {Wrap::Repeat, Wrap::Repeat, Filter::Linear, Filter::Linear, Filter::Linear, 1};
    s.scene.root()->addChild(Node::make(scene::Geometry::make(MeshShape{quad(2, 2)}, Material::make(data))));
    s.look({0, 0, 5}, {0, 0, 0});
    QImage image = picture(s, "texture-minified");
    ASSERT_FALSE(image.isNull());
    const glm::vec3 grey = meanColour(image, pixelOf(s, {0, 0, 0}, image), 6);
    EXPECT_NEAR(grey.r, 0.735f, 0.06f);
    EXPECT_NEAR(grey.g, grey.r, 0.01f);
}

TEST(RenderPicture, LabelMaskCutsTheTextOut) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.scene.setBackground(Color::white());
    auto mesh = std::make_shared<MeshData>(*quad(4, 2));
    // Left half ink, right half clear.
    mesh->mask = stripes({{{255, 255, 255, 255}}, {{255, 255, 255, 0}}});
    MaterialData data;
    data.lightingModel = LightingModel::Constant;
    data.diffuse = MaterialProperty{Color::hex("#2d5345")};
    NodePtr node = Node::make(scene::Geometry::make(MeshShape{mesh}, Material::make(data)), "label");
    s.scene.root()->addChild(node);
    s.look({0, 0, 5}, {0, 0, 0});
    QImage image = picture(s, "label-mask");
    ASSERT_FALSE(image.isNull());
    glm::vec3 ink = meanColour(image, pixelOf(s, {-1.7f, 0, 0}, image), 1);
    glm::vec3 clear = meanColour(image, pixelOf(s, {1.7f, 0, 0}, image), 1);
    EXPECT_NEAR(ink.g, 0x53 / 255.0f, 0.04f);
    EXPECT_GT(brightness(clear), 0.97f);
}

// A box on a floor in the detail quality's normal mood.
struct DetailScene : TestScene {
    DetailScene() {
        detailLights();
        floor(10, floorGrey);
        box({1, 1, 1}, Color::hex("#e0e0e0"), {0, 0.5f, 0});
        look({2.5f, 2.2f, 3}, {0, 0.3f, 0});
    }
};

TEST(RenderDetail, AmbientOcclusionDarkensTheFootOfABoxOnly) {
    KOVELA_REQUIRE_OPENGL();
    DetailScene s;
    QImage plain = picture(s, "occlusion-off");
    s.cameraData().ambientOcclusionIntensity = 1;
    s.cameraData().ambientOcclusionRadius = 0.3;
    s.camera->touch();
    QImage occluded = picture(s, "occlusion-on");
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(occluded.isNull());
    QPoint foot = pixelOf(s, {0.2f, 0.02f, 0.56f}, plain);
    QPoint open = pixelOf(s, {2.5f, 0, -1.5f}, plain);
    EXPECT_LT(brightness(meanColour(occluded, foot)), brightness(meanColour(plain, foot)) - 0.04f);
    EXPECT_NEAR(brightness(meanColour(occluded, open)), brightness(meanColour(plain, open)), 0.02f);
}

// A material's mip-mapped sampler left bound made the occlusion texture incomplete: the
// whole picture turned black after the occlusion pass.
TEST(RenderDetail, OcclusionAfterAMipMappedTextureKeepsThePicture) {
    KOVELA_REQUIRE_OPENGL();
    DetailScene s;
    auto image = std::make_shared<Image>();
    image->width = image->height = 4;
    image->rgba8.assign(4 * 4 * 4, 200);
    MaterialData data;
    data.lightingModel = LightingModel::PhysicallyBased;
    data.diffuse.contents = ImagePtr(image);
    data.diffuse.sampling = {Wrap::Repeat, Wrap::Repeat, Filter::Linear, Filter::Linear, Filter::Linear, 8};
    NodePtr textured = Node::make(scene::Geometry::make(BoxShape{0.5f, 0.5f, 0.5f, 0}, Material::make(data)));
    textured->setPosition({-1.2f, 0.25f, 0.6f});
    s.scene.root()->addChild(textured);
    s.cameraData().ambientOcclusionIntensity = 0.6;
    s.camera->touch();
    QImage shown = picture(s, "occlusion-after-texture");
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(brightness(meanColour(shown, pixelOf(s, {-1.5f, 0, -1}, shown))), 0.5f);
    EXPECT_GT(brightness(meanColour(shown, pixelOf(s, {-1.2f, 0.5f, 0.6f}, shown))), 0.4f);
}

TEST(RenderDetail, BloomSpreadsABrightBulb) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.ambient(25);
    s.scene.setBackground(Color::hex("#10171f"));
    MaterialData bulb;
    bulb.lightingModel = LightingModel::Constant;
    bulb.diffuse = MaterialProperty{Color::hex("#ffe0b0")};
    bulb.emission = MaterialProperty{Color::hex("#ffe0b0"), 6.0};
    NodePtr glow = Node::make(scene::Geometry::make(SphereShape{0.1f}, Material::make(bulb)), "fixture-glow");
    s.scene.root()->addChild(glow);
    s.look({0, 0, 3}, {0, 0, 0});
    s.cameraData().wantsHDR = true;
    QImage plain = picture(s, "bloom-off");
    s.cameraData().bloomIntensity = 0.7;
    s.camera->touch();
    QImage bloom = picture(s, "bloom-on");
    ASSERT_FALSE(plain.isNull() || bloom.isNull());
    // A few pixels beside the bulb's edge: its glow.
    QPoint beside = pixelOf(s, {0.16f, 0, 0}, plain);
    EXPECT_GT(brightness(meanColour(bloom, beside, 1)), brightness(meanColour(plain, beside, 1)) + 0.05f);
    // Far from it, the dark room stays dark.
    QPoint far = pixelOf(s, {0.9f, 0.6f, 0}, plain);
    EXPECT_NEAR(brightness(meanColour(bloom, far, 1)), brightness(meanColour(plain, far, 1)), 0.01f);
}

TEST(RenderDetail, ExposureOffsetDarkensByStops) {
    KOVELA_REQUIRE_OPENGL();
    DetailScene s;
    QImage plain = picture(s, "exposure-0");
    s.cameraData().exposureOffset = -1.5;
    s.camera->touch();
    QImage darker = picture(s, "exposure-minus-1.5");
    ASSERT_FALSE(plain.isNull() || darker.isNull());
    // The background is a colour, not light: shown as it is at any exposure.
    const Color& bg = s.scene.background();
    for (const QImage* image : {&plain, &darker}) {
        glm::vec3 corner = meanColour(*image, QPoint(3, 3), 2);
        EXPECT_NEAR(corner.r, bg.r, 0.01f);
        EXPECT_NEAR(corner.g, bg.g, 0.01f);
        EXPECT_NEAR(corner.b, bg.b, 0.01f);
    }
    for (glm::vec3 p : {glm::vec3(0, 0.5f, 0.5f), glm::vec3(-1.5f, 0, -1)}) {
        QPoint at = pixelOf(s, p, plain);
        EXPECT_LT(brightness(meanColour(darker, at)), brightness(meanColour(plain, at)) - 0.1f);
    }
}

TEST(RenderDetail, EnvironmentImageLightsMetalOnceComputed) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.scene.setBackground(Color::hex("#e8ede9"));
    MaterialData metal;
    metal.lightingModel = LightingModel::PhysicallyBased;
    metal.diffuse = MaterialProperty{Color::hex("#d0d0d0")};
    metal.metalness = MaterialProperty{1.0};
    metal.roughness = MaterialProperty{0.3};
    NodePtr ball = Node::make(scene::Geometry::make(SphereShape{0.8f, 48}, Material::make(metal)));
    s.scene.root()->addChild(ball);
    s.look({0, 0.5f, 3}, {0, 0, 0});
    s.cameraData().wantsHDR = true;
    QImage dark = picture(s, "environment-none");
    s.scene.setEnvironment(std::filesystem::path(KOVELA_SOURCE_DIR) /
                               "resources/KovelaResources/Materials/studio-small-02-2k.hdr",
                           0.35);
    QImage lit = picture(s, "environment-studio");
    const std::uint64_t builds = offscreen().renderer().stats().environmentBuilds;
    EXPECT_GE(builds, 1u);
    QImage again = picture(s, "environment-studio-again");
    ASSERT_FALSE(dark.isNull() || lit.isNull() || again.isNull());
    QPoint centre = pixelOf(s, {0, 0, 0.8f}, dark);
    // Metal without the environment (and without lights) is black; with it, it reflects the studio.
    EXPECT_LT(brightness(meanColour(dark, centre, 3)), 0.05f);
    EXPECT_GT(brightness(meanColour(lit, centre, 3)), 0.15f);
    // Worked out once per image, not per frame.
    EXPECT_EQ(offscreen().renderer().stats().environmentBuilds, builds);
}

// A large scene's first frame may come as a preview: one sample and no shadow map; the full
// frame, with its shadow, follows with the next call. Below the limit nothing changes.
TEST(RenderPreview, ComesBeforeTheFullFrameOfALargeSceneOnly) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.ambient(300);
    s.floor(14, floorGrey);
    s.box({0.6f, 2, 0.6f}, Color::hex("#c03030"), {0, 1, 0});
    s.light(shadowCaster(LightKind::Directional), glm::vec3(0), glm::normalize(glm::vec3(1, -1, 0)));
    s.look({0, 7, 7}, {1, 0, 0});
    Renderer& renderer = offscreen().renderer();

    RenderSettings settings;
    settings.samples = 4;
    settings.previewAboveTriangles = 1'000'000;
    QImage full = picture(s, "preview-not-needed", 320, 240, settings);
    EXPECT_FALSE(renderer.stats().preview);
    EXPECT_FALSE(renderer.stats().needsAnotherFrame);

    s.box({0.2f, 0.2f, 0.2f}, Color::hex("#6080c0"), {-5, 0.1f, -5}); // a new scene for the renderer
    settings.previewAboveTriangles = 10;
    QImage preview = picture(s, "preview-first", 320, 240, settings);
    EXPECT_TRUE(renderer.stats().preview);
    EXPECT_TRUE(renderer.stats().needsAnotherFrame);
    EXPECT_EQ(renderer.stats().shadowMapsRendered, 0);
    EXPECT_EQ(renderer.info().samplesInUse, 1);
    settings.previewAboveTriangles = 0;
    QImage then = picture(s, "preview-then-full", 320, 240, settings);
    EXPECT_FALSE(renderer.stats().preview);
    EXPECT_FALSE(renderer.stats().needsAnotherFrame);
    EXPECT_EQ(renderer.info().samplesInUse, std::min(4, renderer.info().maxSamples));
    ASSERT_FALSE(full.isNull() || preview.isNull() || then.isNull());

    auto at = [&](const QImage& image, glm::vec3 p) { return meanColour(image, pixelOf(s, p, image), 3); };
    // The box stands where it stands in the full frame; only the full frame has its shadow.
    EXPECT_TRUE(isRed(at(preview, {0, 2, 0})));
    EXPECT_TRUE(isRed(at(then, {0, 2, 0})));
    const glm::vec3 shadow(1.5f, 0, 0);
    EXPECT_LT(brightness(at(then, shadow)), brightness(at(preview, shadow)) * 0.75f);
    EXPECT_NEAR(brightness(at(then, shadow)), brightness(at(full, shadow)), 0.03f);
}

// Placements of a model that cover a few pixels draw as its far box: at the distance where the
// level changes, the picture keeps its coverage and its colour.
TEST(RenderLevelOfDetail, TheFarBoxesLookLikeTheModelWhereTheLevelChanges) {
    KOVELA_REQUIRE_OPENGL();
    // The work models have colours, the detail ones textures.
    for (const auto& [type, detail] : {std::pair{"crossback", false}, std::pair{"tableround", false},
                                       std::pair{"crossback", true}, std::pair{"tableround", true}}) {
        TestScene s;
        s.workLights();
        const core::PlanObject object(
            core::JSONValue::parse(std::string(R"({"id":"M","type":")") + type +
                                   R"(","w":0.6,"h":0.9,"d":0.6,"color":"#8b5a2b"})")
                .object());
        NodePtr holder = Node::make();
        holder->addChild(ModelLibrary::shared().model(object, detail, false));
        auto set = std::make_shared<InstanceSet>();
        for (int i = 0; i < 400; ++i)
            set->add({float(i % 20) * 1.2f - 12, 0, float(i / 20) * 1.2f - 12, float(i) * 0.7f},
                     "M" + std::to_string(i));
        setFarLevel(*set, *holder->children().front());
        ASSERT_NE(set->far, nullptr);
        holder->setInstances(set);
        s.scene.root()->addChild(holder);

        RenderSettings settings;
        settings.samples = 4;
        // Where one placement covers the threshold: size × (pixels per metre at 1 m) / pixels.
        const int height = 240;
        const float perMetre = float(height / 2 / std::tan(glm::radians(45.0 / 2)));
        const float distance = set->size * perMetre / settings.levelOfDetailPixels;
        s.look(glm::vec3(0, 0.7f, 0.7f) * distance, {0, 0, 0});
        settings.levelOfDetailPixels = 0.01f; // the model
        const std::string name = std::string(type) + (detail ? "-detail" : "");
        const QImage model = picture(s, "lod-model-" + name, 320, height, settings);
        settings.levelOfDetailPixels = 1e6f; // the far boxes
        const QImage far = picture(s, "lod-far-" + name, 320, height, settings);
        ASSERT_FALSE(model.isNull() || far.isNull());
        EXPECT_NE(model, far) << "both levels drawn alike: the level did not change";

        const glm::vec3 background(0.9098f, 0.9294f, 0.9137f);
        auto covered = [&](const glm::vec3& c) { return glm::length(c - background) > 0.04f; };
        const double modelShare = share(model, covered), farShare = share(far, covered);
        ASSERT_GT(modelShare, 0.02) << name;
        EXPECT_NEAR(farShare / modelShare, 1.0, 0.25) << name;
        // The colour over the area the objects stand on, as an eye sees it from afar.
        QRect area;
        for (int y = 0; y < model.height(); ++y)
            for (int x = 0; x < model.width(); ++x) {
                const QColor c = model.pixelColor(x, y);
                if (covered({c.redF(), c.greenF(), c.blueF()})) area |= QRect(x, y, 1, 1);
            }
        auto mean = [&](const QImage& image) {
            glm::dvec3 sum(0);
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    sum += glm::dvec3(c.redF(), c.greenF(), c.blueF());
                }
            return glm::vec3(sum / double(std::max(area.width() * area.height(), 1)));
        };
        const glm::vec3 m = mean(model), f = mean(far);
        // A box shades flatter than the model: within 5 % of full scale.
        EXPECT_LT(glm::length(m - f), 0.05f) << name << ": " << m.x << " " << m.y << " " << m.z << " against "
                                             << f.x << " " << f.y << " " << f.z;
    }
}

// An instance set draws each placement from its pose in the shader: it must put, turn and shade
// (shadows included) every placement as the same model placed node by node does.
TEST(RenderInstanceSets, PlacementsLookAsTheSameModelsPlacedNodeByNode) {
    KOVELA_REQUIRE_OPENGL();
    const core::PlanObject object(
        core::JSONValue::parse(R"({"id":"M","type":"crossback","w":0.6,"h":0.9,"d":0.6,"color":"#8b5a2b"})")
            .object());
    const NodePtr model = ModelLibrary::shared().model(object, false, false);
    std::vector<glm::vec4> poses;
    for (int i = 0; i < 12; ++i)
        poses.push_back(
            {float(i % 4) * 1.1f - 1.6f, float(i % 3) * 0.3f, float(i / 4) * 1.3f - 1.3f, float(i) * 0.9f});

    for (const bool shadows : {false, true}) {
        auto build = [&](TestScene& s, bool asSet) {
            if (shadows)
                s.detailLights();
            else
                s.workLights();
            s.floor(12, Color::hex("#d8d8d0"));
            // The holder moved and turned: its frame comes into every placement.
            NodePtr holder = Node::make();
            holder->setPosition({0.4f, 0, -0.3f});
            holder->setEulerAngles({0, 0.5f, 0});
            if (asSet) {
                auto set = std::make_shared<InstanceSet>();
                for (std::size_t i = 0; i < poses.size(); ++i)
                    set->add(poses[i], "M" + std::to_string(i));
                holder->addChild(model->clone());
                holder->setInstances(set);
            } else {
                for (const glm::vec4& pose : poses) {
                    NodePtr placed = model->clone();
                    placed->setPosition(glm::vec3(pose));
                    placed->setEulerAngles({0, pose.w, 0});
                    holder->addChild(placed);
                }
            }
            s.scene.root()->addChild(holder);
            s.look({3.5f, 4, 5}, {0, 0.3f, 0});
        };
        TestScene nodes, set;
        build(nodes, false);
        build(set, true);
        RenderSettings settings;
        settings.samples = 1;
        const std::string name = shadows ? "-shadows" : "";
        const QImage a = picture(nodes, "placed-node-by-node" + name, 320, 240, settings);
        const QImage b = picture(set, "placed-as-instance-set" + name, 320, 240, settings);
        ASSERT_FALSE(a.isNull() || b.isNull());
        const QColor floorColour = a.pixelColor(2, a.height() - 2);
        const glm::vec3 ground(floorColour.redF(), floorColour.greenF(), floorColour.blueF());
        ASSERT_GT(share(a, [&](const glm::vec3& c) { return glm::length(c - ground) > 0.1f; }), 0.03)
            << "no chairs in the picture";
        double differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                if (std::abs(p.redF() - q.redF()) + std::abs(p.greenF() - q.greenF()) +
                        std::abs(p.blueF() - q.blueF()) >
                    0.06)
                    ++differing;
            }
        // Only edge pixels may round differently.
        EXPECT_LT(differing / double(a.width() * a.height()), 0.002) << (shadows ? "with shadows" : "plain");
    }
}

} // namespace
} // namespace kovela::test
