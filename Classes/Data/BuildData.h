#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/core/Ref.h"

struct _BuildInfo;

enum BuildState : int {
    BUILD_STATE_UNSET = -2,
    BUILD_STATE_NORMAL = -1,  // built, and producing
    BUILD_STATE_BUILD_QUEUED = 0,
    BUILD_STATE_BUILDING = 1,
    BUILD_STATE_BUILD_FINISHED = 2,
    BUILD_STATE_UPGRADE_QUEUED = 4,
    BUILD_STATE_UPGRADING = 5,
    BUILD_STATE_UPGRADE_FINISHED = 6,
};

/// What pays for GameData::fastCurrentBuildOrUpgrade.
enum FinishMode : int { FINISH_WITH_DIAMONDS = 0, FINISH_AFTER_AD = 1 };

/// One building or crop plot: what the server says of it, and the produce and growth that follow from that.
/// It is the sender of the events that it raises.
class BuildData : public engine::Ref {
public:
    static constexpr int KEEP = -1;  // as a state value of setState
    static constexpr int RIPE_STAGE = 3;

    /// Null when the tables have no such type and level.
    static BuildData* create(int id, int level, unsigned uid, int x, int y, int64_t stateTime, int state, int seed,
                             int plantTime, int value3, int value4);
    bool init(int id, int level, unsigned uid, int x, int y, int64_t stateTime, int state, int seed, int plantTime,
              int value3, int value4);

    int getLevel() const { return m_level; }
    /// A level that the tables lack is ignored.
    void setLevel(int level);
    /// A start time of 0 means now; a state value below 0 keeps the stored one.
    void setState(int state, unsigned startTime, int seed, int plantTime, int value3, int value4);

    /// The step of each server second.
    void run(int64_t now);
    void runResources(int64_t now);
    void resetResourcesState();
    void onPlant();

    /// Seconds left of the construction or upgrade; below 0 when it is overdue.
    int64_t getBuildingTime() const;
    /// A resource kind or an item id; -1 for a plot or lab with no known seed.
    int getResourceType() const;
    bool isBuilding() const { return m_state == BUILD_STATE_BUILD_QUEUED || m_state == BUILD_STATE_BUILDING; }
    /// Whether it keeps a builder busy, with a construction too.
    bool isUpgrading() const {
        return isBuilding() || m_state == BUILD_STATE_UPGRADE_QUEUED || m_state == BUILD_STATE_UPGRADING;
    }

    /// A record of 48 bytes at the file's position.
    bool saveToFile(FILE* file) const;
    static BuildData* loadFromFile(FILE* file);

    uint32_t m_uid = 0;
    int m_id = -1;  // the building type
    int m_x = 0;
    int m_y = 0;
    int64_t m_stateTime = -1;  // the server second at which the state began
    int m_state = BUILD_STATE_UNSET;
    int64_t m_nextReqTime = 0;  // the wall-clock second after which the state change may be asked for again
    int m_seed = 0;             // what is planted or researched
    int m_plantTime = 0;        // the server second at which the research began
    int m_stateValue3 = 0;
    int m_stateValue4 = 0;
    const _BuildInfo* m_info = nullptr;  // the row of this type and level
    /// Looks its row up again: the tables that the row stood in have been loaded anew.
    void findRowAgain();
    int m_growStage = 0;
    bool m_resReady = false;
    int m_resCount = 0;
    int64_t m_nextGrowTime = 0;  // seconds after planting
    int m_level = 0;

private:
    void askForStateChange();
    void runCrop(int64_t now);
    void runResearch(int64_t now);
    void runProduction(int64_t now);
    void announceStage();
    void announce(int eventId, int64_t p1, int p2 = 0, int p3 = 0, int p4 = 0);
};
