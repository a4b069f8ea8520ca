/*
 * Builds the texts that describe a role row; the class number picks the language key, and LStrings
 * supplies the wording.
 */
#include "Common/RoleRows.h"

#include "Common/Kinds.h"
#include "Common/LStrings.h"

namespace {

constexpr size_t MAX_ATTRIB_TEXT = 255;

}  // namespace

std::string RoleInfo::getAttribText(int maxLevel) const {
    using std::to_string;
    // At level 3, a maxLevel of 10 gives "3 / 10" and a maxLevel of 0 gives "3".
    const std::string levelText = maxLevel > 0 ? engine::format("%d / %d", level, maxLevel) : to_string(level);
    // Each class gets the same six texts in the same order; the limit counts bytes, not
    // characters.
    return LStrings::format(getAttribKey(roleClass), levelText, to_string(hp), to_string(attack), to_string(defense),
                            to_string(speed), to_string(attackRange))
        .substr(0, MAX_ATTRIB_TEXT);
}

std::string RoleInfo::getTypeTitle() const { return LStrings::get(engine::format("S_ROLE_TYPE_%d", roleClass)); }

const char* RoleInfo::getAttribKey(int roleClass) {
    switch (roleClass) {
        case RoleClass::Soldier: return "S_ROLE_ATTRIB_3";
        case RoleClass::Gunner: return "S_ROLE_ATTRIB_2";
        case RoleClass::Doctor: return "S_ROLE_ATTRIB_1";
        default: return "S_ROLE_ATTRIB_0";
    }
}
