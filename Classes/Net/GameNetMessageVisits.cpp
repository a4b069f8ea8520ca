/*
 * Handles visits to other towns, raid results and passers-by. A visited town arrives in parts,
 * with its owner and summary in one message and its buildings and roles in others, one entry per
 * message. Every reply is turned into a record or plain values and handed to GameData, so no event
 * is announced from here.
 */
#include "Common/Events.h"
#include "Data/GameData.h"
#include "Net/GameNetMessage.h"
#include "engine/core/Log.h"

void GameNetMessage::reqVisitTown(int townId, int mode) { send(Msg::VisitTown, townId, mode); }
void GameNetMessage::reqVisitTownData() { send(Msg::VisitTownData); }
void GameNetMessage::reqVisitTownBuilding(short start, short count) { send(Msg::VisitTownBuilding, start, count); }
void GameNetMessage::reqVisitTownRole(short start, short count) { send(Msg::VisitTownRole, start, count); }
void GameNetMessage::reqVisitTownEnter() { send(Msg::VisitTownEnter); }
void GameNetMessage::reqVisitTownHarvest() { send(Msg::VisitTownHarvest); }
void GameNetMessage::reqPVPResult(int townId, int8_t result) { send(Msg::PVPResult, townId, result); }
void GameNetMessage::reqLoadPVPData(int start) { send(Msg::LoadPVPData, start); }
void GameNetMessage::reqGetPvpRewardDouble() { send(Msg::GetPvpRewardDouble); }
void GameNetMessage::reqGetPasserby() { send(Msg::GetPasserby); }

void GameNetMessage::onVisitTown(NetMsgPackBase& in) {
    const auto [townId, code, raidFlag, time] = in.read<int32_t, int32_t, int8_t, int32_t>();
    // The last two arguments change places: the flag precedes the time on the wire but follows it
    // in the call.
    GameData::getInstance()->onVisitTown(townId, code, time, raidFlag);
}

void GameNetMessage::onVisitTownData(NetMsgPackBase& in) {
    const auto [ownerId, name, summary, harvestFlag] = in.read<uint32_t, std::string, VisitTownData::Summary, int8_t>();
    // Only the value 1 counts as true; any other value of the flag, such as 2, is passed on as
    // false.
    GameData::getInstance()->onVisitTownData(ownerId, name, summary, harvestFlag == 1);
}

void GameNetMessage::onVisitTownBuilding(NetMsgPackBase& in) {
    // The index is not used further, but it has to be read to bring the pack to the next field.
    // The building's own fields start right after these two numbers.
    const auto [index, more] = in.read<int16_t, int16_t>();
    VisitTownData::_buildingData building;
    in.readInto(building.uid, building.typeId, building.level, building.x, building.y);
    // Any non-zero value means that more buildings follow, so GameData can tell the last entry
    // from the others.
    GameData::getInstance()->onVisitTownBuilding(building, more != 0);
}

void GameNetMessage::onVisitTownRole(NetMsgPackBase& in) {
    // The same two-number header as for buildings, followed by a shorter record.
    const auto [index, more] = in.read<int16_t, int16_t>();
    VisitTownData::_roleData role;
    in.readInto(role.id, role.def, role.level);
    GameData::getInstance()->onVisitTownRole(role, more != 0);
}

void GameNetMessage::onVisitTownHarvest(NetMsgPackBase& in) {
    GameData::getInstance()->onVisitTownHarvest(in.read<int8_t>());
}

void GameNetMessage::onPVPResult(NetMsgPackBase& in) {
    // This number is only logged, yet it must be taken off the pack first, because
    // readBattleResult expects to start at the result itself.
    const auto first = in.read<int32_t>();
    const BattleResult result = readBattleResult(in);
    engine::log("GameNetMessage::onPVPResult %d %d", first, result[BATTLE_RESULT_OUTCOME]);
    GameData::getInstance()->onPVPResult(result);
}

void GameNetMessage::onLoadPVPData(NetMsgPackBase& in) {
    GameData::_PVPResultData raid;
    // One earlier raid per message, with the name in the middle of the record, so the position of
    // the fields after it depends on the length of the name.
    in.readInto(raid.id, raid.time, raid.townId, raid.name, raid.result, raid.lost);
    GameData::getInstance()->onLoadPVPData(raid);
}

void GameNetMessage::onGetPasserby(NetMsgPackBase& in) {
    GameData::_PasserbyData passerby;
    // The record is filled in wire order and handed over whole, with the amounts read as one
    // member at the end.
    in.readInto(passerby.id, passerby.name, passerby.level, passerby.amounts);
    GameData::getInstance()->onPasserbyData(passerby);
}
