// The glTF export of the 20,000-object reference room against building the same room's scene,
// and the file's size against the distinct meshes and textures it holds.
#include "core/project_files.h"
#include "reference.h"
#include "scene/gltf_export.h"
#include "scene/scene_coordinator.h"
#include "scene/scene_inputs.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::scene;

namespace {

const Project& roomProject() {
    static const Project project = ProjectFiles::load(referenceProject(1, 20000));
    return project;
}

RenderQuality quality(const benchmark::State& state) {
    return allRenderQualities[std::size_t(state.range(0))];
}

// The scene the export starts from: the room in perspective with walls, no grid.
void BuildScene(benchmark::State& state) {
    SceneInputs inputs;
    inputs.project = roomProject();
    inputs.quality = quality(state);
    inputs.showGrid = false;
    inputs.showWalls = true;
    inputs.haze = false;
    for (auto _ : state) {
        SceneCoordinator coordinator;
        ViewportState view;
        coordinator.update(inputs, view);
        benchmark::DoNotOptimize(coordinator.objectNodes().size());
    }
}
BENCHMARK(BuildScene)
    ->DenseRange(0, 2)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// The whole export: the scene, its conversion and the .glb bytes.
void ExportGlb(benchmark::State& state) {
    GltfExportOptions options;
    options.quality = quality(state);
    GltfExportStats stats;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string glb = GltfExport::glb(roomProject(), options, &stats);
        bytes = glb.size();
    }
    double content = double(stats.meshBytes + stats.imageBytes);
    state.counters["fileMB"] = double(bytes) / 1e6;
    state.counters["meshMB"] = double(stats.meshBytes) / 1e6;
    state.counters["imageMB"] = double(stats.imageBytes) / 1e6;
    state.counters["meshCopiesMB"] = double(stats.meshBytesAsCopies) / 1e6;
    state.counters["nodes"] = double(stats.nodes);
    state.counters["meshes"] = double(stats.meshes);
    state.counters["materials"] = double(stats.materials);
    state.counters["fileToContent"] = content > 0 ? double(bytes) / content : 0;
}
BENCHMARK(ExportGlb)->DenseRange(0, 2)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
