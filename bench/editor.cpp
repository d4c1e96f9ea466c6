// Figures of the editor on large plans: one property change with its validation against a
// full validation, one drag step in a room of 20,000 objects, and the memory of 50 edits.
#include "core/project_files.h"
#include "editor/editor_store.h"
#include "reference.h"
#include "store_holder.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

using namespace kovela;
using namespace kovela::core;
using namespace kovela::editor;

namespace {

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

const Project& largeProject() {
    static const Project project = ProjectFiles::load(referenceProject(19, 20000));
    return project;
}

// The first object of the active room that stands on nothing and carries nothing.
std::string plainObject(const Project& project, std::size_t skip = 0) {
    const auto& items = project.activeRoom().items();
    std::set<std::string> supports;
    for (const PlanObject& o : items)
        if (o.supportID()) supports.insert(*o.supportID());
    for (const PlanObject& o : items)
        if (!o.supportID() && !supports.contains(o.id()) && skip-- == 0) return o.id();
    return items.front().id();
}

void SetObject(benchmark::State& state) {
    Editor editor(largeProject());
    EditorStore& store = editor.store;
    store.setSelection({plainObject(store.project())});
    store.setObject("color", JSONValue("#000001")); // the first change validates everything once
    int n = 0;
    for (auto _ : state) store.setObject("color", JSONValue(++n % 2 ? "#102030" : "#302010"));
    state.counters["history"] = static_cast<double>(store.history().size());
}
BENCHMARK(SetObject)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void FullValidate(benchmark::State& state) {
    for (auto _ : state) largeProject().validate();
}
BENCHMARK(FullValidate)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void PreviewMove(benchmark::State& state) {
    Editor editor(ProjectFiles::load(referenceProject(1, 20000)));
    EditorStore& store = editor.store;
    store.setSelection({plainObject(store.project())});
    store.beginDrag();
    double step = 0;
    for (auto _ : state) {
        step += 0.013;
        store.previewMove(step, step / 2, false);
    }
    store.finishDrag(false);
}
BENCHMARK(PreviewMove)->Repetitions(9)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

void MemoryOfFiftyEdits(benchmark::State& state) {
    for (auto _ : state) {
        Editor editor(largeProject());
        EditorStore& store = editor.store;
        // The first change validates the whole project once; its scratch memory is not an edit's.
        store.setSelection({plainObject(store.project())});
        store.setObject("notes", JSONValue("Start"));
        double before = residentBytes();
        for (std::size_t i = 0; i < 50; ++i) {
            store.setSelection({plainObject(store.project(), i * 37)});
            store.setObject("notes", JSONValue("Bearbeitung " + std::to_string(i)));
        }
        double after = residentBytes();
        state.counters["history"] = static_cast<double>(store.history().size());
        state.counters["before_MB"] = before / 1e6;
        state.counters["growth_pct"] = 100 * (after - before) / before; // target <= 5
    }
}
BENCHMARK(MemoryOfFiftyEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the stores' timers
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
