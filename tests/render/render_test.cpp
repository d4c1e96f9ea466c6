// Pictures of small scenes, judged by the colours where things stand.
#include "render_fixture.h"

#include <algorithm>

namespace kovela::test {

using namespace kovela::scene;
using namespace kovela::render;
namespace {

const Color floorGrey = Color::hex("#d8d9d3");
const Color red = Color::hex("#d02020");

// Leaves just enough ambient light that whatever no other light reaches stays below the tests'
// limits for dark. Tests add their own lights afterwards.
void darkRoom(TestScene& s) {
    s.ambient(25);
    s.scene.setBackground(Color::hex("#10171f"));
}

TEST(RenderPicture, RedBoxIsRedWhereItStandsAndTheFloorIsNot) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    s.box({1, 1, 1}, red, {0, 0.5f, 0});
    s.look({3, 3, 4}, {0, 0.3f, 0});
    QImage image = picture(s, "red-box");
    ASSERT_FALSE(image.isNull());
    // Points are taken on the front and top faces, not at the box's centre: pixelOf() only
    // projects and does not know what hides a point.
    EXPECT_TRUE(isRed(meanColour(image, pixelOf(s, {0, 0.5f, 0.5f}, image))));
    EXPECT_TRUE(isRed(meanColour(image, pixelOf(s, {0, 1.0f, 0}, image))));
    for (glm::vec3 p : {glm::vec3(2, 0, -2), glm::vec3(-2, 0, 1), glm::vec3(1.5f, 0, 2)}) {
        glm::vec3 floor = meanColour(image, pixelOf(s, p, image));
        EXPECT_FALSE(isRed(floor));
        // The work mood lights a light floor brightly but does not blow it out to white.
        EXPECT_GT(brightness(floor), 0.65f);
        EXPECT_LT(brightness(floor), 0.97f);
    }
    // The box is the only red thing: about as many red pixels as its outline covers.
    double redShare = share(image, isRed);
    // The lower limit catches a box that is missing or mostly hidden, the upper one a box drawn
    // too large or red spilling onto the floor.
    EXPECT_GT(redShare, 0.03);
    EXPECT_LT(redShare, 0.2);
}

// How a node can be kept out of the picture.
enum class Absence { Hidden, ParentHidden, MaskFiltered, TransparentParent };

class RenderAbsence : public testing::TestWithParam<Absence> {};

TEST_P(RenderAbsence, DrawsNothingOfTheNode) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.workLights();
    s.floor(10, floorGrey);
    // An extra node between the root and the box, so that two of the cases can act on the parent
    // and show that the box inherits the effect.
    NodePtr layer = Node::make("layer");
    s.scene.root()->addChild(layer);
    NodePtr box = s.box({1, 1, 1}, red, {0, 0.5f, 0}, layer.get());
    box->setCategoryMask(ObjectCategory);
    s.look({3, 3, 4}, {0, 0.3f, 0});
    RenderSettings settings;
    switch (GetParam()) {
    case Absence::Hidden:
        box->setHidden(true);
        break;
    case Absence::ParentHidden:
        layer->setHidden(true);
        break;
    case Absence::MaskFiltered:
        // The floor carries this category and the box does not, so only the box is filtered out.
        settings.categoryMask = AuxiliaryCategory;
        break;
    case Absence::TransparentParent:
        layer->setOpacity(0);
        break;
    }
    QImage image = picture(s, "absent-" + std::to_string(int(GetParam())), 320, 240, settings);
    ASSERT_FALSE(image.isNull());
    // Exactly zero is possible because nothing else in the scene is red.
    EXPECT_EQ(share(image, isRed), 0.0);
    // The floor still shows where the box would stand.
    EXPECT_GT(brightness(meanColour(image, pixelOf(s, {0, 0, 0.3f}, image))), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderAbsence,
                         testing::Values(Absence::Hidden, Absence::ParentHidden, Absence::MaskFiltered,
                                         Absence::TransparentParent));

TEST(RenderPicture, HalfOpaqueSubtreeMixesWithWhatIsBehind) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    NodePtr floor = s.floor(10, Color::white());
    // Constant lighting on both surfaces keeps their colours exact, as the scene has no lights.
    floor->geometry()->material()->edit().lightingModel = LightingModel::Constant;
    NodePtr group = Node::make();
    s.scene.root()->addChild(group);
    NodePtr box = s.box({1, 1, 1}, Color{1, 0, 0, 1}, {0, 0.5f, 0}, group.get());
    box->geometry()->material()->edit().lightingModel = LightingModel::Constant;
    group->setOpacity(0.5f);
    s.look({0, 3, 4}, {0, 0.5f, 0});
    QImage image = picture(s, "half-opaque");
    ASSERT_FALSE(image.isNull());
    // The line of sight through this point meets the floor at about z = -0.2, so white floor is
    // behind the red and not the background.
    glm::vec3 c = meanColour(image, pixelOf(s, {0, 0.5f, 0.5f}, image));
    // Red over white at half opacity, blended in the picture's sRGB values.
    EXPECT_NEAR(c.r, 1.0f, 0.03f);
    // Half of red (1, 0, 0) plus half of white (1, 1, 1) is (1, 0.5, 0.5). Blending in linear
    // light would give about 0.74 here, well outside the tolerance.
    EXPECT_NEAR(c.g, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);
}

