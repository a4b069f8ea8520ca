#pragma once

#include "Common/Kinds.h"
#include "Common/RoleRows.h"

/// Neither a hero nor a dog: someone who needs a bed, stands in the roster and can be dismissed.
inline bool isSurvivor(const RoleInfo& row) {
    return row.isHero <= HeroKind::Survivor && row.roleClass != RoleClass::Dog;
}

/// Who carries equipment and is listed for treatment: every human class but the farmer and the dog.
constexpr bool isArmedClass(int roleClass) { return roleClass > RoleClass::Dog && roleClass < RoleClass::Zombie; }
