/*
 * Answers questions about a town's buildings by walking the map of them, and passes the clock tick
 * and the table reload on to each one. The map keeps the buildings referenced; look-ups hand out
 * plain pointers, null when nothing fits.
 */
#include "Data/StationData.h"

#include <algorithm>

#include "Common/Kinds.h"

BuildData* StationData::getBuildData(unsigned uid) const {
    const auto found = m_buildings.find(uid);
    return found == m_buildings.end() ? nullptr : found->second.get();
}

// The map is ordered by uid, so among several of a type the lowest uid wins.
BuildData* StationData::getBuildDataWithType(int type) const {
    for (const auto& [uid, building] : m_buildings) {
        if (building->m_id == type) return building;
    }
    return nullptr;
}

std::vector<BuildData*> StationData::getBuildDataListWithType(int type) const {
    std::vector<BuildData*> found;
    for (const auto& [uid, building] : m_buildings) {
        if (building->m_id == type) found.push_back(building);
    }
    return found;
}

int StationData::getBaseBuildLevel() const {
    const BuildData* base = getBuildDataWithType(BuildingType::Base);
    return base ? base->getLevel() : 0;
}

BuildData* StationData::getUpgradingBuildData() const {
    BuildData* first = nullptr;
    for (const auto& [uid, building] : m_buildings) {
        if (!building->isUpgrading()) continue;
        // The strict comparison keeps the lower uid on a tie: times of 30, 10 and 10 give the
        // second building.
        if (!first || building->getBuildingTime() < first->getBuildingTime()) first = building;
    }
    return first;
}

int StationData::getUpgradingBuildDataCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_buildings, [](auto& entry) { return entry.second->isUpgrading(); }));
}

void StationData::findRowsAgain() {
    for (const auto& [uid, building] : m_buildings) building->findRowAgain();
}

void StationData::run(int64_t now) {
    for (const auto& [uid, building] : m_buildings) building->run(now);
}
