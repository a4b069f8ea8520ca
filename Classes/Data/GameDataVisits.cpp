/*
 * Carries a visit or raid on another player's town from the request to the loaded town, and keeps
 * the lists of suffered raids and of passers-by. An accepted visit loads as a chain in which each
 * answer triggers the next request: summary, buildings, defenders, enter; a raid leaves out the
 * buildings. m_visitLoaded turns true only at the end of that chain, and decides whether a later
 * summary is a mere refresh. m_visitBeforeRaid holds the visited town while a raid on it awaits
 * its answer, so that a refusal can bring it back.
 */
#include <utility>

#include "Common/Events.h"
#include "Data/GameData.h"
#include "Data/Records.h"
#include "Net/GameNetMessage.h"

namespace {

constexpr int VISIT_ACCEPTED = 0;
constexpr int VISIT_SHIELDED = -1;  // the time that comes with it is how long the gates stay shut
constexpr size_t RAIDS_PER_PAGE = 5;

void askForBuildings(const VisitTownData& town) {
    GameNetMessage::getInstance()->reqVisitTownBuilding(town.m_buildingPages.received(), VisitTownData::PAGE_SIZE);
}

void askForDefenders(const VisitTownData& town) {
    GameNetMessage::getInstance()->reqVisitTownRole(town.m_rolePages.received(), VisitTownData::PAGE_SIZE);
}

}  // namespace

void GameData::visitTown(int townId, int mode) {
    const bool raid = mode >= VISIT_MODE_RAID;
    if (!raid) m_fightWarning.clear();
    if (!raid || m_visitTown.m_townId != static_cast<uint32_t>(townId)) {
        // The copy is of use only for a raid on the very town being visited. A second raid request
        // before the answer takes neither branch, so the first copy survives.
        m_visitBeforeRaid.reset();
    } else if (m_visitLoaded && !m_visitTown.m_isPVP) {
        m_visitBeforeRaid = m_visitTown;
    }

    m_visitTown.clear();
    m_visitTown.m_townId = townId;
    m_visitTown.m_isPVP = raid;
    m_visitCanAttack = mode >= VISIT_MODE_NORMAL;
    m_visitLoaded = false;
    clearBattle();
    GameNetMessage::getInstance()->reqVisitTown(townId, mode);
}

void GameData::clearVisitTown() {
    m_visitTown.clear();
    m_visitBeforeRaid.reset();
}

// The id is unsigned, but the cast makes one above INT32_MAX count as no visit, just like 0.
bool GameData::isVisitLoading() const { return static_cast<int32_t>(m_visitTown.m_townId) > 0 && !m_visitLoaded; }

void GameData::onVisitTown(int townId, int code, int time, int raidFlag) {
    if (code != VISIT_ACCEPTED) {
        endRefusedVisit();
        // Must follow endRefusedVisit, which may replace the whole record and with it the gate
        // time. The ids match only if the player still stands in that town, as a dropped visit has
        // id 0.
        if (code == VISIT_SHIELDED && m_visitTown.m_townId == static_cast<uint32_t>(townId)) {
            m_visitTown.shutGates(getTimeSecondNow(), time);
        }
        return announce(EVT_VISIT_TOWN_FAIL, code, time);
    }

    m_visitBeforeRaid.reset();
    GameNetMessage::getInstance()->reqVisitTownData();
    if (raidFlag <= 0 || m_visitTown.m_townId != static_cast<uint32_t>(townId)) return announce(EVT_SCENE_VISIT);

    m_battleType = BATTLE_TYPE_RAID;
    reqRoleData();
    announce(EVT_SCENE_PVP);
}

// After a refused raid the player still stands in the town, and may harvest there or try again.
void GameData::endRefusedVisit() {
    if (m_visitBeforeRaid) {
        // The exchange empties the copy, so a later refusal can't bring back the same old state.
        m_visitTown = *std::exchange(m_visitBeforeRaid, std::nullopt);
        m_visitLoaded = true;
    } else if (!m_visitLoaded) {
        // A visit that was still loading has nothing to return to; one that was already loaded
        // stays as it is.
        m_visitTown.clear();
    }
}

