// Figures of the 3-D scene on a room of 20,000 objects: an update without change, an update
// after moving one object, a hit test of one view point, and a rebuild of the whole room.
#include "core/project_files.h"
#include "reference.h"
#include "scene/scene_coordinator.h"
#include "scene/scene_inputs.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

// The function-local static loads the room on the first call and returns the same object
// afterwards, so the benchmarks share one load. It is const; a benchmark that moves objects works
// on the copy in its own inputs.
const Project& roomProject() {
    static const Project project = ProjectFiles::load(referenceProject(1, 20000));
    return project;
}

// A coordinator that has built the room once, in work quality.
struct Built {
    // The first update runs here. Each benchmark constructs Built before its loop, so the initial
    // build of the room stays out of the measured time.
    Built() {
        inputs.project = roomProject();
        inputs.quality = RenderQuality::Work;
        coordinator.update(inputs, view);
    }
    SceneInputs inputs;
    SceneCoordinator coordinator;
    ViewportState view;
};

void UpdateUnchanged(benchmark::State& state) {
    Built built;
    for (auto _ : state)
        built.coordinator.update(built.inputs, built.view);
    state.counters["objects"] = double(built.coordinator.objectNodes().size());
}
BENCHMARK(UpdateUnchanged)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void UpdateAfterMovingOne(benchmark::State& state) {
    Built built;
    SceneInputs& inputs = built.inputs;
    double step = 0;
    for (auto _ : state) {
        // Making the changed project is paused out of the timing, so only the update counts. The x
        // value grows with every pass (0.01, 0.02, 0.03), so it differs from the one before and
        // the update has a real change to find.
        state.PauseTiming();
        step += 0.01;
        Project moved = inputs.project;
        PlanRoom room = moved.activeRoom();
        room.mutableItems()[1].setX(step);
        // The room was taken out as a value, so the edit reaches the project only when the room is
        // put back.
        moved.setActiveRoom(std::move(room));
        inputs.project = std::move(moved);
        state.ResumeTiming();
        built.coordinator.update(inputs, built.view);
    }
}
BENCHMARK(UpdateAfterMovingOne)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void HitTest(benchmark::State& state) {
    Built built;
    SceneCoordinator& c = built.coordinator;
    int i = 0;
    std::size_t hits = 0;
    c.scene().hitTest(*c.camera(), built.view.size, built.view.size / 2.0f,
                      ObjectCategory); // builds the index
    for (auto _ : state) {
        // The point walks over x 300 to 1099 and y 200 to 699. For i = 22 it is (300 + 814 % 800,
        // 200 + 1166 % 500) = (314, 366). The sequence repeats after 4000 passes.
        glm::vec2 point{300 + (i * 37) % 800, 200 + (i * 53) % 500};
        ++i;
        hits += c.scene().hitTest(*c.camera(), built.view.size, point, ObjectCategory).size();
    }
    // Mean number of hits per test; the max keeps the divisor at 1 if no pass ran.
    state.counters["hits"] = double(hits) / double(std::max(i, 1));
}
BENCHMARK(HitTest)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void HitTestAfterMovingOne(benchmark::State& state) {
    Built built;
    SceneInputs& inputs = built.inputs;
    SceneCoordinator& c = built.coordinator;
    double step = 0;
    c.scene().hitTest(*c.camera(), built.view.size, built.view.size / 2.0f, ObjectCategory);
    for (auto _ : state) {
        state.PauseTiming();
        step += 0.01;
        Project moved = inputs.project;
        PlanRoom room = moved.activeRoom();
        room.mutableItems()[1].setX(step);
        moved.setActiveRoom(std::move(room));
        inputs.project = std::move(moved);
        // The update belongs to the pause here, so the timed part is the first hit test after the
        // change, including whatever that test must refresh for itself.
        c.update(inputs, built.view);
        state.ResumeTiming();
        c.scene().hitTest(*c.camera(), built.view.size, built.view.size / 2.0f, ObjectCategory);
    }
}
BENCHMARK(HitTestAfterMovingOne)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

// A quality change rebuilds the room and every object.
void RoomRebuild(benchmark::State& state) {
    Built built;
    SceneInputs& inputs = built.inputs;
    bool detail = false;
    for (auto _ : state) {
        // Built leaves the quality at Work, so flipping before the update makes the first pass go
        // to Detail. Every pass is then a real change of quality.
        detail = !detail;
        inputs.quality = detail ? RenderQuality::Detail : RenderQuality::Work;
        built.coordinator.update(inputs, built.view);
    }
}
BENCHMARK(RoomRebuild)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. A value given from outside is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
