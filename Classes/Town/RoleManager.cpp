/*
 * Turns a row of the role table into a unit of the matching class and fills in its values.
 * createRoleWithData builds on createRole: it takes the unit with its table values and then adds
 * the survivor's name and equipment. Both return null when no unit could be made, so the caller
 * has to check.
 */
#include "Town/RoleManager.h"

#include "Common/GameCfg.h"
#include "Town/RoleKinds.h"

namespace {

Animal* createKind(GameLayer* layer, const RoleInfo& row, unsigned id) {
    switch (row.roleClass) {
        case RoleClass::Farmer: return Farmer::create(layer, row.artId, id);
        case RoleClass::Dog: return Dog::create(layer, row.artId, id);
        case RoleClass::Soldier: return Soldier::create(layer, row.artId, id);
        case RoleClass::Gunner: return Gunner::create(layer, row.artId, id);
        case RoleClass::Doctor: return Doctor::create(layer, row.artId, id);
        case RoleClass::Zombie: return Zombie::create(layer, row.artId, id);
        // A role class without a case of its own still gives a unit, with Animal's plain
        // behaviour.
        default: return Animal::create(layer, row.artId, id);
    }
}

}  // namespace

Animal* RoleManager::createRole(GameLayer* layer, unsigned id, int roleId, int level) {
    const RoleInfo* row = GameCfg::getInstance()->getRoleInfo(roleId, level);
    Animal* unit = row ? createKind(layer, *row, id) : nullptr;
    if (!unit) return nullptr;
    unit->m_roleId = row->id;
    unit->m_speed = static_cast<float>(row->speed);
    unit->m_viewRange = row->viewRange;
    unit->m_attack = row->attack;
    unit->m_attackInterval = row->attackInterval;
    unit->m_attackRange = row->attackRange;
    unit->m_defense = row->defense;
    unit->setHPMAX(row->hp);
    unit->setHP(row->hp);
    return unit;
}

Animal* RoleManager::createRoleWithData(GameLayer* layer, const RoleData* role) {
    Animal* unit = role ? createRole(layer, role->m_id, role->m_def, role->m_level) : nullptr;
    if (!unit) return nullptr;
    unit->setRoleName(role->m_name);
    // The bonus goes on top of the table's maximum, and the health is then filled again: 100 with
    // a bonus of 20 starts at 120 of 120, not at 100.
    unit->setHPMAX(unit->m_hpMax + role->getBonus(ItemKind::HpGear));
    unit->setHP(unit->m_hpMax);
    unit->m_defense += role->getBonus(ItemKind::DefenseGear);
    unit->m_speed += static_cast<float>(role->getBonus(ItemKind::SpeedGear));
    unit->m_attack += role->getBonus(ItemKind::AttackGear);
    return unit;
}
