// Figures of the project window on large plans, in one run (needs OpenGL 3.3: run under
// xvfb-run on a machine without a screen):
//   1. the longest stall of the event loop while the draft of the ≈195 MB reference project is
//      written after an edit;
//   2. opening that project from the command line to the first frame the window draws (a quick
//      preview for a plan this large), against decoding the same file; and to the full frame;
//   3. one drag step in a room of 20,000 objects, from the mouse event to the finished frame,
//      against the frame time of that room;
//   4. switching the reference project to the building overview ("Gebäude"): the longest stall
//      of the event loop, the first and the full picture, the memory it adds, an orbit frame
//      against the same objects drawn as plain instanced boxes, and the way back to the room.
// With --building, only steps 2 and 4 run. Drafts and preferences go to a temporary folder,
// never the user's.
#include "core/project_files.h"
#include "editor/app_resources.h"
#include "reference.h"
#include "render/offscreen_renderer.h"
#include "scene/bounding_box.h"
#include "scene/orbit_control.h"
#include "ui/app/app_delegate.h"
#include "ui/viewport/plan_scene_view.h"
#include "ui/workspace/plan_window.h"
#include "ui/workspace/workspace_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;
using namespace kovela::scene;
using namespace kovela::render;
using namespace kovela::ui;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

PlanSceneView* viewportOf(AppDelegate& app, EditorStore* store) {
    PlanWindow* window = app.windowOf(store);
    return window && window->workspace() ? window->workspace()->viewport() : nullptr;
}

// Runs the event loop until `done` or `limit` ms; false on time-out.
bool spinUntil(const std::function<bool()>& done, int limit) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Milliseconds from `start` until the view has drawn a frame.
double untilFrame(PlanSceneView& view, const std::function<void()>& start) {
    const long before = view.framesDrawn();
    QElapsedTimer clock;
    clock.start();
    start();
    if (!spinUntil([&] { return view.framesDrawn() > before; }, 60000)) return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Stall {
    double longest = 0;          // the longest gap between two turns of the event loop
    double withoutDrawing = 0;   // the same less the time the view's renderer spent drawing in it
    double drawingInLongest = 0; // what the renderer drew in the longest gap
};

// The longest gaps between two turns of the event loop (a 1 ms timer) until `done`. Software
// OpenGL rasterises on the calling thread, so a frame of a huge plan is itself a long turn; the
// time the renderer spent drawing is taken out of the second figure, which is what a GPU would
// leave of the turn (it draws on its own while the program goes on).
Stall longestStall(const std::function<bool()>& done, int limit, const PlanSceneView* view = nullptr) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    auto drawing = [view] { return view ? view->renderStats().drawingMilliseconds : 0.0; };
    double drawnBefore = drawing();
    Stall stall;
    auto turn = [&] {
        const qint64 now = clock.nsecsElapsed();
        const double gap = double(now - last) / 1e6, drawn = drawing() - drawnBefore;
        if (gap > stall.longest) {
            stall.longest = gap;
            stall.drawingInLongest = drawn;
        }
        stall.withoutDrawing = std::max(stall.withoutDrawing, gap - drawn);
        last = now;
        drawnBefore += drawn;
    };
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, turn);
    tick.start();
    spinUntil(done, limit);
    // The turn that ended the wait counts too.
    turn();
    return stall;
}

// Resident memory of the process in MB.
double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

