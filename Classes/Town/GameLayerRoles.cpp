// The walking units of every mode, and those who come and go in the own town: survivors, guests and prowlers.

#include "Common/GameMessage.h"
#include "Common/LStrings.h"
#include "Common/RoleGroups.h"
#include "Common/TalkIds.h"
#include "Town/Animal.h"
#include "Town/BuildingBase.h"
#include "Town/Effects.h"
#include "Town/RoleManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr const char* PARADE = "GameLayer::showGuestEff";
constexpr float PARADE_DELAY = 0.6f, PARADE_INTERVAL = 0.5f;
constexpr int GUEST_PAUSE_MS = 500;
constexpr Vec2 GUEST_OFFSET{200, -100};  // from the map's points
constexpr int ARRIVAL_SPREAD = 120, GATHERING_SPREAD = 200, DEPARTURE_SPREAD = 80;

// Each axis is drawn on its own, so the points fill a square: a spread of 80 round (1000, 1000)
// gives x from 1120 to 1280 and y from 820 to 980.
Vec2 guestPointNear(Vec2 point, int spread) {
    return point + GUEST_OFFSET + Vec2{randomInt(-spread, spread), randomInt(-spread, spread)};
}

}  // namespace

// The role table

Animal* GameLayer::getRole(uint32_t id) const {
    const auto found = m_roles.find(id);
    return found == m_roles.end() ? nullptr : found->second.get();
}

// A null unit is ignored, so callers may pass on what RoleManager returned unchecked. A unit
// already listed under the same id leaves the map before its entry is overwritten, since the table
// would no longer reach it.
void GameLayer::addRole(Animal* unit, Vec2 point) {
    if (!unit) return;
    if (Animal* replaced = getRole(unit->m_id)) replaced->leaveMap();
    unit->setPosition(point);
    unit->doSetPos();  // or its first frame would show it at the origin
    m_roles[unit->m_id] = unit;
}

void GameLayer::addRoleAtRandom(Animal* unit) {
    if (!unit) return;
    const Vec2 cell = getRandomRoleSpace();
    addRole(unit, m_mapData->mapIndexToNodePoint(cell == INVALID_CELL ? Vec2() : cell));
}

// Removal takes two steps, because erasing from m_roles inside the first loop would break its
// iteration. A unit that asks to be removed is still counted in this call, so a battle ends on the
// call after its last enemy asked.
void GameLayer::updateRoleState(float dt) {
    int mine = 0, enemies = 0;
    for (const auto& [id, unit] : m_roles) {
        unit->updateState(dt);
        const bool isMine = unit->m_ownerId == playerId();
        ++(isMine ? mine : enemies);
        // tapRole sets the target. Every own unit gets to see it in this one pass, and then it is
        // reset to 0, so one tap gives one order.
        if (isMine && m_aiTargetId != 0) doPlayerAI(unit);
        if (unit->m_needRemove) m_removeRoles[id] = unit;
    }
    m_aiTargetId = 0;
    for (const auto& [id, unit] : m_removeRoles) {
        unit->leaveMap();
        m_roles.erase(id);
    }
    m_removeRoles.clear();

    if (isHome()) updateAttackMons(dt);
    // The exchange comes last so that m_battleOver is set only when a side really is empty, and
    // onBattleOver then runs once. With both sides empty it reports a defeat, as mine > 0 is
    // false.
    if (isBattle() && (mine == 0 || enemies == 0) && !std::exchange(m_battleOver, true)) onBattleOver(mine > 0);
}

void GameLayer::releaseRoles() {
    effectManager::getInstance()->forget(m_buildNode);
    for (const auto& [id, unit] : m_roles) unit->leaveMap();
}

// Survivors and guests

void GameLayer::handleEventSurvitor(void*, const hx::_Event& event) {
    if (!isHome()) return;
    // A hire result carries its result code in p1, so the id moves to p2.
    const auto id = static_cast<uint32_t>(event.id == EVT_ROLE_HIRE_RESULT ? event.p2 : event.p1);
    Animal* unit = getRole(id);
    // Role data creates a walker only for an id that has none yet. For a known one the switch has
    // no such case, so repeated data changes nothing.
    if (!unit) {
        if (event.id == EVT_ROLE_DATA) addSurvivor(id);
        return;
    }
    const auto sendAway = [unit](Vec2 point) { unit->leaveTo(point, LStrings::get("S_ROLE_LEVEL_SAY_0")); };
    switch (event.id) {
        case EVT_GUEST_LEAVE:
            sendAway(guestPointNear(toBuildNode(m_mapData->m_mapInfo.guestSpawnPos), DEPARTURE_SPREAD));
            break;
        case EVT_ROLE_HIRE_RESULT:
            if (event.p1 == RESULT_OK) welcomeSurvivor(*unit);
            break;
        case EVT_SURVIVOR_LEAVE:
            // Without role data there is no name to announce, but the walker still leaves.
            if (const RoleData* role = GameData::getInstance()->getRole(id)) {
                newsToast(LStrings::format("S_SURVIVORLEAVE", role->m_name));
            }
            sendAway(entryPoint());
            break;
        case EVT_ROLE_FIRED: sendAway(entryPoint()); break;
        case EVT_ROLE_DELETED: unit->leaveTo(unit->position(), ""); break;
    }
}