void GameData::onVisitTownData(uint32_t ownerId, const std::string& name, const VisitTownData::Summary& summary,
                               bool canHarvest) {
    // A late summary, for a town that has been left meanwhile, is dropped.
    if (ownerId != m_visitTown.m_townId) return;
    m_visitTown.m_name = name;
    m_visitTown.setSummary(summary);
    // Needs setSummary first, which fills m_gatesShutFor. The span becomes a fixed moment: 30
    // seconds at server second 1000 give 1030.
    m_visitTown.shutGates(getTimeSecondNow(), m_visitTown.m_gatesShutFor);
    m_visitTown.m_canHarvest = canHarvest;
    if (!m_visitLoaded && m_visitTown.m_isPVP) {
        askForDefenders(m_visitTown);  // a raid is fought on open ground
    } else if (!m_visitLoaded) {
        askForBuildings(m_visitTown);
    }
    // On a first load this goes out before the buildings and defenders have come; listeners can
    // count on the summary alone.
    announce(EVT_VISIT_TOWN_LOADED);
}

void GameData::onVisitTownBuilding(const VisitTownData::_buildingData& building, bool more) {
    m_visitTown.m_buildings.push_back(building);
    m_visitTown.m_buildingPages.add();
    // The last record moves the chain on to the defenders; a full page with more to come asks for
    // the next one.
    if (!more) {
        askForDefenders(m_visitTown);
    } else if (m_visitTown.m_buildingPages.atPageEnd()) {
        askForBuildings(m_visitTown);
    }
}

void GameData::onVisitTownRole(const VisitTownData::_roleData& role, bool more) {
    if (role.def > 0) m_visitTown.m_roles.push_back(role);
    // Counted even when the record was not kept, because the next page is asked for by the number
    // received, not by the size of m_roles.
    m_visitTown.m_rolePages.add();
    if (!more) {
        GameNetMessage::getInstance()->reqVisitTownEnter();
        m_visitLoaded = true;
    } else if (m_visitTown.m_rolePages.atPageEnd()) {
        askForDefenders(m_visitTown);
    }
}

// What the guest gathered was the host's: the town's counters are asked for again.
void GameData::onVisitTownHarvest(int result) {
    if (result == RESULT_OK) {
        m_visitTown.m_canHarvest = false;
        // While the visit is still loading, another summary would start the chain a second time
        // and add the buildings or defenders twice.
        if (m_visitLoaded) GameNetMessage::getInstance()->reqVisitTownData();
    }
    announce(EVT_VISIT_HARVEST_RESULT, result);
}

void GameData::onPVPResult(const BattleResult& result) { onBattleOver(result); }

void GameData::loadPVPData() {
    // Within the waiting time the list is left as it is, neither emptied nor asked for.
    if (!takeReloadTurn(m_pvpLoadTime)) return;
    m_pvpList.clear();
    announce(EVT_PVP_LIST_CHANGED);
    GameNetMessage::getInstance()->reqLoadPVPData(0);
}

void GameData::onLoadPVPData(const _PVPResultData& raid) {
    m_pvpList.push_back(raid);
    const size_t held = m_pvpList.size();
    announce(EVT_PVP_LIST_CHANGED, raid.id);
    // Each full page asks for the next, starting at the number held. With 7 raids the fifth record
    // asks from 5 on, and the seventh asks for nothing.
    if (held % RAIDS_PER_PAGE == 0) GameNetMessage::getInstance()->reqLoadPVPData(static_cast<int>(held));
}

GameData::_PVPResultData* GameData::getPVPData(int id) { return findFirst(m_pvpList, &_PVPResultData::id, id); }

void GameData::loadPasserbyList() {
    if (takeReloadTurn(m_passerbyLoadTime)) GameNetMessage::getInstance()->reqGetPasserby();
}

// The server opens a new list with a record that names nobody.
void GameData::onPasserbyData(const _PasserbyData& passerby) {
    if (passerby.id > 0) {
        m_passerbyList.push_back(passerby);
    } else {
        m_passerbyList.clear();
    }
    announce(EVT_LUCKDRAW_PASSERBY_LOADED, passerby.id);
}
