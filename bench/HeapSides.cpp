// The allocator's functions are wrapped in this program alone: each takes from or gives back to the side of the thread
// that calls it, and a thread takes its side from the thread that starts it. A test's call on the server counts to the
// server, and so do the threads that the server begins as it starts.

#include "bench/HeapSides.h"

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "tests/server_support/TestServer.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

enum Side { CLIENT, SERVER };

std::atomic<long long> held[2];
/// Only the benchmark that asks pays for the counting.
std::atomic<bool> counting = false;
__attribute__((tls_model("initial-exec"))) thread_local Side threadSide = CLIENT;
/// How deep this thread is in calls on the server's side.
__attribute__((tls_model("initial-exec"))) thread_local int serverCalls = 0;

Side side() { return serverCalls > 0 ? SERVER : threadSide; }

void* taken(void* block) {
    if (block && counting.load(std::memory_order_relaxed))
        held[side()] += static_cast<long long>(malloc_usable_size(block));
    return block;
}

void givenBack(void* block) {
    if (block && counting.load(std::memory_order_relaxed))
        held[side()] -= static_cast<long long>(malloc_usable_size(block));
}

struct Start {
    void* (*routine)(void*);
    void* argument;
    Side side;
};

void* startOnSide(void* given) {
    const Start start = *static_cast<Start*>(given);
    __libc_free(given);
    threadSide = start.side;
    return start.routine(start.argument);
}

[[maybe_unused]] const bool watchingTheServer = (
    test::TestServer::s_serverSide = [](bool entering) { serverCalls += entering ? 1 : -1; }, true);

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept { return taken(__libc_malloc(size)); }
void* calloc(size_t count, size_t size) noexcept { return taken(__libc_calloc(count, size)); }
void* memalign(size_t alignment, size_t size) noexcept { return taken(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) noexcept { return taken(__libc_memalign(alignment, size)); }
void* valloc(size_t size) noexcept { return taken(__libc_memalign(sysconf(_SC_PAGESIZE), size)); }
void* pvalloc(size_t size) noexcept {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return taken(__libc_memalign(page, (size + page - 1) / page * page));
}

int posix_memalign(void** block, size_t alignment, size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* made = taken(__libc_memalign(alignment, size));
    if (!made && size > 0) return ENOMEM;
    *block = made;
    return 0;
}

void* realloc(void* block, size_t size) noexcept {
    givenBack(block);
    void* moved = __libc_realloc(block, size);
    // A failed move leaves the block as it was.
    return taken(moved || size == 0 ? moved : block);
}

void free(void* block) noexcept {
    givenBack(block);
    __libc_free(block);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                   void* argument) noexcept {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    auto* start = static_cast<Start*>(__libc_malloc(sizeof(Start)));
    if (!start) return EAGAIN;
    *start = {routine, argument, side()};
    const int result = create(thread, attributes, startOnSide, start);
    if (result != 0) __libc_free(start);
    return result;
}

}  // extern "C"

void countHeapSides() { counting = true; }

HeapSides heapSides() { return {static_cast<double>(held[CLIENT]) / 1e6, static_cast<double>(held[SERVER]) / 1e6}; }
