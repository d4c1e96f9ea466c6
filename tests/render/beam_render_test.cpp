// The haze cone's GLSL program against the same march on the CPU.
#include "render_fixture.h"

#include "scene/beam_shader.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace kovela::test {

using namespace kovela::scene;
using namespace kovela::render;
namespace {

constexpr float length = 2.5f;
// The cone's radius per unit of distance from the apex: tan 20° is about 0.364, so the open end at
// 2.5 has a radius of about 0.91.
const float spread = std::tan(glm::radians(20.0f));
const glm::vec3 apex{0, 3, 0};
// Unit length, so that apex + aim * t lies exactly t along the axis.
const glm::vec3 aim = glm::normalize(glm::vec3(0.2f, -1, 0.1f));

// A cone as the lighting code builds one: the apex at the holder, the open end `length` along the beam.
NodePtr hazeCone(TestScene& s, const BeamShader::Parameters& p) {
    MaterialData material;
    material.lightingModel = LightingModel::Constant;
    // With front faces culled, each covered pixel gets its fragment where the view ray leaves the
    // cone. exitPoint looks for that same point on the CPU.
    material.cullMode = CullMode::Front;
    material.writesDepth = false;
    material.blendMode = BlendMode::Premultiplied;
    material.shaderProgram = std::string(BeamShader::programName);
    material.shaderParameters = {{"sampleCount", p.sampleCount},
                                 {"extent", p.extent},
                                 {"spread", p.spread},
                                 {"density", p.density},
                                 {"beamTint", p.tint}};
    NodePtr cone = Node::make(scene::Geometry::make(ConeShape{p.spread * p.extent, 0, p.extent, 40},
                                                    Material::make(std::move(material))));
    // The shape is centred on its own origin with the tip at its lower end. Raising it by half its
    // height puts the tip at the holder's origin, so the holder can turn the beam about its apex.
    cone->setPosition({0, p.extent / 2, 0});
    cone->setCategoryMask(AuxiliaryCategory);
    cone->setCastsShadow(false);
    cone->setRenderingOrder(10);
    NodePtr holder = Node::make("haze-cone");
    holder->setPosition(apex);
    // Turns the holder's +y, along which the cone opens, into the beam's direction.
    holder->orient({0, 1, 0}, aim);
    holder->addChild(cone);
    s.scene.root()->addChild(holder);
    // Returns the cone and not its holder: its world transform is what leads back into the apex
    // frame.
    return cone;
}

BeamShader::Parameters parameters() {
    BeamShader::Parameters p;
    p.extent = length;
    p.spread = spread;
    p.density = 0.8f;
    p.sampleCount = 24;
    p.tint = {1.0f, 0.85f, 0.6f};
    return p;
}

TEST(RenderBeam, HazeConeBrightensAlongTheBeamAndNotBesideIt) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    s.ambient(25);
    s.scene.setBackground(Color::hex("#10171f"));
    s.floor(12, Color::hex("#d8d9d3"));
    s.look({4, 2, 4}, {0, 1.5f, 0});
    QImage before = picture(s, "haze-none");
    hazeCone(s, parameters());
    QImage after = picture(s, "haze-cone");
    ASSERT_FALSE(before.isNull() || after.isNull());
    for (float along : {0.8f, 1.4f, 2.0f}) {
        QPoint p = pixelOf(s, apex + aim * along, after);
        EXPECT_GT(brightness(meanColour(after, p)), brightness(meanColour(before, p)) + 0.05f) << along;
    }
    // The offset runs sideways to the camera's view and is about 2.26 long, while the cone's
    // radius at 1.4 is only about 0.51. This pixel therefore misses the haze.
    QPoint beside = pixelOf(s, apex + aim * 1.4f + glm::vec3(1.6f, 0, -1.6f), after);
    EXPECT_NEAR(brightness(meanColour(after, beside)), brightness(meanColour(before, beside)), 0.005f);
}

