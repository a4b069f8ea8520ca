/*
 * Steps one building through its states and works out what it grows or produces. While work is
 * under way, run only times it and asks the server to move it on; a finished state returns to
 * normal, and the normal state makes crops, research or goods. Amounts follow from the time since
 * a stored start second, not from counted steps, so missed seconds are caught up. Listeners hear
 * of changes through events.
 */
#include "Data/BuildData.h"

#include <utility>

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Clock.h"

namespace {

constexpr int QUIET_SECONDS_AFTER_ASKING = 3;

#pragma pack(push, 1)
// Unpadded, the fields take 4 + 16 + 8 + 20 = 48 bytes. Their order and sizes are the file format,
// so a change makes saved records unreadable.
struct SaveRecord {
    uint32_t uid;
    int32_t id, x, y, level;
    int64_t stateTime;
    int32_t state, seed, plantTime, value3, value4;
};
#pragma pack(pop)
static_assert(sizeof(SaveRecord) == 48);

const _seedinfo* seedRow(int seed) { return GameCfg::getInstance()->getSeedInfo(seed); }

}  // namespace

BuildData* BuildData::create(int id, int level, unsigned uid, int x, int y, int64_t stateTime, int state, int seed,
                             int plantTime, int value3, int value4) {
    // Not engine::make: a record that fails should not wait in the pool for the end of the frame.
    const engine::RefPtr<BuildData> building = new BuildData;
    if (!building->init(id, level, uid, x, y, stateTime, state, seed, plantTime, value3, value4)) return nullptr;
    // The local pointer lets go on return; without this the caller would be handed a dead record.
    building->keepForFrame();
    return building;
}

bool BuildData::init(int id, int level, unsigned uid, int x, int y, int64_t stateTime, int state, int seed,
                     int plantTime, int value3, int value4) {
    m_id = id;
    // Needs m_id for its lookup. A new record with an unknown level stays at level 0, and the
    // lookup below decides whether that fails.
    setLevel(level);
    m_uid = uid;
    m_x = x;
    m_y = y;
    m_stateTime = stateTime;
    m_state = state;
    m_seed = seed;
    m_plantTime = plantTime;
    m_stateValue3 = value3;
    m_stateValue4 = value4;
    m_info = GameCfg::getInstance()->getBuildInfo(m_id, m_level);
    return m_info != nullptr;
}

void BuildData::findRowAgain() { m_info = GameCfg::getInstance()->getBuildInfo(m_id, m_level); }

void BuildData::announce(int eventId, int64_t p1, int p2, int p3, int p4) { hx::raise(this, eventId, p1, p2, p3, p4); }

void BuildData::setLevel(int level) {
    const _BuildInfo* row = GameCfg::getInstance()->getBuildInfo(m_id, level);
    if (level == m_level || !row) return;
    m_level = level;
    m_info = row;
    announce(EVT_BUILDING_LEVEL_CHANGED, m_id, level);
}

void BuildData::setState(int state, unsigned startTime, int seed, int plantTime, int value3, int value4) {
    const int before = std::exchange(m_state, state);
    m_stateTime = startTime != 0 ? int64_t{startTime} : GameData::getTimeSecondNow();
    if (seed >= 0) m_seed = seed;
    if (plantTime >= 0) m_plantTime = plantTime;
    if (value3 >= 0) m_stateValue3 = value3;
    if (value4 >= 0) m_stateValue4 = value4;
    announce(EVT_BUILDING_STATE_CHANGED, state, before);
    if (state != BUILD_STATE_NORMAL && m_resReady) {
        resetResourcesState();
        announce(EVT_BUILDING_HARVESTED, m_uid);
    }
}

void BuildData::run(int64_t now) {
    switch (m_state) {
        case BUILD_STATE_BUILDING:
        case BUILD_STATE_UPGRADING:
            if (getBuildingTime() <= 0) askForStateChange();
            break;
        case BUILD_STATE_BUILD_FINISHED:
        case BUILD_STATE_UPGRADE_FINISHED:
            // The old start time is passed on so that production counts from the end of the work,
            // not from this step.
            setState(BUILD_STATE_NORMAL, static_cast<unsigned>(m_stateTime), KEEP, KEEP, KEEP, KEEP);
            break;
        case BUILD_STATE_NORMAL: runResources(now); break;
    }
}

void BuildData::askForStateChange() {
    const int64_t wallNow = engine::wallSeconds();
    // run comes here each second while the work is overdue. After a request at second 100 the next
    // goes out at 104, as 103 is still refused.
    if (wallNow <= m_nextReqTime) return;
    m_nextReqTime = wallNow + QUIET_SECONDS_AFTER_ASKING;
    GameNetMessage::getInstance()->reqBuildingStateChange(static_cast<int>(m_uid));
}

