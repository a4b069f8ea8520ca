#pragma once

#include "server/state/Saved.h"

namespace server {

/// A town of the world map as one player knows it. One that has no record is unexplored, or home.
struct WorldTown {
    enum class State : uint8_t { Unexplored, HeldByMonsters, HeldByPlayer };

    int id = 0;
    State state = State::Unexplored;
    int16_t monsterLevel = 0;
    int guard = 0;  ///< The rounds of tax for which it is still guarded.
    Time roundStart = 0;
    int tax = 0;  ///< Gold that waits to be collected.
    SAVED(id, state, monsterLevel, guard, roundStart, tax)
};

}  // namespace server
