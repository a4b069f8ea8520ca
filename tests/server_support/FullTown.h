#pragma once

#include "Common/GameCfg.h"
#include "server/state/Player.h"

namespace test {

/// Turns a beginner into the mayor of 150 buildings of every kind, with a field of every crop, and `walkers`
/// people and dogs.
void makeFullTown(server::Player& player, const GameCfg& tables, int walkers = 60);

}  // namespace test
