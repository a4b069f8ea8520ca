#pragma once

#include <algorithm>
#include <cstdint>

/// What most answers of the server report for success.
inline constexpr int RESULT_OK = 1;

inline constexpr int SECONDS_PER_DAY = 86400;

/// The nearest int. Sums and differences of the server's numbers are made in 64 bits and brought back with this.
constexpr int clampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

/// The diamonds that `amount` of something costs when one diamond buys `rate` of it: none for nothing, else at least 1.
constexpr int diamondPrice(int64_t amount, int rate) {
    if (amount < 1) return 0;
    return rate < 1 ? 1 : std::max(1, clampToInt(amount / rate));
}
