// Counts the bytes live through the global operator new, for the stats' own-memory figure.
// Linked into a program with the stats (this file's functions are asked for by them), it
// replaces the global allocator there; the aligned forms stay the library's (not counted).
#include "driver/FrameStatsHeap.h"

#include <cstdlib>  // defines __GLIBC__ where it is glibc

// Not under AddressSanitizer: its own operator new is what catches a new freed by free().
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

#include <malloc.h>

#include <atomic>
#include <new>

namespace {

std::atomic<long long> liveBytes{0};

void* allocate(size_t size) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p)
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)),
                            std::memory_order_relaxed);
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace driver {

long long heapInUseBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

}  // namespace driver

// gcc cannot see that these new and delete pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, size_t) noexcept {
    release(p);
}
void operator delete[](void* p, size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}

#else

namespace driver {

long long heapInUseBytes() {
    return -1;
}

}  // namespace driver

#endif
