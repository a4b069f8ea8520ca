/*
 * Counts the blocks that each thread takes, by replacing the global operator new or through the
 * sanitizer's hook; a measurement is the difference of two readings, so calls may be nested.
 */
#include "tests/support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int allocations = 0;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer keeps its own operator new, and calls this for every block.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) { ++allocations; }
#else
void* operator new(size_t bytes) {
    ++allocations;
    // malloc(0) may return null, which would pass for a lack of memory.
    if (void* block = std::malloc(bytes ? bytes : 1)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, size_t) noexcept { std::free(block); }
#endif

int allocationsDuring(const std::function<void()>& work) {
    const int before = allocations;
    work();
    return allocations - before;
}
