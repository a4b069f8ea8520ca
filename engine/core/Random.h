#pragma once

#include <cstdint>

// The game's one source of chance. Main thread only, and not for secrets.
namespace engine {

/// Uniform in [low, high]; `low` when the range is empty.
int randomInt(int low, int high);
/// Uniform in [low, high).
float randomFloat(float low = 0, float high = 1);
void seedRandom(std::uint32_t seed);

}  // namespace engine
