/*
 * Passes the player's exploring and attacking of world-map towns on to the server, and turns the
 * answers into stored state followed by an event. The expected tax is worked out here, from the
 * rate that came with the world map.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

void GameData::exploredTown(int townId, bool pay) { GameNetMessage::getInstance()->reqExploredTown(townId, pay); }

void GameData::attackTown(int townId, bool pay) { GameNetMessage::getInstance()->reqAttackTown(townId, pay); }

void GameData::onExplorerTown(int townId, int result) {
    if (result == RESULT_OK) m_towns[townId].state = TOWN_MONSTERS;
    announce(EVT_EXPLORE_TOWN_RESULT, townId, result);
}

void GameData::onAttackTown(int townId, int result) {
    prepareBattle(BATTLE_TYPE_TOWN, townId, offsetId(TOWN_STATION_ID_BASE, townId), BATTLE_MAP_ID);
    if (result == RESULT_OK) reqRoleData();
    announce(EVT_ATTACK_TOWN_RESULT, townId, result);
}

void GameData::onLoadWorldMap(int first, int taxRate, int taxReady) {
    m_worldMapValue0 = first;
    m_worldMapTaxRate = taxRate;
    m_worldMapValue2 = taxReady;
    announce(EVT_WORLDMAP_LOADED);
}

int GameData::getExpectTax(int& taxSum) const {
    int guarded = 0;
    taxSum = 0;
    for (const auto& [id, town] : m_towns) {
        if (town.protect <= 0) continue;
        ++guarded;
        // Multiplied in 64 bits and clamped at each step, so a huge total stops at the int limit.
        // Guarded towns of level 3 and 5 at rate 10 give 30, then 80.
        taxSum = clampToInt(taxSum + int64_t{town.monLevel} * m_worldMapTaxRate);
    }
    return guarded;
}