int64_t BuildData::getBuildingTime() const {
    if (!isUpgrading()) return 0;
    // Work started at 1000 with a buildTime of 60 has 10 seconds left at 1050 and -10 at 1070. A
    // missing row gives 0, which run takes as due.
    const _BuildInfo* target =
        GameCfg::getInstance()->getBuildInfo(m_id, isBuilding() ? m_level : clampToInt(m_level + 1LL));
    return target ? m_stateTime + target->buildTime - GameData::getTimeSecondNow() : 0;
}

void BuildData::runResources(int64_t now) {
    if (!m_info) return;
    switch (m_info->id) {
        case BuildingType::CropPlot: runCrop(now); break;
        case BuildingType::Research: runResearch(now); break;
        default: runProduction(now);
    }
}

void BuildData::runCrop(int64_t now) {
    const _seedinfo* seed = seedRow(m_seed);
    if (m_seed <= 0 || m_resReady || !seed) return;
    const int64_t elapsed = now - m_stateTime;
    // With a growTime of 100 a stage lasts 33 seconds: stage 1 comes after second 0, stage 2 after
    // 33, stage 3 after 66.
    if (elapsed > m_nextGrowTime && m_growStage < RIPE_STAGE) {
        ++m_growStage;
        m_nextGrowTime = m_growStage * (seed->growTime / RIPE_STAGE);
        announceStage();
    }
    if (elapsed <= seed->growTime) return;
    m_resReady = true;
    m_resCount = seed->yield;
    // A crop loaded long after it ripened jumps from stage 1 to the last, which is announced only
    // if it is new.
    if (std::exchange(m_growStage, RIPE_STAGE) != RIPE_STAGE) announceStage();
    announce(EVT_BUILDING_RES_READY, m_uid);
}

void BuildData::runResearch(int64_t now) {
    const _seedinfo* seed = seedRow(m_seed);
    // Counts from m_plantTime, not from m_stateTime as a crop does, and is ready at growTime
    // exactly, where a crop needs a second more.
    if (m_seed <= 0 || m_resReady || !seed || now - m_plantTime < seed->growTime) return;
    m_resCount = seed->yield;
    m_resReady = true;
    announce(EVT_BUILDING_RES_READY, m_uid);
}

void BuildData::runProduction(int64_t now) {
    if (m_info->resType <= 0) return;
    // At 0.5 a second, 90 seconds make 45, which a capacity of 40 cuts to 40. The amount is still
    // brought up to date once it is ready, but the event is not raised again.
    const float produced = static_cast<float>(now - m_stateTime) * m_info->producePerSecond;
    m_resCount = std::min(clampToInt(static_cast<int64_t>(produced)), m_info->capacity);
    if (m_resReady || m_resCount < m_info->minProduce) return;
    m_resReady = true;
    announce(EVT_BUILDING_RES_READY, m_uid);
}

void BuildData::announceStage() {
    if (const _seedinfo* seed = seedRow(m_seed)) announce(EVT_PLANT_STAGE, m_uid, m_seed, m_growStage, seed->artId);
}

void BuildData::resetResourcesState() {
    m_resReady = false;
    m_growStage = 0;
}

// m_seed must be set first, since announceStage looks it up. With m_nextGrowTime at 0, stage 1
// begins one second after planting.
void BuildData::onPlant() {
    resetResourcesState();
    m_resCount = 0;
    m_nextGrowTime = 0;
    announceStage();
}

int BuildData::getResourceType() const {
    if (m_id != BuildingType::CropPlot && m_id != BuildingType::Research) return m_info ? m_info->resType : 0;
    const _seedinfo* seed = seedRow(m_seed);
    if (!seed) return -1;
    return m_id == BuildingType::CropPlot ? seed->product : seed->seedItem;
}

bool BuildData::saveToFile(FILE* file) const {
    // Stage, readiness and amount are left out, since run works them out again.
    const SaveRecord record{m_uid,   m_id,   m_x,         m_y,           m_level,      m_stateTime,
                            m_state, m_seed, m_plantTime, m_stateValue3, m_stateValue4};
    return std::fwrite(&record, sizeof record, 1, file) == 1;
}

BuildData* BuildData::loadFromFile(FILE* file) {
    SaveRecord saved;
    if (std::fread(&saved, sizeof saved, 1, file) != 1) return nullptr;
    return create(saved.id, saved.level, saved.uid, saved.x, saved.y, saved.stateTime, saved.state, saved.seed,
                  saved.plantTime, saved.value3, saved.value4);
}
