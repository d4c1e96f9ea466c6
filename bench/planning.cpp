// The planning check on one room of 20,000 objects (target: median ≤ 10 ms).
#include "audit.h"
#include "project_files.h"
#include "supports.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace kovela;

namespace {

const Project& referenceRoom() {
    static const Project project = [] {
        fs::path dir = fs::temp_directory_path() / "kovela-bench";
        fs::create_directories(dir);
        fs::path file = dir / "rooms1x20000.json";
        if (!fs::exists(file)) {
            std::string script = std::string(KOVELA_SOURCE_DIR) + "/../shared/tools/make-project.py";
            std::string command = "python3 '" + script + "' 1 20000 '" + file.string() + "'";
            if (std::system(command.c_str()) != 0) {
                std::cerr << "cannot run " << script << "\n";
                std::exit(1);
            }
        }
        return ProjectFiles::load(file);
    }();
    return project;
}

void PlanningCheck(benchmark::State& state) {
    const PlanRoom& room = referenceRoom().activeRoom();
    std::size_t findings = 0;
    for (auto _ : state) findings = Audit::run(room).size();
    state.counters["objects"] = static_cast<double>(room.items().size());
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(PlanningCheck)->Repetitions(15)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void MaterialList(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Audit::materialRows(referenceRoom().rooms()));
}
BENCHMARK(MaterialList)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void SyncSupports(benchmark::State& state) {
    std::vector<PlanObject> items = referenceRoom().activeRoom().items();
    for (auto _ : state) Geometry::syncSupports(items);
}
BENCHMARK(SyncSupports)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
