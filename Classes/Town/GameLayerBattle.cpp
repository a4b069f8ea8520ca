// Battles: setting both sides up, the player's commands and items, and the end.

#include <algorithm>
#include <cmath>

#include "Common/GameCfg.h"
#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/MusicManager.h"
#include "Town/Animal.h"
#include "Town/Effects.h"
#include "Town/RoleManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int SQUAD_SPREAD = 4;  // cells around the entry
// Cells between the entry and the nearest enemy, as the king moves in chess: twelve clear of the squad, which
// both sides take some seconds to cross once the fight has begun.
constexpr int ENEMY_DISTANCE = SQUAD_SPREAD + 12;
// Bounds the random search in enemyStartCell, so that a field with too few distant cells cannot
// hold up the loading.
constexpr int PLACE_TRIES = 50;
constexpr float END_DELAY = 2;

// A def and level without a row counts as no fighter, so both sides skip such a role before a unit
// is made for it.
bool isFighter(int def, int level) {
    const RoleInfo* row = GameCfg::getInstance()->getRoleInfo(def, level);
    return row && isFighterClass(row->roleClass);
}

// Both sides pass through here before addRole. Later code tells them apart by what is set here:
// commands, items and squad effects go by m_isOwnRole, the retreat by m_ownerId.
void enlist(Animal& unit, int ownerId, bool isOwn) {
    unit.m_ownerId = ownerId;
    unit.m_isOwnRole = isOwn;
    unit.m_noMoveReport = true;
    unit.setShowBlood(true);
}

// The larger of the two axis differences counts: from (2,3) to (10,7) they are 8 and 4, so the
// cells are 8 apart.
int cellsApart(Vec2 a, Vec2 b) { return static_cast<int>(std::max(std::abs(a.x - b.x), std::abs(a.y - b.y))); }

/// The monsters that hold a town of the world map, or null.
const std::vector<_monGenInfo>* monstersOfTown(int townId) {
    const auto& towns = GameData::getInstance()->m_towns;
    const auto town = towns.find(townId);
    const _townInfo* row = GameCfg::getInstance()->getTownInfo(townId);
    if (!row || town == towns.end() || town->second.state != TOWN_MONSTERS) return nullptr;
    const int group = row->monGenId > 0 ? row->monGenId : townId;
    // A town without a monGenId uses its own id as the group, and a higher monLevel takes the
    // group's place: town 12 with monLevel 15 reads list 15, with monLevel 3 list 12.
    return GameCfg::getInstance()->getMonGenList(std::max<int>(group, town->second.monLevel));
}

const std::vector<_monGenInfo>* monstersOfDungeon(int stationId) {
    const _FubenInfo* row = GameCfg::getInstance()->getFuben(offsetId(-DUNGEON_BATTLE_ID_BASE, stationId));
    return row ? GameCfg::getInstance()->getMonGenList(row->monGenId) : nullptr;
}

}  // namespace

// Setting up

void GameLayer::loadBattle() {
    // Needs m_viewMode and the map in place, because both sides take their start cells from the
    // map's entry.
    loadSquad();
    if (m_viewMode == VIEW_PVP) {
        loadDefenders();
    } else {
        loadMonsters();
    }
}

void GameLayer::loadSquad() {
    const Vec2 entry = m_mapData->nodePointToMapIndex(entryPoint());
    for (const auto& [id, role] : GameData::getInstance()->m_battleRoles) {
        if (!isFighter(role->m_def, role->m_level) || role->isWounded()) continue;
        Animal* unit = RoleManager::createRoleWithData(this, role.get());
        if (!unit) continue;
        enlist(*unit, playerId(), true);
        // The search for a walkable cell falls back to the entry itself, so a fighter gets a place
        // even on crowded ground; several may then share that cell.
        addRole(unit, m_mapData->mapIndexToNodePoint(getRandomRoleSpaceEx(entry, SQUAD_SPREAD)));
    }
}

void GameLayer::loadMonsters() {
    const int stationId = GameData::getInstance()->m_battleStation.m_stationId;
    const auto* monsters = m_viewMode == VIEW_FUBEN ? monstersOfDungeon(stationId) : monstersOfTown(m_townId);
    if (!monsters) return;
    // m_roles is keyed by id, so each monster needs one of its own. The count goes on even when a
    // unit could not be created, which leaves a gap but no duplicate.
    uint32_t id = MONSTER_ID_BASE;
    for (const _monGenInfo& monster : *monsters) {
        Animal* unit = RoleManager::createRole(this, id++, monster.roleId, monster.level);
        if (!unit) continue;
        enlist(*unit, stationId, false);
        unit->setDropItem(monster.dropItem[0], monster.dropCount[0]);
        addRole(unit, m_mapData->mapIndexToNodePoint(enemyStartCell(false)));
    }
}

void GameLayer::loadDefenders() {
    const VisitTownData& town = GameData::getInstance()->m_visitTown;
    for (const auto& [id, def, level] : town.m_roles) {
        // The base keeps defenders apart from the player's fighters in m_roles, where equal ids
        // would collide.
        Animal* unit =
            isFighter(def, level) ? RoleManager::createRole(this, DEFENDER_ID_BASE + id, def, level) : nullptr;
        if (!unit) continue;
        enlist(*unit, static_cast<int>(town.m_townId), false);
        addRole(unit, m_mapData->mapIndexToNodePoint(enemyStartCell(true)));
    }
}