TEST(RenderPicture, ConstantLightingShowsTheColourInTheDark) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    darkRoom(s);
    NodePtr lit = s.box({1, 1, 1}, Color::hex("#c83232"), {-0.8f, 0.5f, 0});
    NodePtr constant = s.box({1, 1, 1}, Color::hex("#c83232"), {0.8f, 0.5f, 0});
    constant->geometry()->material()->edit().lightingModel = LightingModel::Constant;
    s.look({0, 1.5f, 4}, {0, 0.5f, 0});
    QImage image = picture(s, "constant-in-the-dark");
    ASSERT_FALSE(image.isNull());
    glm::vec3 shown = meanColour(image, pixelOf(s, {0.8f, 0.5f, 0.5f}, image));
    EXPECT_NEAR(shown.r, 0xc8 / 255.0f, 0.02f);
    EXPECT_NEAR(shown.g, 0x32 / 255.0f, 0.02f);
    // The lit box has the same colour and is the control: it must be dark, or the room would be
    // too bright to prove anything. Shown at full colour it would measure about 0.39.
    EXPECT_LT(brightness(meanColour(image, pixelOf(s, {-0.8f, 0.5f, 0.5f}, image))), 0.2f);
}

// A light of each kind over a dark floor: bright where it reaches, dark where it does not.
struct Reach {
    const char* name;
    LightKind kind;
    glm::vec3 position;
    glm::vec3 direction;
    // Both points lie on the floor; the first must come out bright, the second dark.
    glm::vec3 inside;
    glm::vec3 outside;
};

void PrintTo(const Reach& r, std::ostream* os) {
    *os << r.name;
}

class RenderLightReach : public testing::TestWithParam<Reach> {};

TEST_P(RenderLightReach, LightsTheFloorOnlyWhereItReaches) {
    KOVELA_REQUIRE_OPENGL();
    const Reach& c = GetParam();
    TestScene s;
    darkRoom(s);
    s.floor(12, floorGrey);
    Light light;
    light.kind = c.kind;
    light.intensity = 2000;
    light.attenuationStart = 0.2;
    // Every kind gets the same settings, and only the intensity is changed for the area light
    // below.
    light.attenuationEnd = 6;
    light.attenuationFalloffExponent = 1.5;
    light.spotOuterAngle = 40;
    light.spotInnerAngle = 28;
    light.areaExtents = {1, 1};
    if (c.kind == LightKind::Area) light.intensity = 600;
    s.light(light, c.position, c.direction);
    s.look({0, 6, 6}, {0, 0, 0});
    QImage image = picture(s, std::string("reach-") + c.name);
    ASSERT_FALSE(image.isNull());
    float inside = brightness(meanColour(image, pixelOf(s, c.inside, image)));
    float outside = brightness(meanColour(image, pixelOf(s, c.outside, image)));
    EXPECT_GT(inside, 0.35f) << c.name;
    EXPECT_LT(outside, 0.15f) << c.name;
}

// The aimed spot falls 3 while moving 1.5 sideways, so its axis meets the floor at x = -0.5. The
// point straight below it is about 27° off the axis, outside the 20° half angle. The omni light is
// about 1.1 from its inside point and 9.2 from the outside one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RenderLightReach,
    testing::Values(
        // A 40° spot 3 m up reaches about 1.1 m from its axis on the floor.
        Reach{"spot", LightKind::Spot, {0, 3, 0}, {0, -1, 0}, {0, 0, 0}, {2.2f, 0, 0}},
        Reach{"spot-aimed", LightKind::Spot, {-2, 3, 0}, {0.5f, -1, 0}, {-0.5f, 0, 0}, {-2, 0, 0}},
        // An omni light reaches as far as its attenuation end (6 m).
        Reach{"omni", LightKind::Omni, {-4, 0.5f, -3}, {0, -1, 0}, {-4, 0, -2}, {3, 0, 3}},
        // An area light shines from its front only.
        Reach{"area", LightKind::Area, {0, 1, 0}, {0, -1, 0}, {0, 0, 0}, {4, 0, 3}}),
    [](const testing::TestParamInfo<Reach>& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names. The saved picture
        // keeps the hyphen.
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(RenderPicture, AreaLightFacingAwayLeavesTheFloorDark) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    darkRoom(s);
    s.floor(12, floorGrey);
    Light light;
    light.kind = LightKind::Area;
    light.intensity = 600;
    light.attenuationEnd = 6;
    light.areaExtents = {1, 1};
    // Same place and size as the area case above, but turned upwards. The point that was bright
    // there must now be dark.
    s.light(light, {0, 1, 0}, {0, 1, 0});
    s.look({0, 6, 6}, {0, 0, 0});
    QImage image = picture(s, "area-facing-away");
    ASSERT_FALSE(image.isNull());
    EXPECT_LT(brightness(meanColour(image, pixelOf(s, {0, 0, 0}, image))), 0.15f);
}

} // namespace
} // namespace kovela::test
