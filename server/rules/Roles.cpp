/*
 * Finds, creates and heals the people of a town, and reports them to the client. Full health,
 * class and attack come from the role's table row, which rowOf looks up by definition and level.
 * Wounds heal without any timer: hp and hpTime record the state at one moment, and missingHp works
 * out the rest when asked.
 */
#include "server/rules/Roles.h"

#include <algorithm>

#include "Common/RoleGroups.h"
#include "server/rules/Balance.h"
#include "server/rules/Town.h"

namespace server {

Role* findRole(Player& player, int id) {
    const auto found = player.roles.find(id);
    return found == player.roles.end() ? nullptr : &found->second;
}

Role* findRoleByDef(Player& player, int def) {
    // Roles are ordered by id, so the first match is the one with the lowest id.
    const auto found = std::ranges::find(player.roles, def, [](const auto& entry) { return entry.second.def; });
    return found == player.roles.end() ? nullptr : &found->second;
}

const RoleInfo& rowOf(const GameCfg& tables, const Role& role) {
    const RoleInfo* row = tables.getRoleInfo(role.def, role.level);
    if (!row) throw std::runtime_error("role.csv has no row for role " + std::to_string(role.def));
    return *row;
}

Role makeRole(Owner owner, int def, int level, std::string name) {
    Role role{.id = owner.player.newUid(), .def = def, .level = level, .name = std::move(name)};
    // Needs def and level to be set already, since they select the row.
    role.hp = rowOf(owner.tables(), role).hp;
    role.hpTime = role.trainedUntil = owner.world.now();
    return role;
}

Role& addRole(Owner owner, int def, int level, std::string name) {
    const Role role = makeRole(owner, def, level, std::move(name));
    tellRole(owner, role);
    // The map's nodes do not move, so the reference stays good while other roles come and go.
    return owner.player.roles[role.id] = role;
}

int missingHp(const World& world, const Role& role) {
    // HEALING_SPEED counts hundredths of a hit point per second. An hpTime ahead of the clock
    // heals nothing instead of adding to the wound.
    const Time healed = std::max<Time>(world.now() - role.hpTime, 0) * balance::HEALING_SPEED / 100;
    return static_cast<int>(std::max<Time>(rowOf(world.tables(), role).hp - role.hp - healed, 0));
}

void setMissingHp(Owner owner, Role& role, int missing) {
    role.hp = std::max(rowOf(owner.tables(), role).hp - missing, 0);
    // Restarts healing from now; with the old time kept, the healing that came before would be
    // counted again on top of the new hp.
    role.hpTime = owner.world.now();
    tellRole(owner, role);
}

bool hasFreeBed(const GameCfg& tables, const Player& player) {
    const auto sleepers =
        std::ranges::count_if(player.roles, [&](const auto& entry) { return isSurvivor(rowOf(tables, entry.second)); });
    // Must be strictly less: five survivors in a town with five beds leave none free.
    return sleepers < townTotal(tables, player, BuildingType::House, &_BuildInfo::population);
}

int farmerIncome(const GameCfg& tables, const Player& player) {
    int income = 0;
    for (const auto& [id, role] : player.roles) {
        const RoleInfo& row = rowOf(tables, role);
        // For a farmer the attack column holds the gold earned.
        if (row.roleClass == RoleClass::Farmer) income += row.attack;
    }
    return income;
}

Message roleRecord(Msg code, const Role& role) {
    Message record(code, role.id, role.def, role.name, role.level, role.exp, role.extraValue, role.hp, role.hpTime);
    for (const Equipment& slot : role.equipment) {
        // Both numbers travel as 16 bits, so they must not exceed 32767.
        record.add(static_cast<int16_t>(slot.itemId), static_cast<int16_t>(slot.durability));
    }
    return record.add(role.doubleExpTime);
}

void tellRole(Owner owner, const Role& role) { owner.tell(roleRecord(Msg::OnSurvivorNtfy, role)); }

}  // namespace server
