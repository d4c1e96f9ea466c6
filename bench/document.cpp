// Figures for the document model on the ≈195 MB reference project: decode, memory, encode and
// validate, each against nlohmann::json on the same bytes in the same run.
#include "core/file_io.h"
#include "core/project.h"
#include "core/project_files.h"
#include "reference.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using namespace kovela;
using namespace kovela::core;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

const fs::path& referenceFile() {
    static const fs::path path = referenceProject(19, 20000);
    return path;
}

const std::string& referenceBytes() {
    static const std::string bytes = [] {
        std::ifstream in(referenceFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return bytes;
}

// Resident memory of this process in bytes.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Runs `work` in a fresh child process and returns the number it reports, so that each
// measurement starts from the same state: no memory left over from an earlier run to reuse.
template <class Work> double inChild(Work work) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double result = work();
        if (write(fds[1], &result, sizeof result) != sizeof result) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    double result = -1;
    if (read(fds[0], &result, sizeof result) != sizeof result) result = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (result < 0) {
        std::cerr << "measurement failed\n";
        std::exit(1);
    }
    return result;
}

template <class Work> double timed(Work work) {
    auto start = Clock::now();
    work();
    return seconds(start);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration measures both sides once, each in a fresh process; the figures are medians.
template <class Ours, class Theirs> void compare(benchmark::State& state, Ours ours, Theirs theirs) {
    std::vector<double> a, b;
    for (auto _ : state) {
        b.push_back(inChild(theirs));
        a.push_back(inChild(ours));
        state.SetIterationTime(a.back());
    }
    state.counters["nlohmann_s"] = median(b);
    state.counters["kovela_s"] = median(a);
    state.counters["ratio"] = median(a) / median(b);
}

void Decode(benchmark::State& state) {
    const std::string& bytes = referenceBytes();
    compare(
        state, [] { return timed([] { benchmark::DoNotOptimize(ProjectFiles::load(referenceFile())); }); },
        [&] { return timed([&] { benchmark::DoNotOptimize(nlohmann::json::parse(bytes)); }); });
}
BENCHMARK(Decode)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond); // target ratio <= 0.4

void Memory(benchmark::State& state) {
    double fileSize = static_cast<double>(fs::file_size(referenceFile()));
    double used = 0;
    for (auto _ : state) {
        used = inChild([] {
            double before = residentBytes();
            Project project = ProjectFiles::load(referenceFile());
            double after = residentBytes();
            benchmark::DoNotOptimize(project);
            return after - before;
        });
    }
    state.counters["file_MB"] = fileSize / 1e6;
    state.counters["project_MB"] = used / 1e6;
    state.counters["ratio"] = used / fileSize; // target <= 2
}
BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

void Encode(benchmark::State& state) {
    compare(
        state,
        [] {
            Project project = ProjectFiles::load(referenceFile());
            return timed([&] { benchmark::DoNotOptimize(project.encoded()); });
        },
        [] {
            nlohmann::json doc = nlohmann::json::parse(referenceBytes());
            return timed([&] { benchmark::DoNotOptimize(doc.dump(2)); });
        });
}
BENCHMARK(Encode)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond); // target ratio <= 0.5

void Validate(benchmark::State& state) {
    Project project = ProjectFiles::load(referenceFile());
    for (auto _ : state) project.validate();
    state.counters["objects"] = static_cast<double>(project.objectCount());
}
BENCHMARK(Validate)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
