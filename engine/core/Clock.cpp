/*
 * Answers time queries from the system clocks, or from a `ManualClock` whose constructor registers
 * it in a shared atomic pointer and whose destructor clears it.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {
std::atomic<ManualClock*> manualClock = nullptr;
}

std::int64_t wallSeconds() {
    if (const ManualClock* clock = manualClock) return clock->wallSeconds();
    return std::time(nullptr);
}

std::int64_t monotonicMillis() {
    using namespace std::chrono;
    if (const ManualClock* clock = manualClock) return clock->monotonicMillis();
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(std::int64_t wallStart) : m_wallStart(wallStart) { manualClock = this; }

ManualClock::~ManualClock() { manualClock = nullptr; }

// Rounds to whole microseconds: a step of 1/60 s adds 16667.
void ManualClock::advance(double seconds) { m_micros += std::llround(seconds * 1e6); }

}  // namespace engine
