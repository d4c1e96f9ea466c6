#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace reference_detail {

inline std::filesystem::path generator() {
    return std::filesystem::path(KOVELA_SOURCE_DIR) / "tools" / "make-reference-project.py";
}

// FNV-1a of the generator's bytes. It names the cached file, so that an edited generator never
// hands out a file an older one wrote.
inline std::string generatorVersion() {
    std::ifstream in(generator(), std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << generator() << "\n";
        std::exit(1);
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (char c; in.get(c);) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Runs python3 directly, not through a shell: the output path comes from TMPDIR, which may hold
// any character. The generator replaces `out` only once the document is complete.
inline bool generate(int rooms, int itemsPerRoom, const std::filesystem::path& out) {
    std::vector<std::string> args{"python3", generator().string(), "--", std::to_string(rooms),
                                  std::to_string(itemsPerRoom), out.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ); error != 0) {
        std::cerr << "cannot start python3: " << std::strerror(error) << "\n";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace reference_detail

// A reference project of `rooms` halls of `itemsPerRoom` objects, written by
// tools/make-reference-project.py into the temporary folder on first use.
inline std::filesystem::path referenceProject(int rooms, int itemsPerRoom) {
    namespace fs = std::filesystem;
    fs::path dir = fs::absolute(fs::temp_directory_path() / "kovela-bench");
    fs::create_directories(dir);
    fs::path file = dir / ("rooms" + std::to_string(rooms) + "x" + std::to_string(itemsPerRoom) + "-" +
                           reference_detail::generatorVersion() + ".json");
    if (!fs::exists(file)) {
        std::cerr << "generating " << file << " ...\n";
        if (!reference_detail::generate(rooms, itemsPerRoom, file) || !fs::exists(file)) {
            std::cerr << "cannot generate " << file << " with " << reference_detail::generator() << "\n";
            std::exit(1);
        }
    }
    return file;
}