void GameLayer::welcomeSurvivor(Animal& unit) {
    const RoleData* role = GameData::getInstance()->getRole(unit.m_id);
    if (!role) return;
    unit.setRoleName(role->m_name);
    unit.hireTo(entryPoint());
    hx::raise(this, EVT_HELP_TALK, isArmedClass(role->m_kind) ? TALK_FIGHTER_HIRED : TALK_FARMER_HIRED);
}

void GameLayer::addSurvivor(uint32_t id) {
    const std::vector<BuildingBase*> bases = getBuildingByDef(BuildingType::Base);
    // With no base standing the survivor appears at the default point.
    const Vec2 door = bases.empty() ? Vec2() : m_mapData->mapIndexToNodePoint(bases.front()->getAroundMapIndex());
    addRole(RoleManager::createRoleWithData(this, GameData::getInstance()->getRole(id)), door);
}

void GameLayer::handleBrodcastsendResult(void*, const hx::_Event& event) {
    if (event.p1 != RESULT_OK) return;
    m_lastGuestId = 0;
    // A second broadcast may arrive during a parade. The pending step is dropped and the ids start
    // over from 0, so two parades never run side by side.
    unschedule(PARADE);
    scheduleOnce(PARADE, PARADE_DELAY, [this](float) { showGuestEff(); });
}

void GameLayer::showGuestEff() {
    const GameData::RoleMap& guests = GameData::getInstance()->m_guests;
    // The parade remembers an id and not an iterator, so m_guests may change between two steps.
    // With guests 4, 9 and 12 it shows them in that order; if 9 goes after 4 was shown, 12 is
    // next. The step after the last finds the end and schedules no more.
    const auto next = guests.upper_bound(m_lastGuestId);
    if (next == guests.end()) return;
    m_lastGuestId = next->first;
    scheduleOnce(PARADE, PARADE_INTERVAL, [this](float) { showGuestEff(); });

    const _mapInfo& map = m_mapData->m_mapInfo;
    const Vec2 start = guestPointNear(toBuildNode(map.guestSpawnPos), ARRIVAL_SPREAD);
    const Vec2 goal = guestPointNear(toBuildNode(map.guestGatherPos), GATHERING_SPREAD);
    Animal* unit = RoleManager::createRoleWithData(this, next->second.get());
    addRole(unit, start);
    if (unit) unit->comeTo(goal, GUEST_PAUSE_MS);
    playOnce("effect3_anim", start, *m_buildNode, unit ? unit->zOrder() : 0);
}

// Prowlers

void GameLayer::newAttackMon(GameData::_attackTownMonData& monster) {
    // Nothing looks a prowler up by its id, which only has to differ from those of the townsfolk.
    const uint32_t id = MONSTER_ID_BASE + m_attackMons.size();
    monster.roleId = static_cast<int>(id);
    Animal* unit = RoleManager::createRole(this, id, monster.kind, monster.level);
    // Only real units enter m_attackMons, which is why its loops need no null test. Being kept out
    // of m_roles, prowlers are not counted as enemies by updateRoleState.
    if (!unit) return log("newAttackMon a=NULL %d %d %d", monster.roleId, monster.kind, monster.level);
    unit->m_isAttackMon = true;
    unit->setdir(0);
    unit->setPosition(toBuildNode({monster.x, monster.y}));
    unit->doSetPos();
    m_attackMons.emplace_back(unit);
}

void GameLayer::onAttackTownMon() {
    if (!isHome()) return;
    GameData* data = GameData::getInstance();
    constexpr int MOST_PROWLERS = 100;  // the count is the server's, and may be anything
    // Tops the list up and takes none away: with 97 prowlers and a count of 250 it makes 3 tries.
    // A failed creation uses up its try, so the loop ends in any case.
    for (auto count = std::ssize(m_attackMons); count < std::min(data->m_attackMonCount, MOST_PROWLERS); ++count) {
        GameData::_attackTownMonData monster = data->getRandAttackTownMonData();
        newAttackMon(monster);
    }
}

void GameLayer::updateAttackMons(float dt) {
    for (Animal* monster : m_attackMons) {
        monster->updateState(dt);
        if (monster->m_needRemove) monster->leaveMap();
    }
    // Erased only after the loop, which still needs valid iterators, and after leaveMap has been
    // called on each.
    std::erase_if(m_attackMons, [](const Animal* monster) { return monster->m_needRemove; });
}
