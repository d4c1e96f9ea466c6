#pragma once

#include <cstdio>

namespace kovela::fuzz {

// A broken property: libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    __builtin_trap();
}

inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

} // namespace kovela::fuzz
