// A top-view frame of a room with the reference venue drawing (1,000,000 entities written by
// ezdxf) as its underlay, against the floor: the same line segments alone in a scene, drawn
// plainly by the same renderer with the same samples. Frames alternate so both see the same load.
// Run under xvfb-run without a screen. Target: ratio <= 1.5.
#include "core/file_io.h"
#include "core/project.h"
#include "core/underlay/dxf_reader.h"
#include "render/renderer.h"
#include "scene/scene_coordinator.h"
#include "underlay_reference.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;
using namespace kovela::render;

namespace {

// Takes the values by copy, so the caller's order survives the sort. With an even count it returns
// the upper of the two middle values: 1, 2, 3, 4 gives 3. The list must not be empty, which holds
// here because at least one frame is measured.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // Without a given platform, a set DISPLAY selects xcb and otherwise offscreen is used. This
    // has to be decided before the application object exists.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QGuiApplication app(argc, argv);
    const QString picture = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // An unset, non-numeric, zero or negative value falls back to 9 frames.
    const int frames = qEnvironmentVariableIntValue("KOVELA_BENCH_FRAMES") > 0
                           ? qEnvironmentVariableIntValue("KOVELA_BENCH_FRAMES")
                           : 9;

    FileBytes bytes = readFile(kovela::bench::referenceDXF(), std::size_t(1) << 31, "zu groß");
    auto geometry = std::make_shared<const UnderlayGeometry>(DxfReader::read(bytes.view()));
    const Extents e = geometry->extents();
    const double scale = geometry->metresPerUnit;

    // A room around the drawing, the underlay centred in it.
    Project project("Hallenplan");
    PlanRoom room = project.activeRoom();
    // Drawing units become metres through the scale, and the extra 4 m leave 2 m free on each side
    // of the centred drawing. A width of 50,000 units at 0.001 m gives a room of 54 m.
    const double w = (e.maxX - e.minX) * scale + 4, d = (e.maxY - e.minY) * scale + 4;
    room.setW(w);
    room.setD(d);
    Underlay underlay = Underlay::make("Referenz", "dxf", "0", scale);
    // Moves the middle of the drawing to the room's origin. The signs differ because the drawing's
    // y runs against the room's z: with y from 0 to 40,000 at 0.001, the middle lies at z = -20
    // and is shifted by +20.
    underlay.setX(-(e.minX + e.maxX) / 2 * scale);
    underlay.setZ((e.minY + e.maxY) / 2 * scale);
    underlay.setOpacity(0.6);
    room.setUnderlays({underlay});
    project.setActiveRoom(room);

    SceneInputs inputs;
    inputs.project = project;
    inputs.viewMode = ViewMode::Top;
    inputs.quality = RenderQuality::Work;
    inputs.underlays.push_back({room.id(), underlay, geometry, nullptr, 0, 0});
    ViewportState view;
    view.size = {1440, 920};
    SceneCoordinator coordinator;
    coordinator.update(inputs, view);

