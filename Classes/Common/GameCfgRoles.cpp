// Everything that walks: roles, monster groups, and where monsters appear.

#include "Common/TableFile.h"
#include "Common/TableLookup.h"

namespace {

// Loads roles, monster groups and monster positions, and picks from them by key, by class or at
// random. Every role row is stored once under a key made of id and level, and the human, monster
// and class lists only point into that store. The two tests here decide which list a first-level
// role joins, and both rely on the order of the RoleClass values, so a new class must be placed in
// that order with care. A reload empties the lists and the store together.
bool isPlainHuman(const RoleInfo& role) {
    return role.isHero != HeroKind::Hero && role.roleClass != RoleClass::Dog && role.roleClass < RoleClass::Zombie;
}

// Both ends belong to the range, and the hero flag plays no part.
bool isMonster(const RoleInfo& role) {
    return role.roleClass >= RoleClass::FirstMonster && role.roleClass <= RoleClass::LastMonster;
}

}  // namespace

void GameCfg::loadRoles(const TableFile& file) {
    // The three lists below hold pointers into m_roleInfos and are cleared before it, so that none
    // is left pointing at a row that is gone.
    m_humanRoles.clear();
    m_monRoles.clear();
    m_roleInfosByClass.clear();
    m_roleInfos.clear();
    for (Fields& in : file.rows({.minFields = 24, .dropSecondCr = true})) {
        RoleInfo row;
        in.read(row.id, row.level, row.name, row.roleClass, row.artId);
        in.read(row.needLevel, row.gold, row.value7, row.itemId, row.itemCount, row.value10);
        in.read(row.speed, row.viewRange, row.hp, row.attackRange, row.attackInterval, row.attack, row.defense);
        in.read(row.desc, row.isHero, row.title, row.exp, row.value22, row.upgradeRate);

        const RoleInfo& stored = m_roleInfos[levelKey(row.id, row.level)] = row;
        // Only level 1 goes into the lists for random draws, so a role's chance doesn't grow with
        // its number of levels. The class list takes every level: a monster with levels 1 to 5
        // adds one pointer to m_monRoles and five to its class.
        if (row.level == 1 && isPlainHuman(row)) m_humanRoles.push_back(&stored);
        if (row.level == 1 && isMonster(row)) m_monRoles.push_back(&stored);
        m_roleInfosByClass[row.roleClass].push_back(&stored);
    }
}

void GameCfg::loadMonGens(const TableFile& file) {
    m_monGens.clear();
    for (Fields& in : file.rows({.minFields = 15, .maxFields = 15, .complaint = "读取文件%s,解析错误行 %s"})) {
        // The first cell is the group's id and has to be taken before the reads below. Rows with
        // the same id add up to one group, in file order.
        _monGenInfo& row = m_monGens[in.number()].emplace_back();
        in.read(row.roleId, row.level, row.text3, row.value4, row.value5);
        in.read(inTurn(row.dropItem, row.dropCount, row.dropValue));
    }
}

void GameCfg::loadZombieGenPos(const TableFile& file) {
    m_zombieGenPos.clear();
    for (Fields& in : file.rowsOfAtLeast(3)) {
        engine::Vec2& point = m_zombieGenPos[in.number()].emplace_back();
        in.read(point.x, point.y);
    }
}

const RoleInfo* GameCfg::getRoleInfo(int roleId, int level) const {
    return findRow(m_roleInfos, levelKey(roleId, level));
}

int GameCfg::getRoleMaxLevel(int roleId) const {
    // Keys are sorted by id and then level, so the entry just before this bound is the role's
    // highest level, if it has any. With KEYS_PER_ID at 1000, role 7 with levels 1 to 5 would
    // search past 7999 and step back to 7005, which gives 5.
    auto last = m_roleInfos.upper_bound(levelKey(roleId, KEYS_PER_ID - 1));
    // With no entry before the bound, or none at all, there is nothing to step back to.
    if (last == m_roleInfos.begin()) return 0;
    const int key = (--last)->first;
    // Without rows of its own, the step back lands on a role with a lower id, so the id is
    // checked: 6003 belongs to role 6, and role 7 gets 0.
    return key / KEYS_PER_ID == roleId ? key % KEYS_PER_ID : 0;
}

const std::vector<const RoleInfo*>* GameCfg::getRoleInfoListByClass(int roleClass) const {
    return findRow(m_roleInfosByClass, roleClass);
}

const RoleInfo* GameCfg::getRandomHumanRoleInfo() const { return drawFrom(&m_humanRoles); }

const RoleInfo* GameCfg::getRandomMonRoleInfo() const { return drawFrom(&m_monRoles); }

const std::vector<_monGenInfo>* GameCfg::getMonGenList(int groupId) const { return findRow(m_monGens, groupId); }

std::map<int, int> GameCfg::getDropItemListWithMonGenID(int groupId) const {
    std::map<int, int> drops;
    if (const auto* group = getMonGenList(groupId)) {
        for (const _monGenInfo& monster : *group) {
            // Only the first drop of each monster is counted, and an id of 0 or less means none.
            // Two monsters that drop 2 and 3 of item 12 give 5 under key 12.
            if (monster.dropItem[0] > 0) drops[monster.dropItem[0]] += monster.dropCount[0];
        }
    }
    return drops;
}

engine::Vec2 GameCfg::getRandomZombieGenPos(int mapId) const {
    // A map without rows has no list, so a fixed point is passed along for that case.
    return drawFrom(findRow(m_zombieGenPos, mapId), engine::Vec2{50, 50});
}
