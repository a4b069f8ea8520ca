#pragma once

#include "server/rules/Owner.h"

namespace server {

/// The role ids of role.csv that the rules name.
namespace RoleDef {
enum : int { Soldier = 1, Gunner = 3, Doctor = 7, Farmer = 20, Dog = 21 };
}

/// Null when the player has no such survivor or hero.
Role* findRole(Player& player, int id);
/// The player's first role of that definition, which for a hero is the only one; null when there is none.
Role* findRoleByDef(Player& player, int def);
/// Throws when the tables have lost the row.
const RoleInfo& rowOf(const GameCfg& tables, const Role& role);

/// A role in full health with an id of its own, which is not yet part of the town.
Role makeRole(Owner owner, int def, int level, std::string name);
/// Takes a new role into the town, whether there is a bed or not. A name that begins with "S_" is a text key.
Role& addRole(Owner owner, int def, int level, std::string name);

/// The hit points that have yet to heal. Whoever lacks any is wounded, and stays out of battles.
int missingHp(const World& world, const Role& role);
/// Sets them as of now, and tells the client the role's whole record.
void setMissingHp(Owner owner, Role& role, int missing);

/// Heroes and dogs need no bed.
bool hasFreeBed(const GameCfg& tables, const Player& player);
/// The gold that the farmers add to a harvest.
int farmerIncome(const GameCfg& tables, const Player& player);

/// The role's whole record, as OnSurvivorNtfy and OnRoleDataNtfy carry it.
Message roleRecord(Msg code, const Role& role);
void tellRole(Owner owner, const Role& role);

}  // namespace server
