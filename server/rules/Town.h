#pragma once

#include "server/rules/Owner.h"

namespace server {

/// Building::state. The two finished states are only ever sent, so that the client celebrates; Normal is saved.
namespace BuildingState {
enum : int { Normal = -1, Constructing = 1, Constructed = 2, Upgrading = 5, Upgraded = 6 };
}

/// Null when the player has no such building.
Building* findBuilding(Player& player, int uid);
Building* firstOfType(Player& player, int type);
int countOfType(const Player& player, int type);
/// The highest level among the built ones of a type; 0 when there is none.
int levelOfType(const Player& player, int type);
/// A column summed over the built ones of a type, such as the beds of the houses.
int townTotal(const GameCfg& tables, const Player& player, int type, int _BuildInfo::*column);

/// Throws when the tables have lost the row.
const _BuildInfo& rowOf(const GameCfg& tables, const Building& building);
inline bool isBusy(const Building& building) { return building.state != BuildingState::Normal; }

/// Whether the footprint may stand there: on even cells, on the map, and on no building but `movingUid`.
bool isFreeSite(const GameCfg& tables, const Player& player, const _BuildInfo& row, int x, int y, int movingUid = 0);
/// Adds a finished building, with no check, cost or message.
Building& placeBuilding(Owner owner, int type, int x, int y, int level = 1);

/// What a sawmill, house or the like holds by now.
int produceOf(const GameCfg& tables, const Building& building, Time now);
/// Hands over what fits and leaves the rest in the building. Returns how much that was; the caller tells the new state.
int collectProduce(Owner owner, Building& building);

void tellState(Owner owner, const Building& building);

}  // namespace server