// Returns the first random cell at least ENEMY_DISTANCE (4 + 12 = 16) from the entry. When the
// tries run out, it returns the farthest cell met, with the middle of the map as the first
// candidate.
Vec2 GameLayer::enemyStartCell(bool walkable) const {
    const Vec2 entry = m_mapData->nodePointToMapIndex(entryPoint());
    Vec2 farthest = middleCell();
    for (int tries = 0; tries < PLACE_TRIES; ++tries) {
        const Vec2 cell{randomInt(1, m_mapData->gridWidth() - 2), randomInt(1, m_mapData->gridHeight() - 2)};
        if (walkable && !m_mapData->isCanMove(static_cast<int>(cell.x), static_cast<int>(cell.y))) continue;
        if (cellsApart(cell, entry) >= ENEMY_DISTANCE) return cell;
        if (cellsApart(cell, entry) > cellsApart(farthest, entry)) farthest = cell;
    }
    return farthest;  // on a field too small for the distance
}

// Commands and items

void GameLayer::doPlayerAI(Animal* unit) {
    // Giving the order deselects the unit, so one selection gives one order. m_aiTargetId is left
    // alone here, so that other selected units can take the same target.
    Animal* tapped = getRole(m_aiTargetId);
    if (!unit->m_selected || !tapped || tapped->m_isOwnRole) return;
    unit->setTarget(tapped);
    unit->m_selected = false;
}

void GameLayer::handleUseItemResult(void*, const hx::_Event& event) {
    if (event.p2 != RESULT_OK || (m_viewMode != VIEW_PVP && m_viewMode != VIEW_FUBEN)) return;
    const GameCfg& tables = *GameCfg::getInstance();
    const _itemInfo* item = tables.getItemInfo(static_cast<int>(event.p1));
    // The item's param1 is the def of the hero whose level and attack set the strength; without
    // that hero the item has no effect here.
    const RoleData* hero = item ? GameData::getInstance()->getRoleByDef(item->param1) : nullptr;
    const RoleInfo* row = hero ? tables.getRoleInfo(hero->m_def, hero->m_level) : nullptr;
    if (!row) return;

    const ItemKind kind = itemKindOf(item->id);
    // Whole-number division: an interval of 300 gives 3, one above 1000 gives 0. The max keeps an
    // interval of 0 from dividing by zero.
    const int attacksPerSecond = 1000 / std::max(row->attackInterval, 1);
    for (const auto& [id, unit] : m_roles) {
        // With param2 20, level 3 and attack 15, each own unit is treated for 20 * 3 + 15 = 75.
        if (kind == ItemKind::BattleHeal && unit->m_isOwnRole) unit->treatment(item->param2 * row->level + row->attack);
        if (kind == ItemKind::BattleDamage && !unit->m_isOwnRole)
            unit->damage(item->param2 + row->attack * attacksPerSecond);
    }
}

void GameLayer::playOnSquad(const std::string& animation, int most) {
    for (const auto& [id, unit] : m_roles) {
        // Skipped units do not use up the count, as it drops only after an animation has started.
        // The table is unordered, so which fighters come first is not fixed.
        if (most <= 0) return;
        if (!unit->m_isOwnRole || unit->isDead() || !unit->getRenderLayer()) continue;
        playOnce(animation, unit->position(), *unit->getRenderLayer(), unit->zOrder());
        --most;
    }
}

void GameLayer::handleEventDropItem(void*, const hx::_Event& event) {
    const int itemId = static_cast<int>(event.p1);
    if (GameCfg::getInstance()->getItemInfo(itemId)) flyUp(itemId, event.p2, {event.p3, event.p4});
}

// The end

void GameLayer::onBattleOver(bool won) {
    // Kept in a field because the delayed call takes no arguments and reads the outcome from
    // there.
    m_battleWon = won;
    run(act::sequence({act::delay(END_DELAY), act::call([this] { onBattleOverDelayCall(); })}));
}

void GameLayer::onBattleOverDelayCall() {
    if (m_battleWon) {
        for (const auto& [id, unit] : m_roles) unit->cheer();
        MusicManager::getInstance()->playEff("huanhu");
    }
    GameData* data = GameData::getInstance();
    hx::raise(this, EVT_BATTLE_OVER, m_battleWon, data->m_battleId);
    GameMessage::getInstance()->showWaiting(WaitingFor::BATTLE_RESULT, LStrings::get("S_BATTLEOVER_WAIT"));
    data->battleOver(m_battleWon ? BATTLE_WON : BATTLE_LOST);
}

// The test also sets m_battleOver, so a second retreat does nothing; outside a battle it stops
// before touching the flag.
void GameLayer::handleEventBattleRetreet(void*, const hx::_Event&) {
    // The battle may have ended while the player was being asked to confirm.
    if (!isBattle() || std::exchange(m_battleOver, true)) return;
    for (const auto& [id, unit] : m_roles) {
        // Only the player's units walk off to the entry; the enemies stay where they are.
        if (unit->m_ownerId == playerId()) unit->leaveTo(entryPoint(), LStrings::get("S_ROLE_LEVEL_SAY_2"));
    }
    GameData::getInstance()->battleOver(BATTLE_RETREATED);
}
