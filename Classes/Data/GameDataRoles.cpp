// Survivors, guests and heroes, and the roles of a battle.
#include <utility>

#include "Common/EventDispatcher.h"
#include "Common/GameCfg.h"
#include "Common/LStrings.h"
#include "Common/NameManage.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"

namespace {

// The map keeps ownership: the pointer is good only until the entry is erased or replaced.
RoleData* findIn(const GameData::RoleMap& roles, unsigned id) {
    const auto found = roles.find(id);
    return found == roles.end() ? nullptr : found->second.get();
}

// A def of 0 matches every role, so getRoleCountByDef(0) counts them all and getRoleByDef(0) gives
// the first in the map.
auto hasDefinition(int def) {
    return [def](const GameData::RoleMap::value_type& entry) { return def == 0 || entry.second->m_def == def; };
}


/// False when the tables have no such role.
bool store(GameData::RoleMap& roles, const RoleRecord& record) {
    // Built before the map is touched, so a failure leaves the map as it was. On success a role
    // already held under the id is replaced, and pointers to the old one become invalid.
    auto role = RoleData::create(record.def, record.level);
    if (!role) return false;
    role->apply(record);
    roles[record.id] = std::move(role);
    return true;
}

}  // namespace

RoleData* GameData::getRole(unsigned id) const { return findIn(m_roles, id); }
RoleData* GameData::getGuest(unsigned id) const { return findIn(m_guests, id); }

RoleData* GameData::getRoleByDef(int def) const {
    const auto found = std::ranges::find_if(m_roles, hasDefinition(def));
    return found == m_roles.end() ? nullptr : found->second.get();
}

int GameData::getRoleCountByDef(int def) const {
    return static_cast<int>(std::ranges::count_if(m_roles, hasDefinition(def)));
}

bool GameData::haveWounded() {
    return std::ranges::any_of(m_roles, [](auto& entry) { return entry.second->isWounded(); });
}

int GameData::getRoleTreatmentTimeSum() {
    // Summed in 64 bits and clamped at the end, so that many long treatments cannot overflow an
    // int.
    int64_t sum = 0;
    for (const auto& [id, role] : m_roles) sum += role->getTreatmentTime();
    return clampToInt(sum);
}

int GameData::getRoleTreatmentTimeTop() {
    int top = 0;
    for (const auto& [id, role] : m_roles) top = std::max(top, role->getTreatmentTime());
    return top;
}

void GameData::roleSetHp(unsigned id, int hp) {
    if (RoleData* role = getRole(id)) role->setHP(hp);
}

// A role already held is updated in place, so pointers to it stay valid, and no event follows. A
// new one is stored, marks m_stdDataDirty and is announced; if the tables do not know it, it is
// dropped.
void GameData::onRoleData(RoleRecord record) {
    updateMaxID(record.id);
    record.name = shownRoleName(record.name);
    if (RoleData* role = getRole(record.id)) {
        role->apply(record);
        role->m_level = record.level;
        if (const RoleInfo* row = GameCfg::getInstance()->getRoleInfo(record.def, record.level))
            role->m_hpMax = row->hp;
    } else if (store(m_roles, record)) {
        m_stdDataDirty = true;
        announce(EVT_ROLE_DATA, record.id);
    }
}

void GameData::reqRoleData() {
    m_battleRolesLoaded = false;
    m_battleRoleResult = 0;
    // Emptied before the request, so that onRoleDataNew builds the battle's roles without
    // leftovers from the last one.
    m_battleRoles.clear();
    GameNetMessage::getInstance()->reqRoleReq();
}

void GameData::onRoleDataNew(RoleRecord record) {
    m_battleRolesLoaded = false;
    record.name = shownRoleName(record.name);
    store(m_battleRoles, record);
}

void GameData::onGuestRoleCome(unsigned id, int def, int level) {
    auto guest = RoleData::create(def, level);
    if (!guest) return;
    guest->m_id = id;
    guest->m_name = LStrings::format("S_ROLE_LV", level, LStrings::get("S_SURVIVOR"));
    // entry refers to the owner inside the map. The local guest is empty after the move, so the
    // event must be given entry instead.
    auto& entry = m_guests[id] = std::move(guest);
    hx::raise(&entry, EVT_GUEST_COME, id, def, level);
}

void GameData::onGuestRoleLeave(unsigned id) {
    if (!getGuest(id)) return;
    // Announced before the erase, so that listeners can still look the guest up.
    announce(EVT_GUEST_LEAVE, id);
    m_guests.erase(id);
}

