// The player's stats, and the figures that follow from the town.
#include "Common/Events.h"
#include "Common/GameCfg.h"
#include "Common/RoleGroups.h"
#include "Common/TalkIds.h"
#include "Data/GameData.h"

namespace {

// Still fits an int, whose largest value is 2147483647.
constexpr int NO_CAP = 2100000000;
constexpr int MOST_HAPPINESS = 100;
constexpr int LOW_HAPPINESS = 50;
constexpr int UNAFFORDABLE = 999999999;

// Takes signed values too: -5 arrives as 4294967291, turns back into -5 in the cast and ends as 0.
// Anything above 2147483647 also ends as 0.
int notNegative(unsigned value) { return std::max(static_cast<int>(value), 0); }

// Replaces the four limits with fresh sums, so it can run any number of times. Buildings still
// under construction, or without a table row, add nothing. A town with no storehouse gets caps of
// 0.
void addUpBuildings(const StationData& town, PlayerStdData& player) {
    const auto sum = [&town](int type, int _BuildInfo::*column) {
        int64_t total = 0;
        for (const auto& [uid, building] : town.m_buildings) {
            if (building->m_id == type && !building->isBuilding() && building->m_info)
                total += building->m_info->*column;
        }
        return clampToInt(total);
    };
    player.m_humCountMax = sum(BuildingType::House, &_BuildInfo::population);
    player.m_woodMax = sum(BuildingType::Storehouse, &_BuildInfo::woodCap);
    player.m_stoneMax = sum(BuildingType::Storehouse, &_BuildInfo::stoneCap);
    player.m_steelMax = sum(BuildingType::Storehouse, &_BuildInfo::steelCap);
}

void addUpRoles(const GameData::RoleMap& roles, PlayerStdData& player) {
    // Reset first, since the loop only adds and would otherwise count every role again on each
    // call.
    player.m_farmerInc = player.m_humCount = 0;
    for (const auto& [id, role] : roles) {
        const RoleInfo* row = GameCfg::getInstance()->getRoleInfo(role->m_def, role->m_level);
        if (!row) continue;
        // For farmers, the attack column is what feeds m_farmerInc. This test looks at the role
        // and the next at its table row, so one role can count in both.
        if (role->m_kind == RoleClass::Farmer) player.m_farmerInc += row->attack;
        if (isSurvivor(*row)) ++player.m_humCount;
    }
}

}  // namespace

void GameData::setGold(unsigned value, bool, int) { m_stdData.m_gold = notNegative(value); }
void GameData::setGameGold(unsigned value, bool, int) { m_stdData.m_gameGold = notNegative(value); }
void GameData::setHeart(int value, bool, int) { m_stdData.m_heart = notNegative(value); }
void GameData::setVipPoint(int value) { m_stdData.m_vipPoint = notNegative(value); }

void GameData::setWood(unsigned value, bool, int) {
    m_stdData.m_wood = notNegative(value);
    // Comes after the store, because the check reads the stock back through getWood.
    checkFulledWood();
}

void GameData::setStone(unsigned value, bool, int) {
    m_stdData.m_stone = notNegative(value);
    checkFulledStone();
}

void GameData::setSteel(unsigned value, bool, int) {
    m_stdData.m_steel = notNegative(value);
    checkFulledSteel();
}

// The low warning comes only on crossing the limit: 60 to 50 gives it, while 50 to 40 gives just
// the talk about a fall. Values are held within 0 and 100 before they are compared, so 120 after
// 100 is no change.
void GameData::setHappiness(int value, bool, int) {
    const int before = m_stdData.m_happiness;
    const int after = std::clamp(value, 0, MOST_HAPPINESS);
    if (after < before) announce(EVT_HELP_TALK, TALK_HAPPINESS_FELL);
    m_stdData.m_happiness = after;
    if (after <= LOW_HAPPINESS && before > LOW_HAPPINESS) {
        announce(EVT_HAPPINESS_LOW);
        announce(EVT_HELP_TALK, TALK_HAPPINESS_LOW);
    }
}

void GameData::setChrName(const std::string& name) {
    m_stdData.setName(name);
    // The player's own lines show the name that the player has now, as the server replays them.
    for (_chatMsgData& line : m_chatMsgs) {
        // Copied from m_chrName rather than from the argument, so the lines match whatever setName
        // stored.
        if (line.fromId == static_cast<int>(m_stdData.m_chrId)) line.fromName = m_stdData.m_chrName;
    }
    announce(EVT_PLAYER_INFO_CHANGED);
}

void GameData::checkFulledWood() { checkFulled(ResKind::Wood, getWood(), m_stdData.m_woodMax, m_woodFull); }
void GameData::checkFulledStone() { checkFulled(ResKind::Stone, getStone(), m_stdData.m_stoneMax, m_stoneFull); }
void GameData::checkFulledSteel() { checkFulled(ResKind::Steel, getSteel(), m_stdData.m_steelMax, m_steelFull); }

