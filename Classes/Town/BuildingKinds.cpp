/*
 * Picks the class of a building's map object and gives a crop plot its growth picture and
 * countdown title. The factory functions choose the class first, then run its init, and give null
 * when that fails. A plot's picture follows from its seed and stage: they are copied from the
 * record at init, replaced by setPlantLevel and emptied by resetResource. The latter two also drop
 * the old hints and let checkCanDo put up those that now apply.
 */
#include "Town/BuildingKinds.h"

#include "Common/Common.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Data/GameData.h"

using namespace engine;

namespace {

BuildingBase* constructOfType(int type) {
    return type == BuildingType::CropPlot ? construct<PlantBase>() : construct<BuildingBase>();
}

}  // namespace

BuildingBase* BuildingManager::createBuildingWithData(GameLayer* layer, BuildData* record) {
    if (!record || !record->m_info) return nullptr;
    BuildingBase* building = record->m_info->isOrnament() ? construct<OrnamentBase>() : constructOfType(record->m_id);
    return building->initWithData(layer, record) ? building : nullptr;
}

BuildingBase* BuildingManager::createBuildingWithInfo(GameLayer* layer, unsigned uid, const _BuildInfo* row) {
    BuildingBase* building = row ? constructOfType(row->id) : nullptr;
    return building && building->initWithInfo(layer, uid, row) ? building : nullptr;
}

PlantBase::PlantBase() {
    m_subType = SUBTYPE_PLOT;
    m_liveTitle = true;
}

bool PlantBase::initWithData(GameLayer* layer, BuildData* record) {
    if (!BuildingBase::initWithData(layer, record)) return false;
    if (record->m_seed > 0) {
        m_seed = record->m_seed;
        m_stage = record->m_growStage;
        setPlantLevelAnim();
    }
    return true;
}

void PlantBase::setPlantLevel(int seed, int stage, int /*artId*/) {
    m_stage = stage;
    m_seed = seed;
    setPlantLevelAnim();
    clearAllMessage();
    checkCanDo();
}

void PlantBase::setPlantLevelAnim() {
    const _seedinfo* seed = GameCfg::getInstance()->getSeedInfo(m_seed);
    // For an unknown seed, or a stage outside 1 to RIPE_STAGE, the picture stays as it was.
    if (!seed || m_stage < 1 || m_stage > BuildData::RIPE_STAGE) return;
    animations().load(format("anim/plant%d_anim.plist", seed->artId));
    setAnim(format("plant%d~%d", seed->artId, m_stage));
}

void PlantBase::resetResource() {
    m_seed = NO_SEED;
    m_stage = 0;
    setDefaultAnim();
    // This lowers m_resourceReady, which must happen before checkCanDo: a hint added while produce
    // still counts as ready would be hidden at once.
    BuildingBase::resetResource();
    clearAllMessage();
    checkCanDo();
}

std::string PlantBase::getShowTitle() const {
    const GameCfg* tables = GameCfg::getInstance();
    const BuildData* data = record();
    const _seedinfo* seed = data && !m_resourceReady ? tables->getSeedInfo(data->m_seed) : nullptr;
    // With a growTime of 600, a state that began at 1000 and a clock at 1240, 360 seconds are
    // left. At 0 or below the title is the bare name.
    const int left = seed ? clampToInt(seed->growTime - (GameData::getTimeSecondNow() - data->m_stateTime)) : 0;
    if (left <= 0) return localName();
    return LStrings::get(tables->getItemName(seed->product)) + ' ' + localName() + ' ' + Common::getTimeString(left);
}
