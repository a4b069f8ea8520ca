#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

/// Names the members of a plain struct for the store. The one list serves saving and loading, and leaving a member out
/// of it does not compile. Members are saved by name: one that an older save lacks keeps its default, and renaming
/// one forgets its value. A member is a number, bool, enum, string, another such struct, or a std::vector, set, array,
/// optional or map of those.
#define SAVED(...)                                               \
    static constexpr std::string_view savedNames = #__VA_ARGS__; \
    auto savedFields() { return std::tie(__VA_ARGS__); }         \
    auto savedFields() const { return std::tie(__VA_ARGS__); }

namespace server {

/// Seconds on the server's clock, since 1970.
using Time = int64_t;
using PlayerId = int;

}  // namespace server
