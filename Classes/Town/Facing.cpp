#include "Town/Facing.h"

#include <algorithm>
#include <numbers>

#include "Town/AnimBase.h"

using namespace engine;

namespace {

/// By 15 degrees, anticlockwise from the right. The grid is wider than high, so up and down take the widest share.
constexpr int FACING_OF_SECTOR[] = {1, 0, 0, 0, 7, 7, 7, 7, 6, 6, 6, 5, 5, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 1};
constexpr int SECTORS = std::size(FACING_OF_SECTOR);

constexpr Vec2 STEP_OF_FACING[DIR_COUNT] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

}  // namespace

int facingTowards(Vec2 from, Vec2 to) {
    using std::numbers::pi;
    const double turns = (std::atan2(double{from.y - to.y}, double{from.x - to.x}) + pi) / (2 * pi);
    return FACING_OF_SECTOR[std::clamp(static_cast<int>(turns * SECTORS), 0, SECTORS - 1)];
}

Vec2 neighbourCell(Vec2 cell, int facing) { return cell + STEP_OF_FACING[(facing + DIR_COUNT) % DIR_COUNT]; }
