/*
 * Prints the table's rows and runs benchmarks in forked children. A figure over its limit sets a
 * flag in the process that reports it, and the child turns that flag, or a failed expectation,
 * into its exit status for the parent to read.
 */
#include "bench/Measuring.h"

#include <SDL.h>
#include <fmt/printf.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include "engine/render/Display.h"

namespace {

constexpr const char* ROW = "| %-72s | %9s | %7s |\n";

bool overLimit = false;

double threadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

}  // namespace

void reportHeading() {
    fmt::printf(ROW, "What", "Measured", "Limit");
    fmt::printf(ROW, std::string(72, '-'), "--------:", "------:");
}

void report(const std::string& what, const char* format, double value, std::optional<double> limit) {
    // Written as a negation so that a NaN counts as over the limit.
    const bool over = limit && !(value <= *limit);
    overLimit |= over;
    fmt::printf(ROW, what, fmt::sprintf(format, value),
                limit ? fmt::sprintf(format, *limit) + (over ? " OVER" : "") : "");
}

bool inOwnProcess(const std::function<void()>& work) {
    // Text still in the buffer would be copied by the fork and printed twice.
    std::fflush(stdout);
    if (const pid_t child = fork(); child != 0) {
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0) return false;
        if (WIFSIGNALED(status)) fmt::fprintf(stderr, "A benchmark died of signal %d.\n", WTERMSIG(status));
        // Zero only for a normal exit with success; a signal also makes it non-zero.
        return status == 0;
    }
    try {
        work();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    // The child must end here, or it would carry on with the parent's remaining benchmarks.
    std::exit(overLimit || testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

double measuredInOwnProcess(const std::function<double()>& work) {
    // Shared and mapped before the fork, so that the parent sees what the child writes.
    static void* const shared =
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    auto* result = static_cast<double*>(shared);
    if (shared == MAP_FAILED || !inOwnProcess([&] { *result = work(); }))
        throw std::runtime_error("nothing was measured");
    return *result;
}

double millisecondsOf(const std::function<void()>& work) {
    const double start = threadMilliseconds();
    work();
    // SDL queues its drawing, so without a flush the cost would fall outside the timing.
    if (engine::display().isOpen()) SDL_RenderFlush(engine::display().renderer());
    return threadMilliseconds() - start;
}

double heapMegabytes() {
    const auto heap = mallinfo2();
    // Large blocks that are mapped separately are counted in `hblkhd` alone.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in units of 1,024 bytes.
    return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}
