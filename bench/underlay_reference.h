#pragma once
// The reference drawing of the underlay benchmarks: written by ezdxf once per entity count into
// the temporary folder, so every benchmark of a run reads the same file.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kovela::bench {

namespace fs = std::filesystem;

// Debian's interpreter, which has ezdxf; a python3 earlier on PATH may not.
inline const char* python = "/usr/bin/python3";

inline long entityCount() {
    const char* given = std::getenv("KOVELA_UNDERLAY_ENTITIES");
    return given ? std::max(1000L, std::atol(given)) : 1'000'000L;
}

inline int runPython(std::vector<std::string> args, std::string* out = nullptr) {
    fs::path capture = fs::temp_directory_path() / ("kovela-underlay-out-" + std::to_string(getpid()));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out)
        posix_spawn_file_actions_addopen(&actions, 1, capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), python);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, python, &actions, nullptr, argv.data(), environ) == 0)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    posix_spawn_file_actions_destroy(&actions);
    if (out) {
        std::ifstream in(capture);
        out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(capture);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The reference drawing, written once per entity count into the temporary folder.
inline const fs::path& referenceDXF() {
    static const fs::path path = [] {
        fs::path file = fs::temp_directory_path() /
                        ("kovela-underlay-reference-" + std::to_string(entityCount()) + ".dxf");
        if (!fs::exists(file)) {
            fs::path generator = fs::path(KOVELA_SOURCE_DIR) / "bench" / "make-reference-dxf.py";
            fs::path partial = file.string() + ".part";
            if (runPython({generator.string(), partial.string(), std::to_string(entityCount())}) != 0) {
                std::cerr << "cannot write the reference drawing with ezdxf\n";
                std::exit(1);
            }
            fs::rename(partial, file);
        }
        return file;
    }();
    return path;
}

} // namespace kovela::bench
