#pragma once

#include "render/offscreen_renderer.h"
#include "scene/scene_graph.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kovela::test {

using namespace kovela::scene;
using namespace kovela::render;

// One off-screen renderer for the whole run: making a context costs more than most pictures.
OffscreenRenderer& offscreen();

// Skips the test when the machine offers no OpenGL 3.3 core context at all (no display).
#define KOVELA_REQUIRE_OPENGL()                                                                              \
    do {                                                                                                     \
        if (!::kovela::test::openGLAvailable())                                                              \
            GTEST_SKIP() << "no OpenGL 3.3 context (run under xvfb-run)";                                    \
    } while (0)
bool openGLAvailable();

// Small scenes built by hand.
struct TestScene {
    Scene scene;
    NodePtr camera;

    TestScene();
    // A perspective camera at `eye` looking at `target`.
    void look(const glm::vec3& eye, const glm::vec3& target, double fieldOfView = 45);
    // A flat floor of `size` metres centred at the origin, its top at y = 0.
    NodePtr floor(float size, const Color& colour);
    NodePtr box(const glm::vec3& size, const Color& colour, const glm::vec3& position,
                Node* parent = nullptr);
    NodePtr light(const Light& light, const glm::vec3& position, const glm::vec3& direction = {0, 0, -1});
    // An ambient light of this intensity.
    void ambient(double intensity);
    // The work mood's lights: an ambient of 650 and a sun of 1200.
    void workLights();
    // The detail quality's normal mood: ambient 160, a shadow-casting sun of 580, the studio
    // environment at 0.35, and the camera's floating-point picture with exposure −0.8.
    void detailLights();
    Camera& cameraData() { return *camera->camera(); }
};

MaterialPtr colourMaterial(const Color& colour, LightingModel model = LightingModel::Blinn);

// Renders at `width` × `height` and saves the picture as test-pictures/render/<name>.png.
QImage picture(TestScene& s, const std::string& name, int width = 320, int height = 240,
               const RenderSettings& settings = {});
void save(const QImage& image, const std::string& name);

// Where a world point lands in the picture (pixels from the top left).
QPoint pixelOf(const TestScene& s, const glm::vec3& world, const QImage& image);

// Mean colour (0…1) of the pixels in a square of `radius` around a point.
glm::vec3 meanColour(const QImage& image, QPoint centre, int radius = 2);
float brightness(const glm::vec3& c);
// The share of pixels in the image that satisfy the predicate.
double share(const QImage& image, const std::function<bool(const glm::vec3&)>& predicate);
bool isRed(const glm::vec3& c);

} // namespace kovela::test
