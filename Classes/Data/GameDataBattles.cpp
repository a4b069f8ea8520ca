/*
 * Carries a battle from its setup to the report of how it ended. prepareBattle fixes the place,
 * type and id, and battleOver later picks one of three requests from the visited town and the
 * battle id, so both must be right before the fight ends. onFubenData and onFightOdds store what
 * came in before they announce it, so listeners can read the new state. Dungeon progress, random
 * attackers and a daily count of ads are handled here too.
 */
#include "Common/Events.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Data/Records.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Settings.h"

void GameData::prepareBattle(BattleType type, int battleId, int stationId, int mapId) {
    m_visitTown.m_townId = 0;  // or battleOver would report a raid
    m_battleStation.m_stationId = stationId;
    m_battleStation.m_mapId = mapId;
    clearBattle();
    // Has to follow clearBattle, which puts m_battleId back to 0.
    m_battleId = battleId;
    m_battleType = type;
}

void GameData::clearBattle() {
    m_dropItems.clear();
    m_deadRoles.clear();
    m_battleId = 0;
}

void GameData::battleOver(int result) {
    auto* net = GameNetMessage::getInstance();
    const auto raidedTown = static_cast<int>(m_visitTown.m_townId);
    engine::log("GameData::battleOver %d %d %d", raidedTown, int{m_visitTown.m_isPVP}, result);
    // A raid needs both a town id above 0 and the PVP flag. Its request carries the result code
    // itself, while the other two carry only whether the battle was won.
    if (raidedTown > 0 && m_visitTown.m_isPVP) {
        net->reqPVPResult(raidedTown, static_cast<int8_t>(result));
    } else if (m_battleId > DUNGEON_BATTLE_ID_BASE) {
        // Taking the base off again turns the battle id DUNGEON_BATTLE_ID_BASE + 7 into stage 7.
        net->reqFubenOver(m_battleId - DUNGEON_BATTLE_ID_BASE, result == BATTLE_WON);
    } else {
        net->reqBattleOver(m_battleId, result == BATTLE_WON);
    }
}

void GameData::onBattleOver(const BattleResult& result) {
    m_battleResult = result;
    announce(EVT_BATTLE_RESULT, result[BATTLE_RESULT_OUTCOME]);
}

void GameData::dropItem(int itemId, int count, float x, float y) {
    m_dropItems[itemId] = {itemId, count};
    announce(EVT_DROP_ITEM, itemId, count, static_cast<int>(x), static_cast<int>(y));
}

void GameData::onWinRewardItem(int itemId, int count) {
    m_dropItems[itemId] = {itemId, count};
    announce(EVT_WIN_REWARD_ITEM, itemId, count);
}

void GameData::roleDeath(unsigned roleId) {
    const RoleData* role = getRole(roleId);
    if (!role) return;
    const auto id = static_cast<int>(roleId);
    m_deadRoles[id] = {id, role->m_def, role->m_level, role->m_name};
    GameNetMessage::getInstance()->reqRoleDeath(id);
    announce(EVT_ROLE_DEATH, id);
}

void GameData::onFubenAttack(int stageId, int result) {
    if (const _FubenInfo* stage = GameCfg::getInstance()->getFuben(stageId)) {
        const int battleId = offsetId(DUNGEON_BATTLE_ID_BASE, stageId);
        prepareBattle(BATTLE_TYPE_DUNGEON, battleId, battleId, stage->mapId);
        if (result == RESULT_OK) reqRoleData();
        announce(EVT_FUBEN_ATTACK_RESULT, stageId, result);
    }
    // With 0 here the next loadFubenData passes its age test and asks again, however recent the
    // last request was.
    m_fubenLoadTime = 0;  // the progress that we hold is out of date
}

void GameData::askFightOdds(int kind, int id) { GameNetMessage::getInstance()->reqFightOdds(kind, id); }

void GameData::onFightOdds(FightOdds odds) {
    m_fightOdds = std::move(odds);
    // The values must come from the member, since odds has been moved from.
    announce(EVT_FIGHT_ODDS, m_fightOdds.kind, m_fightOdds.id);
}

void GameData::loadFubenData() {
    const int64_t now = engine::wallSeconds();
    if (m_fubenLoadTime >= now - RELOAD_SECONDS) return;
    // The time is that of the request, not of the answer, so further calls made while the answer
    // is on its way send nothing.
    m_fubenLoadTime = now;
    GameNetMessage::getInstance()->reqGetFubenData(0);
}

void GameData::onFubenData(int stageId, int lastAttackTime) {
    m_fubenData[stageId] = {stageId, lastAttackTime};
    announce(EVT_FUBEN_PROGRESS, stageId, lastAttackTime);
}

GameData::_FubenData* GameData::getFubenData(int stageId) { return findByKey(m_fubenData, stageId); }

void GameData::onAttackMonCountChange(int count) {
    m_attackMonCount = count;
    announce(EVT_ATTACK_MON_COUNT_CHANGED);
}

// The better the radar, the more of the monster groups it draws to the town.
GameData::_attackTownMonData GameData::getRandAttackTownMonData() const {
    const GameCfg* cfg = GameCfg::getInstance();
    const engine::Vec2 spawn = cfg->getRandomZombieGenPos(m_station.m_mapId);
    _attackTownMonData monster{.x = static_cast<int>(spawn.x), .y = static_cast<int>(spawn.y)};

    const BuildData* radar = m_station.getBuildDataWithType(BuildingType::Radar);
    // Without a working radar the caller gets a position only, and kind and level keep their
    // initial values. A level below 1 would also turn the random range upside down.
    if (!radar || radar->getLevel() < 1) return monster;
    const auto* group = cfg->getMonGenList(engine::randomInt(1, radar->getLevel()));
    if (!group || group->empty()) return monster;

    const _monGenInfo& entry = (*group)[randomIndex(*group)];
    monster.kind = entry.roleId;
    monster.level = entry.level;
    return monster;
}

// One int holds both the day and the count, as midnight in seconds plus the number of ads. With
// days of 86400 seconds, 172803 means day 2 and 3 ads; once the clock reaches day 3 the days
// differ and the count reads as 0.
int GameData::getBattleShowAdCount() const {
    const bool storedToday = m_battleShowAdCount / SECONDS_PER_DAY == getTimeSecondNow() / SECONDS_PER_DAY;
    return storedToday ? m_battleShowAdCount % SECONDS_PER_DAY : 0;
}

void GameData::onBattleShowAd() {
    const int midnight = getTimeSecondNow() / SECONDS_PER_DAY * SECONDS_PER_DAY;
    // The old count is read before the member is overwritten, and the sum is made in 64 bits so
    // that it can't overflow before the clamp.
    m_battleShowAdCount = clampToInt(int64_t{midnight} + getBattleShowAdCount() + 1);
    engine::settings().setInt(BATTLE_AD_COUNT_KEY, m_battleShowAdCount);
}
