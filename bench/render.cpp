// Frame times of the renderer on a room of 20,000 chairs (72 triangles each) at 1440 × 920, each
// against its floor: the same triangles drawn instanced and unlit with the same multisampling
// and no post-processing, in the same run. Needs OpenGL 3.3: run under xvfb-run on a machine
// without a screen. Pictures of every case go to the folder given as the first argument.
#include "render/renderer.h"
#include "scene/scene_graph.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace kovela;
using namespace kovela::scene;
using namespace kovela::render;

namespace {

// Size of the views for both the floor and the cases; only the studio snapshot is drawn larger.
constexpr int width = 1440;
constexpr int height = 920;
constexpr float roomW = 60, roomD = 40, roomH = 8;

// Joins the boxes into one mesh, so that a chair frame of five boxes is a single geometry of 60
// triangles instead of five geometries.
MeshPtr mergedBoxes(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes) {
    auto mesh = std::make_shared<MeshData>();
    for (const auto& [size, centre] : boxes) {
        MeshPtr part = tessellate(BoxShape{size.x, size.y, size.z, 0});
        // Must be read before this box's vertices are appended. If the boxes so far hold n
        // vertices, index 0 of this one becomes n; without the offset its triangles would point
        // into the first box.
        auto base = std::uint32_t(mesh->positions.size());
        for (std::size_t i = 0; i < part->positions.size(); ++i) {
            mesh->positions.push_back(part->positions[i] + centre);
            mesh->normals.push_back(part->normals[i]);
            mesh->texcoords.push_back(part->texcoords[i]);
        }
        for (std::uint32_t i : part->indices)
            mesh->indices.push_back(base + i);
    }
    // The bounds depend on all positions, so they are computed after the last box.
    mesh->computeBounds();
    return mesh;
}

MaterialPtr material(const char* hex, bool detail) {
    MaterialData d;
    d.lightingModel = detail ? LightingModel::PhysicallyBased : LightingModel::Blinn;
    d.diffuse = MaterialProperty{Color::hex(hex)};
    d.roughness = MaterialProperty{0.7};
    return Material::make(std::move(d));
}

// The room: floor slab, 20,000 chairs of a frame (legs and back, 60 triangles) and a seat (12).
struct Room {
    Scene scene;
    NodePtr camera;
    // The mood methods add lights here and remove none. A room therefore takes one mood, and
    // `main` builds a new room for each group.
    NodePtr lighting;
    // Kept so that `main` can reach a single chair by its index and move it between frames.
    NodePtr chairs;