void send(PlanSceneView& view, QEvent::Type type, QPointF point, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, view.mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

// Figures of step 4; false when the window failed.
bool switchToBuilding(EditorStore& store, PlanSceneView& view, double fileMB) {
    store.setViewMode(ViewMode::Perspective);
    spinUntil([&] { return !view.renderStats().preview && !view.renderStats().needsAnotherFrame; }, 60000);
    const double before = residentMB();
    double first = -1, full = -1;
    QElapsedTimer clock;
    clock.start();
    auto frames = QObject::connect(&view, &PlanSceneView::frameDrawn, [&] {
        const double at = double(clock.nsecsElapsed()) / 1e6;
        if (first < 0) first = at;
        if (full < 0 && !view.coordinator().buildingPending() && !view.renderStats().preview) full = at;
    });
    store.setViewMode(ViewMode::Building);
    const Stall stall = longestStall([&] { return full >= 0; }, 180000, &view);
    QObject::disconnect(frames);
    if (full < 0) {
        std::fprintf(stderr, "no full picture of the building overview within three minutes\n");
        return false;
    }
    std::printf(
        "switch to the building overview: longest stall without drawing %.0f ms (target <= 100), first "
        "picture %.0f ms, full picture %.0f ms\n"
        "  longest stall with drawing %.0f ms, of which the renderer drew %.0f ms\n",
        stall.withoutDrawing, first, full, stall.longest, stall.drawingInLongest);
    const double added = residentMB() - before;
    std::printf("  memory added: %.0f MB for a %.0f MB file: %.2f x (target <= 1)\n", added, fileMB,
                added / fileMB);

    // Orbit frames of the overview against the same objects as plain instanced boxes, both drawn
    // off screen at the view's size, each by a renderer of its own (one renderer would build its
    // draw list and shadow maps anew at every change of scene): every box of the visible cells, unlit.
    OffscreenRenderer offscreen, floorRenderer;
    const QSize size(view.width(), view.height());
    Node& camera = *view.viewport().pointOfView;
    RenderSettings settings;
    settings.samples = view.viewport().antialiasing;
    OrbitControl orbit;
    orbit.begin(camera, view.viewport().orbitTarget);
    offscreen.render(view.coordinator().scene(), camera, size, settings);
    std::vector<double> orbitFrames, floorFrames;
    Scene floorScene;
    // One colour, no texture: the far level's per-face texels would cost the floor too.
    MaterialData plainData;
    plainData.diffuse.contents = Color{0.6, 0.45, 0.3, 1};
    const MaterialPtr plainBox = Material::make(std::move(plainData));
    for (const NodePtr& room : view.coordinator().buildingRoot()->children()) {
        NodePtr floorRoom = Node::make();
        floorRoom->setPosition(room->position());
        floorRoom->setOrientation(room->orientation());
        floorScene.root()->addChild(floorRoom);
        for (Node* holder : room->findAll([](const Node& n) { return n.instances() != nullptr; })) {
            const InstanceSet& set = *holder->instances();
            if (!set.far) continue;
            BoundingBox box;
            for (const glm::vec3& p : set.far->mesh()->positions)
                box.expand(glm::vec3(set.farFrame * glm::vec4(p, 1)));
            auto plain = std::make_shared<InstanceSet>(set);
            plain->far = nullptr;
            NodePtr floorHolder = Node::make();
            floorHolder->setInstances(plain);
            NodePtr unit = Node::make(scene::Geometry::make(BoxShape{1, 1, 1}, plainBox));
            unit->setPosition(box.centre());
            unit->setScale(box.max - box.min);
            floorHolder->addChild(unit);
            floorRoom->addChild(floorHolder);
        }
    }
    RenderSettings floorSettings = settings;
    floorSettings.floorReference = true;
    floorRenderer.render(floorScene, camera, size, floorSettings);
    for (int i = 0; i < 7; ++i) {
        orbit.drag(camera, {8, 0});
        QElapsedTimer frame;
        frame.start();
        offscreen.render(view.coordinator().scene(), camera, size, settings);
        orbitFrames.push_back(double(frame.nsecsElapsed()) / 1e6);
        frame.restart();
        floorRenderer.render(floorScene, camera, size, floorSettings);
        floorFrames.push_back(double(frame.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "  orbit frame %.1f ms, the same objects as plain instanced boxes %.1f ms: %.2f x (target <= 1.5)\n",
        median(orbitFrames), median(floorFrames), median(orbitFrames) / median(floorFrames));

    // Back to the room: its scene was kept.
    const double back = untilFrame(view, [&] { store.setViewMode(ViewMode::Perspective); });
    std::vector<double> roomFrames;
    for (int i = 0; i < 5; ++i)
        roomFrames.push_back(untilFrame(view, [&] { view.redraw(); }));
    std::printf(
        "switch back to the room: first frame %.0f ms, a frame of the room %.0f ms (target <= 100 + one "
        "frame)\n",
        back, median(roomFrames));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    QApplication qt(argc, argv);
    const bool buildingOnly = QApplication::arguments().contains("--building");
    AppResources::setStorageOverride(std::filesystem::path(home.filePath("storage").toStdString()));
    const std::filesystem::path large = referenceProject(19, 20000);
    const std::filesystem::path room = referenceProject(1, 20000);
    std::printf("reference: %s, %.0f MB\n", large.filename().c_str(),
                double(std::filesystem::file_size(large)) / 1e6);

    EditorStore::Environment environment;
    environment.catalog = AppResources::catalog();
    AppDelegate app(environment);

    // 2. Opening from the command line against decoding, the decode first so that both read the
    // file from the page cache.
    QElapsedTimer clock;
    clock.start();
    { Project decoded = ProjectFiles::load(large); }
    const double decode = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    app.start({"kovela", QString::fromStdString(large.string())});
    EditorStore* store = app.active();
    PlanSceneView* view = store ? viewportOf(app, store) : nullptr;
    if (!view) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
    }
    // The first frame counts once the window has put it on screen; the full frame after a preview
    // starts at once then, within the same turn of the event loop.
    double open = 0;
    bool preview = false;
    auto firstShown = [&] {
        if (open > 0 || view->framesDrawn() == 0) return;
        open = double(clock.nsecsElapsed()) / 1e6;
        preview = view->renderStats().preview;
    };
    if (view->framesShown() > 0) firstShown();
    auto shown = QObject::connect(view, &QOpenGLWidget::frameSwapped, firstShown);
    if (!spinUntil([&] { return open > 0; }, 120000)) {
        std::fprintf(stderr, "no frame within two minutes%s\n", view->drawing() ? "" : " (no OpenGL 3.3)");
        return 1;
    }
    QObject::disconnect(shown);
    std::printf("open to first frame: %.0f ms, decode %.0f ms: %.2f x (target <= 2)\n", open, decode,
                open / decode);
    // A large plan's first frame is a preview; the full one follows by itself.
    if (preview) {
        spinUntil([&] { return !view->renderStats().preview && !view->renderStats().needsAnotherFrame; },
                  120000);
        std::printf("  the first frame was a preview; the full frame was drawn %.0f ms after the start\n",
                    double(clock.nsecsElapsed()) / 1e6);
    }
    // The window's first draft is still on its way; it must not count as the edit's.
    store->waitForDrafts();
    QApplication::processEvents();

    // 1. The draft after an edit: the edit itself, then the autosave a second later on the draft
    // thread, while the event loop turns. What the edit sets off at once (the view and the panels
    // catching up, the window repainting its status) is measured apart: it is the edit's, not
    // the draft's, and it is over long before the draft is due.
    std::vector<double> stalls;
    for (int round = 0; round < (buildingOnly ? 0 : 3); ++round) {
        bool written = false;
        auto connection = QObject::connect(store, &EditorStore::statusChanged, [&] {
            if (store->status() == "Lokal automatisch gesichert" ||
                store->status() == "Lokale Rettungskopie gesichert")
                written = true;
        });
        const long framesBefore = view->framesDrawn();
        clock.restart();
        store->setTitle("Stau " + std::to_string(round));
        const double edit = double(clock.nsecsElapsed()) / 1e6;
        const double aftermath =
            longestStall([&] { return written || clock.elapsed() > 700; }, 60000).longest;
        const double stall = longestStall([&] { return written; }, 60000).longest;
        QObject::disconnect(connection);
        if (!written) {
            std::fprintf(stderr, "no draft written within a minute\n");
            return 1;
        }
        if (store->error()) std::fprintf(stderr, "draft error: %s\n", store->error()->c_str());
        stalls.push_back(stall);
        std::printf(
            "draft after an edit: longest stall %.1f ms, written %.0f ms after the edit (the edit itself: "
            "%.1f ms, its aftermath before the draft was due: %.1f ms, frames drawn: %ld)\n",
            stall, double(clock.nsecsElapsed()) / 1e6, edit, aftermath, view->framesDrawn() - framesBefore);
    }
    if (!stalls.empty())
        std::printf("draft stall: %.1f ms worst of %zu (target <= 50)\n",
                    *std::max_element(stalls.begin(), stalls.end()), stalls.size());

    // 4. The building overview of the reference project and back.
    if (!switchToBuilding(*store, *view, double(std::filesystem::file_size(large)) / 1e6)) return 1;
    if (buildingOnly) {
        app.shutdown();
        return 0;
    }

    // 3. A drag step in a room of 20,000 objects, seen from above.
    app.openFiles({room});
    store = app.active();
    view = viewportOf(app, store);
    if (!view || !spinUntil([&] { return view->framesDrawn() > 0; }, 120000)) {
        std::fprintf(stderr, "the room's window drew nothing\n");
        return 1;
    }
    store->setViewMode(ViewMode::Top);
    spinUntil([] { return false; }, 1500);
    view->sync();
    store->waitForDrafts();

    // An object that a click at its centre selects.
    QPointF grab;
    std::string grabbed;
    const ViewportState& state = view->viewport();
    const auto& items = store->project().activeRoom().items();
    for (std::size_t i = items.size() / 2; i < items.size() && grabbed.empty(); i += 97) {
        glm::vec3 p =
            Scene::project(*state.pointOfView, state.size,
                           {float(items[i].x()), float(items[i].y() + items[i].h()), float(items[i].z())});
        QPointF point(p.x, p.y);
        if (!view->rect().contains(point.toPoint())) continue;
        if (view->objectAt(point) == items[i].id()) {
            grab = point;
            grabbed = items[i].id();
        }
    }
    if (grabbed.empty()) {
        std::fprintf(stderr, "no object to drag in sight\n");
        return 1;
    }

    std::vector<double> frames, steps;
    for (int i = 0; i < 9; ++i)
        frames.push_back(untilFrame(*view, [&] { view->redraw(); }));
    send(*view, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    QPointF at = grab;
    for (int i = 0; i < 9; ++i) {
        at += QPointF(6, 3);
        steps.push_back(
            untilFrame(*view, [&] { send(*view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }));
    }
    send(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    const double frame = median(frames), step = median(steps);
    std::printf("drag step in %zu objects: %.1f ms, frame %.1f ms: %.2f x (target <= 1.5)\n", items.size(),
                step, frame, step / frame);

    app.shutdown();
    return 0;
}
