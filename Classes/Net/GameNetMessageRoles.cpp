// Survivors, guests and heroes.
#include "Common/NameManage.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

namespace {

// Decodes one full role, shared by onSurvivorNtfy and onRoleDataNtfy, so a change to the layout
// here affects both messages. The order of the reads is the wire order and must not be rearranged
// to suit the struct.
RoleRecord readRoleRecord(NetMsgPackBase& in) {
    RoleRecord role;
    in.readInto(role.id, role.def, role.name, role.level, role.exp, role.extraValue, role.hp, role.hpTime);
    // Each slot is sent as an item id followed by its value, for exactly ROLE_ITEM_SLOTS pairs. No
    // count precedes them, so changing that constant changes how many bytes are taken and moves
    // every later field.
    for (int slot = 0; slot < ROLE_ITEM_SLOTS; ++slot) in.readInto(role.itemId[slot], role.itemValue[slot]);
    // Comes after the item slots on the wire, so it cannot join the first group of reads.
    in.readInto(role.doubleExpTime);
    return role;
}

}  // namespace

void GameNetMessage::reqRoleReq() { send(Msg::RoleReq); }
void GameNetMessage::reqRoleFire(int roleId) { send(Msg::RoleFire, roleId); }
void GameNetMessage::reqSetRoleItem(int roleId, int slot, int itemId) { send(Msg::SetRoleItem, roleId, slot, itemId); }
void GameNetMessage::reqRoleDeath(int roleId) { send(Msg::RoleDeath, roleId); }
void GameNetMessage::reqTreatmentAllRoles(int mode) { send(Msg::TreatmentAllRoles, mode); }
void GameNetMessage::reqGetRoleExp(int roleId) { send(Msg::GetRoleExp, roleId); }
void GameNetMessage::reqRoleExpDouble(int roleId) { send(Msg::RoleExpDouble, roleId); }

// Also passed by address to loadFirstPage and loadNextPage as the request for a page, so its
// parameters must stay a start and a count, both short.
void GameNetMessage::reqGetSurvivorData(short start, short count) {
    engine::log("GameNetMessage::reqGetSurvivorData");
    send(Msg::GetSurvivorData, start, count);
}

// The name goes last, after the fixed-size fields, and pay is sent as a bool rather than widened
// to an integer.
void GameNetMessage::reqRoleHire(int guestId, bool pay, const std::string& name) {
    send(Msg::RoleHire, guestId, pay, name);
}

void GameNetMessage::reqHeroUnlock(int heroId, int level, bool pay, bool adRetry) {
    send(Msg::HeroUnlock, heroId, level, pay, adRetry);
}

void GameNetMessage::onSurvivorNtfy(NetMsgPackBase& in) {
    const RoleRecord role = readRoleRecord(in);
    engine::log("onSurvivorNtfy\t%s\t%d\t%d\t%d", role.name, role.def, role.level, role.id);
    // The name is taken out of NameManage for each survivor that arrives through this message;
    // onRoleDataNtfy decodes the same record but leaves NameManage alone.
    NameManage::getInstance()->removeName(role.name);
    GameData::getInstance()->onRoleData(role);
}

void GameNetMessage::onSurvivorDataNum(NetMsgPackBase& in) {
    // While loadNextPage reports that another page was requested, nothing below runs. The two
    // steps after it therefore happen once the survivor list has ended, not once per page.
    if (loadNextPage(&GameNetMessage::reqGetSurvivorData, in.read<int16_t>())) return;
    // This is called a second time in the load, after the call in onChrLoaded, now that the
    // survivors have arrived, and before the towns are requested.
    GameData::getInstance()->initStdData();
    loadFirstPage(&GameNetMessage::reqGetTownData);
}

void GameNetMessage::onRoleResNtfy(NetMsgPackBase& in) { GameData::getInstance()->onRoleRes(in.read<int32_t>()); }
void GameNetMessage::onRoleDataNtfy(NetMsgPackBase& in) { GameData::getInstance()->onRoleDataNew(readRoleRecord(in)); }
// The message is a bare signal: its payload, if it has one, is not read.
void GameNetMessage::onRoleLoadedNtfy(NetMsgPackBase&) { GameData::getInstance()->onRoleLoaded(); }
void GameNetMessage::onRoleDeath(NetMsgPackBase& in) { GameData::getInstance()->onRoleDeath(in.read<uint32_t>()); }
void GameNetMessage::onRoleDel(NetMsgPackBase& in) { GameData::getInstance()->onRoleDel(in.read<uint32_t>()); }

void GameNetMessage::onSurvivorLeaveNtfy(NetMsgPackBase& in) {
    GameData::getInstance()->onSurvivorLeavel(in.read<uint32_t>());
}

void GameNetMessage::onGuestRoleCome(NetMsgPackBase& in) {
    const auto [id, def, level] = in.read<uint32_t, int32_t, int32_t>();
    GameData::getInstance()->onGuestRoleCome(id, def, level);
}

void GameNetMessage::onGuestRoleLeave(NetMsgPackBase& in) {
    GameData::getInstance()->onGuestRoleLeave(in.read<uint32_t>());
}

void GameNetMessage::onRoleHire(NetMsgPackBase& in) {
    // Role ids are read as unsigned here and in the other replies, while the requests take them as
    // int. The result is passed on unchecked, so telling success from failure is left to GameData.
    const auto [id, result] = in.read<uint32_t, int32_t>();
    GameData::getInstance()->onRoleHire(id, result);
}

void GameNetMessage::onRoleFire(NetMsgPackBase& in) {
    const auto [id, result] = in.read<uint32_t, int32_t>();
    GameData::getInstance()->onRoleFire(id, result);
}

void GameNetMessage::onSetRoleItem(NetMsgPackBase& in) {
    // The reply repeats the role, slot and item of the request, so GameData can apply it without
    // remembering what was asked.
    const auto [roleId, slot, itemId, result] = in.read<uint32_t, int32_t, int32_t, int32_t>();
    GameData::getInstance()->onSetRoleItem(roleId, slot, itemId, result);
}

void GameNetMessage::onHeroUnlock(NetMsgPackBase& in) {
    const auto [heroId, level, result] = in.read<int32_t, int32_t, int32_t>();
    GameData::getInstance()->onHeroUnlock(heroId, level, result);
}

void GameNetMessage::onTreatmentAllRoles(NetMsgPackBase& in) {
    GameData::getInstance()->onTreatmentAllRoles(in.read<int8_t>());
}

void GameNetMessage::onRoleExp(NetMsgPackBase& in) {
    // Carries only the fields that experience changes, in place of a full role record: five
    // numbers of four bytes, with no name, health or items.
    const auto [id, level, exp, extraValue, doubleExpTime] = in.read<uint32_t, int32_t, int32_t, int32_t, int32_t>();
    GameData::getInstance()->onRoleExp(id, level, exp, extraValue, doubleExpTime);
}