    explicit Room(bool detail) {
        NodePtr floor = Node::make(
            scene::Geometry::make(BoxShape{roomW, 0.08f, roomD, 0}, material("#d8d9d3", detail)), "floor");
        // The slab is 0.08 high, so this offset puts its top at y = 0, where the chair legs start.
        floor->setPosition({0, -0.04f, 0});
        floor->setCategoryMask(AuxiliaryCategory);
        scene.root()->addChild(floor);

        // Each box is given as size, then centre. The legs run from y = 0 to 0.44 and the back
        // from 0.46 to 0.88; the seat, centred at 0.45, closes the gap between them.
        MeshPtr frame = mergedBoxes({{{0.03f, 0.44f, 0.03f}, {-0.15f, 0.22f, -0.13f}},
                                     {{0.03f, 0.44f, 0.03f}, {0.15f, 0.22f, -0.13f}},
                                     {{0.03f, 0.44f, 0.03f}, {-0.15f, 0.22f, 0.13f}},
                                     {{0.03f, 0.44f, 0.03f}, {0.15f, 0.22f, 0.13f}},
                                     {{0.33f, 0.42f, 0.03f}, {0, 0.67f, -0.14f}}});
        MeshPtr seat = tessellate(BoxShape{0.34f, 0.05f, 0.3f, 0});
        // Both geometries are made once and shared by all chairs, so the scene holds 20,000 uses
        // of each rather than 40,000 separate geometries.
        GeometryPtr frameGeometry = scene::Geometry::make(MeshShape{frame}, material("#3a3f47", detail));
        GeometryPtr seatGeometry = scene::Geometry::make(MeshShape{seat}, material("#8c2f39", detail));
        chairs = Node::make("objects");
        scene.root()->addChild(chairs);
        // 160 × 125 gives the 20,000 chairs. With the spacing below, their centres reach from
        // -29.8 to about 29.03 in x and from -19.8 to 19.26 in z, inside the 60 × 40 floor.
        const int columns = 160, rows = 125;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                NodePtr chair = Node::make("object:" + std::to_string(r * columns + c));
                chair->setPosition({-roomW / 2 + 0.2f + c * 0.37f, 0, -roomD / 2 + 0.2f + r * 0.315f});
                // Gives four different turns: 0, 0.5, 1 and 1.5. Row 1, column 2 has 13 % 4 = 1
                // and so gets 0.5.
                chair->setEulerAngles({0, float((r * 7 + c * 3) % 4) * 0.5f, 0});
                NodePtr f = Node::make(frameGeometry);
                NodePtr s = Node::make(seatGeometry);
                s->setPosition({0, 0.45f, 0});
                chair->addChild(f);
                chair->addChild(s);
                chairs->addChild(chair);
            }

        lighting = Node::make("lighting");
        scene.root()->addChild(lighting);
        camera = Node::make("camera");
        camera->setCamera(std::make_shared<Camera>());
        scene.root()->addChild(camera);
        // The first fit of the perspective view: the room's larger side s, seen from (0.8, 0.85, 1.05) s.
        look(0);
    }

