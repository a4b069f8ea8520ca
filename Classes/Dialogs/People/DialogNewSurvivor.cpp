/*
 * Fills the greeting with the role's name, level and picture, then opens it.
 */
#include "Dialogs/People/DialogNewSurvivor.h"

#include "Common/LStrings.h"
#include "Data/GameData.h"
#include "Dialogs/People/RoleViews.h"

void DialogNewSurvivor::show(engine::Node* parent, uint32_t roleId) {
    const RoleData* role = roleId != 0 ? GameData::getInstance()->getRole(roleId) : nullptr;
    // A row implies a role, so the body can use both; without one, the earlier contents stay.
    if (const RoleInfo* row = roleInfoOf(role)) {
        ui().setText("text_newmember_name", LStrings::format("S_NEWSURVIVOR_NAME", role->m_name, role->m_level))
            .setPicture("img_newmember_show", roleShowFrame(row->id));
    }
    Dialog::show(parent);
}
