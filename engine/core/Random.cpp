/*
 * Draws all random numbers from one generator, seeded by the system until `seedRandom` makes the
 * sequence repeatable.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 instance{std::random_device{}()};
    return instance;
}
}  // namespace

int randomInt(int low, int high) { return high <= low ? low : std::uniform_int_distribution(low, high)(generator()); }

float randomFloat(float low, float high) {
    // Keeps 24 of the 32 bits, as many as a float holds exactly.
    return low + (high - low) * static_cast<float>(generator()() >> 8) * 0x1p-24f;
}

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

}  // namespace engine
