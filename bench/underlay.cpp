// Venue underlays on the reference drawing written by ezdxf (1,000,000 entities): reading it
// against ezdxf.readfile of the same file in the same run, the memory it takes, and one drag
// step with underlay snapping against the same step without an underlay.
#include "core/file_io.h"
#include "core/project.h"
#include "core/underlay/dxf_reader.h"
#include "core/underlay/underlay_index.h"
#include "store_holder.h"
#include "underlay_reference.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kovela;
using namespace kovela::core;
using kovela::bench::referenceDXF;
using kovela::bench::runPython;

namespace {

using Clock = std::chrono::steady_clock;

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

UnderlayGeometry readReference() {
    FileBytes bytes = readFile(referenceDXF(), std::size_t(1) << 31, "zu groß");
    return DxfReader::read(bytes.view());
}

void Import(benchmark::State& state) {
    const fs::path& file = referenceDXF();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        std::string out;
        runPython({"-c",
                   "import sys, time, ezdxf\n"
                   "t = time.perf_counter(); ezdxf.readfile(sys.argv[1]); print(time.perf_counter() - t)",
                   file.string()},
                  &out);
        theirs = std::atof(out.c_str());
        auto start = Clock::now();
        UnderlayGeometry g = readReference();
        ours = std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(g);
        state.SetIterationTime(ours);
        state.counters["entities"] = static_cast<double>(g.entityCount);
        state.counters["segments"] = static_cast<double>(g.segmentCount());
    }
    state.counters["ezdxf_s"] = theirs;
    state.counters["kovela_s"] = ours;
    state.counters["ratio"] = ours / theirs; // target <= 0.1
}
BENCHMARK(Import)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void Memory(benchmark::State& state) {
    double fileSize = static_cast<double>(fs::file_size(referenceDXF()));
    for (auto _ : state) {
        double before = residentBytes();
        auto g = std::make_shared<UnderlayGeometry>(readReference());
        UnderlayIndex index(g, {});
        double after = residentBytes();
        state.counters["geometry_MB"] = static_cast<double>(g->memoryBytes()) / 1e6;
        state.counters["index_MB"] = static_cast<double>(index.memoryBytes()) / 1e6;
        state.counters["resident_MB"] = (after - before) / 1e6;
        state.counters["ratio"] =
            static_cast<double>(g->memoryBytes() + index.memoryBytes()) / fileSize; // target <= 3
    }
    state.counters["file_MB"] = fileSize / 1e6;
}
BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One drag step of a chair across the drawing, snapping on; with the reference underlay under
// the room (argument 1) and without (0).
void DragStep(benchmark::State& state) {
    Project project("Halle");
    PlanRoom room = project.activeRoom();
    room.setItems({PlanObject(
        JSONValue::parse(R"({"id":"S","type":"foldchair","x":0,"z":0,"y":0,"w":0.45,"d":0.5,"h":0.8})")
            .object())});
    project.setActiveRoom(room);
    Editor editor(project);
    editor::EditorStore& store = editor.store;
    store.setSnap(true);
    if (state.range(0) == 1) {
        if (!store.importUnderlay(referenceDXF())) {
            state.SkipWithError(store.error().value_or("import failed").c_str());
            return;
        }
        // The index is built once when the first drag asks for it, not in every step.
        store.underlays().index(store.project(), store.project().activeRoom().underlays().front());
    }
    store.setSelection({"S"});
    store.beginDrag();
    double step = 0;
    for (auto _ : state) {
        step += 0.137;
        store.previewMove(std::fmod(step, 900), std::fmod(step * 0.61, 900), false);
    }
    store.finishDrag(false);
}
BENCHMARK(DragStep)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond); // target: +<= 1 ms

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the stores' timers
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