    // The floor: the same segments as one plain line mesh in a scene of their own.
    Scene plain;
    {
        // Each segment takes four numbers, x and y of both ends, and becomes two vertices with y
        // turned into -z. The bound i + 3 leaves out an incomplete group at the end of a layer.
        auto mesh = std::make_shared<MeshData>();
        mesh->primitive = MeshData::Primitive::Lines;
        for (const UnderlayLayer& layer : geometry->layers)
            for (std::size_t i = 0; i + 3 < layer.segments.size(); i += 4) {
                mesh->positions.emplace_back(layer.segments[i], 0, -layer.segments[i + 1]);
                mesh->positions.emplace_back(layer.segments[i + 2], 0, -layer.segments[i + 3]);
            }
        mesh->indices.resize(mesh->positions.size());
        // No vertex is shared, so the indices simply count up and each pair of them is one line.
        for (std::uint32_t i = 0; i < mesh->indices.size(); ++i) mesh->indices[i] = i;
        mesh->computeBounds();
        MaterialData data;
        data.diffuse.contents = Color::hex("#3c4a43");
        data.lightingModel = LightingModel::Constant;
        NodePtr lines = Node::make(scene::Geometry::make(MeshShape{std::move(mesh)}, Material::make(std::move(data))));
        // The segments are relative to the geometry's origin, so the node is placed where that
        // origin falls in the room and scaled from units to metres in x and z. Together this puts
        // the plain lines where the underlay has them.
        const Point2 origin = underlay.toRoom(geometry->originX, geometry->originY);
        lines->setPosition({float(origin.x), 0, float(origin.z)});
        lines->setScale({float(scale), 1, float(scale)});
        plain.root()->addChild(lines);
    }
    // The camera is copied only after the coordinator's update has set it up, so both scenes are
    // seen with the same projection, position and orientation.
    NodePtr plainCamera = Node::make("camera");
    plainCamera->setCamera(coordinator.camera()->camera());
    plainCamera->setPosition(coordinator.camera()->position());
    plainCamera->setOrientation(coordinator.camera()->orientation());
    plain.root()->addChild(plainCamera);

    QOpenGLContext context;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    context.setFormat(format);
    QOffscreenSurface surface;
    // The order matters: the surface takes the format the context really got, is created with it,
    // and only then can the context be made current on it. A failure to create or activate the
    // context ends the program with status 1.
    if (!context.create() || (surface.setFormat(context.format()), surface.create(), !context.makeCurrent(&surface))) {
        std::fprintf(stderr, "no OpenGL 3.3 context (run under xvfb-run)\n");
        return 1;
    }
    const QSize size(int(view.size.x), int(view.size.y));
    // Framebuffers and renderers need the current context, so they come after makeCurrent. Each
    // scene has its own pair, so what a renderer holds from one frame to the next is not mixed
    // with the other scene.
    QOpenGLFramebufferObject target(size), floorTarget(size);
    Renderer renderer, floorRenderer;
    if (!renderer.initialize() || !floorRenderer.initialize()) return 1;

    RenderSettings settings;
    settings.samples = 4;
    // Copied from the settings above, so the floor differs in this one flag and keeps the same
    // sample count.
    RenderSettings floorSettings = settings;
    floorSettings.floorReference = true;
    auto timed = [&](Renderer& r, const Scene& scene, const Node& camera, QOpenGLFramebufferObject& fbo,
                     const RenderSettings& s) {
        QElapsedTimer timer;
        timer.start();
        r.render(scene, camera, {fbo.handle(), fbo.width(), fbo.height(), 1.0}, s);
        // Waits until the GPU has finished. Without it the timer could stop once the commands were
        // handed over, before the frame was drawn.
        context.functions()->glFinish();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    std::vector<double> ours, floors;
    // The first two rounds are drawn but not recorded, so one-time work of the first frames stays
    // out of the medians. With 9 frames the loop runs 11 rounds.
    for (int i = 0; i < frames + 2; ++i) {
        double a = timed(floorRenderer, plain, *plainCamera, floorTarget, floorSettings);
        double b = timed(renderer, coordinator.scene(), *coordinator.camera(), target, settings);
        if (i >= 2) {
            floors.push_back(a);
            ours.push_back(b);
        }
    }
    // The target still holds the last frame with the underlay; the floor is not saved.
    if (!picture.isEmpty()) target.toImage().save(picture);
    const double frame = median(ours), floor = median(floors);
    std::printf("renderer: %s; %zu entities, %zu segments; median of %d frames at %dx%d\n",
                qPrintable(renderer.info().renderer), geometry->entityCount, geometry->segmentCount(), frames,
                size.width(), size.height());
    // The verdict appears only in the text, as the exit status is 0 either way. A frame of 12 ms
    // over a floor of 10 ms gives 1.20 and prints ok.
    std::printf("top view with the underlay %8.1f ms  floor %7.1f ms  %5.2f x  target <= 1.5 %s\n", frame, floor,
                frame / floor, frame / floor <= 1.5 ? "ok" : "MISSED");
    return 0;
}
