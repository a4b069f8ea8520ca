#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum BattleType : int { BATTLE_TYPE_TOWN = 0, BATTLE_TYPE_RAID = 2, BATTLE_TYPE_DUNGEON = 3 };

/// The three ways into a fight that can cost a survivor, as the question before it names them.
enum FightKind : int8_t { FIGHT_TOWN = 0, FIGHT_RAID = 1, FIGHT_DUNGEON = 2 };
/// How the squad stands, in the server's words; FightOdds::estimate.
enum FightEstimate : int8_t {
    FIGHT_FAVOURED = 0,
    FIGHT_LIKELY_WON = 1,
    FIGHT_EVEN = 2,
    FIGHT_LIKELY_LOST = 3,
    FIGHT_HOPELESS = 4,
};

/// What the server tells of a fight before it is begun.
struct FightOdds {
    int kind = FIGHT_TOWN;
    int id = 0;
    bool known = false;  ///< The enemy exists; nothing below counts otherwise.
    int squadPower = 0;  ///< Grows in step with the number of fighters alike.
    int enemyPower = 0;
    int estimate = FIGHT_HOPELESS;
    int priceKind = 0;  ///< A resource kind; the price is 0 for a free fight.
    int price = 0;
    int happinessAtStake = 0;
    bool survivorAtStake = false;  ///< Somebody who can be lost for good sets out.
    std::vector<int> going;        ///< Role ids.
    std::vector<int> wounded;      ///< Fighters who stay at home to heal.
};

/// The squad as the last question before a fight showed it, so that the next can say why its power has changed.
struct FightLook {
    struct Member {
        int id = 0;
        std::string name;
        int level = 0;
        bool going = false;                   ///< Else wounded at home.
        std::array<int16_t, 3> items{};       ///< Item ids, as RoleData::m_itemId.
        std::array<int16_t, 3> durability{};  ///< An item counts only above 0.
    };
    int kind = FIGHT_TOWN;
    int id = 0;
    std::string enemyName;
    int squadPower = 0;           ///< 0 before the first question.
    std::vector<Member> members;  ///< Every fighter, going or wounded.
};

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
