#pragma once

#include <string>

#include "Common/GameCfg.h"
#include "server/state/Player.h"

/// Ways to prepare a beginner, for TestServer::addAccount.
namespace test {

/// With a house, and a sawmill in place of the quarry: gold and wood wait to be collected, and one bed is free.
void makeSettled(server::Player& player);

/// Plenty of every resource, whatever the storehouse holds.
void makeRich(server::Player& player);

/// Sets the level of the player's first building of a type. If there is none, a finished one is put on the free
/// ground between the base and the gate, which has room for eighteen.
server::Building& haveBuilding(server::Player& player, int type, int level = 1);

/// Gives the player a role of that row of `tables`, in full health and trained at `now`.
server::Role& haveRole(const GameCfg& tables, server::Player& player, int def, int level, const std::string& name,
                       server::Time now);

/// Rich, at the last level, with every feature open and one of each kind of building at level 5.
void makeVeteran(server::Player& player);

/// Throws when there is none.
server::Building buildingOf(const server::Player& player, int type);

}  // namespace test
