#pragma once
// A broken property stops the fuzzer like a crash, so that it keeps the input that shows it.

#include <cstdio>
#include <cstdlib>

namespace kestrova::fuzz {

[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds)
        fail(what);
}

} // namespace kestrova::fuzz
