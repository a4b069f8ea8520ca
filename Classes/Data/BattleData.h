#pragma once

#include <array>
#include <cstdint>
#include <string>

enum BattleType : int { BATTLE_TYPE_TOWN = 0, BATTLE_TYPE_RAID = 2, BATTLE_TYPE_DUNGEON = 3 };

/// How a battle ended, as GameData::battleOver takes it.
enum BattleOutcome : int { BATTLE_RETREATED = -1, BATTLE_LOST = 0, BATTLE_WON = 1 };

/// What the server made of a battle. Happiness and heart are changes, not totals.
enum BattleResultField : int {
    BATTLE_RESULT_OUTCOME,
    BATTLE_RESULT_GOLD,
    BATTLE_RESULT_WOOD,
    BATTLE_RESULT_STONE,
    BATTLE_RESULT_STEEL,
    BATTLE_RESULT_HAPPINESS,
    BATTLE_RESULT_HEART,
};
using BattleResult = std::array<int32_t, BATTLE_RESULT_HEART + 1>;

/// Added to a town's id to give the station id of the battle for it.
inline constexpr int32_t TOWN_STATION_ID_BASE = 2100000000;
/// Added to a dungeon stage's id to give both its battle id and its station id.
inline constexpr int32_t DUNGEON_BATTLE_ID_BASE = 2110000000;
/// Added to a monster's place in its group to give its unit id.
inline constexpr uint32_t MONSTER_ID_BASE = 4200000000;
/// Added to the role id of a raided town's defender to give its unit id.
inline constexpr uint32_t DEFENDER_ID_BASE = 2100000000;
/// The map of every town battle and raid.
inline constexpr int32_t BATTLE_MAP_ID = 2;

/// `base + id`. The id comes from the wire, so the sum wraps rather than overflows.
constexpr int32_t offsetId(int32_t base, int32_t id) { return static_cast<int32_t>(int64_t{base} + id); }

/// One of the player's own people who fell in the running battle, as the result dialog lists them.
struct RoleShowData {
    int id = 0;
    int def = 0;
    int level = 0;
    std::string name;
    bool lost = false;  ///< The server took them for good; the others who fell are wounded.
};
