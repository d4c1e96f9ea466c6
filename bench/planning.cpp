// The planning check on one room of 20,000 objects (target: median ≤ 10 ms).
#include "core/audit.h"
#include "core/project_files.h"
#include "core/supports.h"
#include "reference.h"

#include <benchmark/benchmark.h>


using namespace kovela;
using namespace kovela::core;

namespace {

// The static local loads the file on the first call; later calls from any benchmark here get the
// same project.
const Project& referenceRoom() {
    static const Project project = ProjectFiles::load(referenceProject(1, 20000));
    return project;
}

void PlanningCheck(benchmark::State& state) {
    // Fetching the room before the loop keeps loading out of the timing.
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
    // The shared project is const, so the work is done on a copy. It is made once, outside the
    // loop, so each later pass starts from the list as the previous pass left it.
    std::vector<PlanObject> items = referenceRoom().activeRoom().items();
    for (auto _ : state) Geometry::syncSupports(items);
}
BENCHMARK(SyncSupports)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
