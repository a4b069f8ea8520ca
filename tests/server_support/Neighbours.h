#pragma once

#include "server/state/Saved.h"

namespace test {

/// The built-in neighbours are a server's first players, from the smallest town to the largest.
inline constexpr server::PlayerId SMALLEST_NEIGHBOUR = 100001, LARGEST_NEIGHBOUR = 100015;

}  // namespace test