    // A small step of the orbit: every measured frame is a new view, as while the user turns it.
    void look(int step) {
        float s = std::max(roomW, roomD);
        float angle = 0.002f * float(step);
        // Turns the start point (0.8 s, 1.05 s) about the vertical axis, so height and distance
        // stay the same while the view changes. With s = 60, step 0 gives (48, 51, 63).
        glm::vec3 eye(0.8f * s * std::cos(angle) - 1.05f * s * std::sin(angle), 0.85f * s,
                      0.8f * s * std::sin(angle) + 1.05f * s * std::cos(angle));
        glm::vec3 target(0, 0.6f, 0);
        camera->setPosition(eye);
        // `quatLookAtRH` expects a unit direction that is not parallel to the up vector; the eye
        // always stands well to the side of the target, so this holds.
        camera->setOrientation(glm::quatLookAtRH(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    }

    // Stores its own copy of the light, so a caller can pass the same `Light` several times, as
    // the softboxes do.
    NodePtr addLight(const Light& l, const glm::vec3& position, const glm::vec3& direction,
                     const char* name) {
        NodePtr n = Node::make(name);
        n->setLight(std::make_shared<Light>(l));
        n->setPosition(position);
        // Turns the node's local -Z axis to the direction. The vector must not be zero, because it
        // is normalized; ambient lights pass an arbitrary one for that reason.
        n->orient({0, 0, -1}, glm::normalize(direction));
        lighting->addChild(n);
        return n;
    }

    // `detail` switches from plain lighting to shadows, HDR, environment and occlusion. `studio`
    // refines the shadows and adds softboxes, more samples and jitter; `main` sets it only
    // together with `detail`.
    void normalMood(bool detail, bool studio) {
        Light ambient;
        ambient.kind = LightKind::Ambient;
        ambient.intensity = detail ? 160 : 650;
        addLight(ambient, {0, 0, 0}, {0, 0, -1}, "");
        Light sun;
        sun.kind = LightKind::Directional;
        sun.color = Color::hex("#fff7e7");
        sun.intensity = detail ? 580 : 1200;
        sun.castsShadow = detail;
        sun.shadowMapSize = studio ? 4096 : 2048;
        sun.shadowRadius = studio ? 5 : 3;
        sun.shadowSampleCount = studio ? 64 : 16;
        sun.shadowColor = {0, 0, 0, 0.32};
        // Follows the room's larger side: 60 * 0.8 + 3 = 51 here.
        sun.orthographicScale = std::max(roomW, roomD) * 0.8 + 3;
        sun.shadowFar = 300;
        // Set up without `addLight` because its direction is given as Euler angles, not as a
        // vector.
        NodePtr daylight = Node::make("daylight");
        daylight->setLight(std::make_shared<Light>(sun));
        daylight->setEulerAngles({-0.9f, -0.5f, 0});
        lighting->addChild(daylight);
        if (studio) {
            Light softbox;
            softbox.kind = LightKind::Area;
            softbox.areaExtents = {3, 2};
            softbox.intensity = 65;
            // The two softboxes hang at y = 7.5 on opposite sides and aim at (0, 0.8, 0). The
            // first one's direction is (3, -6.7, -2).
            for (glm::vec3 p : {glm::vec3(-3, roomH - 0.5f, 2), glm::vec3(3, roomH - 0.5f, -2)})
                addLight(softbox, p, glm::vec3(0, 0.8f, 0) - p, "studio-softbox");
        }
        if (detail)
            scene.setEnvironment(std::filesystem::path(KOVELA_SOURCE_DIR) /
                                     "resources/KovelaResources/Materials/studio-small-02-2k.hdr",
                                 0.35);
        scene.setBackground(Color::hex("#e8ede9"));
        // A reference to the camera made in the constructor, so these settings act on the node
        // already in the scene.
        Camera& c = *camera->camera();
        c.wantsHDR = detail;
        c.ambientOcclusionIntensity = detail ? 0.6 : 0;
        c.ambientOcclusionRadius = studio ? 0.22 : 0.15;
        c.exposureOffset = detail ? -0.8 : 0;
        // These counts match the samples `main` passes to `floorCase` for each quality: 8, 4 and
        // 2. Change both together, or the ratio compares different multisampling.
        c.multisampling = studio ? 8 : detail ? 4 : 2;
        c.temporalAntialiasing = studio;
        c.jitter = studio;
    }

    // 32 fixture spots over the room with their haze cones, the first four casting shadows.
    void ambientMood() {
        Light ambient;
        ambient.kind = LightKind::Ambient;
        ambient.intensity = 25;
        addLight(ambient, {0, 0, 0}, {0, 0, -1}, "");
        for (int i = 0; i < 32; ++i) {
            // Eight columns by four rows. `i / 8` is an integer division before the cast, so spot
            // 9 stands in column 1 of row 1, at x = -17.9 and z = -4.5.
            float x = -roomW / 2 + 5 + float(i % 8) * 7.1f;
            float z = -roomD / 2 + 6 + float(i / 8) * 9.5f;
            glm::vec3 position(x, roomH - 1, z);
            glm::vec3 direction = glm::normalize(glm::vec3(0.15f * float(i % 3 - 1), -1, 0.1f));
            // Odd spots are narrow and even ones wide; the tests against 30 below tell the two
            // apart.
            float angle = i % 2 ? 24 : 40;
            // From a small 550-lumen spot to a 24,000-lumen profile spot.
            const float lumensSteps[] = {550, 2000, 6000, 12000, 24000};
            float lumens = lumensSteps[i % 5];
            Light spot;
            spot.kind = LightKind::Spot;
            spot.color = Color::hex(i % 3 ? "#ffd9a8" : "#cfe2ff");
            spot.intensity = lumens * 0.12;
            spot.attenuationStart = 0.2;
            spot.attenuationEnd = 14;
            spot.attenuationFalloffExponent = 1.5;
            spot.spotOuterAngle = angle;
            // The inner angle is 16.8 for the narrow spots and 12 for the wide ones, which gives
            // the wide ones a much softer edge.
            spot.spotInnerAngle = angle * (angle < 30 ? 0.7 : 0.3);
            spot.castsShadow = i < 4;
            spot.shadowMapSize = 1024;
            spot.shadowRadius = 2;
            spot.shadowSampleCount = 16;
            spot.shadowBias = 0.003;
            spot.shadowColor = {0, 0, 0, 0.65};
            NodePtr light = addLight(spot, position, direction, "fixture-light");
            MaterialData bulb;
            bulb.lightingModel = LightingModel::Constant;
            bulb.diffuse = MaterialProperty{spot.color};
            bulb.emission = MaterialProperty{spot.color, 2.0};
            NodePtr glow =
                Node::make(scene::Geometry::make(SphereShape{0.035f}, Material::make(bulb)), "fixture-glow");
            // The small sphere surrounds the spot's own position, so it must not block the light
            // it stands for.
            glow->setCastsShadow(false);
            light->addChild(glow);

            // Length along the tilted direction from the height of 7 down to the floor, stopping
            // 0.015 short of it. For a direction with y of about -0.995 that is about 7.02. The
            // lower limit keeps the cone from vanishing.
            float beam = std::max((roomH - 1) / -direction.y - 0.015f, 0.03f);
            // Radius gained per unit of length, so the cone is `spread * beam` wide at its far
            // end: a 40 degree spot gives 0.364 and a radius of about 2.56.
            float spread = std::tan(glm::radians(angle / 2));
            MaterialData haze;
            haze.lightingModel = LightingModel::Constant;
            // Only the back faces are drawn, so each pixel is shaded once per cone. Without depth
            // writes, overlapping cones blend instead of hiding one another.
            haze.cullMode = CullMode::Front;
            haze.writesDepth = false;
            haze.blendMode = BlendMode::Premultiplied;
            haze.shaderProgram = "beam";
            // Density rises with the lumens up to 1,100 and then stays level. A wide 550-lumen
            // spot gets 0.5 * 0.7 * 0.6 = 0.21, a narrow one from 2,000 lumens up 0.66.
            haze.shaderParameters = {
                {"sampleCount", 24.0f},
                {"extent", beam},
                {"spread", spread},
                {"density", std::min(lumens / 1100, 1.0f) * (angle < 30 ? 1.1f : 0.7f) * 0.6f},
                {"beamTint", glm::vec3(spot.color.r, spot.color.g, spot.color.b)}};
            NodePtr cone = Node::make(
                scene::Geometry::make(ConeShape{spread * beam, 0, beam, 40}, Material::make(haze)));
            // Moves the cone by half its length, so that it starts at the holder's origin, where
            // the spot is, and extends along +Y.
            cone->setPosition({0, beam / 2, 0});
            cone->setRenderingOrder(10);
            cone->setCastsShadow(false);
            cone->setCategoryMask(AuxiliaryCategory);
            NodePtr holder = Node::make("haze-cone");
            holder->setPosition(position);
            // The cone lies along +Y while lights point along -Z, so it needs a holder of its own
            // instead of hanging under the light node.
            holder->orient({0, 1, 0}, direction);
            holder->addChild(cone);
            lighting->addChild(holder);
        }
        scene.setBackground(Color::hex("#10171f"));
        Camera& c = *camera->camera();
        c.wantsHDR = true;
        c.bloomIntensity = 0.7;
        c.ambientOcclusionIntensity = 0.6;
        c.exposureOffset = 0;
        c.multisampling = 4;
    }
};

struct Gl {
    QOpenGLContext context;
    QOffscreenSurface surface;
    // The surface takes the format the context really got, so the context is created first. A
    // driver may return a lower version than requested, hence the check at the end.
    bool make() {
        QSurfaceFormat format;
        format.setVersion(3, 3);
        format.setProfile(QSurfaceFormat::CoreProfile);
        context.setFormat(format);
        if (!context.create()) return false;
        surface.setFormat(context.format());
        surface.create();
        return context.makeCurrent(&surface) && context.format().version() >= qMakePair(3, 3);
    }
};

// Medians of the floor and of the case under test, their frames taken in turn so that both see
// the same load of a shared machine.
struct Figures {
    double floor = 0;
    double frame = 0;
    double first = 0; // the first frame of the case: uploads, shadow maps, environment
    double ratio() const { return frame / floor; }
};

// Holds references only: the renderer and the framebuffer must outlive it.
struct Case {
    Renderer& renderer;
    QOpenGLFramebufferObject& target;
    RenderSettings settings;
};

double timed(Room& room, const Case& c) {
    QElapsedTimer timer;
    timer.start();
    c.renderer.render(room.scene, *room.camera, {c.target.handle(), c.target.width(), c.target.height(), 1.0},
                      c.settings);
    // Drawing commands are only queued when `render` returns. Waiting for the GPU makes the time
    // cover the whole frame and keeps its work out of the next measurement.
    QOpenGLContext::currentContext()->functions()->glFinish();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts its own copy. The list must not be empty; with an even count the upper of the two middle
// values is taken.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Two unmeasured rounds, then `frames` of each; `step` changes what each round shows.
Figures measure(Room& room, const Case& floor, const Case& test, int frames,
                const std::function<void(int)>& step, const QString& picture) {
    std::vector<double> floors, tests;
    Figures f;
    for (int i = 0; i < frames + 2; ++i) {
        // Runs before both frames, so floor and case show the same view or chair position.
        step(i);
        double a = timed(room, floor);
        double b = timed(room, test);
        // Taken from an unmeasured round, so the one-time costs in it do not enter the median.
        if (i == 0) f.first = b;
        if (i >= 2) {
            floors.push_back(a);
            tests.push_back(b);
        }
    }
    f.floor = median(floors);
    f.frame = median(tests);
    // Saves the last frame drawn; an empty name means no picture.
    if (!picture.isEmpty()) test.target.toImage().save(picture);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // Must run before the application object is built, as Qt reads the variable there. A value
    // that is already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QGuiApplication app(argc, argv);
    QString pictures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!pictures.isEmpty()) QDir().mkpath(pictures);
    auto picture = [&](const char* name) {
        return pictures.isEmpty() ? QString() : pictures + "/" + name + ".png";
    };
    // A second argument picks the groups to run: any of "work", "detail", "ambient", "studio".
    QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("work detail ambient studio");
    // An unset variable, or one that is not a number, reads as 0 and so falls back to 7, as does a
    // negative value.
    const int frames = qEnvironmentVariableIntValue("KOVELA_BENCH_FRAMES") > 0
                           ? qEnvironmentVariableIntValue("KOVELA_BENCH_FRAMES")
                           : 7;

    // Declared before the framebuffers and renderers, so it is destroyed after them and they can
    // still release their OpenGL objects.
    Gl gl;
    if (!gl.make()) {
        std::fprintf(stderr, "%s (run under xvfb-run)\n", noOpenGLMessage);
        return 1;
    }
    QOpenGLFramebufferObject view(QSize(width, height), QOpenGLFramebufferObjectFormat());
    QOpenGLFramebufferObject floorView(QSize(width, height), QOpenGLFramebufferObjectFormat());
    // The same aspect ratio as the view: 3840 * 920 / 1440 is about 2453.
    QOpenGLFramebufferObject snapshot(QSize(3840, 2453), QOpenGLFramebufferObjectFormat());
    // One renderer for the floors and one for the cases: neither throws away the other's targets.
    Renderer floorRenderer, renderer;
    if (!floorRenderer.initialize() || !renderer.initialize()) return 1;
    std::printf("renderer: %s; 20,000 chairs, 1,440,000 triangles; median of %d frames, each after a "
                "floor frame\n",
                qPrintable(renderer.info().renderer), frames);

    bool reached = true;
    auto report = [&](const char* name, const Figures& f, double target) {
        // One missed target turns the closing line to "some figures missed"; the exit code stays
        // 0.
        bool ok = f.ratio() <= target;
        reached = reached && ok;
        std::printf("%-46s %8.1f ms  floor %7.1f ms  %5.2f x  target <= %4.1f %s   (first frame %.0f ms)\n",
                    name, f.frame, f.floor, f.ratio(), target, ok ? "ok" : "MISSED", f.first);
        std::fflush(stdout);
    };
    auto floorCase = [&](int samples) {
        RenderSettings s;
        s.floorReference = true;
        s.samples = samples;
        return Case{floorRenderer, floorView, s};
    };
    // The returned function refers to the room, so the room has to live until `measure` is done.
    auto orbit = [](Room& room) { return [&room](int i) { room.look(i); }; };
    auto moveChair = [](Room& room) {
        // Chair 5000 starts in row 31, column 40, near (-15, -10.04). This puts it near the middle
        // of the floor and shifts it by 0.01 each round, while the camera stays still.
        return [&room](int i) { room.chairs->children()[5000]->setPosition({0.01f * float(i + 1), 0, 0}); };
    };

    if (only.contains("work")) {
        Room room(false);
        room.normalMood(false, false);
        Figures work =
            measure(room, floorCase(2), {renderer, view, {}}, frames, orbit(room), picture("work"));
        report("work quality, normal mood", work, 1.5);
        // `renderer` draws only the cases, never the floors, so these numbers belong to the case
        // just measured.
        std::printf("  draw calls %d, instances %d, samples in use %d\n", renderer.stats().drawCalls,
                    renderer.stats().instances, renderer.info().samplesInUse);
    }
    if (only.contains("detail")) {
        Room room(true);
        room.normalMood(true, false);
        Figures detail =
            measure(room, floorCase(4), {renderer, view, {}}, frames, orbit(room), picture("detail"));
        report("detail quality, normal mood", detail, 3);
        // A chair moved in every frame: the shadow map is drawn again each time.
        Figures moved = measure(room, floorCase(4), {renderer, view, {}}, frames, moveChair(room), QString());
        report("  the same, a chair moved in every frame", moved, 3);
    }
    if (only.contains("ambient")) {
        Room room(true);
        room.ambientMood();
        Figures ambient =
            measure(room, floorCase(4), {renderer, view, {}}, frames, orbit(room), picture("ambient"));
        report("detail quality, ambient mood, 32 spots + haze", ambient, 4);
        Figures moved = measure(room, floorCase(4), {renderer, view, {}}, frames, moveChair(room), QString());
        report("  the same, a chair moved in every frame", moved, 4);
    }
    if (only.contains("studio")) {
        Room room(true);
        room.normalMood(true, true);
        // As OffscreenRenderer::snapshot asks: 8 samples where there are (else 4), two jittered
        // frames where there are 8 samples (else one).
        RenderSettings still;
        still.samples = 8;
        still.accumulatedFrames = renderer.info().maxSamples >= 8 ? 2 : 1;
        // The large picture gets half the frames, 3 of 7, but at least one, because `median` needs
        // a value. The view does not move, and the target allows for about 7.1 times the floor's
        // pixels.
        Figures studio = measure(
            room, floorCase(8), {renderer, snapshot, still}, std::max(frames / 2, 1), [](int) {},
            picture("studio-snapshot"));
        report("studio snapshot 3840 x 2453 (floor 1440 x 920)", studio, 12);
        std::printf("  %d jittered frame(s), %d samples in use\n", still.accumulatedFrames,
                    renderer.info().samplesInUse);
    }
    std::printf("%s\n", reached ? "all figures reached" : "some figures missed");
    return 0;
}
