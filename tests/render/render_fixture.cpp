/*
 * Builds small scenes, renders them off screen and turns the pictures into numbers a test can
 * judge. A test fills a TestScene with lights and shapes, aims its camera and hands it to
 * picture(), which saves and returns the image. World points are then located with pixelOf() and
 * read with meanColour(). The camera must not move between the render and that lookup, because the
 * projection uses its present state.
 */
#include "render_fixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>

#include <glm/gtc/quaternion.hpp>

namespace kovela::test {

using namespace kovela::scene;
using namespace kovela::render;

OffscreenRenderer& offscreen() {
    static OffscreenRenderer* renderer = new OffscreenRenderer(); // lives as long as the application
    return *renderer;
}

// The static is filled on the first call only, so the probe context is created once per process
// however many tests ask.
bool openGLAvailable() {
    static const bool available = [] {
        QOpenGLContext probe;
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        probe.setFormat(format);
        return probe.create();
    }();
    return available;
}

TestScene::TestScene() {
    camera = Node::make("camera");
    camera->setCamera(std::make_shared<Camera>());
    cameraData().multisampling = 4;
    scene.root()->addChild(camera);
}

void TestScene::look(const glm::vec3& eye, const glm::vec3& target, double fieldOfView) {
    camera->setPosition(eye);
    glm::vec3 forward = glm::normalize(target - eye);
    // World Y cannot serve as up when the view is nearly vertical (within about 8° of it), because
    // the two directions become parallel. Looking from (0, 5, 0) to the origin gives forward (0,
    // -1, 0), so -Z becomes the top of the picture. The eye must differ from the target, or there
    // is no direction to normalize.
    glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
    camera->setOrientation(glm::quatLookAtRH(forward, up));
    cameraData().fieldOfView = fieldOfView;
    camera->touch();
}

MaterialPtr colourMaterial(const Color& colour, LightingModel model) {
    MaterialData data;
    data.lightingModel = model;
    data.diffuse = MaterialProperty{colour};
    return Material::make(std::move(data));
}

NodePtr TestScene::floor(float size, const Color& colour) {
    NodePtr node =
        Node::make(scene::Geometry::make(BoxShape{size, 0.1f, size, 0}, colourMaterial(colour)), "floor");
    // Half the 0.1 thickness is 0.05, so lowering the centre by that much puts the top at y = 0.
    node->setPosition({0, -0.05f, 0});
    node->setCategoryMask(AuxiliaryCategory);
    scene.root()->addChild(node);
    return node;
}

// The position is relative to the parent, and a null parent means the root. Each call makes its
// own geometry and material, so editing one box's material leaves the others alone.
NodePtr TestScene::box(const glm::vec3& size, const Color& colour, const glm::vec3& position, Node* parent) {
    NodePtr node =
        Node::make(scene::Geometry::make(BoxShape{size.x, size.y, size.z, 0}, colourMaterial(colour)));
    node->setPosition(position);
    (parent ? *parent : *scene.root()).addChild(node);
    return node;
}

NodePtr TestScene::light(const Light& light, const glm::vec3& position, const glm::vec3& direction) {
    NodePtr node = Node::make();
    node->setLight(std::make_shared<Light>(light));
    node->setPosition(position);
    // Turns the node's -Z axis onto the direction, which must not be zero.
    node->orient({0, 0, -1}, glm::normalize(direction));
    scene.root()->addChild(node);
    return node;
}

void TestScene::workLights() {
    ambient(650);
    Light sun;
    sun.kind = LightKind::Directional;
    sun.intensity = 1200;
    sun.color = Color::hex("#fff7e7");
    NodePtr node = Node::make("daylight");
    node->setLight(std::make_shared<Light>(sun));
    node->setEulerAngles({-0.9f, -0.5f, 0});
    scene.root()->addChild(node);
}

void TestScene::ambient(double intensity) {
    Light ambient;
    ambient.kind = LightKind::Ambient;
    ambient.intensity = intensity;
    light(ambient, {0, 0, 0});
}

void TestScene::detailLights() {
    ambient(160);
    Light sun;
    sun.kind = LightKind::Directional;
    sun.intensity = 580;
    sun.color = Color::hex("#fff7e7");
    sun.castsShadow = true;
    sun.shadowMapSize = 2048;
    sun.shadowRadius = 3;
    sun.shadowSampleCount = 16;
    sun.shadowColor = {0, 0, 0, 0.32};
    sun.orthographicScale = 11;
    sun.shadowFar = 300;
    NodePtr node = Node::make("daylight");
    node->setLight(std::make_shared<Light>(sun));
    node->setEulerAngles({-0.9f, -0.5f, 0});
    scene.root()->addChild(node);
    scene.setEnvironment(std::filesystem::path(KOVELA_SOURCE_DIR) /
                             "resources/KovelaResources/Materials/studio-small-02-2k.hdr",
                         0.35);
    Camera& c = cameraData();
    c.wantsHDR = true;
    c.exposureOffset = -0.8;
    c.ambientOcclusionIntensity = 0;
    camera->touch();
}

void save(const QImage& image, const std::string& name) {
    QDir().mkpath(KOVELA_PICTURE_DIR);
    image.save(QString(KOVELA_PICTURE_DIR) + "/" + QString::fromStdString(name) + ".png");
}

QImage picture(TestScene& s, const std::string& name, int width, int height, const RenderSettings& settings) {
    QImage image = offscreen().render(s.scene, *s.camera, QSize(width, height), settings);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. Callers check the returned image for null themselves.
    EXPECT_FALSE(image.isNull()) << offscreen().error().toStdString();
    if (!image.isNull()) save(image, name);
    return image;
}

QPoint pixelOf(const TestScene& s, const glm::vec3& world, const QImage& image) {
    glm::vec3 p = Scene::project(*s.camera, glm::vec2(image.width(), image.height()), world);
    return {int(p.x), int(p.y)};
}

glm::vec3 meanColour(const QImage& image, QPoint centre, int radius) {
    glm::vec3 sum(0);
    int n = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            // Pixels beyond the border are left out of both sum and count: radius 2 normally
            // averages 25 pixels, but only 9 at the corner (0, 0). If none is left, the result is
            // black.
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            QRgb c = image.pixel(x, y);
            sum += glm::vec3(qRed(c), qGreen(c), qBlue(c)) / 255.0f;
            ++n;
        }
    return n ? sum / float(n) : glm::vec3(0);
}

float brightness(const glm::vec3& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

double share(const QImage& image, const std::function<bool(const glm::vec3&)>& predicate) {
    long count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QRgb c = image.pixel(x, y);
            if (predicate(glm::vec3(qRed(c), qGreen(c), qBlue(c)) / 255.0f)) ++count;
        }
    // The lower bound of 1 makes a null image give 0 instead of dividing by zero.
    return double(count) / double(std::max(1, image.width() * image.height()));
}

// The other channels are compared with red itself, so shading keeps the answer until red drops to
// 0.45. #d02020 is about (0.82, 0.13, 0.13) and passes; a light grey fails on green and blue.
bool isRed(const glm::vec3& c) {
    return c.r > 0.45f && c.g < 0.5f * c.r && c.b < 0.5f * c.r;
}

} // namespace kovela::test
