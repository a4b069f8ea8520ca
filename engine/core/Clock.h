#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

/// Seconds since the epoch on the device's clock. Any thread may ask.
std::int64_t wallSeconds();
/// Milliseconds from an arbitrary start, never going back. Any thread may ask.
std::int64_t monotonicMillis();

/// While one exists, both clocks stand still unless it is advanced.
class ManualClock {
public:
    explicit ManualClock(std::int64_t wallStart);
    ~ManualClock();

    void advance(double seconds);
    std::int64_t wallSeconds() const { return m_wallStart + m_micros / 1'000'000; }
    std::int64_t monotonicMillis() const { return 1'000'000 + m_micros / 1000; }

private:
    const std::int64_t m_wallStart;
    std::atomic<std::int64_t> m_micros = 0;
};

}  // namespace engine
