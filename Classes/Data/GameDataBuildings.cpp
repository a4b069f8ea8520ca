// The buildings of the own town: what may be built, and the server's answers.
#include <cstdio>

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

namespace {

constexpr int BROADCAST_ID = -3;   // the broadcast is answered as a planting on this building
constexpr int PLOT_CLEARED = 100;  // a result of planting
constexpr int UNLOCKED = 1;

/// Passes on what BuildData::create gave, and complains when that is nothing.
BuildData* checked(BuildData* building) {
    if (!building) std::puts("onBuildingData err1 !!!!!!!!!");
    return building;
}

}  // namespace

// The base is measured against the level in m_stdData and every other type against the level of
// the base, so the base sets the pace for the rest of the town.
int GameData::decidingLevel(int type) const {
    return type == BuildingType::Base ? m_stdData.m_level : m_station.getBaseBuildLevel();
}

bool GameData::canUpgrade(int type, int level) const {
    // Adding 1LL makes the sum 64 bits wide, so even the largest int can't overflow. No row for
    // the next level means no upgrade.
    const _BuildInfo* next = GameCfg::getInstance()->getBuildInfo(type, clampToInt(level + 1LL));
    return next && decidingLevel(type) >= next->needLevel;
}

bool GameData::canBuild_checklevel(int type) const {
    const _BuildInfo* row = GameCfg::getInstance()->getBuildInfo(type, 1);
    if (!row) return false;
    // As long as the town has no base, any other type that has a row for level 1 passes. The base
    // itself still goes through the level test below.
    if (type != BuildingType::Base && !m_station.getBuildDataWithType(BuildingType::Base)) return true;
    return decidingLevel(type) >= row->needLevel;
}

bool GameData::canBuild_checkcount(int type) const {
    // std::ssize gives a signed size, so the comparison with the int limit stays correct for a
    // limit of 0 or less.
    return std::ssize(m_station.getBuildDataListWithType(type)) < canBuildCount(type);
}

int GameData::canBuildCount(int type) const {
    return GameCfg::getInstance()->getCanBuildCount(decidingLevel(type), type);
}

// Finds the first level that allows more buildings of this type than the town holds. The entry at
// index 0 belongs to level 1, hence the + 1 at the end: with limits 1, 1, 2, 3 and one building
// held, the first larger entry is at index 2, so the answer is 3. If no entry is larger,
// NO_BUILD_LEVEL comes back.
int GameData::canBuildNextLevel(int type) const {
    const auto held = std::ssize(m_station.getBuildDataListWithType(type));
    const std::vector<int> allowed = GameCfg::getInstance()->getCanBuildData(type);
    const auto more = std::ranges::find_if(allowed, [held](int count) { return count > held; });
    return more == allowed.end() ? NO_BUILD_LEVEL : static_cast<int>(more - allowed.begin()) + 1;
}

bool GameData::isUnlockedBuilding(int type) const {
    // The list of unlocked types matters only for lockable ones; all others count as unlocked
    // without being in it.
    return !isLockableBuilding(type) || std::ranges::count(m_stdData.m_unlockedBuilds, type) > 0;
}

void GameData::fastCurrentBuildOrUpgrade(int mode) {
    const BuildData* building = getUpgradingBuilding();
    if (!building) return;
    GameNetMessage* net = GameNetMessage::getInstance();
    const int uid = static_cast<int>(building->m_uid);
    // The state separates a first construction from an upgrade, and mode then chooses between the
    // ad request and the plain one, which makes four possible requests. With no building in
    // progress nothing is sent.
    if (building->m_state == BUILD_STATE_BUILDING) {
        mode == FINISH_AFTER_AD ? net->reqBuildingFastSuccessByAD(uid) : net->reqBuildingFastSuccess(uid);
    } else {
        mode == FINISH_AFTER_AD ? net->reqBuildingUpgradeFastSuccessByAD(uid) : net->reqBuildingUpgradeFastSuccess(uid);
    }
}

void GameData::buildingMoved(unsigned uid, int x, int y) {
    if (BuildData* building = m_station.getBuildData(uid)) {
        building->m_x = x;
        building->m_y = y;
    }
}

void GameData::onBuildingData(unsigned uid, int type, int level, int x, int y, int state, unsigned stateTime, int seed,
                              int plantTime, int value3, int value4) {
    // A uid that is already in the town keeps its present entry, and the new data is dropped
    // without an event.
    if (m_station.getBuildData(uid)) {
        std::puts("onBuildingData err !!!!!!!!!");
        return;
    }
    auto* building =
        checked(BuildData::create(type, level, uid, x, y, stateTime, state, seed, plantTime, value3, value4));
    if (!building) return;
    m_station.m_buildings[uid] = building;
    updateMaxID(uid);
    hx::raise(building, EVT_BUILDING_DATA, uid);
}