// The last point of the ray inside the solid cone (apex frame), where the drawn back face is.
std::optional<glm::vec3> exitPoint(const glm::vec3& origin, const glm::vec3& direction) {
    auto inside = [](const glm::vec3& q) {
        return q.y > 0 && q.y < length && std::hypot(q.x, q.z) < q.y * spread;
    };
    // Walks the ray in steps of 0.002 and remembers the last sample inside. A ray that never
    // enters, or enters only beyond a distance of 20, gives no point.
    std::optional<float> last;
    for (float t = 0; t < 20; t += 0.002f)
        if (inside(origin + direction * t)) last = t;
    if (!last) return std::nullopt;
    float lo = *last, hi = *last + 0.002f;
    // Halves the gap between the last sample inside and the next one outside. lo stays inside
    // throughout, so the returned point never lies past the surface.
    for (int i = 0; i < 30; ++i) {
        float mid = (lo + hi) / 2;
        (inside(origin + direction * mid) ? lo : hi) = mid;
    }
    return origin + direction * lo;
}

TEST(RenderBeam, ProgramMatchesTheMarchOnTheCpu) {
    KOVELA_REQUIRE_OPENGL();
    TestScene s;
    // The cone is blended premultiplied; over black nothing is added from behind, so the pixel can
    // be compared directly with the march's colour.
    s.scene.setBackground(Color::black());
    const BeamShader::Parameters p = parameters();
    NodePtr cone = hazeCone(s, p);
    s.look({3.5f, 1.9f, 2.5f}, {0, 1.8f, 0});
    RenderSettings settings;
    settings.samples = 1; // every pixel is one fragment of the cone, not a mix at its edges
    QImage image = picture(s, "beam-march", 240, 240, settings);
    ASSERT_FALSE(image.isNull());

    // From the world into the apex frame: the cone's object space lifted by half its height.
    const glm::mat4 toCone = glm::inverse(cone->worldTransform());
    auto apexFrame = [&](const glm::vec3& world) {
        return glm::vec3(toCone * glm::vec4(world, 1)) + glm::vec3(0, length / 2, 0);
    };
    // The march works in the apex frame, so the eye has to be moved there as well as the hit
    // point.
    const glm::vec3 eye = apexFrame(s.camera->worldPosition());
    const glm::vec2 viewport(image.width(), image.height());
    int compared = 0, visible = 0;
    // Samples every sixth pixel, 40 by 40 of the 240 by 240 picture, since each one costs five
    // slow searches for the exit point.
    for (int y = 4; y < image.height(); y += 6)
        for (int x = 4; x < image.width(); x += 6) {
            // Skip the outline: rays a pixel away must hit the cone too.
            bool interior = true;
            std::optional<glm::vec3> hit;
            for (glm::vec2 offset : {glm::vec2(0), glm::vec2(1.5f, 0), glm::vec2(-1.5f, 0),
                                     glm::vec2(0, 1.5f), glm::vec2(0, -1.5f)}) {
                auto [origin, direction] =
                    Scene::ray(*s.camera, viewport, glm::vec2(x + 0.5f, y + 0.5f) + offset);
                glm::vec3 o = apexFrame(origin);
                // The direction is the difference of two transformed points, so the frame's
                // translation cancels out.
                glm::vec3 d = glm::normalize(apexFrame(origin + direction) - o);
                std::optional<glm::vec3> h = exitPoint(o, d);
                if (!h) interior = false;
                if (offset == glm::vec2(0)) hit = h;
            }
            if (!interior || !hit) continue;
            glm::vec4 expected = BeamShader::march(p, *hit, eye);
            QRgb c = image.pixel(x, y);
            glm::vec3 drawn = glm::vec3(qRed(c), qGreen(c), qBlue(c)) / 255.0f;
            // The tolerance is about four steps of an 8-bit channel (4/255 ≈ 0.0157).
            EXPECT_NEAR(drawn.r, expected.r, 0.016f) << x << "," << y;
            EXPECT_NEAR(drawn.g, expected.g, 0.016f) << x << "," << y;
            EXPECT_NEAR(drawn.b, expected.b, 0.016f) << x << "," << y;
            ++compared;
            if (expected.a > 0.05f) ++visible;
        }
    // Without these counts the test would also pass if the cone were out of the picture or too
    // faint to see.
    EXPECT_GT(compared, 40);
    EXPECT_GT(visible, 10);
}

} // namespace
} // namespace kovela::test
