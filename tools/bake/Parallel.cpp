/*
 * Spreads numbered jobs over a few threads that draw from one counter, and hands an error back to
 * the caller after all have stopped.
 */
#include "tools/bake/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace bake {

void inParallel(size_t count, const std::function<void(size_t)>& work) {
    constexpr size_t MOST_THREADS = 4;  // the compilers are running beside us
    std::vector<std::exception_ptr> errors(count);
    std::atomic<size_t> next = 0;
    std::atomic<bool> failed = false;
    const auto serve = [&] {
        // Indices are handed out in rising order and a job once taken is finished, so a failure
        // cannot hide one at a lower index.
        for (size_t index = 0; !failed && (index = next++) < count;) {
            try {
                work(index);
            } catch (...) {
                errors[index] = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::jthread> threads;
    while (threads.size() < std::min(count, MOST_THREADS)) threads.emplace_back(serve);
    // Destroying a jthread joins it, so `errors` is complete before it is read.
    threads.clear();
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace bake