void GameData::onBuildingNew(int type, unsigned uid, int x, int y, int result) {
    if (result != RESULT_OK) {
        hx::raise(nullptr, EVT_BUILDING_NEW_FAIL, result);
        return;
    }
    // A new building starts at level 1 in the construction state, timed from the present moment.
    // onBuildingStateChange relies on that state to notice when the construction ends.
    auto* building =
        checked(BuildData::create(type, 1, uid, x, y, getTimeSecondNow(), BUILD_STATE_BUILDING, 0, 0, 0, 0));
    if (!building) return;
    m_station.m_buildings[uid] = building;
    updateMaxID(uid);
    hx::raise(nullptr, EVT_BUILDING_NEW, uid);
}

void GameData::onBuildingUpgrade(unsigned uid, int result) {
    if (result != RESULT_OK) onBuildingUpgradeNow(uid, result);  // an accepted one shows as a change of state
}

// Raises the event for success and failure alike, whereas onBuildingUpgrade passes on only its
// refusals.
void GameData::onBuildingUpgradeNow(unsigned uid, int result) {
    hx::raise(nullptr, EVT_BUILDING_UPGRADE_RESULT, result, static_cast<int>(uid));
}

void GameData::onBuildingStateChange(unsigned uid, int state, unsigned stateTime, int level, int seed, int plantTime,
                                     int value3, int value4) {
    BuildData* building = m_station.getBuildData(uid);
    if (!building) return;
    // Has to be worked out before the setters below overwrite the old level and state. The level
    // alone isn't enough: a house that has just been built goes from level 1 to level 1, and only
    // its old construction state shows that something changed.
    const bool grew = level != building->getLevel() || building->m_state == BUILD_STATE_BUILDING;
    building->setLevel(level);
    building->setState(state, stateTime, seed, plantTime, value3, value4);
    if (grew && (building->m_id == BuildingType::House || building->m_id == BuildingType::Storehouse)) initStdData();
}

void GameData::onBuildingRemove(unsigned uid, int result) {
    if (result != RESULT_OK) return;
    // The entry is gone before the event goes out, so listeners can't look the building up by this
    // uid any more.
    m_station.m_buildings.erase(uid);
    hx::raise(nullptr, EVT_BUILDING_REMOVED, uid);
}

void GameData::onBuildingMove(unsigned uid, int x, int y, int result) {
    // Only a refusal changes anything here: the coordinates that came with it replace those the
    // building has now.
    if (result != RESULT_OK) buildingMoved(uid, x, y);
}

void GameData::onPlantRes(int id, int result) {
    // This test comes before the lookup because BROADCAST_ID stands for no building. The result is
    // announced either way, but the view moves only on success and when the map has a row.
    if (id == BROADCAST_ID) {
        announce(EVT_BROADCAST_RESULT, result);
        const _mapInfo* map = GameCfg::getInstance()->getMapInfo(m_station.m_mapId);
        if (result == RESULT_OK && map) announce(EVT_MOVE_VIEW_TO, map->guestSpawnPos.x, map->guestSpawnPos.y);
        return;
    }
    BuildData* building = m_station.getBuildData(id);
    if (!building) return;
    // The type of the building decides what the result means. PLOT_CLEARED has its special sense
    // for a crop plot only; a workshop or research building passes the same number on as an
    // ordinary result.
    if (building->m_id == BuildingType::Workshop) {
        hx::raise(nullptr, EVT_ITEM_MAKE_RESULT, result);
    } else if (building->m_id == BuildingType::Research) {
        hx::raise(nullptr, EVT_RESEARCH_RESULT, result);
    } else if (building->m_id == BuildingType::CropPlot && result == PLOT_CLEARED) {
        building->resetResourcesState();  // or a crop that was ripe would get its bubble back with the next scene
        announce(EVT_BUILDING_HARVESTED, building->m_uid);
    } else if (building->m_id == BuildingType::CropPlot) {
        // The plot changes before the announcement, so listeners find it planted. Any other result
        // leaves it as it was but is still announced.
        if (result == RESULT_OK) building->onPlant();
        announce(EVT_PLANT_RESULT, result, id);
    }
}

void GameData::onGetRes(unsigned uid, int result) {
    // Zero and negative results end here, with no reset and no event.
    if (result <= 0) return;
    if (BuildData* building = m_station.getBuildData(uid)) building->resetResourcesState();
    announce(EVT_BUILDING_HARVESTED, uid);
}

void GameData::onUnlockBuild(int type, int flag, int) {
    std::vector<int>& unlocked = m_stdData.m_unlockedBuilds;
    const auto found = std::ranges::find(unlocked, type);
    // Adding only what is absent and erasing only what is present keeps a type from being entered
    // twice here. A repeated answer therefore leaves the list alone, though the event still goes
    // out.
    if (flag == UNLOCKED && found == unlocked.end()) {
        unlocked.push_back(type);
    } else if (flag != UNLOCKED && found != unlocked.end()) {
        unlocked.erase(found);
    }
    announce(EVT_BUILD_UNLOCK_CHANGED, type, flag);
}
