#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can report how many
// a steady frame makes. Include it in exactly one source file of a program: it replaces the
// global allocator.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<size_t> allocations{0};
}  // namespace bench

// gcc cannot see that these new and delete pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    ++bench::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
