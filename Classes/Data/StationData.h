#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Data/BuildData.h"

/// One town: the player's own, or that of a battle.
class StationData {
public:
    BuildData* getBuildData(unsigned uid) const;
    BuildData* getBuildDataWithType(int type) const;
    std::vector<BuildData*> getBuildDataListWithType(int type) const;
    /// 0 for a town without a base.
    int getBaseBuildLevel() const;

    /// Of the buildings that keep a builder busy, the one that finishes first.
    BuildData* getUpgradingBuildData() const;
    int getUpgradingBuildDataCount() const;
    bool haveUpgradingBuilding() const { return getUpgradingBuildDataCount() > 0; }

    void run(int64_t now);
    /// After the tables are loaded anew, which frees the rows that the buildings point at.
    void findRowsAgain();

    int m_stationId = 0;  // 0 for the own town
    int m_mapId = 0;
    std::map<uint32_t, engine::RefPtr<BuildData>> m_buildings;  // by uid
};
