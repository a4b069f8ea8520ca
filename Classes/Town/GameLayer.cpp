// The town layer's modes, its loading and its frame.
#include "Town/GameLayer.h"

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Town/Animal.h"
#include "Town/BuildingBase.h"
#include "Town/Effects.h"
#include "Town/GameMapBG.h"
#include "Town/OperationMenu.h"
#include "Town/RoleManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Stage.h"

using namespace engine;

namespace {

constexpr int MERCHANT_ORDER = 100;
constexpr float OPENING_ZOOM_SPEED = 0.3f;
constexpr Vec2 HOME_CELL{40, 40};  // what a town without a base opens on
constexpr Vec2 BASE_VIEW_OFFSET{4, 4};
constexpr int BUILDINGS_PER_LOAD_STEP = 6;

constexpr float HARVEST_INTERVAL = 0.3f;
constexpr int MOST_HARVEST_STEPS = 30;  // without a harvest: the server keeps refusing

GameLayer::GAMEVIEWMODE viewModeOf(int mode) {
    switch (mode) {
        case GameLayer::MODE_HOME: return GameLayer::VIEW_HOME;
        case GameLayer::MODE_VISIT: return GameLayer::VIEW_VISIT;
        case GameLayer::MODE_PVP: return GameLayer::VIEW_PVP;
        case GameLayer::MODE_FUBEN: return GameLayer::VIEW_FUBEN;
        // A number that is none of the named modes counts as a town to attack; init keeps that
        // number as m_townId.
        default: return GameLayer::VIEW_ATTACK;
    }
}

}  // namespace

bool GameLayer::init(int mode) {
    if (!ColorLayer::init(BLACK.withAlpha(0))) return false;
    m_townId = mode;
    m_viewMode = viewModeOf(mode);
    addTouchEventListener();
    return true;
}

GameLayer::~GameLayer() {
    // The settling callback holds `this`, so it must be gone before the layer is.
    stage().stopSettling(this);
    releaseRoles();
    for (const auto& [uid, building] : m_buildings) building->leaveMap();
    log("~GameLayer");
}

void GameLayer::onEnter() {
    ColorLayer::onEnter();
    scheduleUpdate();
    // Once all of the frame has happened: a guest that a callback brings in, or a gain that an action moves, is
    // placed before it is seen.
    stage().settleEachStep(this, [this] {
        if (m_loadStep == LOAD_DONE) arrangeLabels();
    });
}

void GameLayer::onExit() {
    ColorLayer::onExit();
    unscheduleUpdate();
    stage().stopSettling(this);
}

StationData* GameLayer::getStationData() const {
    return isHome() ? getSelfStationData() : &GameData::getInstance()->m_battleStation;
}

void GameLayer::onTestBtn(Ref*) { log("d"); }

// Loading

bool GameLayer::hasModeData() const {
    const GameData* data = GameData::getInstance();
    const bool showsOtherTown = m_viewMode == VIEW_VISIT || m_viewMode == VIEW_PVP;
    // Each demand counts only for the views that it concerns: a visit or a PVP view waits for the
    // other town's data, and a battle for its roles.
    return (!showsOtherTown || data->m_visitLoaded) && (!isBattle() || data->m_battleRolesLoaded);
}

int GameLayer::mapIdOfMode() const {
    if (m_viewMode == VIEW_VISIT) return GameData::getInstance()->m_visitTown.m_mapId;
    return m_viewMode == VIEW_PVP ? BATTLE_MAP_ID : getStationData()->m_mapId;
}

void GameLayer::updateLoading(float) {
    // update() comes back here in each frame, so the data is simply asked for again until it has
    // arrived. Nothing is built before that.
    if (m_loadStep == LOAD_WAITING && !hasModeData()) return;
    m_loadStep = LOAD_RUNNING;
    loadLayer();
    m_loadStep = LOAD_DONE;
}

void GameLayer::loadLayer() {
    const _mapInfo* map = GameCfg::getInstance()->getMapInfo(mapIdOfMode());
    if (!map) return log("!!! --> mapinfo == NULL");
    loadGround(*map);
    MusicManager::getInstance()->stopBGMusic();
    if (isHome()) {
        loadOwnTown();
    } else if (isBattle()) {
        loadBattle();
    } else {
        loadVisitedTown();
    }
    stackPlots();
    updateRoleState(0);
    m_mapBG->showAll();
    // The view opens at startScale, is moved to the opening cell and then glides to the map's own
    // scale through doScaleTo.
    setScale(map->startScale);
    moveToMapIndex(openingCell(), true);
    if (!m_opMenu) {
        m_opMenu = make<OperationMenu>();
        m_opMenu->addClickEventListener([this](Ref* button) { onOperationMenuClick(button); });
        m_buildNode->addChild(m_opMenu, MapOrder::BOX + 1);  // on top: a later bubble would take its taps
    }
    doScaleTo(map->scale, OPENING_ZOOM_SPEED);
    listenToEvents();
}

void GameLayer::loadGround(const _mapInfo& map) {
    // Must come before the town is filled, since loadOwnTown reads the merchant's place from
    // m_mapData.
    m_mapData = MapData::createWithMapInfo(&map);
    setSize({map.width, map.height});
    setOpacity(255);
    setColor({map.color.r, map.color.g, map.color.b});

    m_mapBG = GameMapBG::create(map.id, map.width, map.height);
    addChild(m_mapBG);

    m_mapGrid = make<GameMapGrid>();
    m_mapGrid->drawGrid(map.gridWidth, map.gridHeight);
    m_mapGrid->setPosition({map.gridPos.x, map.gridPos.y});
    m_mapGrid->setShow(false);
    addChild(m_mapGrid);

    m_buildNode = make<Node>();
    // Buildings and grid share one origin, so a position within one is the same within the other.
    m_buildNode->setPosition(m_mapGrid->position());
    addChild(m_buildNode);
    // From here on, effects that name no home are drawn on this node, and those of the former
    // parent are dropped.
    effectManager::getInstance()->setParent(m_buildNode);
}