// Each call erases the entry it is given, which is what ends the loop. Reading begin() anew avoids
// using an iterator to an erased guest.
void GameData::removeAllGuest() {
    while (!m_guests.empty()) onGuestRoleLeave(m_guests.begin()->first);
}

void GameData::hire(unsigned guestId, bool pay) {
    RoleData* guest = getGuest(guestId);
    // A second request for the same guest would name it anew, while the server keeps the name of the first.
    if (!guest || !m_hiresAwaited.insert(guestId).second) return;
    NameManage& names = *NameManage::getInstance();
    const std::string name = names.getRandName();  // kept so, as a reference, that every language shows it
    // Taken out of the pool at once, so that another hire made before the answer does not draw the
    // same name.
    names.removeName(name);
    guest->m_name = shownRoleName(name);
    GameNetMessage::getInstance()->reqRoleHire(static_cast<int>(guestId), pay, name);
}

void GameData::onRoleHire(unsigned id, int result) {
    // Done whatever the result, so that a refused guest can be asked for again.
    m_hiresAwaited.erase(id);
    // The guest may have left before the answer came. Without this check, extract could return an
    // empty node, which has no mapped value to move.
    if (result == RESULT_OK && getGuest(id)) {
        // The same RoleData object changes maps, so pointers to the guest now point to the role.
        // No EVT_GUEST_LEAVE is sent for this move.
        m_roles[id] = std::move(m_guests.extract(id).mapped());
        initStdData();
    }
    announce(EVT_ROLE_HIRE_RESULT, result, static_cast<int>(id));
}

void GameData::onRoleFire(unsigned id, int result) {
    const RoleData* role = getRole(id);
    if (result != RESULT_OK || !role) return;
    // Must precede the erase, which destroys the role that owns this name.
    NameManage::getInstance()->addName(role->m_name);
    m_roles.erase(id);
    announce(EVT_ROLE_FIRED, id);
    initStdData();
}

// No event: the battle announced the fall when it reported it. The result dialog tells the lost from the wounded.
void GameData::onRoleDeath(unsigned id) {
    if (const auto fallen = m_deadRoles.find(static_cast<int>(id)); fallen != m_deadRoles.end())
        fallen->second.lost = true;
    // erase returns 0 for an id that is not held, and then there is nothing to recount.
    if (m_roles.erase(id) > 0) initStdData();
}

void GameData::onRoleDel(unsigned id) {
    if (m_roles.erase(id) == 0) return;
    announce(EVT_ROLE_DELETED, id);
    initStdData();
}

void GameData::onSurvivorLeavel(unsigned id) {
    if (!getRole(id)) return;
    // Sent while the role is still in the map, unlike in onRoleDel, where listeners get an id that
    // can no longer be looked up. The totals are recounted only after the erase.
    announce(EVT_SURVIVOR_LEAVE, id);
    m_survivorLeft = true;
    m_roles.erase(id);
    initStdData();
}

void GameData::onSetRoleItem(unsigned roleId, int slot, int itemId, int result) {
    RoleData* role = getRole(roleId);
    if (!role) return;
    const _itemInfo* item = GameCfg::getInstance()->getItemInfo(itemId);
    // The slot is checked because it indexes fixed arrays of ROLE_ITEM_SLOTS entries. A newly set
    // item starts with the full durability from its table row.
    if (result == RESULT_OK && slot >= 0 && slot < ROLE_ITEM_SLOTS && item) {
        role->m_itemId[slot] = static_cast<int16_t>(itemId);
        role->m_itemValue[slot] = static_cast<int16_t>(item->durability);
    }
    announce(EVT_ROLE_ITEM_RESULT, result);
}

void GameData::onHeroUnlock(int heroId, int level, int result) {
    announce(EVT_HERO_UNLOCK_RESULT, result, heroId, level);
}

void GameData::onTreatmentAllRoles(int result) { announce(EVT_TREAT_ALL_RESULT, result); }

void GameData::onRoleExp(unsigned id, int level, int exp, int extraValue, int doubleExpTime) {
    RoleData* role = getRole(id);
    if (!role) return;
    // exp is the new total, and the event also carries the gain: from 120 to 150 it is 30. The old
    // value is held in 64 bits, so the subtraction cannot overflow before it is clamped.
    const int64_t before = std::exchange(role->m_exp, exp);
    role->m_level = level;
    role->m_extraValue = extraValue;
    role->m_doubleExpTime = doubleExpTime;
    announce(EVT_ROLE_EXP_CHANGED, id, level, exp, clampToInt(exp - before));
}
