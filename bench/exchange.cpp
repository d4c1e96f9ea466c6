// Own models: converting a 1,000,000-triangle OBJ into our model format (kovela-cli model
// convert, work copy included) against Assimp's own command converting the same file to .glb
// (assimp export) in the same run. Both run as a child process, as the window runs ours.
#include "core/file_io.h"
#include "core/model/converted_model.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace kovela;
using namespace kovela::core;

namespace {

using Clock = std::chrono::steady_clock;

// 500 × 1000 quads of a gently waved sheet, 2 × 2.5 m, with normals: 1,000,000 triangles.
const fs::path& referenceOBJ() {
    // The lambda runs once per process, and a file left by an earlier run is taken as it is. Its
    // name says nothing about the shape, so a change to the sheet needs another name or the old
    // file removed.
    static const fs::path path = [] {
        fs::path file = fs::temp_directory_path() / "kovela-exchange-1m.obj";
        if (fs::exists(file)) return file;
        // The text goes to a second name first and is renamed at the end, so a file under the
        // final name is a complete one.
        fs::path partial = file;
        partial += ".partial";
        const int nx = 500, nz = 1000;
        std::string out;
        out.reserve(std::size_t(90) << 20);
        char line[128];
        // Both bounds are inclusive, since 500 × 1000 quads need 501 × 1001 = 501,501 vertices,
        // each with its own normal.
        for (int z = 0; z <= nz; ++z)
            for (int x = 0; x <= nx; ++x) {
                double fx = 2.0 * x / nx, fz = 2.5 * z / nz;
                double y = 0.05 * std::sin(9 * fx) * std::cos(7 * fz);
                // The normal of a height field y(x, z) is (-∂y/∂x, 1, -∂y/∂z) scaled to length 1.
                // Here 0.05 · 9 gives 0.45 and 0.05 · 7 gives 0.35; the cosine's derivative turns
                // the sign of dz positive.
                double dx = -0.45 * std::cos(9 * fx) * std::cos(7 * fz),
                       dz = 0.35 * std::sin(9 * fx) * std::sin(7 * fz);
                double length = std::sqrt(dx * dx + 1 + dz * dz);
                out.append(line, std::size_t(std::snprintf(line, sizeof line,
                                                           "v %.5f %.5f %.5f\nvn %.4f %.4f %.4f\n", fx, y, fz,
                                                           dx / length, 1 / length, dz / length)));
            }
        // OBJ counts vertices from 1, row by row along x: at(0, 0) is 1, at(0, 1) is 502 and
        // at(500, 1000) is 501,501.
        auto at = [](int x, int z) { return z * (nx + 1) + x + 1; };
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                int a = at(x, z), b = at(x + 1, z), c = at(x, z + 1), d = at(x + 1, z + 1);
                // Both triangles, a-c-b and b-c-d, run counter-clockwise seen from above, so their
                // faces point the same way as the normals. One number serves for vertex and normal
                // because both were written in pairs.
                out.append(line, std::size_t(std::snprintf(line, sizeof line,
                                                           "f %d//%d %d//%d %d//%d\nf %d//%d %d//%d %d//%d\n",
                                                           a, a, c, c, b, b, b, b, c, c, d, d)));
            }
        writeFileAtomically(partial, out);
        fs::rename(partial, file);
        return file;
    }();
    return path;
}

// Wall-clock seconds of a child process; negative when it fails.
double timed(std::vector<std::string> args) {
    // The pointers lead into the strings of `args`, which must stay unchanged until the child is
    // started.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t pid = 0;
    // On Linux -1 does not read as a normal exit, so a child that never started also ends in the
    // negative result.
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void ConvertOBJ(benchmark::State& state) {
    const fs::path& obj = referenceOBJ();
    fs::path ours = fs::temp_directory_path() / "kovela-exchange-ours.glb";
    fs::path theirs = fs::temp_directory_path() / "kovela-exchange-assimp.glb";
    // Each round overwrites both, so the counters below show the last round.
    double kovela = 0, assimp = 0;
    for (auto _ : state) {
        // Alternating, so that both see the same cache and load.
        assimp = timed({"assimp", "export", obj.string(), theirs.string(), "-fglb2"});
        kovela = timed({KOVELA_CLI, "model", "convert", obj.string(), ours.string()});
        if (kovela < 0 || assimp < 0) {
            state.SkipWithError("a conversion failed");
            return;
        }
        state.SetIterationTime(kovela);
    }
    // Read back after the loop, so that checking the result adds nothing to the measured time.
    FileBytes bytes = readFile(ours, ModelLimits::convertedBytes, "zu groß");
    ConvertedModel model = ConvertedModels::read(bytes.view());
    state.counters["triangles"] = double(model.triangleCount());
    state.counters["work_triangles"] = double(model.workTriangleCount()); // target <= 20,000
    state.counters["kovela_s"] = kovela;
    state.counters["assimp_s"] = assimp;
    state.counters["ratio"] = kovela / assimp; // target <= 1.5
    state.counters["kovela_MB"] = double(fs::file_size(ours)) / 1e6;
    state.counters["assimp_MB"] = double(fs::file_size(theirs)) / 1e6;
}
// Manual time makes the reported figure our conversion alone; Assimp's run in the same iteration
// would otherwise count too.
BENCHMARK(ConvertOBJ)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