void GameLayer::loadOwnTown() {
    MusicManager::getInstance()->playBGMusic("jidi", true);
    m_merchant = make<Sprite>("merchant.png");
    if (m_merchant) m_merchant->setPosition({m_mapData->m_mapInfo.merchantPos.x, m_mapData->m_mapInfo.merchantPos.y});
    addChild(m_merchant, MERCHANT_ORDER);

    for (const auto& [uid, record] : getStationData()->m_buildings) loadBuilding(record);
    checkBuildingCanUpgrade();
    refreshMail();
    for (const auto& [id, role] : GameData::getInstance()->m_roles)
        addRoleAtRandom(RoleManager::createRoleWithData(this, role.get()));
    scatterBoxes(GameData::getInstance()->m_boxCount);
    onAttackTownMon();
}

void GameLayer::loadVisitedTown() {
    for (const auto& [uid, type, level, x, y] : GameData::getInstance()->m_visitTown.m_buildings) {
        // The other town's list gives only uid, type, level and cell, so a record in the normal
        // state is made on the spot for each building.
        addNewBuilding(BuildData::create(type, level, uid, x, y, 0, BUILD_STATE_NORMAL, 0, 0, 0, 0));
    }
    for (const auto& [id, def, level] : GameData::getInstance()->m_visitTown.m_roles)
        addRoleAtRandom(RoleManager::createRole(this, id, def, level));
}

void GameLayer::loadBuilding(BuildData* record) {
    // A building that cannot be made is logged and left out, and the rest of the town still loads.
    if (addNewBuilding(record)) return;
    log("!!! building %u of type %d, level %d is not shown", record->m_uid, record->m_id, record->getLevel());
}

// Adds at most six buildings a call and passes over those already on the map, so each call goes on
// where the last one stopped. With 14 to come that can all be shown, the calls add 6, 6 and 2, and
// a fourth finds none and sets LOAD_DONE.
void GameLayer::loadLayerEx() {
    int added = 0;
    for (const auto& [uid, record] : getStationData()->m_buildings) {
        if (getBuilding(uid)) continue;
        loadBuilding(record);
        if (++added == BUILDINGS_PER_LOAD_STEP) return;
    }
    if (added == 0) m_loadStep = LOAD_DONE;
}

Vec2 GameLayer::openingCell() const {
    if (!isHome()) return middleCell();
    const BuildData* base = getStationData()->getBuildDataWithType(BuildingType::Base);
    // A base at (20, 30) opens the view on (24, 34).
    return base ? Vec2(base->m_x, base->m_y) + BASE_VIEW_OFFSET : HOME_CELL;
}

// The frame

void GameLayer::update(float dt) {
    if (m_loadStep != LOAD_DONE) return updateLoading(dt);
    // Still unset when loadLayer found no row for the map, although loading counts as done then
    // too.
    if (!m_mapData) return;
    if (m_started && isHome()) {
        updateBuildingsState(dt);
        updateHarvestAll(dt);
        recheckFootprint(dt);
    }
    if (m_started) updateRoleState(dt);
    // While two town layers are alive, naming the node keeps each from stepping the effects that
    // live on the other.
    effectManager::getInstance()->updateEffect(dt, m_buildNode);
    // However often the flag was raised since the last frame, the menu is brought up to date once.
    // The flag is lowered before the work, so a wish raised during it is kept for the next frame.
    if (std::exchange(m_opMenuDirty, false)) {
        updateOperationMenuVisible();
        updateOperationMenuPosition();
    }
    keepSelectionInView();
    updateShock(dt);
    updateScale(dt);
    fitSelectionToView();
}

void GameLayer::updateBuildingsState(float dt) {
    for (const auto& [uid, building] : m_buildings) building->updateState(dt);
}

void GameLayer::updateHarvestAll(float dt) {
    // A step comes at most every 0.3 seconds, so the 30 steps that are allowed take at least 9
    // seconds.
    if (!m_harvestAll || m_harvestSteps >= MOST_HARVEST_STEPS) return;
    m_harvestTimer += dt;
    if (m_harvestTimer < HARVEST_INTERVAL) return;
    m_harvestTimer = 0;
    ++m_harvestSteps;
    for (BuildingBase* plot : getBuildingByDef(BuildingType::CropPlot)) {
        // One plot is requested per step. Returning here leaves m_harvestAll set, and the next
        // step searches again from the first plot, so one that is still ready gets another
        // request. A plot without a record is passed over.
        if (plot->canCollect() && getStationData()->getBuildData(plot->m_id)) return requestProduce(*plot);
    }
    // Reached only when no plot is left to collect, which ends the round.
    m_harvestAll = false;
    // Plots that were not tapped, and may lie out of sight, are emptied too: that is said, lest it seem a loss.
    if (m_harvestedPlots.size() > 1) newsToast(LStrings::format("S_HARVEST_ALL", static_cast<int>(m_harvestedPlots.size())));
    // Emptied even when nothing was announced, so that the next round counts only its own plots.
    m_harvestedPlots.clear();
}
