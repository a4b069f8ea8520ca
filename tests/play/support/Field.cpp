/*
 * Fills the model by hand, puts a single town or battle layer on it and takes both away again. The
 * records of haveRole and haveBuilding belong before open, while spawn needs the layer that open
 * has made. Roles, buildings and spawned units draw their ids from one counter, so no two of them
 * share a number by chance.
 */
#include "tests/play/support/Field.h"

#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Net/GameNetMessage.h"
#include "Town/RoleManager.h"

using namespace engine;

Field::Field() {
    LStrings::setLanguage(Language::English);
    GameCfg::getInstance()->load();
    GameData::setServerTime(START_TIME);
    data.m_stdData.m_chrId = PLAYER;
    data.m_station.m_mapId = 1;
    data.m_battleStation.m_stationId = ENEMY;
    data.m_battleStation.m_mapId = BATTLE_MAP_ID;
    // There is no server to send these, so both are marked as arrived.
    data.m_battleRolesLoaded = data.m_visitLoaded = true;
}

Field::~Field() {
    // The layer goes first, while the model and the tables that it uses still exist.
    close();
    GameNetMessage::freeInstance();
    GameData::freeInstance();
    GameCfg::freeInstance();
}

RoleData& Field::haveRole(int def, int level) {
    const uint32_t id = ++m_lastId;
    // Two separate records under one id, so what a battle does to its own leaves the town's record
    // as it was.
    for (GameData::RoleMap* roles : {&data.m_roles, &data.m_battleRoles}) {
        RoleData& role = *((*roles)[id] = RoleData::create(def, level));
        role.m_id = id;
        role.m_name = LStrings::get(GameCfg::getInstance()->getRoleInfo(def, level)->name);
    }
    return *data.m_battleRoles[id];
}

uint32_t Field::haveBuilding(int type, int x, int y) {
    const uint32_t uid = ++m_lastId;
    data.m_station.m_buildings[uid] = BuildData::create(type, 1, uid, x, y, START_TIME, BUILD_STATE_NORMAL, 0, 0, 0, 0);
    return uid;
}

void Field::open(int mode) {
    close();
    layer = GameLayer::create(mode);
    scene().addChild(layer);
    step();
    layer->m_started = true;
}

void Field::openBattleFor(int townId) {
    data.m_towns[townId].state = TOWN_MONSTERS;
    open(townId);
}

void Field::openEmptyField() {
    // Changes the shared table itself, which stays that way until the destructor frees it.
    _mapInfo& map = GameCfg::getInstance()->m_mapInfos.at(BATTLE_MAP_ID);
    map.gridWidth = map.gridHeight = EMPTY_FIELD_SIDE;
    map.gridPos.x = map.width / 2 - EMPTY_FIELD_SIDE * MapData::HALF_CELL_WIDTH;
    open(GameLayer::MODE_PVP);
    layer->stopAllActions();  // the announcement of the end
}

void Field::close() {
    // The pointer is cleared before the removal, so closing twice does no harm.
    if (layer) std::exchange(layer, nullptr)->removeFromParent();
    step();
}

Animal* Field::spawn(int def, Vec2 cell, int owner) {
    Animal* unit = RoleManager::createRole(layer, ++m_lastId, def, 1);
    unit->m_ownerId = owner;
    unit->m_isOwnRole = owner == PLAYER;
    unit->m_noMoveReport = true;
    unit->setShowBlood(true);
    layer->addRole(unit, MapData::cellPoint(cell));
    return unit;
}

Vec2 Field::pointOn(const Animal& unit) const { return layer->getBuildNode()->toWorld(unit.position() + Vec2(0, 20)); }