// full is the member that remembers the last state announced, so an event goes out only when it
// flips. With a cap of 500, going from 480 to 500 announces full, 520 says nothing, and 499
// announces not full. A stock of 0 with a cap of 0 counts as full.
void GameData::checkFulled(int kind, int stock, int cap, bool& full) {
    if (full == (stock >= cap)) return;
    full = !full;
    announce(EVT_RES_FULL_CHANGED, kind, full);
}

int GameData::getResource(int kind) const {
    switch (kind) {
        case ResKind::Gold: return m_stdData.m_gold;
        case ResKind::Wood: return m_stdData.m_wood;
        case ResKind::Stone: return m_stdData.m_stone;
        case ResKind::Steel: return m_stdData.m_steel;
        case ResKind::Diamonds: return m_stdData.m_gameGold;
        case ResKind::Heart: return m_stdData.m_heart;
        case ResKind::Happiness: return m_stdData.m_happiness;
        case ResKind::VipPoints: return m_stdData.m_vipPoint;
        // An unknown kind reads as 0, so a task that needs it is never ready.
        default: return 0;
    }
}

// The caps for gold, wood, stone and steel are those that initStdData last worked out. Kinds
// without a case here, VipPoints among them, give 0.
int GameData::getResourceCap(int kind) const {
    switch (kind) {
        case ResKind::Gold: return m_stdData.m_goldMax;
        case ResKind::Wood: return m_stdData.m_woodMax;
        case ResKind::Stone: return m_stdData.m_stoneMax;
        case ResKind::Steel: return m_stdData.m_steelMax;
        case ResKind::Diamonds:
        case ResKind::Heart: return NO_CAP;
        case ResKind::Happiness: return MOST_HAPPINESS;
        default: return 0;
    }
}

void GameData::onResChange(int8_t kind, int value, short sourceKind, int sourceId) {
    // Must be read before the setter overwrites it. value is the new total, so 100 held and 130
    // received gives a delta of 30.
    const int before = getResource(kind);
    const int cap = getResourceCap(kind);
    switch (kind) {
        case ResKind::Gold: setGold(value); break;
        case ResKind::Wood: setWood(value); break;
        case ResKind::Stone: setStone(value); break;
        case ResKind::Steel: setSteel(value); break;
        case ResKind::Diamonds: setGameGold(value); break;
        case ResKind::Heart: setHeart(value); break;
        case ResKind::Happiness: setHappiness(value); break;
        case ResKind::VipPoints: setVipPoint(value); break;
    }
    const int delta = clampToInt(int64_t{value} - before);
    // Only gains are remembered, not what a building costs. For this source, sourceId is the
    // building's id, and the name stays empty when the building or its table row is not found.
    if (sourceKind == GAIN_SOURCE_BUILDING && delta > 0) {
        const BuildData* source = m_station.getBuildData(static_cast<unsigned>(sourceId));
        m_lastFromBuilding = {kind, delta, 0, source && source->m_info ? source->m_info->name : std::string()};
    }
    announce(EVT_RES_DELTA, kind, delta, sourceKind, sourceId);
    announce(EVT_RES_VALUE, kind, value, cap, before);
    initStdData();
}

// The experience event goes out on every call, the level event and the recount only when the level
// differs. Both values are stored first, so listeners to either event can read the new pair.
void GameData::onExpChange(int level, int exp) {
    const int levelBefore = m_stdData.m_level;
    m_stdData.m_level = notNegative(level);
    m_stdData.m_exp = notNegative(exp);
    announce(EVT_EXP_CHANGED, m_stdData.m_exp);
    if (level == levelBefore) return;
    announce(EVT_LEVEL_CHANGED, m_stdData.m_level);
    initStdData();
}

// Works everything out again from the town and the roles, so it must run after either changes. The
// caps have to be ready before the three checks, which compare the stocks with them, and the event
// comes last so that listeners read finished figures.
void GameData::initStdData() {
    m_stdData.m_goldMax = NO_CAP;
    addUpBuildings(m_station, m_stdData);
    addUpRoles(m_roles, m_stdData);
    checkFulledWood();
    checkFulledStone();
    checkFulledSteel();
    announce(EVT_PLAYER_INFO_CHANGED);
}

// The diamonds a building costs, plus the price of each resource the player is short of. A
// resource held in full adds 0; otherwise its whole cost is priced, so 90 wood against a cost of
// 100 is charged for 100, not for 10.
int GameData::getBuildingNeedGameGold(int type, int level) const {
    const _BuildInfo* row = GameCfg::getInstance()->getBuildInfo(type, level);
    // A level that the tables do not have gets a price too high to pay, not 0, which would look
    // free.
    if (!row) return UNAFFORDABLE;
    const auto ifShort = [](int stock, int cost, int rate) -> int64_t {
        return stock < cost ? diamondPrice(cost, rate) : 0;
    };
    // The lambda returns 64 bits, so the whole sum is made in 64 bits and clamped once.
    return clampToInt(row->gameGold + ifShort(getGold(), row->gold, GameCfg::gamegold2goldval) +
                      ifShort(getWood(), row->wood, GameCfg::gamegold2woodval) +
                      ifShort(getStone(), row->stone, GameCfg::gamegold2stoneval) +
                      ifShort(getSteel(), row->steel, GameCfg::gamegold2steelval));
}
