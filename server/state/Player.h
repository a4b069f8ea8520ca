#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "server/state/Raids.h"
#include "server/state/Rewards.h"
#include "server/state/Saved.h"
#include "server/state/Shop.h"
#include "server/state/Social.h"
#include "server/state/Wilds.h"
#include "server/state/WorldTown.h"

namespace server {

struct Building {
    int uid = 0;
    int type = 0;
    int level = 1;
    int x = 0;
    int y = 0;
    int state = -1;
    Time stateTime = 0;
    int seed = 0;  ///< What a plot grows or the lab researches; when the station last broadcast.
    Time plantTime = 0;
    int value3 = 0;
    int value4 = 0;
    SAVED(uid, type, level, x, y, state, stateTime, seed, plantTime, value3, value4)
};

struct Equipment {
    int itemId = 0;
    int durability = 0;
    SAVED(itemId, durability)
};

/// A survivor, a hero or a guest.
struct Role {
    int id = 0;
    int def = 0;
    int level = 1;
    std::string name;
    int exp = 0;
    int extraValue = 0;
    int hp = 0;
    Time hpTime = 0;  ///< When `hp` was true; wounds heal from then on.
    std::array<Equipment, 3> equipment;
    Time doubleExpTime = 0;
    Time trainedUntil = 0;  ///< A hero's training up to this second is already part of `exp`.
    SAVED(id, def, level, name, exp, extraValue, hp, hpTime, equipment, doubleExpTime, trainedUntil)
};

/// All that is kept of one player. A feature adds a struct of its own, in a header beside this one, and one member
/// here.
struct Player {
    PlayerId id = 0;
    std::string name;
    Time created = 0;
    int level = 1;
    int exp = 0;
    int mapId = 0;
    bool builtIn = false;  ///< A neighbour that the server founded, and that no account leads to.

    Raids raids;
    std::map<int, Time> dungeonAttacks;  ///< The last one, by stage.
    Time rankingRewardTaken = 0;

    int gold = 0;
    int wood = 0;
    int stone = 0;
    int steel = 0;
    int diamonds = 0;
    int heart = 0;
    int happiness = 0;
    Time unhappyFor = 0;  ///< Of play, since happiness last stood above the line where people start to leave.
    int vipPoints = 0;

    int lastUid = 0;                    ///< Buildings and roles draw their ids from this one counter.
    std::map<int, int> items;           ///< Count by item id.
    std::map<int, Building> buildings;  ///< By uid.
    std::map<int, Role> roles;          ///< By id.
    std::vector<int> unlockedBuildings;
    std::map<int, WorldTown> towns;  ///< By id.
    Wilds wilds;
    Social social;
    Shop shop;
    Rewards rewards;
    std::map<int, int> deeds;   ///< Count by Deed.
    std::map<int, int> params;  ///< Value by Param.

    SAVED(id, name, created, level, exp, mapId, builtIn, raids, dungeonAttacks, rankingRewardTaken, gold, wood, stone,
          steel, diamonds, heart, happiness, unhappyFor, vipPoints, lastUid, items, buildings, roles, unlockedBuildings,
          wilds, social, shop, rewards, towns, deeds, params)

    int newUid() { return ++lastUid; }
};

}  // namespace server
